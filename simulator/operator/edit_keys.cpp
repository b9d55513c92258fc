#include "operator/edit_keys.h"

#include <cmath>

#include "core/simulator.h"
#include "operator/address_editing.h"
#include "operator/edit_field.h"
#include "operator/modified_list.h"
#include "operator/parameter_store.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {

using M = OperatorMode;

// Refuses a value outside the limits with the blink; true when it is inside.
bool PassesLimits(Simulator& simulator) {
    const OperatorState& op = simulator.Operator();
    if (op.EditValue > op.EditMax) {
        RefuseAboveMaximum(simulator);
        return false;
    }
    if (op.EditValue < op.EditMin) {
        RefuseBelowMinimum(simulator);
        return false;
    }
    return true;
}

// A1-03: carries out the initialization the code asks for; the value itself is not kept.
void EnterInitialization(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    if (!InitializeParameters(simulator.Drive(), RoundedTo<int>(op.EditValue))) {
        RefuseBelowMinimum(simulator);
        return;
    }
    op.EditValue = 0.0F;
    // Initializing may return modified parameters to their defaults.
    BuildModifiedList(simulator);
    ShowEndConfirmation(simulator);
}

// A1-02: switches the control-method column and stores the choice into the new column.
void EnterControlMethod(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    const auto column = ControlMethodColumnOf(op.EditValue);
    if (!column) {
        RefuseBelowMinimum(simulator);
        return;
    }
    simulator.Drive().ControlMethodColumn = *column;
    op.Mode = M::kParameterList;
    StoreEditedValue(simulator, CurrentItem(op.ParameterBrowse));
}

}  // namespace

void EditStepKey(Simulator& simulator, StepDirection direction) {
    if (IsRunLocked(simulator)) {
        return;
    }
    const std::uint8_t type = simulator.Operator().EditType;
    if (IsDigitEdited(type)) {
        StepFieldDigit(simulator, direction);
    } else if (type == edit_type::kParameterAddress) {
        StepAddress(simulator, direction);
    }
}

void EditResetKey(Simulator& simulator) {
    if (IsRunLocked(simulator)) {
        return;
    }
    const std::uint8_t type = simulator.Operator().EditType;
    if (IsDigitEdited(type)) {
        MoveFieldCursor(simulator);
    } else if (type == edit_type::kParameterAddress) {
        MoveAddressPart(simulator);
    }
}

void ConfirmParameterEdit(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    const ParameterNumber edited = CurrentItem(op.ParameterBrowse);
    switch (op.EditType) {
        case edit_type::kNumber:
        case edit_type::kSelection:
            if (PassesLimits(simulator)) {
                op.Mode = M::kParameterList;
                StoreEditedValue(simulator, edited);
            }
            return;
        case edit_type::kParameterAddress:
            op.Mode = M::kParameterList;
            StoreAddress(simulator, edited);
            return;
        case edit_type::kInitialize:
            EnterInitialization(simulator);
            return;
        case edit_type::kControlMethod:
            EnterControlMethod(simulator);
            return;
        default:
            op.Mode = M::kParameterList;
            return;
    }
}

void ConfirmModifiedEdit(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    if (!PassesLimits(simulator)) {
        return;
    }
    op.Mode = M::kModifiedList;
    if (const auto number = CurrentModifiedParameter(op)) {
        StoreEditedValue(simulator, *number);
    }
}

void ConfirmReferenceEdit(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    if (!IsDigitEdited(op.EditType)) {
        op.Mode = M::kFrequencyReference;
        return;
    }
    LayoutField(simulator);  // the limit is the maximum frequency, also before the next tick
    if (!PassesLimits(simulator)) {
        return;
    }
    op.Mode = M::kFrequencyReference;
    SetParameterValue(simulator.Drive(), kFrequencyReference1, op.EditValue);
    simulator.Drive().FrequencyReference = op.EditValue;
    BuildModifiedList(simulator);
    ShowEndConfirmation(simulator);
}

void BeginParameterEdit(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    op.Mode = M::kParameterEdit;
    op.EditCursor = 16;
    if (!OpenParameter(simulator, CurrentItem(op.ParameterBrowse))) {
        op.EditValue = 0.0F;
    }
    if (op.EditType == edit_type::kParameterAddress) {
        OpenAddressEdit(simulator, RoundedTo<std::int32_t>(op.EditValue));
    }
}

}  // namespace t4200
