/*
 * Walks a word one UTF-8 sequence at a time and builds its quoted form. Each step decodes the
 * front of the remaining view, appends either the original bytes or an escape, and drops what it
 * used: the whole sequence when it decodes, a single byte when it does not, so decoding picks up
 * again at the next byte.
 */
#include "text/quoted_word.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace t4200 {

namespace {

struct Decoded {
    char32_t CodePoint;
    std::size_t Length;
};

// The UTF-8 sequence at the start of text, or nothing when it is not one (overlong forms and
// surrogates included).
std::optional<Decoded> DecodeUtf8(std::string_view text) {
    // Bytes are read as unsigned, since a signed char would turn 0xC3 into a negative number. The
    // text must not be empty, as byte 0 is read unchecked.
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return Decoded{lead, 1};
    }
    std::size_t length = 0;
    char32_t code = 0;
    // The least code point this length may carry: C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1FU, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0FU, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07U, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        code = (code << 6) | (byte(i) & 0x3FU);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return Decoded{code, length};
}

struct Range {
    char32_t First;
    char32_t Last;
};

// Controls, blanks other than the space, zero-width and direction marks, fillers and the byte
// order mark: characters that draw nothing or look like a space.
constexpr std::array<Range, 18> kUnseen = {{
    {0x0000, 0x001F},
    {0x007F, 0x00A0},
    {0x00AD, 0x00AD},
    {0x034F, 0x034F},
    {0x061C, 0x061C},
    {0x115F, 0x1160},
    {0x17B4, 0x17B5},
    {0x180B, 0x180E},
    {0x2000, 0x200F},
    {0x2028, 0x202F},
    {0x205F, 0x206F},
    {0x3000, 0x3000},
    {0x3164, 0x3164},
    {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFFB},
    {0xE0000, 0xE0FFF},
}};

bool IsUnseen(char32_t code) {
    for (const Range& range : kUnseen) {
        if (code >= range.First && code <= range.Last) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string QuotedWord(std::string_view word) {
    std::string shown = "'";
    std::size_t characters = 0;
    while (!word.empty()) {
        // Tested only while text remains, so a word of exactly 40 characters gets no dots; an
        // escape counts as one character however long it is written.
        if (characters == kShownWordLength) {
            shown += "...";
            break;
        }
        char escaped[16];
        const std::optional<Decoded> decoded = DecodeUtf8(word);
        if (!decoded) {
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<std::uint8_t>(word[0]));
            shown += escaped;
            word.remove_prefix(1);
        } else {
            if (IsUnseen(decoded->CodePoint)) {
                std::snprintf(escaped, sizeof escaped, "\\u{%x}",
                              static_cast<unsigned>(decoded->CodePoint));
                shown += escaped;
            } else {
                shown += word.substr(0, decoded->Length);
            }
            word.remove_prefix(decoded->Length);
        }
        ++characters;
    }
    shown += '\'';
    return shown;
}

}  // namespace t4200
