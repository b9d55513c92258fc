#pragma once

#include <optional>

namespace t4200 {

class Simulator;

// The operator error the settings give, as its code in the operator error list: the hardwire
// baseblock (Hbb) first, then oPE01 ... oPE11 in check order; nothing when all checks pass.
std::optional<int> FailingSettingCheck(Simulator& simulator);

// Raises the failing check's operator error, or clears a checked operator error once every
// check passes.
void SettingChecks(Simulator& simulator);

}  // namespace t4200
