/*
 * Handles the keys while a value is open: Up, Down and RESET go to the digit field or to the
 * address editor according to EditType, and Enter checks and stores the value. A value refused by
 * the limits leaves the mode alone, so the edit stays open for correction. The parameter to store
 * into is looked up again from the browse position on Enter, so that position must not move during
 * an edit.
 */
#include "operator/edit_keys.h"

#include <cmath>

#include "operator/address_editing.h"
#include "operator/edit_field.h"
#include "operator/keypad.h"
#include "operator/modified_list.h"
#include "operator/parameter_store.h"
#include "parameters/parameter_model.h"
#include "parameters/parameter_table.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {

using M = OperatorMode;

// Refuses a value outside the limits with the blink; true when it is inside.
bool PassesLimits(const Keypad& keypad) {
    const OperatorState& op = keypad.Operator;
    // Both limits are themselves allowed values.
    if (op.EditValue > op.EditMax) {
        RefuseAboveMaximum(keypad);
        return false;
    }
    if (op.EditValue < op.EditMin) {
        RefuseBelowMinimum(keypad);
        return false;
    }
    return true;
}

// A1-03: carries out the initialization the code asks for; the value itself is not kept.
void EnterInitialization(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    // The entered number is rounded to a whole code; a code that is turned down gets the same
    // blink as a value below the minimum.
    if (!InitializeParameters(keypad.Drive, RoundedTo<int>(op.EditValue))) {
        RefuseBelowMinimum(keypad);
        return;
    }
    op.EditValue = 0.0F;
    // Initializing may return modified parameters to their defaults.
    BuildModifiedList(keypad.Operator, keypad.Drive);
    ShowEndConfirmation(keypad);
}

// A1-02: switches the control-method column and stores the choice into the new column.
void EnterControlMethod(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    const auto column = ControlMethodColumnOf(op.EditValue);
    if (!column) {
        RefuseBelowMinimum(keypad);
        return;
    }
    // Switched before the store, which would otherwise run with the previous column still
    // selected.
    keypad.Drive.ControlMethodColumn = *column;
    op.Mode = M::kParameterList;
    StoreEditedValue(keypad, CurrentItem(op.ParameterBrowse));
}

}  // namespace

void EditStepKey(const Keypad& keypad, StepDirection direction) {
    if (IsRunLocked(keypad.Operator, keypad.Drive)) {
        return;
    }
    const std::uint8_t type = keypad.Operator.EditType;
    // A type that is neither digit-edited nor an address ignores the key.
    if (IsDigitEdited(type)) {
        StepFieldDigit(keypad, direction);
    } else if (type == edit_type::kParameterAddress) {
        StepAddress(keypad, direction);
    }
}

void EditResetKey(const Keypad& keypad) {
    if (IsRunLocked(keypad.Operator, keypad.Drive)) {
        return;
    }
    const std::uint8_t type = keypad.Operator.EditType;
    if (IsDigitEdited(type)) {
        MoveFieldCursor(keypad);
    } else if (type == edit_type::kParameterAddress) {
        MoveAddressPart(keypad);
    }
}

void ConfirmParameterEdit(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    const ParameterNumber edited = CurrentItem(op.ParameterBrowse);
    switch (op.EditType) {
        case edit_type::kNumber:
        case edit_type::kSelection:
            if (PassesLimits(keypad)) {
                op.Mode = M::kParameterList;
                StoreEditedValue(keypad, edited);
            }
            return;
        case edit_type::kParameterAddress:
            op.Mode = M::kParameterList;
            StoreAddress(keypad, edited);
            return;
        // This case and the next skip PassesLimits: the initialization and the column lookup
        // decide themselves whether the value is accepted.
        case edit_type::kInitialize:
            EnterInitialization(keypad);
            return;
        case edit_type::kControlMethod:
            EnterControlMethod(keypad);
            return;
        // Any other type goes back to the list without storing.
        default:
            op.Mode = M::kParameterList;
            return;
    }
}

void ConfirmModifiedEdit(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    if (!PassesLimits(keypad)) {
        return;
    }
    op.Mode = M::kModifiedList;
    // Without a current entry the edit still closes, but nothing is stored.
    if (const auto number = CurrentModifiedParameter(op)) {
        StoreEditedValue(keypad, *number);
    }
}

void ConfirmReferenceEdit(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    // A value that is not digit-edited has nothing to confirm, so Enter just leaves.
    if (!IsDigitEdited(op.EditType)) {
        op.Mode = M::kFrequencyReference;
        return;
    }
    LayoutField(keypad.Operator,
                keypad.Drive);  // the limit is the maximum frequency, also before the next tick
    if (!PassesLimits(keypad)) {
        return;
    }
    op.Mode = M::kFrequencyReference;
    // The reference is written both to its parameter and to the drive's working value, and the
    // modified list is rebuilt afterwards because the new value can change which parameters belong
    // in it.
    SetParameterValue(keypad.Drive, kFrequencyReference1, op.EditValue);
    keypad.Drive.FrequencyReference = op.EditValue;
    BuildModifiedList(keypad.Operator, keypad.Drive);
    ShowEndConfirmation(keypad);
}

void BeginParameterEdit(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    op.Mode = M::kParameterEdit;
    // Starts at the leftmost cell; LayoutField later pulls the cursor onto the field's first
    // position.
    op.EditCursor = 16;
    if (!OpenParameter(keypad, CurrentItem(op.ParameterBrowse))) {
        op.EditValue = 0.0F;
    }
    // Comes after the open and its fallback, so the address editor starts from the final
    // EditValue, which is 0 when the open failed.
    if (op.EditType == edit_type::kParameterAddress) {
        OpenAddressEdit(keypad, RoundedTo<std::int32_t>(op.EditValue));
    }
}

}  // namespace t4200
