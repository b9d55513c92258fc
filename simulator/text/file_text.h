#pragma once

#include <algorithm>
#include <string_view>

namespace t4200 {

// The text without the UTF-8 byte order mark that editors on other systems begin a file with.
inline std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

// Whether the text holds control characters other than line ends and tabs: binary data that no
// editor writes, which an error text should not quote line by line.
inline bool HoldsBinaryData(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') ||
               byte == 0x7F;
    });
}

}  // namespace t4200
