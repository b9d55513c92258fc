#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drive_fixture.h"

namespace t4200 {
namespace {

constexpr int kOC = 7;
constexpr int kOV = 8;

// The drive switched to the realistic model while the power was off, the motor at rest.
class RealisticDrive : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        sim.Apply(MainPowerSwitch{false});
        Wait(50);
        setup().Controls.Model = DriveModel::kRealistic;
        sim.Apply(MainPowerSwitch{true});
        Wait(50);
    }

    double Rpm() const { return sim.Indications().MotorRpm; }
    void TurnTorque(double percent) { sim.Apply(ControlTurn{AnalogControl::MotorTorque, percent}); }

    // Runs forward at hz and lets the speed settle.
    void RunSettledAt(double hz) {
        RunForwardAt(hz / 6.0);
        Wait(3000);
    }
};

// Steady running: the figure motor theory gives beside the model's.
struct SteadyCase {
    std::string_view name;
    LoadType load;
    double torque_percent;
    double hz;
    std::vector<std::pair<std::string_view, float>> settings;
    double theory_rpm;
    double rpm_tolerance;
    double theory_torque_percent;

    friend std::ostream& operator<<(std::ostream& out, const SteadyCase& c) {
        return out << c.name;
    }
};

class RealisticSteady : public RealisticDrive, public ::testing::WithParamInterface<SteadyCase> {};

TEST_P(RealisticSteady, SpeedAndTorqueAsMotorTheoryGives) {
    const SteadyCase& c = GetParam();
    for (const auto& [number, value] : c.settings) {
        Set(number, value);
    }
    setup().Controls.Load = c.load;
    TurnTorque(c.torque_percent);
    RunSettledAt(c.hz);
    EXPECT_FALSE(drive().FaultActive);
    EXPECT_NEAR(Rpm(), c.theory_rpm, c.rpm_tolerance);
    EXPECT_NEAR(Monitor("U1-05"), c.theory_rpm, c.rpm_tolerance);
    EXPECT_NEAR(drive().OutputTorque, c.theory_torque_percent, 1.5);
}

