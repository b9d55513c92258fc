/*
 * Lays the value open for editing out over the five display cells, draws it, and lets the keys
 * step a digit or move the cursor. LayoutField turns the limits and the step into decimals, digit
 * count and cursor range, kept in OperatorState, and the text and stepping code reads them there.
 * Drawing, stepping and moving the cursor therefore each run LayoutField first. The cursor is a
 * single bit, from 1 for the rightmost cell to 16 for the leftmost.
 */
#include "operator/edit_field.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "operator/display_text.h"
#include "operator/keypad.h"
#include "operator/number_text.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {

// The second cell from the left: in the reference edit the first cell shows the letter F, so the
// cursor must not reach 16.
constexpr std::int32_t kReferenceCursorMax = 8;
constexpr std::uint8_t kLetterF = 113;

bool IsSignedField(const OperatorState& op) {
    return op.EditMin < 0.0F;
}

// The cursor's position counted from the units digit, or -1 when it is not on a cell.
int CursorPosition(std::int32_t cursor) {
    // Exactly one bit may be set: 8 gives position 3, while 0 or 6 gives -1.
    if (cursor < 1 || cursor > 16 || !std::has_single_bit(static_cast<unsigned>(cursor))) {
        return -1;
    }
    return std::countr_zero(static_cast<unsigned>(cursor));
}

int HexDigitsOfMaximum(double max, int decimals) {
    if (max >= 4096)
        return 4;
    if (max >= 256)
        return 3;
    if (max >= 16)
        return 2;
    if (max >= 1)
        return 1;
    return decimals;
}

// The largest magnitude the field holds.
std::int64_t FieldCapacity(const OperatorState& op) {
    if (op.Mode == OperatorMode::kReferenceEdit) {
        return 9999;
    }
    const int digits = op.EditDigits;
    // One position of a signed field is the sign, so four positions hold 999 at most.
    if (IsSignedField(op)) {
        return digits == 2 ? 9 : digits == 3 ? 99 : digits == 4 ? 999 : 9999;
    }
    return digits == 1 ? 9 : digits == 2 ? 99 : digits == 3 ? 999 : digits == 4 ? 9999 : 99999;
}

// Steps the value as a whole number scaled by its decimals: 12.34 with two decimals becomes 1234,
// and Next at position 1 gives 1244, shown as 12.44. The step is added to the whole number, so
// 1294 becomes 1304.
void StepDecimal(OperatorState& op, StepDirection direction, int position) {
    const double scale = std::pow(10.0, op.EditDecimals);
    // The separate flag keeps the minus at zero, which a comparison with 0 cannot show.
    bool negative = op.EditMinusSign || op.EditValue < 0.0F;
    // A value set past the field's capacity saturates here; the comparisons below never overflow.
    std::int64_t magnitude =
        RoundedTo<std::int64_t>(std::fabs(static_cast<double>(op.EditValue)) * scale);
    if (IsSignedField(op) && position == op.EditDigits - 1) {
        negative = !negative;
        op.EditMinusSign = negative;
    } else {
        const auto step = static_cast<std::int64_t>(std::llround(std::pow(10.0, position)));
        // A step that would pass the capacity is dropped whole: with four unsigned digits, 9500
        // stays 9500 when 1000 is added. EditMax is not checked here but on Enter.
        if (direction == StepDirection::Next && magnitude <= FieldCapacity(op) - step) {
            magnitude += step;
        } else if (direction == StepDirection::Previous && magnitude >= step) {
            magnitude -= step;
        }
    }
    const double value = static_cast<double>(magnitude) / scale;
    op.EditValue = static_cast<float>(negative ? -value : value);
}

void StepHex(OperatorState& op, StepDirection direction, int position) {
    static constexpr std::int64_t kLimits[] = {15, 255, 4095, 65535, 1048559};
    // The clamp keeps the index inside the table even when the layout yields 0 digits.
    const std::int64_t limit = kLimits[std::clamp(op.EditDigits, 1, 5) - 1];
    // A hex digit is four bits, so position 2 steps by 256.
    const std::int64_t step = std::int64_t{1} << (4 * position);
    std::int64_t value = RoundedTo<std::int64_t>(op.EditValue);
    if (direction == StepDirection::Next && value <= limit - step) {
        value += step;
    } else if (direction == StepDirection::Previous && value >= step) {
        value -= step;
    }
    op.EditValue = static_cast<float>(value);
}

}  // namespace

bool IsRunLocked(const OperatorState& op, const DriveState& drive) {
    return (op.Mode == OperatorMode::kParameterEdit || op.Mode == OperatorMode::kModifiedEdit) &&
           (drive.ForwardRun || drive.ReverseRun) && op.EditRunEdit == 0;
}

bool IsDigitEdited(std::uint8_t edit_type) {
    return edit_type <= edit_type::kHighest && edit_type != edit_type::kParameterAddress;
}

