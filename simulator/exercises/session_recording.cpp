#include "exercises/session_recording.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace t4200 {

void SessionRecording::Begin(std::uint32_t seed, std::int64_t now_ms, std::string_view comment) {
    text_ = "seed " + std::to_string(seed) + "\n";
    if (!comment.empty()) {
        text_ += "# " + std::string(comment) + "\n";
    }
    last_ms_ = now_ms;
    inputs_ = 0;
}

std::string SessionRecording::WaitUntil(std::int64_t now_ms) const {
    return now_ms > last_ms_ ? "wait " + std::to_string(now_ms - last_ms_) + "\n" : std::string();
}

void SessionRecording::Add(std::int64_t now_ms, std::string_view command) {
    text_ += WaitUntil(now_ms);
    text_ += command;
    text_ += '\n';
    last_ms_ = std::max(last_ms_, now_ms);
    ++inputs_;
}

std::string SessionRecording::Script(std::int64_t now_ms) const {
    return text_ + WaitUntil(now_ms);
}

std::string CommandNumber(double value) {
    char text[32];
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, result.ptr);
}

}  // namespace t4200
