/*
 * Loads a set's text into a drive, and derives a drive's modified set by comparing it with a
 * second, freshly started simulator.
 */
#include "core/simulator_sets.h"

#include "core/simulator.h"
#include "operator/modified_list.h"
#include "parameter_sets/set_values.h"

namespace t4200 {

LoadResult LoadParameterSet(DriveState& drive, OperatorState& keypad, std::string_view text) {
    LoadResult result = LoadSetIntoDrive(drive, text);
    // A refused text leaves the modified list as it stood.
    if (result.Problems.empty()) {
        BuildModifiedList(keypad, drive);
    }
    return result;
}

ParameterSet ModifiedSet(const Simulator& simulator) {
    Simulator fresh;
    // Start returns a text on failure, so this branch has no fresh drive to compare with.
    if (fresh.Start(simulator.ProgramPath(), simulator.Catalogues())) {
        return DriveSet(simulator.Drive());
    }
    return ModifiedSet(simulator.Drive(), fresh.Drive());
}

}  // namespace t4200
