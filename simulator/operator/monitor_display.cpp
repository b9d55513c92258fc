/*
 * Loads the monitor selected in the browse list and turns its value into display cells. Each draw
 * opens the monitor again, derives the decimals and the digit count from the step and maximum just
 * loaded, and then lets the monitor's kind choose between a number, a label, status bars and fixed
 * patterns. Value, limits and kind travel through shared fields of the operator state, so the
 * opening has to come before any formatting.
 */
#include "operator/monitor_display.h"

#include <algorithm>
#include <cmath>

#include "drive/error_lists.h"
#include "operator/browse_lists.h"
#include "operator/display_text.h"
#include "operator/keypad.h"
#include "operator/number_text.h"
#include "parameters/monitor_table.h"
#include "parameters/parameter_table.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {

constexpr int kNoFaultHistoryCode = 1;
constexpr std::int32_t kSignedPlain = 1;  // like kPlain; both show a negative value with a sign

// Fills a negative value of the two signed kinds with zeros, so that the minus sign stays in front
// of four digits: -7 without decimals gives "-0007" and -1.5 with two decimals gives "-01.50".
// Other values are formatted without filling.
ShortText ValueText(OperatorState& op) {
    const bool signed_kind =
        op.MonitorKind == display_format::kPlain || op.MonitorKind == kSignedPlain;
    if (signed_kind && op.EditValue < 0.0F) {
        const std::string& magnitude =
            op.DisplayNumber.Of(std::fabs(op.EditValue), op.EditDecimals);
        // The decimal point counts as a character, so five places with decimals and four without
        // both mean four digits.
        const std::size_t width = op.EditDecimals > 0 ? 5 : 4;
        const std::string_view zeros = "00000";
        // Taking the smaller of the two sizes keeps the unsigned subtraction from wrapping when
        // the magnitude is longer than the width; no zeros are added then.
        return {"-", zeros.substr(0, width - std::min(width, magnitude.size())), magnitude};
    }
    return {op.DisplayNumber.Of(op.EditValue, op.EditDecimals)};
}

void ShowStatusBars(const Keypad& keypad, std::string_view first, float value) {
    // Rounded first, because the float carries a bit field, then cut to the eight bits that four
    // cells of two bars can show.
    const auto bits = static_cast<std::uint32_t>(RoundedTo<std::int64_t>(value)) & 0xFFU;
    SegmentOverrides overrides = kNoOverrides;
    for (int cell = 2; cell <= 5; ++cell) {
        overrides[static_cast<std::size_t>(cell - 1)] = StatusBarPattern(bits, cell);
    }
    // Cell 1 shows the given character, and the bar patterns replace the four blanks after it.
    ShowDisplayText(keypad.Operator, keypad.Indications, ShortText({first, "    "}), overrides,
                    kNoBlink, keypad.Operator.EditDigits);
}

}  // namespace

bool OpenMonitor(const Keypad& keypad, ParameterNumber number) {
    OperatorState& op = keypad.Operator;
    const auto fetched = FetchMonitor(keypad.Drive, number);
    // Returns before anything is written, so the kind, limits and texts of the monitor opened last
    // stay in place.
    if (!fetched) {
        return false;
    }
    const MonitorEntry& entry = *fetched->Entry;
    op.EditValue = fetched->Value;
    op.MonitorKind = entry.DisplayFormat;
    op.EditMin = entry.MinValue;
    op.EditMax = entry.MaxValue;
    op.EditStep = entry.RangeStep;
    // In place: the monitor shown is opened again on every tick for its value.
    op.InfoTitle.assign(FormatParameterNumber(number)).append(": ").append(entry.Name);
    op.InfoUnits.assign(entry.Units);
    return true;
}

