/*
 * Turns the simulator's current state into one JSON object, and the display into plain text.
 * StateJson asks a helper for each part of the panel, the drive and the operator; the helper
 * returns finished JSON text, which is inserted with Json, while captions and hints go through
 * Text. Nothing here changes the simulator. DisplayText works from the lit segments instead of the
 * stored characters, so it gives what the display can be read as.
 */
#include "cli/state_json.h"

#include "cli/json_text.h"
#include "operator/seven_segment.h"

namespace t4200 {

namespace {

// The character a pattern reads as, for the text form of the display.
char CharacterOfPattern(std::uint8_t pattern) {
    // Earlier characters win where two share a pattern (1 and I, 5 and S, u and v).
    static constexpr std::string_view kReadAs = "0123456789AbCdEF-GHJKLMnoPqrRStUuYXWghijlmswz";
    // A pattern with no segment lit is answered before the search, so a blank cell keeps its place
    // in the text as a space.
    if (pattern == 0) {
        return ' ';
    }
    for (const char c : kReadAs) {
        // Digits and letters may come from either of two glyph sources, so a candidate matches
        // when one of them gives exactly this pattern. The search stops at the first match, which
        // makes the order of kReadAs the tie-break.
        if (GlyphPattern(c) == pattern || SegmentsForLetter(c) == pattern) {
            return c;
        }
    }
    // Reached by segment combinations that belong to no listed character.
    return '?';
}

std::string Cells(const Panel& panel) {
    JsonWriter cells = JsonWriter::Array();
    for (const DisplayCell& cell : panel.DIS) {
        // "segments" is the pattern CellPattern gives for the cell, while "char" is the character
        // stored in it. The two need not agree, so both are written along with the flags. The view
        // has length 1 because a single char has no terminator.
        cells.Json(JsonWriter::Object()
                       .Integer("segments", CellPattern(cell))
                       .Text("char", std::string_view(&cell.Character, 1))
                       .Bool("raw", cell.UseSegmentBits)
                       .Bool("dark", cell.PowerOff)
                       .Done());
    }
    return cells.Done();
}

template <class Items, class Get>
std::string Bools(const Items& items, const Get& get) {
    // The getter lets one function serve both lamps, through their Active field, and plain flags.
    // The words go in through Json, so they arrive as JSON booleans and not as quoted strings.
    JsonWriter list = JsonWriter::Array();
    for (const auto& item : items) {
        list.Json(get(item) ? "true" : "false");
    }
    return list.Done();
}

std::string Lamps(const Panel& panel) {
    return JsonWriter::Object()
        .Bool("DRV", panel.DRVLED.Active)
        .Bool("ALM", panel.ALMLED.Active)
        .Bool("REV", panel.REVLED.Active)
        .Bool("FOUT", panel.FOUTLED.Active)
        .Bool("RUN", panel.RUNLED.Active)
        .Bool("LOCAL_REMOTE", panel.LOCAL_REMOTE_LED.Active)
        .Done();
}

// The keys repeat the field names, so renaming a key here changes the output for whoever reads it.
// ErrorKind is 0 for a simulated fault and also after an operator error is released; FaultActive
// tells the two apart.
std::string Drive(const DriveState& d) {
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

std::string Outputs(const Panel& panel) {
    return JsonWriter::Object()
        .Bool("MA", panel.MA.Active)
        .Bool("MB", panel.MB.Active)
        .Bool("P1", panel.P1.Active)
        .Bool("P2", panel.P2.Active)
        .Number("AM", panel.AMOUTPUT.Value)
        .Number("MP", panel.MPOUTPUT.Value)
        .Number("RPM", panel.RPM)
        .Bool("FAN", panel.MOTOR.FanOn)
        .Done();
}

std::string Hints(const Panel& panel) {
    JsonWriter hints = JsonWriter::Object();
    static constexpr std::string_view kTerminals[] = {"S1", "S2", "S3", "S4", "S5", "S6", "S7"};
    // The loop runs over the panel's terminals and takes each key by index, so kTerminals needs a
    // name for every entry of panel.S. Adding a terminal means adding its name as well.
    for (std::size_t i = 0; i < panel.S.size(); ++i) {
        hints.Text(kTerminals[i], panel.S[i].Hint);
    }
    return hints.Text("BB", panel.BASEBLOCK_EXT.Hint)
        .Text("MA", panel.MA.Hint)
        .Text("MB", panel.MB.Hint)
        .Text("P1", panel.P1.Hint)
        .Text("P2", panel.P2.Hint)
        .Done();
}

std::string Messages(const std::vector<std::string>& messages) {
    JsonWriter list = JsonWriter::Array();
    for (const std::string& message : messages) {
        // Json takes text that is already JSON, so each message is first made into a JSON string
        // by JsonString.
        list.Json(JsonString(message));
    }
    return list.Done();
}

}  // namespace

std::string DisplayText(const Panel& panel) {
    std::string text;
    for (std::size_t i = 0; i < panel.DIS.size(); ++i) {
        text += CharacterOfPattern(CellPattern(panel.DIS[i]));
        // The point belongs to the cell of the same index and follows its character, so DSP needs
        // an entry for each cell. Cells 6, 0, 0, 0 with the second point lit give "60.00", one
        // character longer than the number of cells.
        if (panel.DSP[i].Active) {
            text += '.';
        }
    }
    return text;
}

// The messages come from the caller and are written as given; the simulator's own queue is not
// read here. "points" is listed separately from "cells", and its entries match the cells by
// position.
std::string StateJson(const Simulator& simulator, const std::vector<std::string>& messages) {
    const Panel& panel = simulator.Panel();
    return JsonWriter::Object()
        .Integer("time_ms", simulator.Timers().NowMs())
        .Integer("mode", ModeNumber(simulator.Operator().Mode))
        .Json("cells", Cells(panel))
        .Json("points", Bools(panel.DSP, [](const Lamp& point) { return point.Active; }))
        .Json("blink", Bools(simulator.Operator().BlinkFlags, [](bool blink) { return blink; }))
        .Json("lamps", Lamps(panel))
        .Text("status", panel.StatusLabel.Caption)
        .Text("info", panel.InfoLabel.Caption)
        .Json("drive", Drive(simulator.Drive()))
        .Json("outputs", Outputs(panel))
        .Json("hints", Hints(panel))
        .Json("messages", Messages(messages))
        .Done();
}

}  // namespace t4200
