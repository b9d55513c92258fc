#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/simulator.h"
#include "drive/error_lists.h"
#include "parameters/monitor_table.h"
#include "parameters/parameter_table.h"

namespace t4200 {

// A started simulator with the main power on and every timer running.
class DriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sim.Start("/usr/bin/t4200sim"), std::nullopt);
        sim.Apply(MainPowerSwitch{true});
        // The analog inputs take three ticks from power-on to reach the reference.
        sim.Advance(50);
    }

    void Set(std::string_view number, float value) {
        ASSERT_TRUE(sim.WriteParameterBypassingKeypad(*ParseParameterNumber(number), value))
            << number;
    }
    float Monitor(std::string_view number) {
        return GetMonitorValue(sim.Drive(), *ParseParameterNumber(number)).value_or(-1.0F);
    }
    void Terminal(int n, bool on) {
        sim.Apply(TerminalSwitch{static_cast<t4200::Terminal>(n - 1), on});
    }
    void Wait(std::int64_t ms) { sim.Advance(ms); }

    // Advances 10 ms at a time until the condition holds; returns the virtual time it took, or
    // -1 when it does not hold within limit_ms.
    template <class Condition>
    std::int64_t WaitUntil(Condition condition, std::int64_t limit_ms) {
        const std::int64_t start = sim.Timers().NowMs();
        while (!condition()) {
            if (sim.Timers().NowMs() - start >= limit_ms) {
                return -1;
            }
            sim.Advance(10);
        }
        return sim.Timers().NowMs() - start;
    }

    // Runs forward from S1 at the A1 reference and waits until the output has settled there.
    void RunForwardAt(double volts) {
        sim.Apply(ControlTurn{AnalogControl::A1, volts});
        Terminal(1, true);
        const float target = static_cast<float>(volts) * 6.0F;
        ASSERT_GE(WaitUntil([&] { return sim.Drive().OutputFrequency == target; }, 20000), 0);
        sim.Advance(20);  // the motor model follows in the next display tick
    }

    // Selects the fault with this display text (blanks left out) and clicks the fault button.
    void InjectFault(std::string_view text) {
        const auto entries = ErrorEntries(ErrorList::Fault);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::string display(entries[i].Display);
            std::erase(display, ' ');
            if (display == text) {
                sim.Apply(ErrorButton{ErrorList::Fault, ButtonMove::Click, static_cast<int>(i)});
                return;
            }
        }
        FAIL() << "no fault " << text;
    }

    const DriveState& drive() const { return sim.Drive(); }
    const PanelControls& controls() const { return sim.Controls(); }
    const PanelIndications& shown() const { return sim.Indications(); }
    // A state no input reaches, set up directly: a drive function's own pieces, a latched flag.
    Simulator::ScenarioSetup setup() { return sim.SetUpScenario(); }

    Simulator sim{3};
};

}  // namespace t4200
