#include "cli/state_json.h"

#include <array>

#include "cli/json_text.h"
#include "operator/seven_segment.h"

namespace t4200 {

namespace {

// The character a pattern reads as, for the text form of the display.
char CharacterOfPattern(std::uint8_t pattern) {
    static constexpr std::string_view kReadAs = "0123456789AbCdEF-GHJKLMnoPqrStuYgh";
    if (pattern == 0) {
        return ' ';
    }
    for (const char c : kReadAs) {
        if (GlyphPattern(c) == pattern || SegmentsForLetter(c) == pattern) {
            return c;
        }
    }
    return '?';
}

std::string Cells(const Panel& panel) {
    std::string text = "[";
    for (const DisplayCell& cell : panel.DIS) {
        if (text.size() > 1) {
            text += ',';
        }
        text += "{\"segments\":" + std::to_string(CellPattern(cell)) +
                ",\"char\":" + JsonString(std::string(1, cell.Character)) +
                ",\"raw\":" + JsonBool(cell.UseSegmentBits) +
                ",\"dark\":" + JsonBool(cell.PowerOff) + "}";
    }
    return text + "]";
}

template <std::size_t N, class Get>
std::string Bools(const Get& get) {
    std::string text = "[";
    for (std::size_t i = 0; i < N; ++i) {
        text += (i > 0 ? "," : "");
        text += JsonBool(get(i));
    }
    return text + "]";
}

std::string Field(const char* name, const std::string& value, bool first = false) {
    return (first ? "\"" : ",\"") + std::string(name) + "\":" + value;
}

std::string Drive(const DriveState& d) {
    return "{" + Field("FrequencyReference", NumberText(d.FrequencyReference), true) +
           Field("OutputFrequency", NumberText(d.OutputFrequency)) +
           Field("MotorFrequency", NumberText(d.MotorFrequency)) +
           Field("OutputCurrent", NumberText(d.OutputCurrent)) +
           Field("OutputVoltage", NumberText(d.OutputVoltage)) +
           Field("OutputTorque", NumberText(d.OutputTorque)) +
           Field("ForwardRun", JsonBool(d.ForwardRun)) + Field("ReverseRun", JsonBool(d.ReverseRun)) +
           Field("LocalMode", JsonBool(d.LocalMode)) + Field("StopLatched", JsonBool(d.StopLatched)) +
           Field("StopInProgress", JsonBool(d.StopInProgress)) +
           Field("FaultActive", JsonBool(d.FaultActive)) +
           Field("ErrorKind", std::to_string(d.ErrorKind)) +
           Field("ErrorCode", std::to_string(d.ErrorCode)) +
           Field("AlarmCondition", JsonBool(d.AlarmCondition)) +
           Field("AlarmPending", JsonBool(d.AlarmPending)) +
           Field("ControlMethodColumn", std::to_string(d.ControlMethodColumn)) +
           Field("InitializationMode", std::to_string(d.InitializationMode)) + "}";
}

}  // namespace

std::string DisplayText(const Panel& panel) {
    std::string text;
    for (std::size_t i = 0; i < panel.DIS.size(); ++i) {
        text += CharacterOfPattern(CellPattern(panel.DIS[i]));
        if (panel.DSP[i].Active) {
            text += '.';
        }
    }
    return text;
}

std::string StateJson(const Simulator& simulator, const std::vector<std::string>& messages) {
    const Panel& panel = simulator.Panel();
    const OperatorState& keypad = simulator.Operator();
    const DriveState& drive = simulator.Drive();

    std::string hints = "{";
    for (std::size_t i = 0; i < panel.S.size(); ++i) {
        const std::string name = "S" + std::to_string(i + 1);
        hints += Field(name.c_str(), JsonString(panel.S[i].Hint), i == 0);
    }
    hints += Field("BB", JsonString(panel.BASEBLOCK_EXT.Hint)) +
             Field("MA", JsonString(panel.MA.Hint)) + Field("MB", JsonString(panel.MB.Hint)) +
             Field("P1", JsonString(panel.P1.Hint)) + Field("P2", JsonString(panel.P2.Hint)) + "}";

    std::string message_list = "[";
    for (const std::string& message : messages) {
        if (message_list.size() > 1) {
            message_list += ',';
        }
        message_list += JsonString(message);
    }
    message_list += "]";

    return "{" + Field("time_ms", std::to_string(simulator.Timers().NowMs()), true) +
           Field("mode", std::to_string(keypad.Mode)) + Field("cells", Cells(panel)) +
           Field("points", Bools<5>([&](std::size_t i) { return panel.DSP[i].Active; })) +
           Field("blink", Bools<5>([&](std::size_t i) { return keypad.BlinkFlags[i]; })) +
           Field("lamps", "{" + Field("DRV", JsonBool(panel.DRVLED.Active), true) +
                              Field("ALM", JsonBool(panel.ALMLED.Active)) +
                              Field("REV", JsonBool(panel.REVLED.Active)) +
                              Field("FOUT", JsonBool(panel.FOUTLED.Active)) +
                              Field("RUN", JsonBool(panel.RUNLED.Active)) +
                              Field("LOCAL_REMOTE", JsonBool(panel.LOCAL_REMOTE_LED.Active)) +
                              "}") +
           Field("status", JsonString(panel.StatusLabel.Caption)) +
           Field("info", JsonString(panel.InfoLabel.Caption)) + Field("drive", Drive(drive)) +
           Field("outputs", "{" + Field("MA", JsonBool(panel.MA.Active), true) +
                                Field("MB", JsonBool(panel.MB.Active)) +
                                Field("P1", JsonBool(panel.P1.Active)) +
                                Field("P2", JsonBool(panel.P2.Active)) +
                                Field("AM", NumberText(panel.AMOUTPUT.Value)) +
                                Field("MP", NumberText(panel.MPOUTPUT.Value)) +
                                Field("RPM", NumberText(panel.RPM)) + "}") +
           Field("hints", hints) + Field("messages", message_list) + "}";
}

}  // namespace t4200
