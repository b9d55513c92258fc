#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace t4200 {

// Upper case byte by byte, as std::toupper gives it: names of files, folders and parameter
// groups, which are ASCII.
inline char UpperCase(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

inline std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = UpperCase(c);
    }
    return upper;
}

}  // namespace t4200
