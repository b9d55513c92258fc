/*
 * Renders the panel and the drive as text without changing the simulator. StateJson builds one
 * JSON object out of helpers that each return finished JSON, which is why their results are added
 * with Json while plain strings go through Text. DisplayText works from the segment patterns of
 * the cells instead, turning each back into a character.
 */
#include "session/state_json.h"

#include "operator/seven_segment.h"
#include "text/json_text.h"

namespace t4200 {

namespace {

// The character a pattern reads as, for the text form of the display.
char CharacterOfPattern(std::uint8_t pattern) {
    // Earlier characters win where two share a pattern (1 and I, 5 and S, u and v).
    static constexpr std::string_view kReadAs = "0123456789AbCdEF-GHJKLMnoPqrRStUuYXWghijlmswz";
    // No lit segment reads as a blank, settled before the character table is searched.
    if (pattern == 0) {
        return ' ';
    }
    for (const char c : kReadAs) {
        // Both pattern sources are tried for one character before the next is looked at, so the
        // order of kReadAs decides, not the source. Where 5 and S share a pattern, a display of S5
        // therefore reads as 55. Reordering the list changes the text that scripts see.
        if (GlyphPattern(c) == pattern || SegmentsForLetter(c) == pattern) {
            return c;
        }
    }
    // A pattern that fits no listed character still yields one character, so later cells keep
    // their place in the text.
    return '?';
}

std::string Cells(const PanelIndications& shown) {
    JsonWriter cells = JsonWriter::Array();
    for (const DisplayCell& cell : shown.Cells) {
        // The segments value is what CellPattern makes of the whole cell, while char is the stored
        // character itself. That character is viewed as a string of length one, because a lone
        // char has no terminator to find its end by.
        cells.Json(JsonWriter::Object()
                       .Integer("segments", CellPattern(cell))
                       .Text("char", std::string_view(&cell.Character, 1))
                       .Bool("raw", cell.UseSegmentBits)
                       .Bool("dark", cell.PowerOff)
                       .Done());
    }
    return cells.Done();
}

// Keeps the order of the items, so a position in the array matches the position in the source
// list. The result of get is used as a condition, and an empty list gives an empty array.
template <class Items, class Get>
std::string Bools(const Items& items, const Get& get) {
    JsonWriter list = JsonWriter::Array();
    for (const auto& item : items) {
        list.Json(get(item) ? "true" : "false");
    }
    return list.Done();
}

std::string Lamps(const PanelIndications& shown) {
    return JsonWriter::Object()
        .Bool("DRV", shown.Lamps.Drive)
        .Bool("ALM", shown.Lamps.Alarm)
        .Bool("REV", shown.Lamps.Reverse)
        .Bool("FOUT", shown.Lamps.OutputFrequency)
        .Bool("RUN", shown.Lamps.Run)
        .Bool("LOCAL_REMOTE", shown.Lamps.LocalRemote)
        .Done();
}

std::string Drive(const DriveState& d) {
    // The keys repeat the field names of DriveState letter for letter. They are plain strings, so
    // renaming a field does not rename its key, and changing a key changes the output for whoever
    // parses it.
    return JsonWriter::Object()
        .Number("FrequencyReference", d.FrequencyReference)
        .Number("OutputFrequency", d.OutputFrequency)
        .Number("MotorFrequency", d.MotorFrequency)
        .Number("OutputCurrent", d.OutputCurrent)
        .Number("OutputVoltage", d.OutputVoltage)
        .Number("OutputTorque", d.OutputTorque)
        .Bool("ForwardRun", d.ForwardRun)
        .Bool("ReverseRun", d.ReverseRun)
        .Bool("LocalMode", d.LocalMode)
        .Bool("StopLatched", d.StopLatched)
        .Bool("StopInProgress", d.StopInProgress)
        .Bool("FaultActive", d.FaultActive)
        .Integer("ErrorKind", d.ErrorKind)
        .Integer("ErrorCode", d.ErrorCode)
        .Bool("AlarmCondition", d.AlarmCondition)
        .Bool("AlarmPending", d.AlarmPending)
        .Integer("ControlMethodColumn", d.ControlMethodColumn)
        .Integer("InitializationMode", d.InitializationMode)
        .Bool("ShowError", d.ShowError)
        .Integer("AlarmCode", d.AlarmCode)
        .Bool("AlarmButtonShowing", d.AlarmButtonShowing)
        .Bool("ExternalFaultAlarm", d.ExternalFaultAlarm)
        .Number("MaxFrequency", d.MaxFrequency)
        .Integer("InputTerminalStatus", d.InputTerminalStatus)
        .Integer("OutputTerminalStatus", d.OutputTerminalStatus)
        .Integer("RunCommandCount", d.RunCommandCount)
        .Number("OverloadAccumulator", d.OverloadAccumulator)
        .Done();
}

std::string Outputs(const PanelIndications& shown) {
    // MA, MB, P1 and P2 appear here as lit or not; the same four keys in Hints carry their hint
    // texts.
    return JsonWriter::Object()
        .Bool("MA", shown.MA.Lit)
        .Bool("MB", shown.MB.Lit)
        .Bool("P1", shown.P1.Lit)
        .Bool("P2", shown.P2.Lit)
        .Number("AM", shown.AnalogOutput.Value)
        .Number("MP", shown.PulseOutput.Value)
        .Number("RPM", shown.MotorRpm)
        .Bool("FAN", shown.Motor.FanOn)
        .Done();
}

std::string Hints(const PanelIndications& shown) {
    JsonWriter hints = JsonWriter::Object();
    static constexpr std::string_view kTerminals[] = {"S1", "S2", "S3", "S4", "S5", "S6", "S7"};
    // The loop runs over the hints but takes its keys from kTerminals, so there must be no more
    // than seven hints; an eighth would read past the names.
    for (std::size_t i = 0; i < shown.TerminalHints.size(); ++i) {
        hints.Text(kTerminals[i], shown.TerminalHints[i]);
    }
    return hints.Text("BB", shown.BaseblockHint)
        .Text("MA", shown.MA.Hint)
        .Text("MB", shown.MB.Hint)
        .Text("P1", shown.P1.Hint)
        .Text("P2", shown.P2.Hint)
        .Done();
}

std::string Messages(const std::vector<std::string>& messages) {
    JsonWriter list = JsonWriter::Array();
    for (const std::string& message : messages) {
        // Json expects finished JSON, so JsonString has to turn the message into a JSON string
        // first; a bare message would break the line for a parser.
        list.Json(JsonString(message));
    }
    return list.Done();
}

}  // namespace

std::string DisplayText(const PanelIndications& shown) {
    std::string text;
    // Cells that read 0, 6, 0, 0, 0 with the third point lit give "060.00". A point adds a
    // character of its own, so the length varies with the lit points. Points is indexed along with
    // Cells and must be at least as long.
    for (std::size_t i = 0; i < shown.Cells.size(); ++i) {
        text += CharacterOfPattern(CellPattern(shown.Cells[i]));
        if (shown.Points[i]) {
            text += '.';
        }
    }
    return text;
}

std::string StateJson(const Simulator& simulator, const std::vector<std::string>& messages) {
    // The panel parts below come from this one reference. The messages are the caller's list
    // instead, because the session has already taken them out of the simulator.
    const PanelIndications& shown = simulator.Indications();
    return JsonWriter::Object()
        .Integer("time_ms", simulator.Timers().NowMs())
        .Integer("mode", ModeNumber(simulator.Operator().Mode))
        .Json("cells", Cells(shown))
        .Json("points", Bools(shown.Points, [](bool lit) { return lit; }))
        .Json("blink", Bools(simulator.Operator().BlinkFlags, [](bool blink) { return blink; }))
        .Json("lamps", Lamps(shown))
        .Text("status", shown.StatusText)
        .Text("info", shown.InformationText)
        .Json("drive", Drive(simulator.Drive()))
        .Json("outputs", Outputs(shown))
        .Json("hints", Hints(shown))
        .Json("messages", Messages(messages))
        .Done();
}

}  // namespace t4200
