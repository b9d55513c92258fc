/*
 * Moves a table parameter into the keypad's edit state and the edited value back into the drive.
 * OpenParameter fills the Edit and Info fields, and FinishStore later decides from EditAppPreset
 * and EditOriginalValue whether the application preset has to be applied again, so a keypad store
 * relies on the parameter having been opened first. StoreSetting makes the same decision without
 * the edit state, from the table entry and the old value. The Refuse functions set a blink count,
 * lock the keys and enable the matching timer.
 */
#include "operator/parameter_store.h"

#include <cmath>

#include "operator/application_presets.h"
#include "operator/display_text.h"
#include "operator/keypad.h"
#include "operator/modified_list.h"
#include "operator/number_text.h"
#include "parameters/parameter_table.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {

constexpr int kConfirmationBlinks = 3;
constexpr ParameterNumber kApplicationSelection{'A', '1', 6};

// Only a limit without decimals is written in hexadecimal; a field with decimals gets "0" instead.
std::string LimitHex(float limit, int decimals) {
    return decimals > 0 ? "0" : HexText(limit, 4);
}

// Reads A1-06 back from the drive, so the new value must already be stored when this is called.
void ReselectApplicationPreset(DriveState& drive) {
    if (const auto preset = FetchParameter(drive, kApplicationSelection)) {
        ApplyApplicationPreset(drive, RoundedTo<int>(preset->Value));
    }
}

}  // namespace

bool OpenParameter(const Keypad& keypad, ParameterNumber number) {
    OperatorState& op = keypad.Operator;
    // Cleared before the lookup, so a sign left from the last edit goes even when the number is
    // unknown; the other fields then keep their old contents.
    op.EditMinusSign = false;
    const auto fetched = FetchParameter(keypad.Drive, number);
    if (!fetched) {
        return false;
    }
    const ParameterEntry& entry = *fetched->Entry;
    op.EditValue = fetched->Value;
    op.EditOriginalValue = fetched->Value;
    op.EditMin = entry.MinValue;
    op.EditMax = entry.MaxValue;
    op.EditStep = entry.RangeStep;
    op.EditType = entry.EditType;
    op.EditHex = entry.HexDisplay;
    op.EditAppPreset = entry.AppPreset;
    op.EditRunEdit = entry.RunEdit;
    // The limits are written with this parameter's decimals, not those of the field last drawn.
    const int decimals = DecimalsOfStep(entry.RangeStep);
    op.InfoTitle = FormatParameterNumber(number) + ": " + entry.Name;
    op.InfoUnits = entry.Units;
    op.InfoMinText = FixedText(entry.MinValue, decimals);
    op.InfoMaxText = FixedText(entry.MaxValue, decimals);
    op.InfoMinHex = LimitHex(entry.MinValue, decimals);
    op.InfoMaxHex = LimitHex(entry.MaxValue, decimals);
    return true;
}

void StoreEditedValue(const Keypad& keypad, ParameterNumber number) {
    SetParameterValue(keypad.Drive, number, keypad.Operator.EditValue);
    FinishStore(keypad);
}

void FinishStore(const Keypad& keypad) {
    const OperatorState& op = keypad.Operator;
    if (op.EditAppPreset == 1 && op.EditValue != op.EditOriginalValue) {
        ReselectApplicationPreset(keypad.Drive);
    }
    // Comes after the preset step, so the list is built from the values as the preset leaves them.
    BuildModifiedList(keypad.Operator, keypad.Drive);
    ShowEndConfirmation(keypad);
}

void StoreSetting(DriveState& drive, ParameterNumber number, float value) {
    // Fetched before the store, because the comparison below needs the value from before it.
    const auto fetched = FetchParameter(drive, number);
    if (!fetched) {
        return;
    }
    SetParameterValue(drive, number, value);
    if (fetched->Entry->AppPreset == 1 && value != fetched->Value) {
        ReselectApplicationPreset(drive);
    }
}

// The value is rounded first, so 2.3 would count as 2; a caller that must turn down fractions
// tests for them itself, as the set check does with IsWhole. Column 2 is never returned.
std::optional<int> ControlMethodColumnOf(float value) {
    switch (RoundedTo<int>(value)) {
        case 0:
            return 0;
        case 2:
            return 1;
        case 5:
            return 3;
        default:
            return std::nullopt;
    }
}

void ShowEndConfirmation(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    op.EndBlinkCount = kConfirmationBlinks;
    ShowDisplayText(keypad.Operator, keypad.Indications, "  End", kNoOverrides, kNoBlink,
                    op.EditDigits);
}

// The blink timer starts here and not only when the field is next drawn: the power may go
// off first, and the keys would then stay dead.
void RefuseAboveMaximum(const Keypad& keypad) {
    keypad.Operator.OverMaxBlinkCount = kConfirmationBlinks;
    keypad.Operator.KeypadBusy = true;
    keypad.Timers.SetEnabled(TimerId::AboveMaximumBlink, true);
}

void RefuseBelowMinimum(const Keypad& keypad) {
    keypad.Operator.UnderMinBlinkCount = kConfirmationBlinks;
    keypad.Operator.KeypadBusy = true;
    keypad.Timers.SetEnabled(TimerId::BelowMinimumBlink, true);
}

}  // namespace t4200
