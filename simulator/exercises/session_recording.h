#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace t4200 {

// A session written down as a t4200sim-cli script while it happens: the seed on the first line,
// then every input as its command, with `wait` for the virtual time between them, so the script
// replays the session exactly.
class SessionRecording {
public:
    // Starts anew at virtual time `now_ms` with the seed the random source was just given. A
    // comment line goes after the seed when given (which exercise the session belongs to).
    void Begin(std::uint32_t seed, std::int64_t now_ms, std::string_view comment = {});

    // One input, as the command that repeats it ("key up", "knob A1 2.5").
    void Add(std::int64_t now_ms, std::string_view command);

    // The script up to `now_ms`: a last wait takes a replay to the same moment.
    std::string Script(std::int64_t now_ms) const;

    bool Empty() const { return inputs_ == 0; }

private:
    std::string WaitUntil(std::int64_t now_ms) const;

    std::string text_;
    std::int64_t last_ms_ = 0;
    int inputs_ = 0;
};

// A value as a command gives it: the shortest decimal that reads back as the same number.
std::string CommandNumber(double value);

}  // namespace t4200
