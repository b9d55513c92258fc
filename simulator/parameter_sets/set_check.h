#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "parameter_sets/set_file.h"

namespace t4200 {

// Checks every value of a read set file against the table as the keypad would take it in the
// file's control method: known parameter, once only, available in that column, within the limits,
// no more decimals than the field has, one of the selections, an address of a parameter, an
// initialization code for A1-03, a control method for A1-02; while the drive runs, only values
// that may change while running. Returns every problem, the form's own first, in line order; for
// a text that is no set at all, only why.
std::vector<SetProblem> CheckSetFile(const DriveState& drive, const SetFile& file, bool running);

// How many problems a refusal names; a long list of them would hide what matters.
inline constexpr std::size_t kProblemsTold = 5;

// What a refused file is, said after its name before any problem is listed: "is not a T4200
// parameter set" for a text that is no set at all, else "is not a parameter set this drive can
// take (3 problems)".
std::string RefusalHeadline(const std::vector<SetProblem>& problems, bool not_a_set);

// The whole refusal of a file as a script's error says it: its name and headline, then its first
// few problems, each on a line of its own naming the file and the line; a single problem shares
// the first line.
std::string SetRefusal(const std::string& file, const std::vector<SetProblem>& problems,
                       bool not_a_set);

}  // namespace t4200
