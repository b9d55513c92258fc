/*
 * Checks that Restart leaves nothing of the earlier run behind: a used simulator is restarted with
 * a new seed, then compared with a fresh one started on the same seed. The program folder taken
 * from the first Start is kept.
 */
#include <gtest/gtest.h>

#include "core/simulator.h"
#include "parameters/monitor_table.h"
#include "parameters/parameter_number.h"
#include "parameters/parameter_table.h"

namespace t4200 {
namespace {

ParameterNumber N(std::string_view text) {
    return *ParseParameterNumber(text);
}

// The DC bus monitor after a powered while: it draws from the random source every second.
float BusAfterRunning(Simulator& simulator) {
    simulator.Apply(MainPowerSwitch{true});
    simulator.Advance(5000);
    return *GetMonitorValue(simulator.Drive(), N("U1-07"));
}

TEST(SimulatorRestartTest, IsANewSimulatorWithTheNewSeed) {
    Simulator used(1);
    ASSERT_EQ(used.Start("/usr/bin/t4200sim"), std::nullopt);
    used.Apply(MainPowerSwitch{true});
    used.WriteParameterBypassingKeypad(N("C1-01"), 3.0F);
    used.Apply(TerminalSwitch{Terminal::S1, true});
    used.Advance(12345);
    used.SetUpScenario().Messages.push_back("left over");

    ASSERT_EQ(used.Restart(77), std::nullopt);
    EXPECT_EQ(used.Timers().NowMs(), 0);
    EXPECT_FALSE(used.Controls().MainPower);
    EXPECT_FALSE(used.Controls().Terminals[0]);
    EXPECT_EQ(FetchParameter(used.Drive(), N("C1-01"))->Value, 10.0F);
    EXPECT_TRUE(used.TakeMessages().empty());
    EXPECT_EQ(used.Drive().ProgramFolder, "/usr/bin");

    Simulator fresh(77);
    ASSERT_EQ(fresh.Start("/usr/bin/t4200sim"), std::nullopt);
    // Equal seeds must give the very same float. This comes after the checks for a clean state,
    // since it powers both simulators and runs them 5000 ms on.
    EXPECT_EQ(BusAfterRunning(used), BusAfterRunning(fresh)) << "the timers run as in a new one";
    EXPECT_EQ(used.Timers().NowMs(), fresh.Timers().NowMs());
}

}  // namespace
}  // namespace t4200
