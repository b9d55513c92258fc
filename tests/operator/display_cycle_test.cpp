/*
 * Steps the simulator tick by tick and checks what the keypad shows: cell text, raw segments,
 * lamps, status and information lines, and blinking. The tests write modes and drive values
 * directly and then tick or press keys, so that the display is drawn again before it is read. The
 * later tests follow which content holds the display when a fault or an alarm competes with the
 * mode, and how a key gives it back to the menus.
 */
#include <gtest/gtest.h>

#include "operator/display_text.h"
#include "operator/monitor_display.h"
#include "operator_fixture.h"
#include "parameters/monitor_table.h"

namespace t4200 {
namespace {

using M = OperatorMode;

// -1 marks a cell that draws its character, so segment bits left over in it cannot pass for a
// drawn pattern.
std::array<int, 5> Patterns(const Simulator& sim) {
    std::array<int, 5> patterns{};
    for (std::size_t i = 0; i < 5; ++i) {
        const DisplayCell& cell = sim.Indications().Cells[i];
        patterns[i] = cell.UseSegmentBits ? cell.SegmentBits : -1;
    }
    return patterns;
}

TEST_F(PoweredOperator, ABlinkingMenuIsLitAndDarkFor37TicksEach) {
    setup().Operator.Mode = M::kMonitorMenu;
    std::vector<int> changes;
    bool dark = sim.Indications().Cells[1].PowerOff;
    for (int tick = 1; tick <= 200; ++tick) {
        Tick();
        // Records the tick of each change between lit and dark.
        if (sim.Indications().Cells[1].PowerOff != dark) {
            dark = !dark;
            changes.push_back(tick);
        }
    }
    // Keeps the loop below from passing with nothing to compare. 200 ticks hold at least five
    // changes, the last at tick 185 or later. The first change can fall anywhere in a phase, so
    // only the gaps between changes are checked.
    ASSERT_GE(changes.size(), 4U);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i] - changes[i - 1], 37);
    }
}

TEST_F(PoweredOperator, CellsWithoutBlinkStayLitAtTheBlinkStep) {
    setup().Operator.Mode = M::kFrequencyReference;
    // The cells are darkened by hand; 37 ticks contain one blink step wherever the phase stands,
    // and that step has to light the cells that do not blink.
    DarkenAllCharacters(setup().Indications);
    Tick(37);
    for (const DisplayCell& cell : sim.Indications().Cells) {
        EXPECT_FALSE(cell.PowerOff);
    }
}

TEST_F(PoweredOperator, FrequencyReferenceAndOutputDisplays) {
    setup().Drive.FrequencyReference = 6.0F;
    Tick();
    EXPECT_EQ(Display(), "F 6.00");
    setup().Drive.FrequencyReference = 60.0F;
    Tick();
    EXPECT_EQ(Display(), "F60.00");
    EXPECT_EQ(Status(), "Frequency Reference Display");
    EXPECT_TRUE(sim.Indications().Lamps.Drive);

    // PID: the output as a share of the maximum frequency, cleared while not running
    setup().Drive.PidMode = 1;
    // The drive is not running, so the tick clears this output, and the display shows 0 percent of
    // 60 Hz.
    setup().Drive.PidOutput = 50.0F;
    setup().Drive.MaxFrequency = 60.0F;
    Tick();
    EXPECT_EQ(drive().PidOutput, 0.0F);
    EXPECT_EQ(Display(), "F 0.00");
    setup().Drive.PidMode = 0;

    setup().Operator.Mode = M::kOutputFrequency;
    setup().Drive.OutputFrequency = -12.5F;
    Tick();
    EXPECT_EQ(Display(), "-12.50");
    EXPECT_TRUE(sim.Indications().Lamps.OutputFrequency);
    // Three digits before the point leave room for one decimal only, since the first cell is kept
    // for the sign.
    setup().Drive.OutputFrequency = 120.0F;
    Tick();
    EXPECT_EQ(Display(), " 120.0");
    setup().Operator.Mode = M::kOutputCurrent;
    Tick();
    EXPECT_FALSE(sim.Indications().Lamps.OutputFrequency);
}

TEST_F(PoweredOperator, InputTerminalStatusShowsBars) {
    ViewMonitor("U1-10");
    // 5 is binary 101. Each cell shows two bits, the lowest pair in the last cell, so bit 0 lands
    // in cell 4 and bit 2 in cell 3. Both are right bars, which gives 22 in each; 20 is a cell
    // with neither bit set.
    SetMonitorValue(setup().Drive, Number("U1-10"), 5.0F);  // S1 and S3
    Tick();
    EXPECT_EQ(Patterns(sim), (std::array<int, 5>{-1, 20, 20, 22, 22}));
    EXPECT_EQ(sim.Indications().Cells[0].Character, 'c');
    EXPECT_EQ(Status(), "Drive Monitor");
    EXPECT_EQ(Info(), "U1-10: Input Terminal Status");
    EXPECT_TRUE(sim.Indications().Lamps.Drive);
}

// The second argument counts cells from 1, and cells 2 to 5 cover bits 7 to 0. The base pattern is
// 20; the even bit adds 2 and the odd bit 32, so both together give 54. For 0x40 in cell 2 only
// bit 6 is set: 22.
TEST(StatusBarPattern, LongBarsForSetBits) {
    EXPECT_EQ(StatusBarPattern(0xFF, 2), 54);
    EXPECT_EQ(StatusBarPattern(0x00, 5), 20);
    EXPECT_EQ(StatusBarPattern(0x02, 5), 52);  // odd bit: the left bar
    EXPECT_EQ(StatusBarPattern(0x40, 2), 22);
}

