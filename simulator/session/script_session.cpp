/*
 * Carries out script lines through a table of named commands. Execute cuts the comment, splits the
 * line into words and calls the handler found under the first one; a handler refuses by throwing
 * CommandError, which Execute turns into its returned text. Input words pass through ApplyInput
 * and Apply, which keep the applied input for the hook that runs after the command. Simulator
 * messages are printed after the command and also collected until the next state line reports
 * them.
 */
#include "session/script_session.h"

#include <algorithm>

#include "parameters/monitor_table.h"
#include "parameters/parameter_table.h"
#include "script/command_arguments.h"
#include "script/input_text.h"
#include "session/describe_json.h"
#include "session/parameter_set_commands.h"
#include "session/state_json.h"
#include "text/json_text.h"
#include "text/quoted_word.h"

namespace t4200 {

ScriptSession::ScriptSession(Simulator& simulator, std::ostream& out)
    : simulator_(simulator), out_(out) {
    // The input words share one handler, because ParseInput receives the whole line, command name
    // included.
    for (const std::string_view word : kInputWords) {
        Define(std::string(word), [this](CommandWords w) { ApplyInput(w); });
    }
    Define("set", [this](CommandWords w) {
        ExpectCount(w, 3, "set NUMBER VALUE");
        const ParameterNumber number = NumberArgument(w[1]);
        const float value = ParameterValueArgument(w[2]);
        // Writes straight to the simulator rather than through Apply, so the after-command hook
        // gets a null input for this command.
        if (!simulator_.WriteParameterBypassingKeypad(number, value)) {
            throw CommandError("no parameter " + w[1]);
        }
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
        // Parameters are searched first; a monitor is looked up only when no parameter has the
        // number.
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
        // The time left is found by subtraction, as adding a huge duration to the clock could
        // overflow. With the clock at 4000 and a limit of 5000, a wait of 1000 meets the limit and
        // 1001 is refused.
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
        // A wait of 2500 advances by 1000, 1000 and 500. The outcome is asked for before each
        // step, so a wait that starts after the decision moves the clock not at all.
        for (std::int64_t left_ms = duration_ms; left_ms > 0 && !decided_(); left_ms -= kStepMs) {
            simulator_.Advance(std::min(left_ms, kStepMs));
        }
    });
    Define("seed", [this](CommandWords w) {
        ExpectCount(w, 2, "seed N");
        simulator_.Reseed(SeedArgument(w[1]));
    });
    Define("state", [this](CommandWords w) {
        ExpectCount(w, 1, "state");
        // Pending messages must be collected before the JSON is built, or this state would lack
        // them. Clearing the list afterwards makes the next state report only newer ones.
        PrintMessages();
        out_ << StateJson(simulator_, messages_since_state_) << '\n';
        messages_since_state_.clear();
    });
    Define("display", [this](CommandWords w) {
        ExpectCount(w, 1, "display");
        out_ << DisplayText(simulator_.Indications()) << '\n';
    });
    DefineParameterSetCommands(*this);
}

void ScriptSession::ApplyInput(CommandWords words) {
    ParsedInput parsed = ParseInput(words);
    if (const auto* why = std::get_if<std::string>(&parsed)) {
        throw CommandError(*why);
    }
    const Input& input = std::get<Input>(parsed);
    const InputOutcome outcome = Apply(input);
    if (!outcome.Done()) {
        // A script's refused store names the value and the number as the line wrote them.
        throw CommandError(std::holds_alternative<ParameterStore>(input)
                               ? QuotedWord(words[2]) + " cannot be stored into " +
                                     QuotedWord(words[1])
                               : outcome.Refusal);
    }
}

// Only an input that was done is remembered. When one command applies several, the hook sees the
// last of them.
InputOutcome ScriptSession::Apply(const Input& input) {
    InputOutcome outcome = simulator_.Apply(input);
    if (outcome.Done()) {
        applied_ = input;
    }
    return outcome;
}

std::optional<std::string> ScriptSession::Execute(std::string_view line) {
    // The cut comes before the split into words, so a '#' starts a comment wherever it stands:
    // "wait 50 # pause" leaves "wait 50 ". Without one, find gives npos and substr keeps the whole
    // line.
    const std::string_view code = line.substr(0, line.find('#'));
    const std::vector<std::string> words = ScriptWords(code);
    if (words.empty()) {
        return std::nullopt;
    }
    const auto command = commands_.find(words.front());
    if (command == commands_.end()) {
        return "unknown command " + QuotedWord(words.front());
    }
    // Without this reset, a command that applies no input would hand the hook the input of an
    // earlier line.
    applied_.reset();
    try {
        // A refused command still prints its messages but skips the hook. Exceptions other than
        // CommandError pass through to the caller.
        command->second(words);
    } catch (const CommandError& error) {
        PrintMessages();
        return error.what();
    }
    if (after_command_) {
        // The pointer leads into applied_, which the next command resets, so the hook must copy an
        // input it wants to keep.
        after_command_(words, applied_ ? &*applied_ : nullptr);
    }
    PrintMessages();
    return std::nullopt;
}

void ScriptSession::PrintMessages() {
    for (std::string& message : simulator_.TakeMessages()) {
        // Printed before the move, which leaves the string's content unspecified.
        out_ << "message: " << message << '\n';
        messages_since_state_.push_back(std::move(message));
    }
}

}  // namespace t4200
