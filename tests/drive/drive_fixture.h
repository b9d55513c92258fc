#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "core/simulator.h"
#include "drive/error_raising.h"
#include "drive/motor_model.h"
#include "drive/parameter_reads.h"
#include "parameters/monitor_table.h"
#include "parameters/parameter_table.h"

namespace t4200 {

// A started, powered simulator whose display tick runs only the drive's share of it (motor
// model, overload check, error raising), so drive tests do not depend on the keypad's drawing.
class DriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sim.Start("/usr/bin/t4200sim"), std::nullopt);
        sim.Timers().SetHandler(TimerId::MainTimer, [this] { DriveShareOfDisplayTick(); });
        sim.Panel().MainPower.Active = true;
    }

    void DriveShareOfDisplayTick() {
        if (!sim.Panel().MainPower.Active) {
            sim.Drive().ForwardRun = false;
            sim.Drive().ReverseRun = false;
            sim.Drive().OutputCurrent = 0.0F;
            return;
        }
        DropRunCommandsOnFault(sim);
        MotorModelBaseblock(sim);
        MotorModelOutputs(sim);
        RaiseSimulatedErrors(sim, OverloadCheck(sim));
    }

    void Set(std::string_view number, float value) {
        ASSERT_TRUE(SetParameterValue(sim.Drive(), *ParseParameterNumber(number), value)) << number;
    }
    float Monitor(std::string_view number) {
        return GetMonitorValue(sim.Drive(), *ParseParameterNumber(number)).value_or(-1.0F);
    }
    void Terminal(int n, bool on) { sim.Panel().S[static_cast<std::size_t>(n - 1)].Active = on; }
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

    DriveState& drive() { return sim.Drive(); }
    Panel& panel() { return sim.Panel(); }

    Simulator sim{3};
};

}  // namespace t4200
