#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "operator/browse_lists.h"
#include "session_fixture.h"

namespace t4200 {
namespace {

// A keypad scenario: command lines after "power on", and pieces of what they print, in the
// order they must appear. "open NUMBER" walks the parameter list to NUMBER with the arrow and
// RESET keys from the frequency reference display and opens it with ENTER.
struct KeypadCase {
    std::string_view name;
    std::vector<std::string_view> script;
    std::vector<std::string_view> printed;
};

void PrintTo(const KeypadCase& c, std::ostream* os) {
    *os << c.name;
}

class KeypadScenario : public SessionTest, public ::testing::WithParamInterface<KeypadCase> {
protected:
    void Key(std::string_view key) { Execute("key " + std::string(key)); }
    void Execute(const std::string& line) {
        const auto error = session.Execute(line);
        EXPECT_EQ(error, std::nullopt) << line;
    }

    void Open(std::string_view text) {
        const ParameterNumber target = ParseParameterNumber(text).value();
        const BrowseLists& lists = simulator.Operator().ParameterBrowse;
        Key("down");
        Key("down");  // the parameter menu
        Key("enter");
        for (int i = 0; i < 30 && CurrentLetter(lists) != target.Letter; ++i) Key("up");
        Key("reset");
        for (int i = 0; i < 30 && CurrentDigit(lists) != target.Digit; ++i) Key("up");
        Key("reset");
        for (int i = 0; i < 99 && CurrentNumber(lists) != target.Number; ++i) Key("up");
        ASSERT_EQ(CurrentItem(lists), target) << text;
        Key("enter");
        Execute("wait 10");
    }
};

TEST_P(KeypadScenario, Prints) {
    Execute("power on");
    Execute("wait 10");
    out.str("");
    for (const std::string_view line : GetParam().script) {
        if (line.starts_with("open ")) {
            Open(line.substr(5));
        } else {
            Execute(std::string(line));
        }
    }
    const std::string printed = out.str();
    std::size_t from = 0;
    for (const std::string_view piece : GetParam().printed) {
        const std::size_t at = printed.find(piece, from);
        ASSERT_NE(at, std::string::npos) << "'" << piece << "' after offset " << from << " in\n"
                                         << printed;
        from = at + piece.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keypad, KeypadScenario,
    ::testing::Values(
        // L8-12 (-10 ... 50): the sign flipped to -40 is refused; after the blink 40 returns
        // without the minus, and ENTER stores what is shown.
        KeypadCase{"RefusedNegativeReturnsWithoutTheMinus",
                   {"set L8-12 40", "open L8-12", "key up", "wait 10", "display", "key enter",
                    "wait 2100", "display", "key enter", "get L8-12"},
                   {"  -40\n", "  040\n", "L8-12 = 40\n"}},
        // -5 stepped to -15 is refused; -5 returns with its minus.
        KeypadCase{"RefusedValueReturnsWithItsOwnMinus",
                   {"set L8-12 -5", "open L8-12", "key reset", "key up", "wait 10", "display",
                    "key enter", "wait 2100", "display", "key enter", "get L8-12"},
                   {"  -15\n", "  -05\n", "L8-12 = -5\n"}},
        // LOCAL is kept across the power cycle, its lamp is dark while the power is off.
        KeypadCase{"LocalLampDarkWhilePowerIsOff",
                   {"key lore", "wait 10", "state", "power off", "wait 10", "state", "power on",
                    "wait 10", "state"},
                   {"\"LOCAL_REMOTE\":true", "\"LOCAL_REMOTE\":false", "\"LocalMode\":true",
                    "\"LOCAL_REMOTE\":true"}},
        KeypadCase{"KeypadReferenceLampDarkWhilePowerIsOff",
                   {"set B1-01 0", "wait 20", "state", "power off", "wait 10", "state"},
                   {"\"LOCAL_REMOTE\":true", "\"LOCAL_REMOTE\":false"}},
        // While 70 Hz (above E1-04) blinks as refused, STOP stops the motor at once; ESC is
        // still dead, and the blink ends with the old reference.
        KeypadCase{"StopActsWhileARefusedValueBlinks",
                   {"set D1-01 30", "key lore", "key run", "wait 3000", "key enter", "key up",
                    "key up", "key up", "key up", "key enter", "key stop", "key esc", "wait 10",
                    "state", "wait 2100", "display", "wait 5000", "monitor U1-16"},
                   {"\"mode\":25", "\"ForwardRun\":false", "\"StopInProgress\":true", "F30.00\n",
                    "U1-16 = 0\n"}},
        // A2-01 holds A1-02 (address 258), which an address may not name: the placeholder is
        // shown, and ENTER on it confirms with End and keeps 258.
        KeypadCase{"AddressEditOnThePlaceholderStoresNothing",
                   {"open A2-01", "display", "key enter", "display", "get A2-01"},
                   {" ----\n", "  End\n", "A2-01 = 258\n"}}),
    [](const ::testing::TestParamInfo<KeypadCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace t4200
