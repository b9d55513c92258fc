#include "core/simulator_sets.h"

#include "core/simulator.h"
#include "operator/modified_list.h"
#include "parameter_sets/set_values.h"

namespace t4200 {

LoadResult LoadParameterSet(Simulator& simulator, std::string_view text) {
    LoadResult result = LoadSetIntoDrive(simulator.Drive(), text);
    if (result.Problems.empty()) {
        BuildModifiedList(simulator.Operator(), simulator.Drive());
    }
    return result;
}

ParameterSet ModifiedSet(const Simulator& simulator) {
    Simulator fresh;
    if (fresh.Start(simulator.ProgramPath(), simulator.Catalogues())) {
        return DriveSet(simulator.Drive());
    }
    return ModifiedSet(simulator.Drive(), fresh.Drive());
}

}  // namespace t4200
