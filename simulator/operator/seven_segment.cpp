#include "operator/seven_segment.h"

#include <cctype>

namespace t4200 {

std::uint8_t GlyphPattern(char character) {
    static constexpr std::uint8_t kDigits[10] = {63, 6, 91, 79, 102, 109, 125, 7, 127, 103};
    static constexpr std::uint8_t kHexLetters[6] = {119, 124, 57, 94, 121, 113};  // A ... F
    if (character >= '0' && character <= '9') {
        return kDigits[character - '0'];
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    if (lower >= 'a' && lower <= 'f') {
        return kHexLetters[lower - 'a'];
    }
    return 0;
}

std::uint8_t SegmentsForLetter(char character) {
    static constexpr std::uint8_t kUpper['Z' - 'G' + 1] = {
        61,  118, 6,   31,  117, 56, 43,  84, 92,  115,  // G H I J K L M N O P
        103, 49,  109, 120, 62,  28, 106, 73, 110, 91,   // Q R S T U V W X Y Z
    };
    static constexpr std::uint8_t kLower['z' - 'g' + 1] = {
        111, 116, 5,   14,  112, 24, 85, 84,  92,  115,  // g h i j k l m n o p
        107, 80,  100, 112, 28,  28, 29, 118, 102, 82,   // q r s t u v w x y z
    };
    if (character == '-') {
        return 64;
    }
    if (character >= 'G' && character <= 'Z') {
        return kUpper[character - 'G'];
    }
    if (character >= 'g' && character <= 'z') {
        return kLower[character - 'g'];
    }
    return 0;
}

std::uint8_t CellPattern(const DisplayCell& cell) {
    return cell.UseSegmentBits ? cell.SegmentBits : GlyphPattern(cell.Character);
}

}  // namespace t4200
