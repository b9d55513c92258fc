/*
 * Runs a text command language against a simulator. The constructor fills a table from command
 * name to handler; Execute cuts a line into words, looks up the first and calls its handler, which
 * writes results to the output stream and reports a refusal by throwing CommandError. Execute
 * turns that into a returned text, so no value means success. Simulator messages are drained after
 * a command, printed, and also collected until the next "state" reports them.
 */
#include "cli/cli_session.h"

#include <algorithm>

#include "cli/command_arguments.h"
#include "cli/describe_json.h"
#include "cli/drive_commands.h"
#include "cli/json_text.h"
#include "cli/keypad_commands.h"
#include "cli/parameter_set_commands.h"
#include "cli/state_json.h"
#include "operator/modified_list.h"
#include "parameter_sets/set_load.h"
#include "parameters/monitor_table.h"
#include "parameters/parameter_table.h"
#include "text/quoted_word.h"

namespace t4200 {

namespace {

bool IsBlank(char c) {
    // Space and the range from tab to carriage return, independent of the locale, so the carriage
    // return of a CRLF line is no part of the last word.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    for (;;) {
        const auto start = std::ranges::find_if_not(line, IsBlank);
        const auto end = std::find_if(start, line.end(), IsBlank);
        // Equal only when nothing but blanks is left, so no empty word is ever added, and a blank
        // line gives an empty list.
        if (start == end) {
            return words;
        }
        words.emplace_back(start, end);
        line = std::string_view(end, line.end());
    }
}

}  // namespace

