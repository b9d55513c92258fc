/*
 * Draws what the digital operator shows in its current mode and supplies the status and
 * information texts that go with it. DrawMode first lets a pending End confirmation take the
 * display, then branches on the mode: simple displays are composed here, while edits and monitor
 * values go to their own drawing functions. A drawing combines a text, segment patterns that
 * replace single characters (-1 keeps the character) and flags for the cells that blink. The
 * number texts share one cache in the operator state, so each is copied into a ShortText before
 * the next is formatted.
 */
#include "operator/mode_display.h"

#include <cmath>

#include "operator/address_editing.h"
#include "operator/browse_lists.h"
#include "operator/display_text.h"
#include "operator/edit_field.h"
#include "operator/keypad.h"
#include "operator/modified_list.h"
#include "operator/monitor_display.h"
#include "operator/number_text.h"

namespace t4200 {

namespace {

using M = OperatorMode;

// Only the middle bar of a cell: the minus sign of a negative frequency and the dash in a
// parameter number.
constexpr int kMinus = 64;

// The menu names, drawn from raw patterns in the cells 2 ... 5.
constexpr SegmentOverrides kMonitorName = {-1, 49, 7, 92, 84};       // Mon
constexpr SegmentOverrides kVerifyName = {-1, 28, 80, 113, 110};     // vrFY
constexpr SegmentOverrides kSetupName = {-1, 109, 49, 62, 115};      // SEtUP
constexpr SegmentOverrides kParameterName = {-1, -1, 115, 119, 80};  // PAr
constexpr SegmentOverrides kAutoTuningName = {-1, 119, 49, 62, 84};  // A.tUn
// The name leaves the first two cells at -1, so only the three cells it draws blink.
constexpr CellFlags kParameterNameBlink = {false, false, true, true, true};

// With PID on, PidOutput counts as a percentage of MaxFrequency: an output of 50 with a maximum of
// 60 shows 30.00. Width 5 pads a small value on the left, so 5 becomes " 5.00" and the decimals
// keep their cells.
const std::string& ReferenceText(const Keypad& keypad) {
    const DriveState& drive = keypad.Drive;
    const double reference = drive.PidMode != 0
                                 ? static_cast<double>(drive.PidOutput) * drive.MaxFrequency / 100.0
                                 : drive.FrequencyReference;
    return keypad.Operator.DisplayNumber.Of(reference, 2, 5);
}

// The sign is dropped here because DrawMode draws it as a bar in cell 1. From 100 on, one decimal
// is given up so that the text stays five characters long: 59.5 gives "59.50" and 120 gives
// "120.0".
const std::string& OutputFrequencyText(const Keypad& keypad) {
    const double magnitude = std::fabs(keypad.Drive.OutputFrequency);
    return keypad.Operator.DisplayNumber.Of(magnitude, magnitude >= 100.0 ? 1 : 2, 5);
}

// With the motor frequency at exactly zero the text is a fixed 0.0, whatever OutputCurrent holds.
std::string_view CurrentText(const Keypad& keypad) {
    const DriveState& drive = keypad.Drive;
    return drive.MotorFrequency == 0.0F
               ? "0.0"
               : std::string_view(keypad.Operator.DisplayNumber.Of(drive.OutputCurrent, 1));
}

std::string DirectionText(bool reverse) {
    return reverse ? "  rEu" : "  For";
}

// The current item of a list as letter, digit, minus bar, two-digit number.
void DrawBrowseItem(const Keypad& keypad, const BrowseLists& lists, int part) {
    // The blank in the third place is only a placeholder for the bar that the override draws
    // there: letter B, digit 1 and number 1 make "B1 01", shown as B1-01. The part argument
    // decides which cells blink.
    const std::array<char, 3> head = {CurrentLetter(lists), CurrentDigit(lists), ' '};
    ShowDisplayText(keypad.Operator, keypad.Indications,
                    ShortText({{head.data(), head.size()}, TwoDigits(CurrentNumber(lists))}),
                    {-1, -1, kMinus, -1, -1}, CellsOfBits(part));
}

void DrawModifiedList(const Keypad& keypad) {
    const std::string* entry = CurrentModifiedEntry(keypad.Operator);
    // There is no current entry, so the four letters of the word blink and the blank first cell
    // does not.
    if (entry == nullptr) {
        ShowDisplayText(keypad.Operator, keypad.Indications, " nonE", kNoOverrides,
                        {false, true, true, true, true});
        return;
    }
    // The entry brings its own dash, which the bar pattern replaces in cell 3. That cell stays
    // steady while the letter and the digits blink around it.
    ShowDisplayText(keypad.Operator, keypad.Indications, *entry, {-1, -1, kMinus, -1, -1},
                    {true, true, false, true, true});
}

// Picks the drawing by the type of the open edit. For a type that is neither edited digit by digit
// nor a parameter address, nothing is drawn here.
void DrawEdit(const Keypad& keypad) {
    const std::uint8_t type = keypad.Operator.EditType;
    if (IsDigitEdited(type)) {
        DrawField(keypad);
    } else if (type == edit_type::kParameterAddress) {
        DrawAddressField(keypad);
    }
}

// The count alone is not enough: outside these three modes a remaining count is ignored and the
// mode is drawn as usual.
bool ShowsEndConfirmation(const OperatorState& op) {
    return op.EndBlinkCount >= 1 && (op.Mode == M::kFrequencyReference ||
                                     op.Mode == M::kParameterList || op.Mode == M::kModifiedList);
}

// Rebuilds the text in the caller's string, so its storage is reused. Limits 0.1 and 10.0 with the
// unit sec give the title, an empty line and "Range: 0.1 to 10.0 sec"; without a unit the text
// ends in a blank.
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

void DrawMode(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    const DriveState& drive = keypad.Drive;
    // The confirmation replaces the mode's own drawing, and each such draw makes sure that its
    // blink timer is on. This test has to stay ahead of the switch, or the mode would be drawn
    // instead.
    if (ShowsEndConfirmation(op)) {
        keypad.Timers.SetEnabled(TimerId::EndConfirmationBlink, true);
        ShowDisplayText(keypad.Operator, keypad.Indications, "  End", kNoOverrides, kNoBlink,
                        op.EditDigits);
        return;
    }
    switch (op.Mode) {
        case M::kFrequencyReference:
            ShowDisplayText(keypad.Operator, keypad.Indications,
                            ShortText({"F", ReferenceText(keypad)}));
            break;
        case M::kDirection:
            // While the keypad is in command, the direction chosen on it is shown, even before a
            // run. Otherwise the text follows ReverseRun, so a drive that is not running in
            // reverse shows For.
            ShowDisplayText(
                keypad.Operator, keypad.Indications,
                DirectionText(drive.LocalMode || drive.RunFromOperator ? op.OperatorReverse
                                                                       : drive.ReverseRun));
            break;
        case M::kOutputFrequency:
            // The leading blank reserves cell 1 for the sign: -12.5 is formatted as " 12.50" and
            // the bar then takes the place of the blank.
            ShowDisplayText(keypad.Operator, keypad.Indications,
                            ShortText({" ", OutputFrequencyText(keypad)}),
                            {drive.OutputFrequency < 0.0F ? kMinus : -1, -1, -1, -1, -1});
            break;
        case M::kOutputCurrent:
            ShowDisplayText(keypad.Operator, keypad.Indications,
                            ShortText({" ", CurrentText(keypad), "A"}));
            break;
        case M::kOutputVoltage:
            ShowDisplayText(keypad.Operator, keypad.Indications,
                            ShortText({" ", op.DisplayNumber.Of(drive.OutputVoltage, 1), "u"}));
            break;
        case M::kMonitorMenu:
            // The text is all blanks because the patterns draw the name. Cell 1 has no pattern and
            // so stays dark, although it is flagged to blink.
            ShowDisplayText(keypad.Operator, keypad.Indications, "     ", kMonitorName, kBlinkAll);
            break;
        case M::kVerifyMenu:
            ShowDisplayText(keypad.Operator, keypad.Indications, "     ", kVerifyName, kBlinkAll);
            break;
        case M::kSetupMenu:
            ShowDisplayText(keypad.Operator, keypad.Indications, "     ", kSetupName, kBlinkAll);
            break;
        case M::kParameterMenu:
            ShowDisplayText(keypad.Operator, keypad.Indications, "     ", kParameterName,
                            kParameterNameBlink);
            break;
        case M::kAutoTuningMenu:
            ShowDisplayText(keypad.Operator, keypad.Indications, " .   ", kAutoTuningName,
                            kBlinkAll);
            break;
        case M::kMonitorList:
            DrawBrowseItem(keypad, op.MonitorBrowse, op.MonitorBrowsePart);
            break;
        case M::kParameterList:
            DrawBrowseItem(keypad, op.ParameterBrowse, op.ParamBrowsePart);
            break;
        case M::kModifiedList:
            DrawModifiedList(keypad);
            break;
        case M::kParameterEdit:
        case M::kModifiedEdit:
        case M::kReferenceEdit:
            DrawEdit(keypad);
            break;
        case M::kMonitorValue:
            DrawMonitorValue(keypad);
            break;
        case M::kDirectionSelect:
            // Unlike the plain direction display, the selection blinks and shows the keypad's own
            // choice whatever gives the run command.
            ShowDisplayText(keypad.Operator, keypad.Indications, DirectionText(op.OperatorReverse),
                            kNoOverrides, kBlinkAll);
            break;
        default:
            break;
    }
}

// A display and the mode that edits it share one text for the reference and for the direction. The
// views point at literals, so they stay valid however long the caller keeps them; a number that is
// no mode gives an empty text.
std::string_view StatusText(OperatorMode mode) {
    switch (mode) {
        case M::kFrequencyReference:
        case M::kReferenceEdit:
            return "Frequency Reference Display";
        case M::kDirection:
        case M::kDirectionSelect:
            return "Forward/Reverse";
        case M::kOutputFrequency:
            return "Output Frequency Display";
        case M::kOutputCurrent:
            return "Output Current Display";
        case M::kOutputVoltage:
            return "Output Voltage Reference";
        case M::kMonitorMenu:
            return "Monitor Display";
        case M::kVerifyMenu:
            return "Verify Function";
        case M::kSetupMenu:
            return "Setup Group Parameters";
        case M::kParameterMenu:
            return "All Parameters";
        case M::kAutoTuningMenu:
            return "Auto-Tuning";
        case M::kMonitorList:
            return "Drive Status Monitors";
        case M::kParameterList:
            return "Drive Parameters";
        case M::kParameterEdit:
            return "Parameter Edit";
        case M::kMonitorValue:
            return "Drive Monitor";
        case M::kModifiedList:
            return "Modified Parameter";
        case M::kModifiedEdit:
            return "Edit Modified Parameter";
        default:
            return "";
    }
}

void WriteInfoText(const OperatorState& op, std::string& text) {
    switch (op.Mode) {
        case M::kMonitorList:
        case M::kMonitorValue:
            text.assign(op.InfoTitle);
            // A monitor without a unit shows its bare title, with no dangling "in".
            if (!op.InfoUnits.empty()) {
                text.append(" in ").append(op.InfoUnits);
            }
            return;
        case M::kParameterList:
        case M::kParameterEdit:
        case M::kModifiedList:
            // A range is given only for values edited digit by digit. Other types clear the
            // string, since it still holds the text of an earlier tick.
            if (IsDigitEdited(op.EditType)) {
                WriteRangeText(op, op.EditHex == 1, text);
            } else {
                text.clear();
            }
            return;
        case M::kModifiedEdit:
            WriteRangeText(op, false, text);
            return;
        default:
            text.clear();
            return;
    }
}

}  // namespace t4200
