#pragma once

#include <cstdint>

#include "state/panel_indications.h"

namespace t4200 {

// Segment bits: bit 0 = A (top), 1 = B (upper right), 2 = C (lower right), 3 = D (bottom),
// 4 = E (lower left), 5 = F (upper left), 6 = G (middle).

// The pattern a cell draws by itself for a character: digits, blank, A ... F in either case;
// 0 for anything else.
std::uint8_t GlyphPattern(char character);

// The pattern the operator supplies for '-', 'G' ... 'Z' and 'g' ... 'z'; 0 for anything else.
std::uint8_t SegmentsForLetter(char character);

// What a cell shows now, lit or not: its raw bits in segment mode, else its glyph.
std::uint8_t CellPattern(const DisplayCell& cell);

}  // namespace t4200
