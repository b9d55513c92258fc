/*
 * Turns a script into a list of steps with due times and plays them against the simulator's own
 * clock. The constructor parses the whole text up front, and Advance then moves the clock from
 * step to step, running each one through the script session. The first error, from parsing or from
 * a command, stays in error_ and stops both the steps and the clock.
 */
#include "shell/session_player.h"

#include <algorithm>

#include "script/command_arguments.h"
#include "text/trimmed.h"

namespace t4200::shell {

namespace {

// A script line as the CLI reads it: without its comment and the blanks around it.
std::string_view Significant(std::string_view line) {
    // With no '#', find gives npos and substr keeps the whole line.
    return Trimmed(line.substr(0, line.find('#')));
}

}  // namespace

// ignored_ is declared before session_, so the stream exists when session_ receives it.
SessionPlayer::SessionPlayer(Simulator& simulator, std::string_view script, AfterCommand after)
    : simulator_(simulator), session_(simulator, ignored_), start_ms_(simulator.Timers().NowMs()) {
    session_.SetAfterCommand(std::move(after));
    std::int64_t at_ms = 0;
    int line_number = 0;
    while (!script.empty() && !error_) {
        const auto end = script.find('\n');
        const std::string_view line = Significant(script.substr(0, end));
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        ++line_number;
        if (line.empty()) {
            continue;
        }
        // A wait adds no step, it only shifts what follows: waits of 500 and 200 ms around one
        // command put it at 500 and set the end to 700.
        if (line.starts_with("wait ")) {
            try {
                at_ms += MillisecondsArgument(std::string(Trimmed(line.substr(5))));
            } catch (const CommandError& why) {
                error_ = "line " + std::to_string(line_number) + ": " + why.what();
            }
            continue;
        }
        steps_.push_back({at_ms, std::string(line), line_number});
    }
    end_ms_ = at_ms;
}

std::int64_t SessionPlayer::PositionMs() const {
    return simulator_.Timers().NowMs() - start_ms_;
}

void SessionPlayer::Advance(std::int64_t duration_ms) {
    const std::int64_t target_ms = PositionMs() + duration_ms;
    while (!error_ && next_ < steps_.size() && steps_[next_].AtMs <= target_ms) {
        // Steps due at the same moment advance by 0 here and run in script order.
        simulator_.Advance(steps_[next_].AtMs - PositionMs());
        Run(steps_[next_++]);
    }
    // The clock stays at the failed step's moment.
    if (error_) {
        return;
    }
    // Past the end the clock goes on as in a live session.
    simulator_.Advance(target_ms - PositionMs());
}

void SessionPlayer::Run(const Step& step) {
    if (const auto why = session_.Execute(step.Line)) {
        error_ = "line " + std::to_string(step.LineNumber) + ": " + *why;
    }
}

}  // namespace t4200::shell
