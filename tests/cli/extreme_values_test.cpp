#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <string_view>

#include "session/script_session.h"

namespace t4200 {
namespace {

// A scenario may set any finite float, far outside a parameter's range. The values reach
// conversions to whole numbers (selections, monitor numbers, timer intervals, the keypad's digit
// arithmetic); none may be undefined (the sanitizer build checks that) and nothing printed may
// be a number JSON cannot read.
TEST(ExtremeValues, NeitherBreakTheDriveNorItsOutput) {
    constexpr std::string_view kParameters[] = {
        "B1-01", "B1-02", "B5-01", "D1-01", "E1-04", "H1-01", "H1-03", "H1-05", "H2-01",
        "H2-02", "H4-01", "H6-06", "L1-01", "L1-02", "C1-01", "E2-01", "A1-02", "A1-06"};
    constexpr std::string_view kValues[] = {"3.4e38", "-3.4e38", "1e20", "-1e20", "1e-40"};
    constexpr std::string_view kSession[] = {
        "power on", "wait 100", "switch S1 on", "switch S3 on",  "wait 300",      "key down",
        "key down", "key up",   "key reset",    "key enter",     "key run",       "wait 300",
        "key esc",  "key down", "key enter",    "key up",        "key enter",     "key stop",
        "wait 300", "state",    "display",      "monitor U1-01", "monitor U1-02", "monitor U1-03"};
    const std::regex not_json(R"([:,\[=] ?-?(inf|nan))");
    for (const std::string_view number : kParameters) {
        for (const std::string_view value : kValues) {
            Simulator simulator(1);
            ASSERT_EQ(simulator.Start("/usr/bin/t4200sim-cli"), std::nullopt);
            std::ostringstream out;
            ScriptSession session(simulator, out);
            const std::string set = "set " + std::string(number) + " " + std::string(value);
            ASSERT_EQ(session.Execute(set), std::nullopt);
            for (const std::string_view line : kSession) {
                EXPECT_EQ(session.Execute(line), std::nullopt) << set << ", " << line;
            }
            EXPECT_EQ(session.Execute("describe " + std::string(number)), std::nullopt);
            EXPECT_EQ(session.Execute("get " + std::string(number)), std::nullopt);
            EXPECT_FALSE(std::regex_search(out.str(), not_json)) << set;
        }
    }
}

}  // namespace
}  // namespace t4200