// The handlers capture this session's address, so it must stay in place while they can be called.
// The word counts they expect include the command name itself.
CliSession::CliSession(Simulator& simulator, std::ostream& out) : simulator_(simulator), out_(out) {
    Define("power", [this](CommandWords w) {
        ExpectCount(w, 2, "power on|off");
        simulator_.Controls().MainPower = OnOffArgument(w[1]);
    });
    Define("set", [this](CommandWords w) {
        ExpectCount(w, 3, "set NUMBER VALUE");
        const ParameterNumber number = NumberArgument(w[1]);
        const float value = ParameterValueArgument(w[2]);
        if (!SetParameterValue(simulator_.Drive(), number, value)) {
            throw CommandError("no parameter " + w[1]);
        }
    });
    // A value as loading a parameter set stores it; a recording writes a set load this way.
    Define("store", [this](CommandWords w) {
        ExpectCount(w, 3, "store NUMBER VALUE");
        if (!StoreSetValue(simulator_.Drive(), NumberArgument(w[1]),
                           ParameterValueArgument(w[2]))) {
            throw CommandError(QuotedWord(w[2]) + " cannot be stored into " + QuotedWord(w[1]));
        }
        // Reached only when the value was stored; a refused one throws first and leaves the list
        // alone.
        BuildModifiedList(simulator_);
    });
    // The trainee gave up the exercise: a graded session ends there; the drive takes no note.
    Define("give", [](CommandWords w) {
        if (w.size() != 2 || w[1] != "up") {
            throw CommandError("usage: give up");
        }
    });
    Define("get", [this](CommandWords w) {
        ExpectCount(w, 2, "get NUMBER");
        const auto fetched = FetchParameter(simulator_.Drive(), NumberArgument(w[1]));
        if (!fetched) {
            throw CommandError("no parameter " + w[1]);
        }
        out_ << w[1] << " = " << NumberText(fetched->Value) << '\n';
    });
    Define("monitor", [this](CommandWords w) {
        ExpectCount(w, 2, "monitor NUMBER");
        const auto value = GetMonitorValue(simulator_.Drive(), NumberArgument(w[1]));
        if (!value) {
            throw CommandError("no monitor " + w[1]);
        }
        out_ << w[1] << " = " << NumberText(*value) << '\n';
    });
    Define("describe", [this](CommandWords w) {
        ExpectCount(w, 2, "describe NUMBER|all");
        const DriveState& drive = simulator_.Drive();
        // Tested before the word is read as a number.
        if (w[1] == "all") {
            for (const ParameterEntry& entry : drive.ParameterTable) {
                out_ << DescribeParameter(entry) << '\n';
            }
            for (const MonitorEntry& entry : drive.MonitorTable) {
                out_ << DescribeMonitor(entry) << '\n';
            }
            return;
        }
        const ParameterNumber number = NumberArgument(w[1]);
        // Parameters come first; a monitor is looked up only when no parameter has the number.
        if (const ParameterEntry* entry = FindByNumber(drive, number)) {
            out_ << DescribeParameter(*entry) << '\n';
        } else if (const auto monitor = FetchMonitor(drive, number)) {
            out_ << DescribeMonitor(*monitor->Entry) << '\n';
        } else {
            throw CommandError("no parameter or monitor " + w[1]);
        }
    });
    Define("wait", [this](CommandWords w) {
        ExpectCount(w, 2, "wait MS");
        const std::int64_t duration_ms = MillisecondsArgument(w[1]);
        // Both limits are tested before the clock moves, so a refused wait changes nothing. The
        // second compares with the time left instead of adding to the current time, which could
        // overflow for a huge duration.
        if (!simulator_.Timers().CanAdvance(duration_ms) ||
            duration_ms > latest_ms_ - simulator_.Timers().NowMs()) {
            throw CommandError("waiting " + std::to_string(duration_ms) +
                               " ms more would run the virtual clock past " +
                               std::to_string(latest_ms_) + " ms");
        }
        if (!decided_) {
            simulator_.Advance(duration_ms);
            return;
        }
        // A second at a time, so a wait of months ends soon after the outcome is decided.
        constexpr std::int64_t kStepMs = 1000;
        // A wait of 2500 ms advances by 1000, 1000 and 500. The outcome is asked for before each
        // step, so once it is decided the clock stops short of the full duration, or does not move
        // at all.
        for (std::int64_t left_ms = duration_ms; left_ms > 0 && !decided_();
             left_ms -= kStepMs) {
            simulator_.Advance(std::min(left_ms, kStepMs));
        }
    });
    Define("seed", [this](CommandWords w) {
        ExpectCount(w, 2, "seed N");
        simulator_.Random().seed(SeedArgument(w[1]));
    });
    Define("state", [this](CommandWords w) {
        ExpectCount(w, 1, "state");
        // Pending messages are drained first, so they are printed above the state and counted in
        // it. The list is cleared afterwards, so the next state reports only newer ones.
        PrintMessages();
        out_ << StateJson(simulator_, messages_since_state_) << '\n';
        messages_since_state_.clear();
    });
    Define("display", [this](CommandWords w) {
        ExpectCount(w, 1, "display");
        out_ << DisplayText(simulator_.Indications()) << '\n';
    });
    DefineKeypadCommands(*this);
    DefineDriveCommands(*this);
    DefineParameterSetCommands(*this);
}

std::optional<std::string> CliSession::Execute(std::string_view line) {
    // The comment sign cuts the line wherever it stands, even inside a word; without one, find
    // gives npos and the whole line is kept.
    const std::string_view code = line.substr(0, line.find('#'));
    const std::vector<std::string> words = SplitWords(code);
    if (words.empty()) {
        // Blank and comment-only lines count as success, but skip after_command_ and leave pending
        // messages waiting.
        return std::nullopt;
    }
    const auto command = commands_.find(words.front());
    if (command == commands_.end()) {
        return "unknown command " + QuotedWord(words.front());
    }
    try {
        command->second(words);
    } catch (const CommandError& error) {
        // A command may have caused messages before it failed, so they are printed here too. Other
        // exception types pass through to the caller.
        PrintMessages();
        return error.what();
    }
    // Called only after success, and before the messages are drained, so any it causes are printed
    // with this command.
    if (after_command_) {
        after_command_(words);
    }
    PrintMessages();
    return std::nullopt;
}

void CliSession::PrintMessages() {
    for (std::string& message : simulator_.TakeMessages()) {
        out_ << "message: " << message << '\n';
        // Moved only after printing, since the moved-from text can no longer be relied on.
        messages_since_state_.push_back(std::move(message));
    }
}

}  // namespace t4200
