#pragma once

#include <span>
#include <vector>

#include "parameters/parameter_table.h"

namespace t4200 {

// The definitions of every parameter of the drive, list number 1 (a placeholder) to 441 (O4-13).
// Defaults, limits and units that depend on the default tables, the drive ratings or the
// frequency unit are taken from the state as it is now.
std::vector<ParameterDefinition> BuiltInParameterCatalogue(const DriveState& state);

// Sets CurrentListNo to 0 and defines the parameters in order.
void ParameterCatalogue(DriveState& state, BuildMode mode,
                        std::span<const ParameterDefinition> definitions);

}  // namespace t4200
