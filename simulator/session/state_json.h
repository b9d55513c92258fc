#pragma once

#include <string>
#include <vector>

#include "core/simulator.h"

namespace t4200 {

// One line of JSON with what a trainee sees and what the drive is doing.
std::string StateJson(const Simulator& simulator, const std::vector<std::string>& messages);

// The five display cells as text, each followed by '.' when its point is lit.
std::string DisplayText(const PanelIndications& shown);

}  // namespace t4200