// Synchronous speed 120 f / p; full-load slip 2.9 Hz; friction is 1 % of rated torque.
INSTANTIATE_TEST_SUITE_P(
    Figures, RealisticSteady,
    ::testing::Values(
        SteadyCase{"FullLoadRunsAtRatedSlip",
                   LoadType::kConstant,
                   100.0,
                   60.0,
                   {},
                   120.0 * (60.0 - 2.9) / 4.0,
                   2.0,
                   101.0},
        SteadyCase{
            "NoLoadRunsNearSynchronousSpeed", LoadType::kConstant, 0.0, 60.0, {}, 1800.0, 2.0, 1.0},
        // The torque at half speed: 100 % x (n / 1800)^2 with n about 885 rpm.
        SteadyCase{"FanAtHalfSpeedTakesAQuarterTorque",
                   LoadType::kFan,
                   100.0,
                   30.0,
                   {},
                   120.0 * (30.0 - 0.7) / 4.0,
                   10.0,
                   100.0 * std::pow(879.0 / 1800.0, 2) + 1.0},
        // With the right E2 the compensation takes the speed back to synchronous.
        SteadyCase{"SlipCompensationRestoresTheSpeed",
                   LoadType::kConstant,
                   100.0,
                   60.0,
                   {{"C3-01", 1.0F}},
                   1800.0,
                   8.0,
                   101.0},
        // E2-02 set to half the real slip: half the compensation.
        SteadyCase{"WrongMotorSlipGivesTheWrongCompensation",
                   LoadType::kConstant,
                   100.0,
                   60.0,
                   {{"C3-01", 1.0F}, {"E2-02", 1.45F}},
                   1713.0 + 43.5,
                   8.0,
                   101.0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RealisticDrive, FullLoadCurrentVoltageAndPowerAreTheMotorsRatings) {
    TurnTorque(100.0);
    RunSettledAt(60.0);
    EXPECT_NEAR(Monitor("U1-03"), 1.9, 0.1);
    EXPECT_NEAR(Monitor("U1-06"), 230.0, 0.5);
    // 0.4 kW out at about 82 % efficiency.
    EXPECT_NEAR(Monitor("U1-08"), 0.49, 0.03);
    EXPECT_NEAR(Monitor("U1-07"), 325.0, 1.0) << "the bus sits at the supply's peak";
}

// With no load inertia the slip settles in a few ms, well inside one tick: a load step must
// move the speed one way only, never ringing around where it settles.
TEST_F(RealisticDrive, LoadStepSettlesWithoutRingingAtNoInertia) {
    setup().Controls.LoadInertiaRatio = 0.0;
    RunSettledAt(60.0);
    TurnTorque(150.0);
    std::vector<double> speeds;
    for (int tick = 0; tick < 50; ++tick) {
        Wait(10);
        speeds.push_back(Rpm());
    }
    for (std::size_t i = 1; i < speeds.size(); ++i) {
        EXPECT_LE(speeds[i], speeds[i - 1] + 1e-6) << "tick " << i;
    }
    // 1.5 times the rated slip, and a little more: the stator's drop weakens the flux.
    EXPECT_NEAR(speeds.back(), 120.0 * (60.0 - 1.5 * 2.9) / 4.0 - 10.0, 5.0);
    EXPECT_NEAR(speeds.back(), speeds[speeds.size() - 2], 0.5) << "settled";
}

// Inertia 10, a stop from 60 Hz in 0.5 s: the braking energy goes to the bus.
struct StopCase {
    std::string_view name;
    float decel_stall;  // L3-04
    bool resistor;
    int fault;  // 0: stops without a trip
};

class RealisticStop : public RealisticDrive, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RealisticStop, BrakingEnergyTripsOvUnlessSomethingTakesIt) {
    const StopCase& c = GetParam();
    Set("C1-02", 0.5F);
    Set("L3-04", c.decel_stall);
    setup().Controls.LoadInertiaRatio = 10.0;
    setup().Controls.BrakingResistorFitted = c.resistor;
    RunSettledAt(60.0);
    Terminal(1, false);
    double highest_bus = 0.0;
    const std::int64_t stop_ms = WaitUntil(
        [&] {
            highest_bus = std::max(highest_bus, drive().Realistic.BusVolts);
            return drive().FaultActive || (drive().OutputFrequency == 0.0F && Rpm() < 1.0);
        },
        60000);
    ASSERT_GE(stop_ms, 0);
    if (c.fault != 0) {
        EXPECT_TRUE(drive().FaultActive);
        EXPECT_EQ(drive().ErrorCode, c.fault);
        EXPECT_EQ(drive().OutputFrequency, 0.0F) << "a trip cuts the output";
        return;
    }
    EXPECT_FALSE(drive().FaultActive) << "bus peaked at " << highest_bus;
    EXPECT_LE(highest_bus, 410.0);
    if (c.decel_stall != 0.0F) {
        EXPECT_GT(stop_ms, 2000) << "stall prevention lengthens the stop";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RealisticStop,
                         ::testing::Values(StopCase{"StallPreventionOff", 0.0F, false, kOV},
                                           StopCase{"StallPreventionGeneral", 1.0F, false, 0},
                                           StopCase{"BrakingResistor", 0.0F, true, 0},
                                           StopCase{"StallPreventionWithResistor", 3.0F, true, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// A 200 % load, ten times the motor's inertia, 0.5 s to 60 Hz: more than the motor can follow.
class RealisticHeavyStart : public RealisticDrive {
protected:
    void StartHeavy(float accel_stall) {
        Set("C1-01", 0.5F);
        Set("L3-01", accel_stall);
        setup().Controls.LoadInertiaRatio = 10.0;
        TurnTorque(200.0);
        sim.Apply(ControlTurn{AnalogControl::A1, 10.0});
        Terminal(1, true);
    }
};

TEST_F(RealisticHeavyStart, WithoutStallPreventionTripsOvercurrent) {
    StartHeavy(0.0F);
    ASSERT_GE(WaitUntil([&] { return drive().FaultActive; }, 3000), 0);
    EXPECT_EQ(drive().ErrorCode, kOC);
}

TEST_F(RealisticHeavyStart, StallPreventionHoldsTheRampWhileTheCurrentIsHigh) {
    Set("L1-01", 0.0F);  // no motor overload: the motor takes twice its rating here
    StartHeavy(1.0F);
    Wait(500);
    EXPECT_LT(drive().OutputFrequency, 40.0F) << "the ramp alone would be at 60 Hz";
    const double limit = 1.2 * 3.2;  // L3-02 = 120 % of the drive's rated current
    for (int tick = 0; tick < 200 && !drive().FaultActive; ++tick) {
        Wait(10);
        EXPECT_LT(drive().OutputCurrent, limit * 1.25) << "tick " << tick;
    }
    EXPECT_FALSE(drive().FaultActive) << drive().ErrorCode;
    EXPECT_GT(drive().OutputFrequency, 5.0F) << "the motor gets going";
}

// Lowering a hoist: its weight drives the motor, which brakes continuously and fills the bus.
class RealisticHoist : public RealisticDrive {
protected:
    void Lower(bool resistor) {
        setup().Controls.Load = LoadType::kHoist;
        setup().Controls.BrakingResistorFitted = resistor;
        TurnTorque(80.0);
        sim.Apply(ControlTurn{AnalogControl::A1, 5.0});
        Terminal(2, true);  // reverse: down
    }
};

TEST_F(RealisticHoist, LoweringWithoutABrakingResistorTripsOv) {
    Lower(false);
    ASSERT_GE(WaitUntil([&] { return drive().FaultActive; }, 20000), 0);
    EXPECT_EQ(drive().ErrorCode, kOV);
}

TEST_F(RealisticHoist, TheBrakingResistorTakesTheLoweringEnergy) {
    Lower(true);
    Wait(20000);
    EXPECT_FALSE(drive().FaultActive);
    EXPECT_NEAR(drive().OutputFrequency, -30.0F, 0.01F);
    // Forward torque while the rotor turns in reverse: the motor holds the load back.
    EXPECT_NEAR(drive().OutputTorque, 80.0F, 2.0F);
    EXPECT_LT(Rpm(), -900.0) << "the rotor runs ahead of the field";
    EXPECT_NEAR(Monitor("U1-07"), 394.0, 2.0) << "the resistor holds the bus";
}

// An injected fault stops the output at once in the realistic drive: the motor coasts, and the
// display, fault output and reset behave as in the original.
TEST_F(RealisticDrive, InjectedFaultCutsTheOutputAndTheMotorCoasts) {
    RunSettledAt(60.0);
    InjectFault("oC");
    Wait(10);
    EXPECT_TRUE(drive().FaultActive);
    EXPECT_EQ(drive().OutputFrequency, 0.0F);
    EXPECT_EQ(drive().OutputCurrent, 0.0F);
    EXPECT_TRUE(shown().MA.Lit);
    EXPECT_GT(Rpm(), 1700.0) << "the rotor only slows by friction";
    Wait(2000);
    EXPECT_LT(Rpm(), 1700.0);
}

}  // namespace
}  // namespace t4200
