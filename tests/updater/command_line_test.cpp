/*
 * Pins how SplitCommandLine cuts one line of text into arguments. A table compares the whole
 * result for small inputs, and a second test does the same for full updater lines, where one
 * argument too many or too few would shift the meaning of those behind it.
 */
#include "updater/command_line.h"

#include <gtest/gtest.h>

namespace t4200::updater {
namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheQuoteAndSeparatorRules) {
    // The literal with \x01 is split in two because a hex escape would otherwise take the
    // following d as one more digit.
    const struct {
        std::string_view text;
        Args args;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"1234 L null", {"1234", "L", "null"}},
        {"  a\t\tb\nc\x01"
         "d",
         {"a", "b", "c", "d"}},
        {"\"/opt/t4200 sim/t4200sim\" x", {"/opt/t4200 sim/t4200sim", "x"}},
        {"a\"b c\"d e", {"ab cd", "e"}},
        {"\" \"", {" "}},
        {"\"\"abc", {"abc"}},
        {"\"\" \"\" abc", {"abc"}},
        {"x \"\"", {"x"}},
        {"\"unclosed stretch", {"unclosed stretch"}},
        {"\"C:\\Temp\\\" next", {"C:\\Temp\\", "next"}},
        {"back\\slash \\\"q\"", {"back\\slash", "\\q"}},
        {"caf\xc3\xa9 \xff", {"caf\xc3\xa9", "\xff"}},
    };
    // A backslash is plain text and does not escape a quote, so "C:\Temp\" closes at its last
    // quote.
    for (const auto& c : cases) {
        EXPECT_EQ(SplitCommandLine(c.text), c.args) << c.text;
    }
}

// The line the simulator builds for the updater: process, log switch, program, its arguments,
// source folder in quotes and the component list.
TEST(SplitCommandLine, GivesTheUpdaterOnePositionPerArgument) {
    EXPECT_EQ(SplitCommandLine("4242 X \"/home/ann/T4200 Sim/t4200sim\" \" \" "
                               "\"/tmp/upd dir/\" T4200SIM_NEW help.cab list.inf"),
              (Args{"4242", "X", "/home/ann/T4200 Sim/t4200sim", " ", "/tmp/upd dir/",
                    "T4200SIM_NEW", "help.cab", "list.inf"}));
    // The quoted "--lang de" stays one argument.
    EXPECT_EQ(SplitCommandLine("7 L /opt/t4200/t4200sim \"--lang de\" \"/tmp/\" a.zip"),
              (Args{"7", "L", "/opt/t4200/t4200sim", "--lang de", "/tmp/", "a.zip"}));
}

}  // namespace
}  // namespace t4200::updater
