/*
 * Turns the words of a script line into an Input, and an Input back into its line. ParseInput
 * hands the words to Parsed, which picks a reader by the first word; the readers throw
 * CommandError, and ParseInput turns that into the returned text. InputText goes the other way by
 * visiting the variant. Both directions share kKeyWords and kGroupWords and use enum values as
 * positions in them, so the order of those tables must follow the enums.
 */
#include "script/input_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

#include "core/error_groups.h"
#include "core/overloaded.h"
#include "drive/error_lists.h"
#include "text/quoted_word.h"

namespace t4200 {

namespace {

// Key pairs word i with kKeypadKeys[i], while KeyWord indexes by the key's enum value, so all
// three orders must agree. The size comes from kKeypadKeys: a word too many does not compile, but
// a word too few leaves an empty one at the end.
constexpr std::array<std::string_view, kKeypadKeys.size()> kKeyWords = {
    "up", "down", "enter", "esc", "reset", "lore", "run", "stop"};

constexpr std::string_view kKeyUsage = "key up|down|enter|esc|reset|lore|run|stop";

// The command word of each group of the fault page, in ErrorList's order.
constexpr std::array<std::string_view, 4> kGroupWords = {"fault", "autotune", "alarm", "operr"};

// The range from tab to carriage return also covers line feed, vertical tab and form feed, so a
// line that ends in CR LF leaves no stray character on its last word.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A script word cannot hold a space, so a display text such as "A b" has to be typed as "Ab"; this
// makes the form it is compared with.
std::string WithoutBlanks(std::string_view text) {
    std::string result;
    std::ranges::copy_if(text, std::back_inserter(result), [](char c) { return c != ' '; });
    return result;
}

// The first entry of the group's list named by its code or by its display text without blanks.
int EntryNamed(ErrorList group, const std::string& name) {
    int code = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
    // Only a name that is a number to its last character counts as a code. "12x" stops at the x
    // and is looked up as display text, and so is a number too large for an int.
    const bool by_code = error == std::errc{} && end == name.data() + name.size();
    const auto entries = ErrorEntries(group);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The name is tried in one way only: a numeric name is never compared with the display
        // texts. When several entries match, the lowest index wins.
        if (by_code ? entries[i].Code == code : WithoutBlanks(entries[i].Display) == name) {
            return static_cast<int>(i);
        }
    }
    throw CommandError("no entry " + QuotedWord(name) + " in that list");
}

ControlTurn Turned(AnalogControl control, const std::string& text) {
    const double value = DecimalArgument(text);
    const ControlRange range = RangeOf(control);
    // Both ends of the range are allowed. The refusal quotes the text as typed, not the number
    // read from it.
    if (value < range.Low || value > range.High) {
        throw CommandError(OutOfRange(control, text));
    }
    return {control, value};
}

Input Key(CommandWords w) {
    ExpectCount(w, 2, kKeyUsage);
    for (std::size_t i = 0; i < kKeyWords.size(); ++i) {
        if (w[1] == kKeyWords[i]) {
            return KeyPress{kKeypadKeys[i]};
        }
    }
    throw CommandError("usage: " + std::string(kKeyUsage));
}

Input TerminalSwitched(CommandWords w) {
    ExpectCount(w, 3, "switch S1..S7|BB on|off");
    // The state is read before the name, so a line wrong in both is refused for its on or off.
    const bool on = OnOffArgument(w[2]);
    if (w[1] == "BB") {
        return TerminalSwitch{Terminal::Baseblock, on};
    }
    // The length is tested first, which keeps the two index reads in bounds and turns away "S10".
    // "S1" gives 0 and "S7" gives 6, so the first seven Terminal values must be S1 to S7 in order;
    // InputText adds the 1 back.
    if (w[1].size() == 2 && w[1][0] == 'S' && w[1][1] >= '1' && w[1][1] <= '7') {
        return TerminalSwitch{static_cast<Terminal>(w[1][1] - '1'), on};
    }
    throw CommandError("no switch " + QuotedWord(w[1]) + "; the switches are S1 ... S7 and BB");
}

Input Knob(CommandWords w) {
    ExpectCount(w, 3, "knob A1|A2 VOLTS, knob current|torque PERCENT");
    // These words must stay the same as those after "knob" in TurnText, or a written line would
    // not read back.
    static constexpr std::array<std::pair<std::string_view, AnalogControl>, 4> kKnobs = {{
        {"A1", AnalogControl::A1},
        {"A2", AnalogControl::A2},
        {"current", AnalogControl::MotorCurrent},
        {"torque", AnalogControl::MotorTorque},
    }};
    for (const auto& [word, control] : kKnobs) {
        if (w[1] == word) {
            return Turned(control, w[2]);
        }
    }
    throw CommandError("no knob " + QuotedWord(w[1]) + "; the knobs are A1, A2, current, torque");
}

Input Slider(CommandWords w) {
    ExpectCount(w, 3, "slider RP PERCENT");
    if (w[1] != "RP") {
        throw CommandError("no slider " + QuotedWord(w[1]) + "; the slider is RP");
    }
    return Turned(AnalogControl::RpSlider, w[2]);
}

Input Board(CommandWords w) {
    ExpectCount(w, 2, "board standard|alternate");
    if (w[1] != "standard" && w[1] != "alternate") {
        throw CommandError("the board is standard or alternate, not " + QuotedWord(w[1]));
    }
    return BoardChoice{w[1] == "alternate"};
}

Input Clicked(ErrorList group, CommandWords w) {
    const std::string word(kGroupWords[static_cast<std::size_t>(group)]);
    ExpectCount(w, 2, word + " CODE|TEXT");
    // The button carries the entry's index in the group's list, not the code that was typed;
    // ButtonText turns the index back into a code.
    return ErrorButton{group, ButtonMove::Click, EntryNamed(group, w[1])};
}

Input Held(ErrorList group, CommandWords w) {
    // A release names no entry and has two words, so it is taken before the count of three that a
    // press needs.
    if (w.size() == 2 && w[1] == "release") {
        return ErrorButton{group, ButtonMove::Release};
    }
    const std::string word(kGroupWords[static_cast<std::size_t>(group)]);
    const std::string usage = word + " press CODE|TEXT, " + word + " release";
    ExpectCount(w, 3, usage);
    if (w[1] != "press") {
        throw CommandError("usage: " + usage);
    }
    return ErrorButton{group, ButtonMove::Press, EntryNamed(group, w[2])};
}

Input Store(CommandWords w) {
    ExpectCount(w, 3, "store NUMBER VALUE");
    // The value is read before the number, so a line wrong in both names the value, as it
    // always has.
    const float value = ParameterValueArgument(w[2]);
    return ParameterStore{NumberArgument(w[1]), value};
}

// "net write NUMBER VALUE [NUMBER VALUE] ...": a network peer's write, as a recording holds it.
Input NetWrite(CommandWords w) {
    // Two words and n pairs make 2 + 2n words: one pair gives 4, two give 6. An odd count means a
    // number without its value.
    if (w.size() < 4 || w[1] != "write" || w.size() % 2 != 0) {
        throw CommandError("usage: net write NUMBER VALUE [NUMBER VALUE] ...");
    }
    NetworkWrite write;
    for (std::size_t i = 2; i < w.size(); i += 2) {
        const float value = ParameterValueArgument(w[i + 1]);
        // Pairs are kept in the order of the line, and a number given twice stays as two entries.
        write.Values.emplace_back(NumberArgument(w[i]), value);
    }
    return write;
}

Input Parsed(CommandWords w) {
    // The words must not be empty here; ParseInput refuses an empty line before it calls this.
    const std::string& word = w[0];
    if (word == "power") {
        ExpectCount(w, 2, "power on|off");
        return MainPowerSwitch{OnOffArgument(w[1])};
    }
    if (word == "key") {
        return Key(w);
    }
    if (word == "switch") {
        return TerminalSwitched(w);
    }
    if (word == "knob") {
        return Knob(w);
    }
    if (word == "slider") {
        return Slider(w);
    }
    if (word == "board") {
        return Board(w);
    }
    if (word == "store") {
        return Store(w);
    }
    if (word == "net") {
        return NetWrite(w);
    }
    if (word == "params") {
        if (w.size() != 3 || w[1] != "load") {
            throw CommandError("usage: params load FILE");
        }
        return ParameterSetLoad{w[2], {}};
    }
    for (std::size_t i = 0; i < kGroupWords.size(); ++i) {
        if (word == kGroupWords[i]) {
            const auto group = static_cast<ErrorList>(i);
            // The position in kGroupWords is the ErrorList value. IsHeld decides which grammar the
            // group has: press and release, or a single click.
            return IsHeld(group) ? Held(group, w) : Clicked(group, w);
        }
    }
    throw CommandError("unknown command " + QuotedWord(word));
}

std::string OnOff(bool on) {
    return on ? "on" : "off";
}

std::string ButtonText(const ErrorButton& button) {
    const std::string word(kGroupWords[static_cast<std::size_t>(button.Group)]);
    // A release is written before the entry is looked at, so it needs no valid one.
    if (button.Move == ButtonMove::Release) {
        return word + " release";
    }
    const auto entries = ErrorEntries(button.Group);
    if (button.Entry < 0 || static_cast<std::size_t>(button.Entry) >= entries.size()) {
        return {};
    }
    // The code is written rather than the index, since EntryNamed looks a number up as a code.
    const std::string code = std::to_string(entries[static_cast<std::size_t>(button.Entry)].Code);
    return word + (button.Move == ButtonMove::Press ? " press " : " ") + code;
}

std::string TurnText(const ControlTurn& turn) {
    // Indexed by the AnalogControl value, so the texts must follow that enum's order.
    static constexpr std::array<std::string_view, 5> kControls = {
        "knob A1", "knob A2", "knob current", "knob torque", "slider RP"};
    return std::string(kControls[static_cast<std::size_t>(turn.Control)]) + " " +
           CommandNumber(turn.Value);
}

}  // namespace

