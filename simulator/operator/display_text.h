#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "operator/operator_state.h"
#include "state/panel_indications.h"

namespace t4200 {

// Per cell: -1 draws the text's character, 0 ... 127 draws that raw pattern.
using SegmentOverrides = std::array<int, 5>;
inline constexpr SegmentOverrides kNoOverrides = {-1, -1, -1, -1, -1};
inline constexpr CellFlags kNoBlink = {false, false, false, false, false};
inline constexpr CellFlags kBlinkAll = {true, true, true, true, true};

// The one way text reaches the five cells: right-aligns it (zeros up to min_digits digit
// positions, blanks beyond), lights the point that follows a character, draws letters the
// cells cannot draw from their segments, and records which cells the display cycle blinks.
// Never touches a cell's PowerOff.
void ShowDisplayText(OperatorState& op, PanelIndications& shown, std::string_view text,
                     const SegmentOverrides& overrides = kNoOverrides,
                     const CellFlags& blink = kNoBlink, int min_digits = 0);

// Raw patterns in all five cells with the given points, nothing blinking.
void ShowFixedPatterns(OperatorState& op, PanelIndications& shown,
                       const std::array<std::uint8_t, 5>& patterns, bool points_lit);

void LightAllCharacters(PanelIndications& shown);
void DarkenAllCharacters(PanelIndications& shown);

// The blink set of a part code or cursor read as cells: bit 0 = cell 5 ... bit 4 = cell 1.
CellFlags CellsOfBits(int bits);

}  // namespace t4200
