#include "operator/mode_display.h"

#include <cmath>

#include "core/simulator.h"
#include "operator/address_editing.h"
#include "operator/browse_lists.h"
#include "operator/display_text.h"
#include "operator/edit_field.h"
#include "operator/modified_list.h"
#include "operator/monitor_display.h"
#include "operator/number_text.h"

namespace t4200 {

namespace {

namespace m = operator_mode;

constexpr int kMinus = 64;

// The menu names, drawn from raw patterns in the cells 2 ... 5.
constexpr SegmentOverrides kMonitorName = {-1, 49, 7, 92, 84};       // Mon
constexpr SegmentOverrides kVerifyName = {-1, 28, 80, 113, 110};     // vrFY
constexpr SegmentOverrides kSetupName = {-1, 109, 49, 62, 115};      // SEtUP
constexpr SegmentOverrides kParameterName = {-1, -1, 115, 119, 80};  // PAr
constexpr SegmentOverrides kAutoTuningName = {-1, 119, 49, 62, 84};  // A.tUn
constexpr CellFlags kParameterNameBlink = {false, false, true, true, true};

const std::string& ReferenceText(Simulator& simulator) {
    const DriveState& drive = simulator.Drive();
    const double reference = drive.PidMode != 0
                                 ? static_cast<double>(drive.PidOutput) * drive.MaxFrequency / 100.0
                                 : drive.FrequencyReference;
    return simulator.Operator().DisplayNumber.Of(reference, 2, 5);
}

const std::string& OutputFrequencyText(Simulator& simulator) {
    const double magnitude = std::fabs(simulator.Drive().OutputFrequency);
    return simulator.Operator().DisplayNumber.Of(magnitude, magnitude >= 100.0 ? 1 : 2, 5);
}

std::string_view CurrentText(Simulator& simulator) {
    const DriveState& drive = simulator.Drive();
    return drive.MotorFrequency == 0.0F
               ? "0.0"
               : std::string_view(simulator.Operator().DisplayNumber.Of(drive.OutputCurrent, 1));
}

std::string DirectionText(bool reverse) {
    return reverse ? "  rEu" : "  For";
}

// The current item of a list as letter, digit, minus bar, two-digit number.
void DrawBrowseItem(Simulator& simulator, const BrowseLists& lists, int part) {
    const std::array<char, 3> head = {CurrentLetter(lists), CurrentDigit(lists), ' '};
    ShowDisplayText(simulator,
                    ShortText({{head.data(), head.size()}, TwoDigits(CurrentNumber(lists))}),
                    {-1, -1, kMinus, -1, -1}, CellsOfBits(part));
}

void DrawModifiedList(Simulator& simulator) {
    const std::string* entry = CurrentModifiedEntry(simulator.Operator());
    if (entry == nullptr) {
        ShowDisplayText(simulator, " nonE", kNoOverrides, {false, true, true, true, true});
        return;
    }
    ShowDisplayText(simulator, *entry, {-1, -1, kMinus, -1, -1}, {true, true, false, true, true});
}

void DrawEdit(Simulator& simulator) {
    const std::uint8_t type = simulator.Operator().EditType;
    if (IsDigitEdited(type)) {
        DrawField(simulator);
    } else if (type == edit_type::kParameterAddress) {
        DrawAddressField(simulator);
    }
}

bool ShowsEndConfirmation(const OperatorState& op) {
    return op.EndBlinkCount >= 1 && (op.Mode == m::kFrequencyReference ||
                                     op.Mode == m::kParameterList || op.Mode == m::kModifiedList);
}

void WriteRangeText(const OperatorState& op, bool hex, std::string& text) {
    text.assign(op.InfoTitle)
        .append("\r\rRange: ")
        .append(hex ? op.InfoMinHex : op.InfoMinText)
        .append(" to ")
        .append(hex ? op.InfoMaxHex : op.InfoMaxText)
        .append(" ")
        .append(op.InfoUnits);
}

}  // namespace

void DrawMode(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    const DriveState& drive = simulator.Drive();
    if (ShowsEndConfirmation(op)) {
        simulator.Timers().SetEnabled(TimerId::BlinkTimer2, true);
        ShowDisplayText(simulator, "  End", kNoOverrides, kNoBlink, op.EditDigits);
        return;
    }
    switch (op.Mode) {
        case m::kFrequencyReference:
            ShowDisplayText(simulator, ShortText({"F", ReferenceText(simulator)}));
            break;
        case m::kDirection:
            ShowDisplayText(simulator, DirectionText(drive.LocalMode || drive.RunFromOperator
                                                         ? op.OperatorReverse
                                                         : drive.ReverseRun));
            break;
        case m::kOutputFrequency:
            ShowDisplayText(simulator, ShortText({" ", OutputFrequencyText(simulator)}),
                            {drive.OutputFrequency < 0.0F ? kMinus : -1, -1, -1, -1, -1});
            break;
        case m::kOutputCurrent:
            ShowDisplayText(simulator, ShortText({" ", CurrentText(simulator), "A"}));
            break;
        case m::kOutputVoltage:
            ShowDisplayText(simulator,
                            ShortText({" ", op.DisplayNumber.Of(drive.OutputVoltage, 1), "u"}));
            break;
        case m::kMonitorMenu:
            ShowDisplayText(simulator, "     ", kMonitorName, kBlinkAll);
            break;
        case m::kVerifyMenu:
            ShowDisplayText(simulator, "     ", kVerifyName, kBlinkAll);
            break;
        case m::kSetupMenu:
            ShowDisplayText(simulator, "     ", kSetupName, kBlinkAll);
            break;
        case m::kParameterMenu:
            ShowDisplayText(simulator, "     ", kParameterName, kParameterNameBlink);
            break;
        case m::kAutoTuningMenu:
            ShowDisplayText(simulator, " .   ", kAutoTuningName, kBlinkAll);
            break;
        case m::kMonitorList:
            DrawBrowseItem(simulator, op.MonitorBrowse, op.MonitorBrowsePart);
            break;
        case m::kParameterList:
            DrawBrowseItem(simulator, op.ParameterBrowse, op.ParamBrowsePart);
            break;
        case m::kModifiedList:
            DrawModifiedList(simulator);
            break;
        case m::kParameterEdit:
        case m::kModifiedEdit:
        case m::kReferenceEdit:
            DrawEdit(simulator);
            break;
        case m::kMonitorValue:
            DrawMonitorValue(simulator);
            break;
        case m::kDirectionSelect:
            ShowDisplayText(simulator, DirectionText(op.OperatorReverse), kNoOverrides, kBlinkAll);
            break;
        default:
            break;
    }
}

std::string_view StatusText(int mode) {
    switch (mode) {
        case m::kFrequencyReference:
        case m::kReferenceEdit:
            return "Frequency Reference Display";
        case m::kDirection:
        case m::kDirectionSelect:
            return "Forward/Reverse";
        case m::kOutputFrequency:
            return "Output Frequency Display";
        case m::kOutputCurrent:
            return "Output Current Display";
        case m::kOutputVoltage:
            return "Output Voltage Reference";
        case m::kMonitorMenu:
            return "Monitor Display";
        case m::kVerifyMenu:
            return "Verify Function";
        case m::kSetupMenu:
            return "Setup Group Parameters";
        case m::kParameterMenu:
            return "All Parameters";
        case m::kAutoTuningMenu:
            return "Auto-Tuning";
        case m::kMonitorList:
            return "Drive Status Monitors";
        case m::kParameterList:
            return "Drive Parameters";
        case m::kParameterEdit:
            return "Parameter Edit";
        case m::kMonitorValue:
            return "Drive Monitor";
        case m::kModifiedList:
            return "Modified Parameter";
        case m::kModifiedEdit:
            return "Edit Modified Parameter";
        default:
            return "";
    }
}

void WriteInfoText(const OperatorState& op, std::string& text) {
    switch (op.Mode) {
        case m::kMonitorList:
        case m::kMonitorValue:
            text.assign(op.InfoTitle);
            if (!op.InfoUnits.empty()) {
                text.append(" in ").append(op.InfoUnits);
            }
            return;
        case m::kParameterList:
        case m::kParameterEdit:
        case m::kModifiedList:
            if (IsDigitEdited(op.EditType)) {
                WriteRangeText(op, op.EditHex == 1, text);
            } else {
                text.clear();
            }
            return;
        case m::kModifiedEdit:
            WriteRangeText(op, false, text);
            return;
        default:
            text.clear();
            return;
    }
}

}  // namespace t4200
