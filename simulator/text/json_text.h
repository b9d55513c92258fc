#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace t4200 {

// A JSON string literal, quotes included.
std::string JsonString(std::string_view text);

// The shortest decimal that reads back to the same value, never in exponent form; JSON's null for
// an infinity or NaN, which JSON cannot write.
std::string NumberText(float value);
std::string NumberText(double value);

// Builds one JSON object or array, member by member, on a single line.
class JsonWriter {
public:
    static JsonWriter Object() { return JsonWriter('{', '}'); }
    static JsonWriter Array() { return JsonWriter('[', ']'); }

    // Object members; Json() takes a value that is JSON text already.
    JsonWriter& Json(std::string_view key, std::string_view json);
    JsonWriter& Text(std::string_view key, std::string_view text) {
        return Json(key, JsonString(text));
    }
    JsonWriter& Number(std::string_view key, double value) { return Json(key, NumberText(value)); }
    JsonWriter& Number(std::string_view key, float value) { return Json(key, NumberText(value)); }
    JsonWriter& Integer(std::string_view key, std::int64_t value) {
        return Json(key, std::to_string(value));
    }
    JsonWriter& Bool(std::string_view key, bool value) {
        return Json(key, value ? "true" : "false");
    }

    // Array elements.
    JsonWriter& Json(std::string_view json);

    std::string Done() const { return text_ + close_; }

private:
    JsonWriter(char open, char close) : text_(1, open), close_(close) {}
    void Separate();

    std::string text_;
    char close_;
};

}  // namespace t4200
