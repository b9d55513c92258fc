#include "operator/display_text.h"

#include <array>

#include "operator/seven_segment.h"

namespace t4200 {

namespace {

// What a cell keeps as its character: it reads back A ... F in lower case and anything it
// cannot draw as a blank.
char CellCharacter(char character) {
    if (character >= 'A' && character <= 'F') {
        return static_cast<char>(character - 'A' + 'a');
    }
    if ((character >= '0' && character <= '9') || (character >= 'a' && character <= 'f')) {
        return character;
    }
    return ' ';
}

bool DrawnFromLetterTable(char character) {
    return character == '-' || (character >= 'G' && character <= 'Z') ||
           (character >= 'g' && character <= 'z');
}

void SetPoints(PanelIndications& shown, int lit) {  // lit: 1 ... 5, anything else puts all out
    for (int n = 1; n <= 5; ++n) {
        shown.Points[n - 1] = n == lit;
    }
}

}  // namespace

void ShowDisplayText(OperatorState& op, PanelIndications& shown, std::string_view text,
                     const SegmentOverrides& overrides, const CellFlags& blink, int min_digits) {
    // The text padded in front to five characters, or six with a point, which is then taken
    // out; worked out in place, as the display cycle shows a text on every tick. Each padding
    // character is what putting it in front of the text built so far would choose: a zero while
    // that text has fewer than min_digits digit positions.
    const std::size_t first_point = text.find('.');
    const bool has_point = first_point != std::string_view::npos;
    const std::size_t width = has_point ? 6 : 5;
    const std::size_t pad = text.size() < width ? width - text.size() : 0;
    const auto padding = [&](std::size_t position) {
        const auto length_before = static_cast<long long>(text.size() + pad - 1 - position);
        const long long digits = has_point ? length_before - 1 : length_before;
        return digits < min_digits ? '0' : ' ';
    };
    std::array<char, 5> characters;
    characters.fill(' ');
    std::size_t count = 0;
    for (std::size_t position = 0; position < pad + text.size() && count < characters.size();
         ++position) {
        const char character = position < pad ? padding(position) : text[position - pad];
        if (character != '.') {
            characters[count++] = character;
        }
    }
    const int point = has_point ? static_cast<int>(pad + first_point) : -1;

    SetPoints(shown, point);
    for (std::size_t i = 0; i < shown.Cells.size(); ++i) {
        DisplayCell& cell = shown.Cells[i];
        const char character = characters[i];
        if (overrides[i] >= 0) {
            cell.UseSegmentBits = true;
            cell.SegmentBits = static_cast<std::uint8_t>(overrides[i] & 0x7F);
        } else if (DrawnFromLetterTable(character)) {
            cell.UseSegmentBits = true;
            cell.SegmentBits = SegmentsForLetter(character);
        } else {
            cell.UseSegmentBits = false;
            cell.Character = CellCharacter(character);
        }
    }
    op.BlinkFlags = blink;
}

void ShowFixedPatterns(OperatorState& op, PanelIndications& shown,
                       const std::array<std::uint8_t, 5>& patterns, bool points_lit) {
    for (std::size_t i = 0; i < shown.Cells.size(); ++i) {
        shown.Cells[i].UseSegmentBits = true;
        shown.Cells[i].SegmentBits = patterns[i];
        shown.Points[i] = points_lit;
    }
    op.BlinkFlags = kNoBlink;
}

void LightAllCharacters(PanelIndications& shown) {
    for (DisplayCell& cell : shown.Cells) {
        cell.PowerOff = false;
    }
}

void DarkenAllCharacters(PanelIndications& shown) {
    for (DisplayCell& cell : shown.Cells) {
        cell.PowerOff = true;
    }
}

CellFlags CellsOfBits(int bits) {
    CellFlags cells{};
    for (int n = 1; n <= 5; ++n) {
        cells[n - 1] = ((bits >> (5 - n)) & 1) != 0;
    }
    return cells;
}

}  // namespace t4200
