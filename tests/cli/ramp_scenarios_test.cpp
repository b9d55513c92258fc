#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "session_fixture.h"

namespace t4200 {
namespace {

// A drive scenario: command lines after "power on", then one drive value compared with what
// it must be. The defaults run forward from S1 and reverse from S2, E1-04 = 60 Hz, E1-09 =
// 1.5 Hz, C1-01 = C1-02 = 10 s; a ramp moves E1-04 in the set time.
struct RampCase {
    std::string_view name;
    std::vector<std::string_view> setup;  // a shared start, then the case's own lines
    std::vector<std::string_view> script;
    float DriveState::*measured;
    float expected;
    float tolerance;
};

void PrintTo(const RampCase& c, std::ostream* os) {
    *os << c.name;
}

class RampScenario : public SessionTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(RampScenario, EndsAt) {
    const RampCase& c = GetParam();
    Run({"power on", "wait 50"});
    for (const auto* lines : {&c.setup, &c.script}) {
        for (const std::string_view line : *lines) {
            Run({line});
        }
    }
    EXPECT_NEAR(simulator.Drive().*c.measured, c.expected, c.tolerance);
}

constexpr auto kOutput = &DriveState::OutputFrequency;
constexpr auto kOverload = &DriveState::OverloadAccumulator;

// Running at 50 Hz from S1 (reference D1-01) with S5 as emergency-stop input 15 and C1-09 = 2 s.
const std::vector<std::string_view> kAt50HzWithStop15 = {
    "set H1-05 21", "set C1-09 2", "set B1-01 0", "set D1-01 50", "switch S1 on", "wait 9000"};
// Running at 60 Hz with the motor current at 150 %, 3 s into the overload.
const std::vector<std::string_view> kOverloaded = {"knob A1 10", "switch S1 on", "wait 11000",
                                                   "knob current 150", "wait 3000"};

INSTANTIATE_TEST_SUITE_P(
    EmergencyStop, RampScenario,
    ::testing::Values(
        // 30 Hz per second from 50 Hz; one tick of lag.
        RampCase{"InputOnRampsDownAtC109",
                 kAt50HzWithStop15,
                 {"switch S5 on", "wait 1000"},
                 kOutput,
                 20.3F,
                 0.35F},
        RampCase{"NormallyClosedInputOpenRampsDownAtC109",
                 {},
                 {"set H1-05 23", "switch S5 on", "set C1-09 2", "set B1-01 0", "set D1-01 50",
                  "switch S1 on", "wait 9000", "switch S5 off", "wait 1000"},
                 kOutput,
                 20.3F,
                 0.35F},
        RampCase{"HoldsTheMotorStoppedWithS1On",
                 kAt50HzWithStop15,
                 {"switch S5 on", "wait 10000"},
                 kOutput,
                 0.0F,
                 0.0F},
        // E1-09 at once, then 6 Hz per second.
        RampCase{"ReleasedWithS1OnRunsAgain",
                 kAt50HzWithStop15,
                 {"switch S5 on", "wait 5000", "switch S5 off", "wait 2000"},
                 kOutput,
                 13.44F,
                 0.1F},
        RampCase{"CoastsWithB103",
                 kAt50HzWithStop15,
                 {"set B1-03 1", "switch S5 on", "wait 30"},
                 kOutput,
                 0.0F,
                 0.0F},
        // The keypad's run command is dropped; RUN must be pressed again.
        RampCase{"KeypadRunStaysDroppedAfterRelease",
                 {},
                 {"set H1-05 21", "set C1-09 2", "set D1-01 50", "key lore", "key run", "wait 9000",
                  "switch S5 on", "wait 5000", "switch S5 off", "wait 2000"},
                 kOutput,
                 0.0F,
                 0.0F}),
    [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Reverse, RampScenario,
    ::testing::Values(
        // Half of 60 Hz after 5 s of C1-01 = 10 s (not all of it at C1-02 = 1 s).
        RampCase{"StartsFromZeroAtE109Zero",
                 {},
                 {"set E1-09 0", "set C1-02 1", "knob A1 10", "switch S2 on", "wait 5000"},
                 kOutput,
                 -30.0F,
                 0.1F},
        RampCase{"StartsAtE109ThenAcceleratesAtC101",
                 {},
                 {"set C1-02 1", "knob A1 10", "switch S2 on", "wait 5000"},
                 kOutput,
                 -31.44F,
                 0.1F},
        RampCase{"StartsInC101OfOneSecond",
                 {},
                 {"set E1-09 0", "set C1-01 1", "set C1-02 10", "knob A1 10", "switch S2 on",
                  "wait 500"},
                 kOutput,
                 -29.4F,
                 0.7F},
        RampCase{"StopsInC102OfTenSeconds",
                 {},
                 {"set E1-09 0", "set C1-01 1", "set C1-02 10", "knob A1 10", "switch S2 on",
                  "wait 1500", "switch S2 off", "wait 5000"},
                 kOutput,
                 -30.0F,
                 0.1F},
        // -60 to -30 Hz at 60 Hz per second: 0.5 s; a quarter second in it is half way.
        RampCase{
            "SmallerReferenceDeceleratesAtC102",
            {},
            {"set C1-02 1", "knob A1 10", "switch S2 on", "wait 11000", "knob A1 5", "wait 250"},
            kOutput,
            -45.6F,
            0.7F},
        // 1 s down to 0 Hz, then 5 s of the 10 s accel time into reverse.
        RampCase{"ForwardToReverseDeceleratesThenAccelerates",
                 {},
                 {"set E1-09 0", "set C1-02 1", "knob A1 10", "switch S1 on", "wait 11000",
                  "switch S1 off", "switch S2 on", "wait 6000"},
                 kOutput,
                 -30.0F,
                 0.1F}),
    [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(
    OverloadAcrossPowerCycle, RampScenario,
    ::testing::Values(
        // 2500 per 100 ms overloaded; 10000 per 100 ms cooling without current.
        RampCase{"Overloaded", kOverloaded, {}, kOverload, 75000.0F, 2500.0F},
        RampCase{"FallsWhilePowerIsOff",
                 kOverloaded,
                 {"power off", "wait 300"},
                 kOverload,
                 45000.0F,
                 2500.0F},
        RampCase{"EmptiesWithinASecondOff",
                 kOverloaded,
                 {"power off", "wait 1000"},
                 kOverload,
                 0.0F,
                 0.0F},
        // Back on with S1 still on and 150 %: heating starts again from 0, no oL1 at once.
        RampCase{"HeatsFromEmptyAfterPowerOn",
                 kOverloaded,
                 {"power off", "wait 2000", "power on", "wait 1000"},
                 kOverload,
                 20000.0F,
                 5000.0F}),
    [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(
    ReferenceAboveE104, RampScenario,
    ::testing::Values(
        RampCase{"MultiStepFromKeypadReference",
                 {},
                 {"set B1-01 0", "set D1-02 100", "switch S5 on", "switch S1 on", "wait 20000"},
                 kOutput,
                 60.0F,
                 0.0F},
        // A2 not used (H3-10 = 1F), so no analog rule limits the reference.
        RampCase{"MultiStepFromTerminals",
                 {},
                 {"set H3-10 31", "set D1-02 100", "switch S5 on", "switch S1 on", "wait 20000"},
                 kOutput,
                 60.0F,
                 0.0F},
        RampCase{"MultiStepInReverse",
                 {},
                 {"set B1-01 0", "set D1-02 100", "switch S5 on", "switch S2 on", "wait 20000"},
                 kOutput,
                 -60.0F,
                 0.0F},
        RampCase{"FollowsE104",
                 {},
                 {"set E1-04 80", "set B1-01 0", "set D1-01 100", "switch S1 on", "wait 20000"},
                 kOutput,
                 80.0F,
                 0.0F}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace t4200
