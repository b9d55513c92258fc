#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parameter_sets/set_file.h"

namespace t4200 {

// Stores one value of a set the way it would be keyed in: A1-03 carries out its initialization
// (2220 and 3330 return every parameter to its default and, as at start-up, fill A2 from the
// application preset), A1-02 switches the control-method column, any other goes through the
// keypad's store. False, and nothing changed, when no parameter has the number or the value is
// no code A1-03 or A1-02 takes.
bool StoreSetValue(DriveState& drive, ParameterNumber number, float value);

// Writes a checked set file into the drive: A1-03 first, then A1-02, then the rest in table
// order, each as StoreSetValue stores it. Returns the values stored, in that order.
std::vector<std::pair<ParameterNumber, float>> ApplySetFile(DriveState& drive, const SetFile& file);

// The set the drive would hold after loading the checked file.
ParameterSet SetAfterLoading(const DriveState& drive, const SetFile& file);

// The parameters a set needs so that loading it into a fresh drive gives this drive: A1-03 and
// A1-02 always, as the set's frame, and every value that differs from what loading the frame
// alone gives, or that a later line of the set would change again (A1-06 refills A2). `fresh` is
// a drive just started from the same tables.
ParameterSet ModifiedSet(const DriveState& drive, const DriveState& fresh);

struct SetChange {
    ParameterNumber Number;
    std::string Before;  // "-" when the parameter was not in the control method before
    std::string After;   // "-" when it is not in the control method after
};

struct LoadResult {
    std::vector<SetProblem> Problems;  // the set was refused and nothing changed when not empty
    bool NotASet = false;              // the text is no parameter set at all
    std::vector<SetChange> Changes;    // the setting checks see them at the next control tick
    std::vector<std::pair<ParameterNumber, float>> Stored;  // as ApplySetFile returns them
};

// Loads the text of a set file into the drive when the whole file is right, and reports what
// it changed. The keypad's modified list is the caller's to rebuild.
LoadResult LoadSetIntoDrive(DriveState& drive, std::string_view text);

}  // namespace t4200
