#pragma once

namespace t4200 {

class Simulator;

// Lists the parameters whose value differs from their default, in table order, for the verify
// menu; the addresses of group A2 are left out. Selects entry 1.
void BuildModifiedList(Simulator& simulator);

}  // namespace t4200
