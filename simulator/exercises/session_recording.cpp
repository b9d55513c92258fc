/*
 * Builds the script as text, turning the absolute times it is given into waits relative to the
 * last input. Begin has to come first, since it sets the time the first wait counts from. End
 * freezes the script, and Add then writes nothing until Begin clears the end.
 */
#include "exercises/session_recording.h"

#include <algorithm>

#include "text/trimmed.h"

namespace t4200 {

namespace {

constexpr std::string_view kExerciseComment = "# exercise: ";
// The seed line and the exercise's name come first; a comment further down names nothing.
constexpr int kNamingLines = 5;

}  // namespace

void SessionRecording::Begin(std::uint32_t seed, std::int64_t now_ms, std::string_view exercise) {
    text_ = "seed " + std::to_string(seed) + "\n";
    if (!exercise.empty()) {
        text_ += std::string(kExerciseComment) + std::string(exercise) + "\n";
    }
    last_ms_ = now_ms;
    end_ms_.reset();
    inputs_ = 0;
}

std::string SessionRecording::WaitUntil(std::int64_t now_ms) const {
    return now_ms > last_ms_ ? "wait " + std::to_string(now_ms - last_ms_) + "\n" : std::string();
}

void SessionRecording::Add(std::int64_t now_ms, std::string_view command) {
    if (end_ms_) {
        return;
    }
    text_ += WaitUntil(now_ms);
    text_ += command;
    text_ += '\n';
    // The time kept here does not run back: with the last input at 1000, inputs at 900 and 1200
    // get no wait and "wait 200", so a replay still reaches 1200.
    last_ms_ = std::max(last_ms_, now_ms);
    ++inputs_;
}

void SessionRecording::End(std::int64_t end_ms) {
    // The first end given stays, and it is held to no earlier than the last input.
    end_ms_ = end_ms_.value_or(std::max(end_ms, last_ms_));
}

std::string SessionRecording::Script(std::int64_t now_ms) const {
    return text_ + WaitUntil(end_ms_.value_or(now_ms));
}

std::string NamedExercise(std::string_view script) {
    for (int line = 0; line < kNamingLines && !script.empty(); ++line) {
        const std::string_view text = script.substr(0, script.find('\n'));
        if (text.starts_with(kExerciseComment)) {
            return std::string(Trimmed(text.substr(kExerciseComment.size())));
        }
        // The last line may lack its '\n', so the step past it is held to what is left.
        script.remove_prefix(std::min(script.size(), text.size() + 1));
    }
    return {};
}

}  // namespace t4200
