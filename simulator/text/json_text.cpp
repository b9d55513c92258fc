/*
 * Turns strings and numbers into JSON text and joins them into one object or array. Both
 * NumberText overloads share one template, so a float keeps its own short digits, 0.1 rather than
 * 0.10000000149011612. Every member passes through a Json() overload, which adds the comma before
 * appending; values arrive there as finished JSON and are not checked.
 */
#include "text/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace t4200 {

namespace {

template <class Number>
std::string ShortestFixed(Number value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    // A double's longest fixed form, a sign, "0." and about 324 decimals, fits well inside 400.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                // The unsigned comparison keeps UTF-8 bytes from 0x80 up out of this branch.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    quoted += escaped;
                } else {
                    quoted += c;
                }
        }
    }
    quoted += '"';
    return quoted;
}

std::string NumberText(float value) {
    return ShortestFixed(value);
}
std::string NumberText(double value) {
    return ShortestFixed(value);
}

// text_ begins with the opening bracket alone, so a length of 1 means no member yet and no comma.
void JsonWriter::Separate() {
    if (text_.size() > 1) {
        text_ += ',';
    }
}

JsonWriter& JsonWriter::Json(std::string_view key, std::string_view json) {
    Separate();
    text_ += JsonString(key);
    text_ += ':';
    text_ += json;
    return *this;
}

JsonWriter& JsonWriter::Json(std::string_view json) {
    Separate();
    text_ += json;
    return *this;
}

}  // namespace t4200
