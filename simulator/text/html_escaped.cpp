/*
 * Copies the text byte by byte, swapping the ampersand, both angle brackets and the double quote
 * for named entities; a single quote stays as it is, so attribute values need double quotes around
 * them.
 */
#include "text/html_escaped.h"

namespace t4200 {

std::string HtmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace t4200
