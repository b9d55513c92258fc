#pragma once

#include <vector>

#include "parameter_sets/set_file.h"

namespace t4200 {

// Checks every value of a read set file against the table as the keypad would take it in the
// file's control method: known parameter, once only, available in that column, within the limits,
// no more decimals than the field has, one of the selections, an address of a parameter, an
// initialization code for A1-03, a control method for A1-02; while the drive runs, only values
// that may change while running. Returns every problem, the form's own first, in line order.
std::vector<SetProblem> CheckSetFile(const DriveState& drive, const SetFile& file, bool running);

}  // namespace t4200