std::uint8_t StatusBarPattern(std::uint32_t bits, int cell) {
    constexpr std::uint8_t kRightLong = 6;   // B and C
    constexpr std::uint8_t kRightShort = 4;  // C
    constexpr std::uint8_t kLeftLong = 48;   // E and F
    constexpr std::uint8_t kLeftShort = 16;  // E
    // Cell 5 takes bits 0 and 1, cell 2 takes bits 6 and 7. With bits = 5, cell 5 has bit 0 set
    // and bit 1 clear, which gives 6 + 16 = 22, while cell 3 has neither bit and gives 4 + 16 =
    // 20. The cell must be 2 ... 5, since 6 would make the shift count negative.
    const int even_bit = 2 * (5 - cell);
    const bool right = ((bits >> even_bit) & 1U) != 0;
    const bool left = ((bits >> (even_bit + 1)) & 1U) != 0;
    // The left and right patterns share no bit, so adding them is the same as combining them.
    return static_cast<std::uint8_t>((right ? kRightLong : kRightShort) +
                                     (left ? kLeftLong : kLeftShort));
}

void DrawMonitorValue(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    if (!OpenMonitor(keypad, CurrentItem(op.MonitorBrowse))) {
        op.EditValue = 0.0F;
    }
    // The decimals have to be known before the digits are counted: a step of 100 gives two
    // decimals, and with a maximum of 400 that makes five digits.
    op.EditDecimals = DecimalsOfStep(op.EditStep);
    op.EditDigits = DigitsForMagnitude(op.EditMax, op.EditDecimals);
    switch (op.MonitorKind) {
        case display_format::kOutputCurrent:
            ShowDisplayText(keypad.Operator, keypad.Indications,
                            ShortText({op.DisplayNumber.Of(op.EditValue, 2), "A"}));
            break;
        case display_format::kOutputVoltage:
            ShowDisplayText(keypad.Operator, keypad.Indications,
                            ShortText({op.DisplayNumber.Of(op.EditValue, 1), "u"}));
            break;
        case display_format::kDcBusVoltage:
            ShowDisplayText(keypad.Operator, keypad.Indications,
                            ShortText({"Pn", op.DisplayNumber.Of(op.EditValue, 0)}), kNoOverrides,
                            kNoBlink, op.EditDigits);
            break;
        case display_format::kInputTerminals:
            ShowStatusBars(keypad, "C", op.EditValue);
            break;
        case display_format::kOutputTerminals:
            ShowStatusBars(keypad, "o", op.EditValue);
            break;
        case display_format::kDriveStatus:
            ShowStatusBars(keypad, " ", op.EditValue);
            break;
        // The digit count is fixed at five here and does not follow the monitor's maximum.
        case display_format::kSoftwareNumber:
            ShowDisplayText(keypad.Operator, keypad.Indications, ValueText(op), kNoOverrides,
                            kNoBlink, 5);
            break;
        case display_format::kOperatorErrorParameter:
            // The value is the address of a parameter, so it is rounded to an integer and shown as
            // that parameter's label.
            ShowDisplayText(keypad.Operator, keypad.Indications,
                            LabelOfAddress(keypad.Drive, RoundedTo<std::uint16_t>(op.EditValue)),
                            kNoOverrides, kNoBlink, op.EditDigits);
            break;
        case display_format::kFaultCode: {
            const ErrorText fault = LookUpError(ErrorList::Fault, kNoFaultHistoryCode);
            op.ErrorDescription = fault.Description;
            ShowDisplayText(keypad.Operator, keypad.Indications, fault.Display, kNoOverrides,
                            kNoBlink, op.EditDigits);
            break;
        }
        case display_format::kLedCheck:
            ShowFixedPatterns(keypad.Operator, keypad.Indications, {127, 127, 127, 127, 127},
                              false);
            break;
        case display_format::kReferenceSource:
            ShowFixedPatterns(keypad.Operator, keypad.Indications, {6, 6, 64, 63, 6}, false);
            break;
        case display_format::kRunCommandSource:
            ShowFixedPatterns(keypad.Operator, keypad.Indications, {6, 6, 64, 63, 63}, true);
            break;
        default:
            ShowDisplayText(keypad.Operator, keypad.Indications, ValueText(op));
            break;
    }
}

}  // namespace t4200
