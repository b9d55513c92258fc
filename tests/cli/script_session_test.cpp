/*
 * Checks the command session through the exact text it gives back: what accepted lines print into
 * the stream, and the reason returned for a refused one. Accepted lines go through the fixture's
 * Run, which empties the stream first, so each result holds only what that call printed. Refused
 * lines go straight to Execute, since Run fails the test on an error. The simulator and its clock
 * carry on from one call to the next within a test, so the order of the calls matters.
 */
#include "session/script_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "session_fixture.h"
#include "text/quoted_word.h"

namespace t4200 {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using Session = SessionTest;

TEST_F(Session, ReadsTheStartUpModel) {
    EXPECT_EQ(Run({"get A1-01", "get H1-01", "get E2-01", "monitor U1-01"}),
              "A1-01 = 2\nH1-01 = 64\nE2-01 = 1.9\nU1-01 = 0\n");
}

TEST_F(Session, SetsAndWaits) {
    // Blanks at the front and a comment at the end are dropped, and an empty or comment-only line
    // is accepted and prints nothing.
    EXPECT_EQ(Run({"  set C1-01 12.5  # scenario", "", "# only a comment", "get C1-01", "wait 250",
                   "power on"}),
              "C1-01 = 12.5\n");
    EXPECT_EQ(simulator.Timers().NowMs(), 250);
    EXPECT_TRUE(simulator.Controls().MainPower);
}

TEST_F(Session, DescribesParametersAndMonitors) {
    EXPECT_EQ(Run({"describe A1-01"}),
              "{\"kind\":\"parameter\",\"number\":\"A1-01\",\"list_no\":2,\"address\":257,"
              "\"name\":\"Access Level Selection\",\"units\":\"\",\"values\":[2,2,2,2],"
              "\"default\":2,\"min\":0,\"max\":9999,\"step\":1,\"levels\":[1,1,1,1],"
              "\"edit_type\":0,\"run_edit\":1,\"hex\":0,\"app_preset\":0,\"hidden\":0,"
              "\"variants\":\"all\",\"selections\":0}\n");
    EXPECT_THAT(Run({"describe H2-01"}),
                HasSubstr("\"name\":\"Terminals MA, MB, and MC Function Selection (relay\""));
    EXPECT_THAT(Run({"describe E2-01"}), HasSubstr("\"min\":0.32,\"max\":6.4,\"step\":100"));
    EXPECT_THAT(Run({"describe B8-19"}), HasSubstr("\"variants\":\"none\""));
    EXPECT_THAT(Run({"describe U1-03"}),
                HasSubstr("\"kind\":\"monitor\",\"number\":\"U1-03\",\"list_no\":4"));
    EXPECT_THAT(Run({"describe U1-03"}), HasSubstr("\"format\":8"));

    // Each entry is one JSON object on a line of its own, told apart by its first key. The totals
    // are exact, so adding or removing a parameter or monitor means changing them here.
    std::istringstream all(Run({"describe all"}));
    int parameters = 0;
    int monitors = 0;
    for (std::string line; std::getline(all, line);) {
        parameters += line.starts_with("{\"kind\":\"parameter\"") ? 1 : 0;
        monitors += line.starts_with("{\"kind\":\"monitor\"") ? 1 : 0;
    }
    EXPECT_EQ(parameters, 441);
    EXPECT_EQ(monitors, 102);
}

TEST_F(Session, StatePrintsTheMessagesSinceTheLastState) {
    // The message goes straight into the scenario state, and the next command prints it, even a
    // wait. Printing does not use it up for "state": the first state below still lists "first"
    // beside "second", though "first" was printed before, and the state after that lists none.
    simulator.SetUpScenario().Messages.push_back("first");
    EXPECT_EQ(Run({"wait 10"}), "message: first\n");
    simulator.SetUpScenario().Messages.push_back("second");
    const std::string state = Run({"state"});
    EXPECT_THAT(state, StartsWith("message: second\n{\"time_ms\":10,\"mode\":0,\"cells\":["));
    EXPECT_THAT(state, HasSubstr("\"messages\":[\"first\",\"second\"]}"));
    EXPECT_THAT(Run({"state"}), HasSubstr("\"messages\":[]}"));
}

TEST_F(Session, RefusesBadLinesWithAReason) {
    const std::string long_word(100'000, 'x');
    const struct {
        std::string line;
        std::string why;
    } cases[] = {
        {"jump", "unknown command 'jump'"},
        {"get", "usage: get NUMBER"},
        {"get A1-01 A1-02", "usage: get NUMBER"},
        {"get A1-1", "'A1-1' is not a parameter number such as A1-01"},
        {"get Z9-99", "no parameter Z9-99"},
        {"monitor A1-01", "no monitor A1-01"},
        {"set C1-01 fast", "'fast' is not a number"},
        {"set C1-01 nan", "'nan' is not a number"},
        {"wait -5", "'-5' is not a whole number of milliseconds"},
        {"wait 1.5", "'1.5' is not a whole number of milliseconds"},
        {"power up", "'up' is neither on nor off"},
        {"describe U9-01", "no parameter or monitor U9-01"},
        {"set C1-01 1e39", "'1e39' is beyond what a parameter value holds (3.4e38)"},
        {"set C1-01 -3.5e38", "'-3.5e38' is beyond what a parameter value holds (3.4e38)"},
        {"wait 10000000001", "'10000000001' is more than one wait can take (10000000000 ms)"},
        {"wait 9223372036854775808",
         "'9223372036854775808' is more than one wait can take (10000000000 ms)"},
        {"wait -9223372036854775809",
         "'-9223372036854775809' is not a whole number of milliseconds"},
        // Words are shown so that what cannot be seen can be read, and cut to a readable length.
        {"power\u00a0on", "unknown command 'power\\u{a0}on'"},
        {std::string("po\0wer on", 9), "unknown command 'po\\u{0}wer'"},
        {"\xff\xfe\u200b", "unknown command '\\xFF\\xFE\\u{200b}'"},
        {"\u00e9t\u00e9 on", "unknown command '\u00e9t\u00e9'"},
        {long_word, "unknown command '" + long_word.substr(0, kShownWordLength) + "...'"},
    };
    // One session takes all the cases, so the two checks after the loop cover every refusal at
    // once: the stream is not emptied in between, and a refused wait that moved the clock would
    // leave it above 0.
    for (const auto& c : cases) {
        EXPECT_EQ(session.Execute(c.line), c.why) << c.line;
    }
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(simulator.Timers().NowMs(), 0);
}

TEST_F(Session, AWaitPastTheLatestTimeIsRefused) {
    session.SetLatestTime(1000);
    EXPECT_EQ(session.Execute("wait 600"), std::nullopt);
    // 600 + 401 = 1001 is one past the limit. The refusal leaves the clock at 600, so the next
    // wait of 400 ends on 1000 exactly, which is still allowed.
    EXPECT_EQ(session.Execute("wait 401"),
              "waiting 401 ms more would run the virtual clock past 1000 ms");
    EXPECT_EQ(session.Execute("wait 400"), std::nullopt);
    EXPECT_EQ(simulator.Timers().NowMs(), 1000);
}

}  // namespace
}  // namespace t4200
