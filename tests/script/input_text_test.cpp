/*
 * Checks both directions between drive inputs and script lines: InputText writes an input as one
 * line, and ParseInputLine turns a line into an input or an error text. The first test sends a
 * broad collection of inputs through both and expects each one back unchanged. The others pin the
 * exact wording, the handling of blanks and the refusal texts. An input that scripts cannot
 * express is written as an empty line.
 */
#include "script/input_text.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/error_groups.h"
#include "drive/error_lists.h"

namespace t4200 {
namespace {

// A code that an earlier entry has as well reads back as that earlier entry.
bool FirstWithItsCode(std::span<const ErrorRecord> entries, std::size_t i) {
    // Compares with earlier entries only, so of several entries sharing a code just the first one
    // passes.
    for (std::size_t earlier = 0; earlier < i; ++earlier) {
        if (entries[earlier].Code == entries[i].Code) {
            return false;
        }
    }
    return true;
}

// Every input a script holds, written and read back: the window records with InputText what a
// replay reads with ParseInput, so each must give back exactly what the other took.
std::vector<Input> EveryScriptedInput() {
    std::vector<Input> inputs;
    for (const KeypadKey key : kKeypadKeys) {
        inputs.emplace_back(KeyPress{key});
    }
    inputs.emplace_back(MainPowerSwitch{true});
    inputs.emplace_back(MainPowerSwitch{false});
    // The loop casts running numbers to Terminal and ends at Baseblock, so a terminal placed after
    // it in the enum would not be covered. The control and error list loops below depend on their
    // last enumerators in the same way. Alternating on and off covers both positions.
    for (int terminal = 0; terminal <= int(Terminal::Baseblock); ++terminal) {
        inputs.emplace_back(TerminalSwitch{Terminal(terminal), terminal % 2 == 0});
    }
    for (int control = 0; control <= int(AnalogControl::RpSlider); ++control) {
        const ControlRange range = RangeOf(AnalogControl(control));
        // The two ends of the range must be accepted. A third of the upper end, such as 10 / 3,
        // and 0.1 have no exact short form, so they come back equal only if enough digits are
        // written.
        for (const double value : {range.Low, range.High, range.High / 3.0, 0.1}) {
            inputs.emplace_back(ControlTurn{AnalogControl(control), value});
        }
    }
    inputs.emplace_back(BoardChoice{true});
    inputs.emplace_back(BoardChoice{false});
    for (int group = 0; group <= int(ErrorList::OperatorError); ++group) {
        const auto entries = ErrorEntries(ErrorList(group));
        // Held groups are pressed and later released; the others are only clicked. A move that
        // does not suit the group would have no line to read back.
        const ButtonMove move = IsHeld(ErrorList(group)) ? ButtonMove::Press : ButtonMove::Click;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (FirstWithItsCode(entries, i)) {
                inputs.emplace_back(ErrorButton{ErrorList(group), move, int(i)});
            }
        }
        if (IsHeld(ErrorList(group))) {
            // A release names no entry, so one for each held group is enough.
            inputs.emplace_back(ErrorButton{ErrorList(group), ButtonMove::Release});
        }
    }
    // Parameter values are floats, so the text has to lead back to the same float as 0.1F, not to
    // the double 0.1.
    inputs.emplace_back(ParameterStore{*ParseParameterNumber("B1-01"), 0.1F});
    inputs.emplace_back(ParameterStore{*ParseParameterNumber("A1-03"), 2220.0F});
    // The line names the file; what it holds is read by the front end.
    inputs.emplace_back(ParameterSetLoad{"answer.txt", ""});
    return inputs;
}

TEST(InputTextTest, EveryScriptedInputReadsBackAsItself) {
    for (const Input& input : EveryScriptedInput()) {
        const std::string line = InputText(input);
        // An empty line means that scripts have no form for the input, and nothing in this
        // collection may be such an input.
        ASSERT_FALSE(line.empty());
        const ParsedInput parsed = ParseInputLine(line);
        // The text after << is evaluated only when the check fails, and then the variant does hold
        // the error string. Evaluated on success, std::get<1> would throw.
        ASSERT_TRUE(std::holds_alternative<Input>(parsed)) << line << ": " << std::get<1>(parsed);
        EXPECT_TRUE(std::get<Input>(parsed) == input) << line;
    }
}

TEST(InputTextTest, WritesTheRunnersWords) {
    // Whole numbers are written without a decimal point, 10.0 as 10. Loading a set writes only the
    // file name, not the contents. A line splits at blanks, so a name with a blank in it has no
    // line, and the same goes for a name with #, an entry index of -1 and a network write without
    // pairs.
    const std::vector<std::pair<Input, std::string>> cases = {
        {KeyPress{KeypadKey::LoRe}, "key lore"},
        {MainPowerSwitch{true}, "power on"},
        {TerminalSwitch{Terminal::S7, false}, "switch S7 off"},
        {TerminalSwitch{Terminal::Baseblock, true}, "switch BB on"},
        {ControlTurn{AnalogControl::A1, 2.5}, "knob A1 2.5"},
        {ControlTurn{AnalogControl::MotorCurrent, 10.0}, "knob current 10"},
        {ControlTurn{AnalogControl::RpSlider, 37.5}, "slider RP 37.5"},
        {BoardChoice{true}, "board alternate"},
        {ErrorButton{ErrorList::Alarm, ButtonMove::Release}, "alarm release"},
        {ErrorButton{ErrorList::OperatorError, ButtonMove::Release}, "operr release"},
        {ParameterStore{*ParseParameterNumber("C1-01"), 12.5F}, "store C1-01 12.5"},
        {ParameterSetLoad{"sets/answer.txt", "format = 1\n"}, "params load sets/answer.txt"},
        {NetworkWrite{
             {{*ParseParameterNumber("C1-01"), 12.5F}, {*ParseParameterNumber("B5-07"), -1.5F}}},
         "net write C1-01 12.5 B5-07 -1.5"},
        // Inputs a script holds no line of.
        {ErrorPick{ErrorList::Fault, 3}, ""},
        {ErrorButton{ErrorList::Fault, ButtonMove::Click, -1}, ""},
        {KeypadViewCycle{}, ""},
        {ConnectorCover{true}, ""},
        {ParameterSetLoad{"my answer.txt", ""}, ""},
        {ParameterSetLoad{"answer#2.txt", ""}, ""},
        {NetworkWrite{}, ""},
    };
    for (const auto& [input, line] : cases) {
        EXPECT_EQ(InputText(input), line);
    }
    // The expected codes come from the lists themselves, so these checks hold whatever code an
    // entry has. The line carries the code, not the index.
    const auto faults = ErrorEntries(ErrorList::Fault);
    EXPECT_EQ(InputText(ErrorButton{ErrorList::Fault, ButtonMove::Click, 0}),
              "fault " + std::to_string(faults[0].Code));
    const auto alarms = ErrorEntries(ErrorList::Alarm);
    EXPECT_EQ(InputText(ErrorButton{ErrorList::Alarm, ButtonMove::Press, 1}),
              "alarm press " + std::to_string(alarms[1].Code));
}

TEST(InputTextTest, ReadsAnEntryByItsDisplayTextAndBlanksAnywhere) {
    const ErrorRecord& first = ErrorEntries(ErrorList::Fault)[0];
    std::string display;
    // The display text has to be one word on the line, so its blanks are dropped; the reader must
    // still match it to the entry.
    for (const char c : first.Display) {
        if (c != ' ') {
            display += c;
        }
    }
    const Input expected = ErrorButton{ErrorList::Fault, ButtonMove::Click, 0};
    EXPECT_TRUE(std::get<Input>(ParseInputLine("fault " + display)) == expected);
    // A leading tab, repeated blanks and a trailing blank must not change what is read.
    EXPECT_TRUE(std::get<Input>(ParseInputLine("\t knob  A2   4 ")) ==
                Input(ControlTurn{AnalogControl::A2, 4.0}));
}

TEST(InputTextTest, RefusesALineWithTheRunnersTexts) {
    // Range errors repeat the word as typed. The value 1e39 would fit a double but exceeds the
    // largest float, about 3.4e38, and is refused rather than stored as infinity. Lines with two
    // mistakes show which one is reported first.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"power", "usage: power on|off"},
        {"power maybe", "'maybe' is neither on nor off"},
        {"key jump", "usage: key up|down|enter|esc|reset|lore|run|stop"},
        {"switch S8 on", "no switch 'S8'; the switches are S1 ... S7 and BB"},
        // The position is read before the switch's name.
        {"switch S8 maybe", "'maybe' is neither on nor off"},
        {"knob A1 12", "A1 volts must be within 0 ... 10, not '12'"},
        {"knob torque -1", "the torque percentage must be within 0 ... 200, not '-1'"},
        {"knob A3 1", "no knob 'A3'; the knobs are A1, A2, current, torque"},
        {"knob A1 nan", "'nan' is not a number"},
        {"slider RP 100.5", "the RP percentage must be within 0 ... 100, not '100.5'"},
        {"slider XY 5", "no slider 'XY'; the slider is RP"},
        {"board fancy", "the board is standard or alternate, not 'fancy'"},
        {"fault NOSUCH", "no entry 'NOSUCH' in that list"},
        {"autotune", "usage: autotune CODE|TEXT"},
        {"alarm hold 5", "usage: alarm press CODE|TEXT, alarm release"},
        {"operr press", "usage: operr press CODE|TEXT, operr release"},
        {"store A1-01", "usage: store NUMBER VALUE"},
        // The value is read before the number.
        {"store foo bar", "'bar' is not a number"},
        {"store foo 1", "'foo' is not a parameter number such as A1-01"},
        {"store A1-01 1e39", "'1e39' is beyond what a parameter value holds (3.4e38)"},
        {"net write C1-01", "usage: net write NUMBER VALUE [NUMBER VALUE] ..."},
        {"net read C1-01 1", "usage: net write NUMBER VALUE [NUMBER VALUE] ..."},
        {"net write C1-01 1 foo 2", "'foo' is not a parameter number such as A1-01"},
        {"params save answer.txt", "usage: params load FILE"},
        {"params load", "usage: params load FILE"},
        {"wait 5", "unknown command 'wait'"},
        {"", "an empty line is no input"},
    };
    for (const auto& [line, error] : cases) {
        const ParsedInput parsed = ParseInputLine(line);
        // Stops the test at the first line that is wrongly accepted, because std::get below would
        // throw on a variant holding an Input.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << line;
        EXPECT_EQ(std::get<std::string>(parsed), error) << line;
    }
}

}  // namespace
}  // namespace t4200
