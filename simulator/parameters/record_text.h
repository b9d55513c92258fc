#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace t4200 {

// Names and units are held to a fixed number of characters (not bytes) of UTF-8 text.
std::string CutToCharacters(std::string_view text, std::size_t max_characters);

}  // namespace t4200