void LayoutField(OperatorState& op, const DriveState& drive) {
    const bool reference_edit = op.Mode == OperatorMode::kReferenceEdit;
    if (reference_edit) {
        op.EditMax = drive.MaxFrequency;
        op.EditStep = op.EditValue >= 100.0F ? 10.0F : 100.0F;
    }
    op.EditDecimals = DecimalsOfStep(op.EditStep);
    if (op.EditHex == 1) {
        // Needs the decimals before the next line clears them, as they become the digit count for
        // a maximum below 1.
        op.EditDigits = HexDigitsOfMaximum(op.EditMax, op.EditDecimals);
        op.EditDecimals = 0;
    } else {
        double m = op.EditMax;
        // The limit with the larger magnitude sets the width: -200 to 100 is laid out for 200.
        if (op.EditMin < 0.0F && -op.EditMin > op.EditMax) {
            m = -op.EditMin;
        }
        op.EditDigits = DigitsForMagnitude(m, op.EditDecimals);
        if (op.EditMin < 0.0F && op.EditDigits < 5) {
            ++op.EditDigits;
        }
    }
    // Three digits give a cursor limit of 4; a digit count outside 1 to 5 leaves the former limit
    // in place.
    if (op.EditDigits >= 1 && op.EditDigits <= 5) {
        op.EditCursorMax = 1 << (op.EditDigits - 1);
    }
    if (reference_edit) {
        op.EditCursorMax = kReferenceCursorMax;
    }
    op.EditCursor = std::min(op.EditCursor, op.EditCursorMax);
}

std::string FieldText(const OperatorState& op) {
    if (op.EditHex == 1) {
        return HexText(op.EditValue, op.EditDigits <= 2 ? 2 : op.EditDigits);
    }
    if (op.EditValue < 0.0F || op.EditMinusSign) {
        std::string magnitude = FixedText(std::fabs(op.EditValue), op.EditDecimals);
        const int point = op.EditDecimals > 0 ? 1 : 0;
        // Zeros go between the sign and the number, so that the minus lands on the sign position:
        // with four positions and one decimal, -2.5 becomes "-02.5". Left to ShowDisplayText, the
        // zeros would come before the minus.
        while (static_cast<int>(magnitude.size()) - point < op.EditDigits - 1) {
            magnitude.insert(magnitude.begin(), '0');
        }
        return Joined({"-", magnitude});
    }
    return FixedText(op.EditValue, op.EditDecimals);
}

void DrawField(const Keypad& keypad) {
    LayoutField(keypad.Operator, keypad.Drive);
    OperatorState& op = keypad.Operator;
    CellFlags blink = kNoBlink;
    if (op.OverMaxBlinkCount >= 1) {
        keypad.Timers.SetEnabled(TimerId::AboveMaximumBlink, true);
        blink = kBlinkAll;
    } else if (op.UnderMinBlinkCount >= 1) {
        keypad.Timers.SetEnabled(TimerId::BelowMinimumBlink, true);
        blink = kBlinkAll;
    } else if (!IsRunLocked(keypad.Operator, keypad.Drive)) {
        if (const int position = CursorPosition(op.EditCursor); position >= 0) {
            // Cells are indexed from the left and positions from the right, so position 0 is index
            // 4.
            blink[static_cast<std::size_t>(4 - position)] = true;
        }
    }
    SegmentOverrides overrides = kNoOverrides;
    if (op.Mode == OperatorMode::kReferenceEdit) {
        overrides[0] = kLetterF;
    }
    ShowDisplayText(keypad.Operator, keypad.Indications, FieldText(op), overrides, blink,
                    op.EditDigits);
}

void StepFieldDigit(const Keypad& keypad, StepDirection direction) {
    LayoutField(keypad.Operator, keypad.Drive);
    OperatorState& op = keypad.Operator;
    const int position = CursorPosition(op.EditCursor);
    if (position < 0) {
        return;
    }
    if (op.EditHex == 1) {
        StepHex(op, direction, position);
    } else {
        StepDecimal(op, direction, position);
    }
}

void MoveFieldCursor(const Keypad& keypad) {
    LayoutField(keypad.Operator, keypad.Drive);
    OperatorState& op = keypad.Operator;
    const bool reference_edit = op.Mode == OperatorMode::kReferenceEdit;
    const std::int32_t leftmost = reference_edit ? kReferenceCursorMax : 16;
    const int position = CursorPosition(op.EditCursor);
    // A cursor on no cell starts again at the leftmost digit, except in the modified edit, where
    // it stays at 0.
    if (position > 0 && op.EditCursor <= leftmost) {
        op.EditCursor >>= 1;
    } else if (position == 0 || op.Mode != OperatorMode::kModifiedEdit) {
        op.EditCursor = leftmost;
    } else {
        op.EditCursor = 0;
    }
    // The wrap aims at the widest field, so it is cut back here: in a three-digit field 1 goes to
    // 16 and then to 4.
    op.EditCursor = std::min(op.EditCursor, op.EditCursorMax);
}

}  // namespace t4200
