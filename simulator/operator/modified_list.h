#pragma once

#include <optional>

#include "operator/operator_state.h"
#include "parameters/parameter_number.h"

namespace t4200 {

struct DriveState;

// Lists the parameters whose value differs from their default, in table order, for the verify
// menu; the addresses of group A2 are left out. Selects entry 1.
void BuildModifiedList(OperatorState& op, const DriveState& drive);

// The entry the verify list shows: its text ("B1-01") and its number; nothing while the list
// is empty.
const std::string* CurrentModifiedEntry(const OperatorState& op);
std::optional<ParameterNumber> CurrentModifiedParameter(const OperatorState& op);

}  // namespace t4200