TEST_F(PoweredOperator, FixedMonitorKinds) {
    ViewMonitor("U4-09");
    EXPECT_EQ(Patterns(sim), (std::array<int, 5>{127, 127, 127, 127, 127}));
    EXPECT_EQ(Display(), "88888");
    ViewMonitor("U2-01");
    EXPECT_EQ(Display(), "   --");
}

TEST_F(PoweredOperator, MonitorValuesInTheirKinds) {
    ViewMonitor("U1-03");
    SetMonitorValue(setup().Drive, Number("U1-03"), 1.9F);
    Tick();
    EXPECT_EQ(Display(), " 1.90A");
    EXPECT_EQ(Info(), "U1-03: Output Current in A");
    ViewMonitor("U1-01");
    SetMonitorValue(setup().Drive, Number("U1-01"), 30.0F);
    Tick();
    EXPECT_EQ(Display(), " 30.00");
}

TEST_F(PoweredOperator, SwitchingThePowerOffBlanksAndDropsTheRunCommands) {
    setup().Operator.Mode = M::kParameterMenu;
    setup().Drive.ForwardRun = true;
    sim.Apply(MainPowerSwitch{false});
    Tick();
    EXPECT_EQ(Display(), "     ");
    // Power-off also puts the mode back, which is why the frequency reference shows when the power
    // returns.
    EXPECT_EQ(op().Mode, M::kFrequencyReference);
    EXPECT_FALSE(drive().ForwardRun);
    EXPECT_FALSE(sim.Indications().Lamps.Drive);
    EXPECT_EQ(
        Status(),
        "Drive is currently turned Off, to turn the drive On click on the Main Power button.");
    EXPECT_EQ(Info(), "");
    EXPECT_EQ(sim.Indications().OutputCurrentText, "0.0 A");
    sim.Apply(MainPowerSwitch{true});
    Tick();
    EXPECT_EQ(Display(), "F 0.00");
}

TEST_F(PoweredOperator, AFaultStaysOnTheDisplayUntilTheMenusTakeIt) {
    setup().Drive.FaultActive = true;
    setup().Drive.ErrorKind = 0;
    setup().Drive.ErrorCode = 11;  // oL1
    setup().Drive.ShowError = true;
    setup().Operator.Mode = M::kParameterMenu;
    Tick();
    // The text is kept and not spelled out, since the test is about the same display coming back.
    const std::string fault = Display();
    EXPECT_NE(fault, "  PAr");
    EXPECT_EQ(Status(), "Drive Fault");
    EXPECT_FALSE(Info().empty());
    EXPECT_TRUE(sim.Indications().Lamps.Alarm);

    setup().Operator.Mode = M::kFrequencyReference;
    Keys("up");  // the menus take the display
    EXPECT_EQ(Display(), "  For");
    // Taking the display does not clear the fault: the status line goes on naming it.
    EXPECT_EQ(Status(), "Drive Fault");
    Keys("down");  // back in mode 0 the fault returns
    Tick();
    EXPECT_EQ(Display(), fault);
}

TEST_F(PoweredOperator, AnAlarmBlinksWithItsLampWhileTheModeStays) {
    setup().Operator.Mode = M::kOutputCurrent;
    Terminal(1, true);  // forward and reverse run from the terminals together: alarm EF
    Terminal(2, true);
    Tick(2);
    EXPECT_EQ(Display(), "   EF");
    EXPECT_EQ(op().BlinkFlags, (CellFlags{true, true, true, true, true}));
    EXPECT_EQ(Status(), "Drive Alarm");
    // The alarm covers the display without changing the mode, so the mode can show again once a
    // key acknowledges it.
    EXPECT_EQ(op().Mode, M::kOutputCurrent);
    EXPECT_TRUE(sim.Indications().Lamps.Drive);
    // Lamp and text need not be in step before the first blink step. The 150 ticks that follow
    // span four whole phases, and one flag gathers the result so that a mismatch is reported once.
    Tick(37);  // from the first blink step on
    bool lamp_follows_text = true;
    for (int tick = 0; tick < 150; ++tick) {
        Tick();
        lamp_follows_text = lamp_follows_text &&
                            sim.Indications().Lamps.Alarm == !sim.Indications().Cells[3].PowerOff;
    }
    EXPECT_TRUE(lamp_follows_text);
    Keys("up");  // acknowledged: the mode shows again
    EXPECT_EQ(Display(), "  0.0A");
}

TEST_F(PoweredOperator, AnOperatorErrorOfTheChecksBlinksTheAlarmLamp) {
    Set("O2-04", 96.0F);  // not the drive's capacity: oPE01
    Tick(2);
    ASSERT_TRUE(drive().FaultActive);
    ASSERT_EQ(drive().ErrorKind, 2);
    std::vector<bool> lamp;
    // The samples lie one blink phase apart, so neighbouring ones must differ wherever in the
    // phase the first one falls.
    for (int step = 0; step < 3; ++step) {
        Tick(37);
        lamp.push_back(sim.Indications().Lamps.Alarm);
    }
    EXPECT_NE(lamp[0], lamp[1]);
    EXPECT_NE(lamp[1], lamp[2]);
}

}  // namespace
}  // namespace t4200
