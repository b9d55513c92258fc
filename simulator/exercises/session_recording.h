#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace t4200 {

// A session written down as a t4200sim-cli script while it happens: the seed on the first line,
// then every input as its command, with `wait` for the virtual time between them, so the script
// replays the session exactly.
class SessionRecording {
public:
    // Starts anew at virtual time `now_ms` with the seed the random source was just given. The
    // exercise's file name goes on the second line when the session belongs to one.
    void Begin(std::uint32_t seed, std::int64_t now_ms, std::string_view exercise = {});

    // One input, as the command that repeats it ("key up", "knob A1 2.5").
    void Add(std::int64_t now_ms, std::string_view command);

    // The session ended at `end_ms` (an exercise was decided): the script stops there and later
    // inputs are no part of it.
    void End(std::int64_t end_ms);

    // The script up to `now_ms`, or up to its end: a last wait takes a replay to that moment.
    std::string Script(std::int64_t now_ms) const;

    bool Empty() const { return inputs_ == 0; }

private:
    std::string WaitUntil(std::int64_t now_ms) const;

    std::string text_;
    std::int64_t last_ms_ = 0;
    std::optional<std::int64_t> end_ms_;
    int inputs_ = 0;
};

// The file name of the exercise a recording names on one of its first lines
// ("# exercise: 02-change-the-accel-time.exercise.toml"); empty when it names none.
std::string NamedExercise(std::string_view script);

}  // namespace t4200
