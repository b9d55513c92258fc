#pragma once

#include <optional>

namespace t4200 {

struct DriveState;
struct PanelControls;

// The ErrorKind of an operator error the setting checks hold (oPE): it stays until the setting
// is mended.
inline constexpr int kCheckedOperatorError = 2;

// The operator error the settings give, as its code in the operator error list: the hardwire
// baseblock (Hbb) first, then oPE01 ... oPE11 in check order; nothing when all checks pass.
std::optional<int> FailingSettingCheck(DriveState& drive, const PanelControls& controls);

// Raises the failing check's operator error, or clears a checked operator error once every
// check passes.
void SettingChecks(DriveState& drive, const PanelControls& controls);

}  // namespace t4200
