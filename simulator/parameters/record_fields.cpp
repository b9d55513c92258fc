/*
 * Cuts UTF-8 text to a number of characters without splitting a multi-byte one.
 */
#include "parameters/record_fields.h"

namespace t4200 {

std::string CutToCharacters(std::string_view text, std::size_t max_characters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0U) == 0x80U;
        // Only lead bytes count, and the cut falls before the first one past the limit.
        if (!continuation && characters++ == max_characters) {
            return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}

}  // namespace t4200
