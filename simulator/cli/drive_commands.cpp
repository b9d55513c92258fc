/*
 * Registers the commands that work the drive's switches, knobs and simulated errors. Each handler
 * checks its words first and throws CommandError on a bad one, then writes to the simulator's
 * Controls() or calls a simulation function. The error commands take two steps: SelectEntry makes
 * an entry the picked one of its list, then the simulate or hold function, which is given just the
 * simulator, acts on it.
 */
#include "cli/drive_commands.h"

#include <charconv>

#include "cli/cli_session.h"
#include "core/error_simulation.h"
#include "drive/error_lists.h"
#include "drive/terminal_board.h"
#include "text/quoted_word.h"
#include "text/trimmed.h"

namespace t4200 {

namespace {

// A value within [low, high], or a CommandError naming the range.
double RangedArgument(const std::string& text, double low, double high, std::string_view what) {
    // DecimalArgument has already refused NaN, which would slip through both comparisons below.
    const double value = DecimalArgument(text);
    if (value < low || value > high) {
        // The casts cut off decimals, so the bounds in the message are right only for whole
        // numbers, as the callers here pass.
        throw CommandError(std::string(what) + " must be within " + std::to_string(int(low)) +
                           " ... " + std::to_string(int(high)) + ", not " + QuotedWord(text));
    }
    return value;
}

// Picks the list's entry named by its code or by its display text without blanks (the first
// entry that matches).
void SelectEntry(Simulator& sim, ErrorList list, const std::string& name) {
    int code = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
    // A name counts as a code only if all of it is an int: "12" is looked up by code and never by
    // text, while "12A" is looked up by text. A number too large for int also falls back to text.
    const bool by_code = error == std::errc{} && end == name.data() + name.size();
    const auto entries = ErrorEntries(list);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (by_code ? entries[i].Code == code : WithoutSpaces(entries[i].Display) == name) {
            // PickError gets the position in the list, not the code.
            PickError(sim.Controls(), sim.Indications(), list, static_cast<int>(i));
            return;
        }
    }
    throw CommandError("no entry " + QuotedWord(name) + " in that list");
}

}  // namespace

void DefineDriveCommands(CliSession& session) {
    // The handlers keep this reference after the function returns, so the simulator must outlive
    // every command the session runs.
    Simulator& sim = session.Sim();
    session.Define("switch", [&sim](CommandWords w) {
        ExpectCount(w, 3, "switch S1..S7|BB on|off");
        const bool on = OnOffArgument(w[2]);
        if (w[1] == "BB") {
            sim.Controls().BaseblockConnected = on;
            return;
        }
        // The size test comes first so that both characters exist. '1' to '7' map to indexes 0 to
        // 6, so S3 sets Terminals[2].
        if (w[1].size() == 2 && w[1][0] == 'S' && w[1][1] >= '1' && w[1][1] <= '7') {
            sim.Controls().Terminals[static_cast<std::size_t>(w[1][1] - '1')] = on;
            return;
        }
        throw CommandError("no switch " + QuotedWord(w[1]) + "; the switches are S1 ... S7 and BB");
    });
    session.Define("board", [&sim](CommandWords w) {
        ExpectCount(w, 2, "board standard|alternate");
        if (w[1] != "standard" && w[1] != "alternate") {
            throw CommandError("the board is standard or alternate, not " + QuotedWord(w[1]));
        }
        ChooseBoard(sim.Controls(), w[1] == "alternate");
    });
    session.Define("knob", [&sim](CommandWords w) {
        ExpectCount(w, 3, "knob A1|A2 VOLTS, knob current|torque PERCENT");
        PanelControls& controls = sim.Controls();
        // RangedArgument throws before the assignment happens, so a knob keeps its old value when
        // the new one is out of range.
        if (w[1] == "A1" || w[1] == "A2") {
            (w[1] == "A1" ? controls.A1Volts : controls.A2Volts) =
                RangedArgument(w[2], 0.0, 10.0, w[1] + " volts");
        } else if (w[1] == "current" || w[1] == "torque") {
            (w[1] == "current" ? controls.MotorCurrentPercent : controls.MotorTorquePercent) =
                RangedArgument(w[2], 0.0, 200.0, "the " + w[1] + " percentage");
        } else {
            throw CommandError("no knob " + QuotedWord(w[1]) +
                               "; the knobs are A1, A2, current, torque");
        }
    });
    session.Define("slider", [&sim](CommandWords w) {
        ExpectCount(w, 3, "slider RP PERCENT");
        if (w[1] != "RP") {
            throw CommandError("no slider " + QuotedWord(w[1]) + "; the slider is RP");
        }
        sim.Controls().PulseInputPercent = RangedArgument(w[2], 0.0, 100.0, "the RP percentage");
    });
    session.Define("fault", [&sim](CommandWords w) {
        ExpectCount(w, 2, "fault CODE|TEXT");
        // The pick must come before the simulation; an unknown name throws here, and then no fault
        // is raised.
        SelectEntry(sim, ErrorList::Fault, w[1]);
        SimulateFault(sim);
    });
    session.Define("autotune", [&sim](CommandWords w) {
        ExpectCount(w, 2, "autotune CODE|TEXT");
        SelectEntry(sim, ErrorList::AutoTuning, w[1]);
        SimulateAutoTuningError(sim);
    });
    session.Define("alarm", [&sim](CommandWords w) {
        // The two-word release form is tested before the count, which would refuse it. "alarm
        // press" without an entry also has two words and ends in the usage error.
        if (w.size() == 2 && w[1] == "release") {
            ReleaseAlarm(sim);
            return;
        }
        ExpectCount(w, 3, "alarm press CODE|TEXT, alarm release");
        if (w[1] != "press") {
            throw CommandError("usage: alarm press CODE|TEXT, alarm release");
        }
        SelectEntry(sim, ErrorList::Alarm, w[2]);
        HoldAlarm(sim);
    });
    session.Define("operr", [&sim](CommandWords w) {
        // Release names no entry and is taken before the three-word check, as in the alarm
        // command.
        if (w.size() == 2 && w[1] == "release") {
            ReleaseOperatorError(sim);
            return;
        }
        ExpectCount(w, 3, "operr press CODE|TEXT, operr release");
        if (w[1] != "press") {
            throw CommandError("usage: operr press CODE|TEXT, operr release");
        }
        SelectEntry(sim, ErrorList::OperatorError, w[2]);
        HoldOperatorError(sim);
    });
}

}  // namespace t4200
