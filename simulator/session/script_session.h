#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/input.h"
#include "core/simulator.h"
#include "script/command_arguments.h"

namespace t4200 {

// Runs a script's commands, one line at a time, against one Simulator: the headless runner's
// scripts, and the recordings the window replays and grades.
class ScriptSession {
public:
    ScriptSession(Simulator& simulator, std::ostream& out);

    // Carries out one line; returns why it could not, or nothing when it was done.
    std::optional<std::string> Execute(std::string_view line);

    // A command reads its words (CommandWords, first the command's name) and throws
    // CommandError when it cannot be carried out.
    using Command = std::function<void(CommandWords)>;
    void Define(std::string name, Command command) {
        commands_[std::move(name)] = std::move(command);
    }

    // Carries out an input a command read; once done, it is the input the hook below sees.
    InputOutcome Apply(const Input& input);

    // Runs after every command that was carried out, with the input it applied when it was one
    // (the exercise grader sees each input).
    using AfterCommand = std::function<void(CommandWords, const Input*)>;
    void SetAfterCommand(AfterCommand after) { after_command_ = std::move(after); }

    // Grading ends once its outcome is decided: a wait stops at the moment `decided` first
    // answers true, and the script's later lines are not run.
    void EndWhen(std::function<bool()> decided) { decided_ = std::move(decided); }
    bool Ended() const { return decided_ && decided_(); }

    // A compare found two sets that differ: the program ends with status 1 after the script.
    void NoteDifference() { differences_found_ = true; }
    bool DifferencesFound() const { return differences_found_; }

    // A wait that would pass this moment of virtual time is refused (the clock's own end by
    // default); a fuzzer bounds the time one script may take with it.
    void SetLatestTime(std::int64_t latest_ms) { latest_ms_ = latest_ms; }

    Simulator& Sim() { return simulator_; }
    std::ostream& Out() { return out_; }

private:
    // An input's line: parsed into the input, then applied.
    void ApplyInput(CommandWords words);
    void PrintMessages();

    Simulator& simulator_;
    std::ostream& out_;
    std::map<std::string, Command, std::less<>> commands_;
    std::vector<std::string> messages_since_state_;
    bool differences_found_ = false;
    std::int64_t latest_ms_ = TimerScheduler::kLatestMs;
    std::optional<Input> applied_;
    AfterCommand after_command_;
    std::function<bool()> decided_;
};

}  // namespace t4200
