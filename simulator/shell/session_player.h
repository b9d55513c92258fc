#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/simulator.h"
#include "session/script_session.h"

namespace t4200::shell {

// Replays a recorded session (a t4200sim-cli script) in the window: each input goes in at its
// moment of virtual time while the clock moves the simulation, at any speed or all at once.
class SessionPlayer {
public:
    // Runs after each command with its words and the input it applied, if it was one (the window
    // records it and grades it).
    using AfterCommand = ScriptSession::AfterCommand;

    // The script's inputs from the simulator's present moment on.
    SessionPlayer(Simulator& simulator, std::string_view script, AfterCommand after);

    // Moves the simulation on by `duration_ms`, putting in every input that falls due.
    void Advance(std::int64_t duration_ms);
    // The rest of the session at once.
    void Finish() { Advance(EndMs() - PositionMs()); }

    bool Done() const { return next_ == steps_.size() && PositionMs() >= EndMs(); }
    std::int64_t PositionMs() const;
    std::int64_t EndMs() const { return end_ms_; }
    // The commands the replay runs; an exercise refuses what a trainee cannot do.
    ScriptSession& Session() { return session_; }
    // Why the replay stopped early: the script's line and what is wrong with it.
    const std::optional<std::string>& Error() const { return error_; }

private:
    struct Step {
        std::int64_t AtMs = 0;  // from the start of the replay
        std::string Line;
        int LineNumber = 0;
    };

    void Run(const Step& step);

    Simulator& simulator_;
    std::ostringstream ignored_;  // what `state` and `get` would print
    ScriptSession session_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::int64_t start_ms_ = 0;
    std::int64_t end_ms_ = 0;
    std::optional<std::string> error_;
};

}  // namespace t4200::shell
