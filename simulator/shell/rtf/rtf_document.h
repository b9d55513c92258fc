#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the rich-text reader understood of a file: paragraphs of runs of equally formatted text.
// Plain data, so the reader can be tested and fuzzed without a toolkit.
namespace t4200::rtf {

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Color&, const Color&) = default;
};

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font_size_half_points = 24;  // the format's own unit; 24 is 12 pt
    std::optional<Color> color;      // none: the reader's default text colour

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

enum class Alignment { Left, Centre, Right, Justify };

struct Run {
    std::string text;  // UTF-8; a line break inside a paragraph is U+2028
    CharFormat format;
};

struct Paragraph {
    Alignment alignment = Alignment::Left;
    std::vector<Run> runs;

    std::string Text() const;
};

struct Document {
    std::vector<Paragraph> paragraphs;

    // All paragraphs' text joined with '\n'; for tests and plain views.
    std::string PlainText() const;
};

}  // namespace t4200::rtf
