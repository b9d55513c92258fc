#include "session_generator.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "drive/error_lists.h"
#include "parameters/parameter_number.h"
#include "parameters/parameter_table.h"
#include "text/json_text.h"

namespace t4200::soak {

namespace {

// ErrorKind of an error the setting checks hold (oPE).
constexpr int kSettingErrorKind = 2;

constexpr std::array<std::string_view, 8> kKeys = {"up",    "down", "enter", "esc",
                                                   "reset", "lore", "run",   "stop"};

std::string Decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A list entry by its code, as the fault page's commands take it.
// The settings a trainee changes most, within the values a lesson uses.
struct Setting {
    std::string_view Number;
    double Low;
    double High;
    bool Whole;
};
constexpr std::array<Setting, 15> kTraineeSettings = {{
    {"B1-01", 0, 4, true},
    {"B1-02", 0, 3, true},
    {"B1-03", 0, 3, true},
    {"B1-04", 0, 1, true},
    {"C1-01", 0.5, 30, false},
    {"C1-02", 0.5, 30, false},
    {"D1-01", 0, 400, false},
    {"D1-02", 0, 400, false},
    {"D1-03", 0, 400, false},
    {"D1-04", 0, 400, false},
    {"E1-04", 40, 400, false},
    {"E1-09", 0, 10, false},
    {"L1-01", 0, 3, true},
    {"L1-02", 0.1, 5, false},
    {"H3-02", 0, 49, true},
}};

std::string EntryCode(ErrorList list, std::size_t index) {
    const auto entries = ErrorEntries(list);
    return std::to_string(entries[index % entries.size()].Code);
}

}  // namespace

SessionStep SessionGenerator::Next(const Simulator& simulator) {
    // A trainee who meets a setting error puts changed settings back to their defaults, one at a
    // time, as the list of modified settings shows them.
    const DriveState& drive = simulator.Drive();
    if (drive.FaultActive && drive.ErrorKind == kSettingErrorKind && Below(4) == 0) {
        if (auto line = BackToDefault(simulator)) {
            return {std::move(*line), 0};
        }
    }
    if (auto line = LessonStep(simulator)) {
        return {std::move(*line), 0};
    }
    // An opened hardwire baseblock is closed again after a while, as the lesson goes on.
    if (!simulator.Controls().BaseblockConnected && Below(20) == 0) {
        return {"switch BB on", 0};
    }
    const int choice = Below(1000);
    if (choice < 300) {
        // Mostly a few ticks; now and then long enough for a full ramp or a timer of minutes,
        // which a trainee mostly spends watching a turning motor rather than a standing one.
        const int kind = Below(10);
        const bool watching = drive.OutputFrequency != 0.0F || Below(4) == 0;
        const std::int64_t ms = kind < 6                ? 10 * (1 + Below(20))
                                : kind < 9 || !watching ? 100 * (1 + Below(50))
                                                        : 1000 * (1 + Below(120));
        return {{}, ms};
    }
    if (choice < 600) {
        return {
            "key " +
                std::string(kKeys[static_cast<std::size_t>(Below(static_cast<int>(kKeys.size())))]),
            0};
    }
    if (choice < 720) {
        // The run inputs S1 and S2 most; the external fault S3 and an open hardwire baseblock
        // now and then, as a lesson shows them.
        const int pick = Below(20);
        const int input = pick < 8     ? 0
                          : pick < 12  ? 1
                          : pick < 18  ? 3 + Below(4)
                          : pick == 18 ? 2
                                       : 7;
        const std::string name = input == 7 ? "BB" : "S" + std::to_string(input + 1);
        const bool on = input == 7 || input == 0 ? Below(4) != 0
                        : input == 2             ? Below(4) == 0
                                                 : Below(2) == 0;
        return {"switch " + name + (on ? " on" : " off"), 0};
    }
    if (choice < 800) {
        switch (Below(5)) {
            case 0:
                return {"knob A1 " + Decimal(Between(0, 10)), 0};
            case 1:
                return {"knob A2 " + Decimal(Between(0, 10)), 0};
            case 2:
                return {"knob current " + Decimal(Between(0, 200)), 0};
            case 3:
                return {"knob torque " + Decimal(Between(0, 200)), 0};
            default:
                return {"slider RP " + Decimal(Between(0, 100)), 0};
        }
    }
    if (choice < 900) {
        return {NewSetting(simulator), 0};
    }
    if (choice < 930) {
        return {FaultPage(), 0};
    }
    if (choice < 990) {
        return {Below(4) == 0 ? "power off" : "power on", 0};
    }
    return {Below(2) == 0 ? "board standard" : "board alternate", 0};
}

std::optional<std::string> SessionGenerator::LessonStep(const Simulator& simulator) {
    const DriveState& drive = simulator.Drive();
    const PanelControls& controls = simulator.Controls();
    if (!controls.MainPower || drive.OutputFrequency != 0.0F || Below(4) != 0) {
        return std::nullopt;
    }
    if (drive.FaultActive) {
        // A setting error goes by undoing the setting (above), anything else by RESET.
        return drive.ErrorKind == kSettingErrorKind ? std::nullopt
                                                    : std::optional<std::string>("key reset");
    }
    if (drive.FrequencyReference == 0.0F) {
        switch (Below(3)) {
            case 0:
                return "set B1-01 " + std::to_string(Below(2));
            case 1:
                return "set D1-01 " + Decimal(Between(10, 60));
            default:
                return "knob A1 " + Decimal(Between(3, 10));
        }
    }
    if (drive.RunFromOperator) {
        return "key run";
    }
    if (drive.RunCommandSourceValue == 1.0F) {
        return controls.Terminals[0] ? std::nullopt : std::optional<std::string>("switch S1 on");
    }
    return "set B1-02 " + std::to_string(Below(2));
}

std::optional<std::string> SessionGenerator::BackToDefault(const Simulator& simulator) {
    const DriveState& drive = simulator.Drive();
    std::vector<const ParameterEntry*> modified;
    for (const ParameterEntry& entry : drive.ParameterTable) {
        if (IsModified(drive, entry) &&
            ParseParameterNumber(FormatParameterNumber(entry.Number()))) {
            modified.push_back(&entry);
        }
    }
    if (modified.empty()) {
        return std::nullopt;
    }
    const ParameterEntry& entry =
        *modified[static_cast<std::size_t>(Below(static_cast<int>(modified.size())))];
    return "set " + FormatParameterNumber(entry.Number()) + " " + NumberText(entry.DefaultValue);
}

std::string SessionGenerator::NewSetting(const Simulator& simulator) {
    if (Below(10) != 0) {
        const Setting& setting = kTraineeSettings[static_cast<std::size_t>(
            Below(static_cast<int>(kTraineeSettings.size())))];
        const double value = Between(setting.Low, setting.High);
        return "set " + std::string(setting.Number) + " " +
               Decimal(setting.Whole ? std::round(value) : value);
    }
    // Now and then any setting within its whole range.
    const auto& table = simulator.Drive().ParameterTable;
    const ParameterEntry* entry = nullptr;
    do {  // the placeholder entry has no number a script can name
        entry = &table[static_cast<std::size_t>(Below(static_cast<int>(table.Count())))];
    } while (!ParseParameterNumber(FormatParameterNumber(entry->Number())));
    double value = entry->MinValue;
    if (entry->MaxValue > entry->MinValue) {
        // Selections and whole numbers stay whole; settings with decimals keep two.
        value = Between(entry->MinValue, entry->MaxValue);
        value = entry->RangeStep <= 1 ? std::round(value) : std::round(value * 100) / 100;
    }
    return "set " + FormatParameterNumber(entry->Number()) + " " + Decimal(value);
}

std::string SessionGenerator::FaultPage() {
    const auto index = static_cast<std::size_t>(Below(1000));
    switch (Below(6)) {
        case 0:
            return "fault " + EntryCode(ErrorList::Fault, index);
        case 1:
            return "autotune " + EntryCode(ErrorList::AutoTuning, index);
        case 2:
            return "alarm press " + EntryCode(ErrorList::Alarm, index);
        case 3:
            return "alarm release";
        case 4:
            return "operr press " + EntryCode(ErrorList::OperatorError, index);
        default:
            return "operr release";
    }
}

}  // namespace t4200::soak