std::vector<std::string> ScriptWords(std::string_view line) {
    std::vector<std::string> words;
    for (;;) {
        const auto start = std::ranges::find_if_not(line, IsBlank);
        const auto end = std::find_if(start, line.end(), IsBlank);
        // Start equals end only when nothing but blanks is left, so trailing blanks add no empty
        // word and a blank line gives an empty list.
        if (start == end) {
            return words;
        }
        words.emplace_back(start, end);
        // Drops the word just taken, and the next round starts at the blank after it.
        line = std::string_view(end, line.end());
    }
}

ParsedInput ParseInput(CommandWords words) {
    if (words.empty()) {
        return std::string("an empty line is no input");
    }
    // Only CommandError becomes a message; any other exception passes on to the caller.
    try {
        return Parsed(words);
    } catch (const CommandError& error) {
        return std::string(error.what());
    }
}

ParsedInput ParseInputLine(std::string_view line) {
    return ParseInput(ScriptWords(line));
}

std::string InputText(const Input& input) {
    // Every kind of Input needs a handler here, and one that has no script line returns an empty
    // string.
    return std::visit(
        Overloaded{
            [](const KeyPress& press) { return "key " + std::string(KeyWord(press.Key)); },
            [](const MainPowerSwitch& power) { return "power " + OnOff(power.On); },
            [](const TerminalSwitch& terminal) {
                const std::string name = terminal.Which == Terminal::Baseblock
                                             ? "BB"
                                             : "S" + std::to_string(int(terminal.Which) + 1);
                return "switch " + name + " " + OnOff(terminal.On);
            },
            [](const ControlTurn& turn) { return TurnText(turn); },
            [](const BoardChoice& board) {
                return std::string(board.Alternate ? "board alternate" : "board standard");
            },
            [](const ErrorPick&) { return std::string(); },
            [](const ErrorButton& button) { return ButtonText(button); },
            [](const ParameterStore& store) {
                return "store " + FormatParameterNumber(store.Number) + " " +
                       CommandNumber(store.Value);
            },
            [](const ParameterSetLoad& load) {
                // A name with a blank or a comment's mark in it would read back as another.
                const bool one_word = !load.File.empty() &&
                                      std::ranges::none_of(load.File, IsBlank) &&
                                      load.File.find('#') == std::string::npos;
                return one_word ? "params load " + load.File : std::string();
            },
            [](KeypadViewCycle) { return std::string(); },
            [](const ConnectorCover&) { return std::string(); },
            [](const NetworkWrite& write) {
                // Without values the text stays empty, because a bare "net write" would be refused
                // when read back.
                std::string text = write.Values.empty() ? std::string() : "net write";
                for (const auto& [number, value] : write.Values) {
                    text += " " + FormatParameterNumber(number) + " " + CommandNumber(value);
                }
                return text;
            },
        },
        input);
}

std::string_view KeyWord(KeypadKey key) {
    // The view points into a string literal, so it stays valid for the whole run.
    return kKeyWords[static_cast<std::size_t>(key)];
}

std::string CommandNumber(double value) {
    char text[32];
    // Without a format argument to_chars writes the shortest text that gives the same double,
    // whatever the locale. A float 0.1 passed in is widened first and comes out as
    // 0.10000000149011612. The longest result has 24 characters, so the buffer suffices; no
    // terminator is written, hence the length from result.ptr.
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, result.ptr);
}

}  // namespace t4200
