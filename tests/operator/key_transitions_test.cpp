#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "operator/modified_list.h"
#include "operator_fixture.h"

namespace t4200 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace m = operator_mode;

// The top ring: Up and Down from every mode, without and with a modified parameter.
struct RingCase {
    int From;
    int UpWithout, DownWithout;  // no modified parameter: the verify menu is skipped
    int UpWith, DownWith;
};

class TopRing : public PoweredOperator, public ::testing::WithParamInterface<RingCase> {};

TEST_P(TopRing, StepsWithWrapAround) {
    const RingCase& c = GetParam();
    for (const bool modified : {false, true}) {
        if (modified) {
            SetParameterValue(drive(), Number("C1-01"), 5.0F);
        }
        BuildModifiedList(sim);
        for (const bool up : {true, false}) {
            op().Mode = c.From;
            Keys(up ? "up" : "down");
            const int expected =
                modified ? (up ? c.UpWith : c.DownWith) : (up ? c.UpWithout : c.DownWithout);
            EXPECT_EQ(op().Mode, expected) << "from " << c.From << (up ? " up" : " down")
                                           << (modified ? " with" : " without") << " modified";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TopRing,
                         ::testing::Values(RingCase{0, 1, 9, 1, 9}, RingCase{1, 2, 0, 2, 0},
                                           RingCase{4, 5, 3, 5, 3}, RingCase{5, 7, 4, 6, 4},
                                           RingCase{6, 7, 5, 7, 5}, RingCase{7, 8, 5, 8, 6},
                                           RingCase{8, 9, 7, 9, 7}, RingCase{9, 0, 8, 0, 8}));

TEST_F(PoweredOperator, AMoveInTheRingStartsTheNewModeDark) {
    Click("up");
    for (const DisplayCell& cell : sim.Panel().DIS) {
        EXPECT_TRUE(cell.PowerOff);
    }
}

// One key in one mode: the state-by-key table of the modes that do not edit.
struct KeyCase {
    int From;
    std::string_view Key;
    int To;
    bool Local = false;
};

class ModeByKey : public PoweredOperator, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ModeByKey, GoesTo) {
    const KeyCase& c = GetParam();
    drive().LocalMode = c.Local;
    op().Mode = c.From;
    Keys(c.Key);
    EXPECT_EQ(op().Mode, c.To);
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, ModeByKey,
    ::testing::Values(KeyCase{m::kFrequencyReference, "esc", m::kFrequencyReference},
                      KeyCase{m::kFrequencyReference, "enter",
                              m::kFrequencyReference},  // reference not from keypad
                      KeyCase{m::kFrequencyReference, "enter", m::kReferenceEdit, true},
                      KeyCase{m::kFrequencyReference, "reset", m::kFrequencyReference},
                      KeyCase{m::kDirection, "enter", m::kDirection},
                      KeyCase{m::kDirection, "enter", m::kDirectionSelect, true},
                      KeyCase{m::kDirectionSelect, "enter", m::kDirection, true},
                      KeyCase{m::kDirectionSelect, "esc", m::kDirectionSelect, true},
                      KeyCase{m::kOutputCurrent, "esc", m::kFrequencyReference},
                      KeyCase{m::kAutoTuningMenu, "esc", m::kFrequencyReference},
                      KeyCase{m::kVerifyMenu, "enter", m::kModifiedList},
                      KeyCase{m::kModifiedList, "esc", m::kVerifyMenu},
                      KeyCase{m::kModifiedList, "enter",
                              m::kModifiedList},  // " nonE": nothing to open
                      KeyCase{m::kMonitorMenu, "enter", m::kMonitorList},
                      KeyCase{m::kParameterMenu, "enter", m::kParameterList},
                      KeyCase{m::kMonitorValue, "up", m::kMonitorValue},
                      KeyCase{m::kMonitorValue, "esc", m::kMonitorList}));

TEST_F(PoweredOperator, EscFromAMonitorValueLeadsBackThroughTheGroupPart) {
    ViewMonitor("U1-03");
    Keys("esc");
    EXPECT_EQ(op().Mode, m::kMonitorList);
    EXPECT_EQ(op().MonitorBrowsePart, browse_part::kNumber);
    Keys("esc");
    EXPECT_EQ(op().Mode, m::kMonitorList);
    EXPECT_EQ(op().MonitorBrowsePart, browse_part::kGroup);
    Keys("esc");
    EXPECT_EQ(op().Mode, m::kMonitorMenu);
}

TEST_F(PoweredOperator, TheParameterListPartsTurnWithResetAndEnterAndUnwindWithEsc) {
    op().Mode = m::kParameterMenu;
    Keys("enter");
    EXPECT_EQ(op().ParamBrowsePart, browse_part::kLetter);
    Keys("reset");
    EXPECT_EQ(op().ParamBrowsePart, browse_part::kDigit);
    Keys("enter");  // Enter off the number part works as RESET
    EXPECT_EQ(op().ParamBrowsePart, browse_part::kNumber);
    Keys("reset");
    EXPECT_EQ(op().ParamBrowsePart, browse_part::kLetter);
    Keys("reset reset esc esc");
    EXPECT_EQ(op().ParamBrowsePart, browse_part::kLetter);
    Keys("esc");
    EXPECT_EQ(op().Mode, m::kParameterMenu);
}

TEST_F(PoweredOperator, DirectionSelectionTogglesWithBothArrows) {
    drive().LocalMode = true;
    op().Mode = m::kDirection;
    Keys("enter up");
    EXPECT_TRUE(op().OperatorReverse);
    EXPECT_EQ(Display(), "  rEu");
    Keys("down");
    EXPECT_FALSE(op().OperatorReverse);
    Keys("enter");
    EXPECT_EQ(Display(), "  For");
}

TEST_F(PoweredOperator, SetupAndAutoTuningOnlyExplain) {
    op().Mode = m::kSetupMenu;
    Keys("enter");
    op().Mode = m::kAutoTuningMenu;
    Keys("enter");
    EXPECT_THAT(sim.TakeMessages(),
                ElementsAre("Setup Group Parameters is currently not supported.",
                            "Motor Tuning is currently not supported."));
}

TEST_F(PoweredOperator, WithThePowerOffOnlyTheArrowsComplain) {
    sim.Panel().MainPower.Active = false;
    Tick();
    for (const char* key : {"enter", "esc", "reset", "lore"}) {
        Keys(key);
    }
    EXPECT_THAT(sim.TakeMessages(), IsEmpty());
    EXPECT_EQ(op().Mode, m::kFrequencyReference);
    EXPECT_FALSE(drive().LocalMode);
    Keys("up down");
    EXPECT_THAT(
        sim.TakeMessages(),
        ElementsAre(
            "To use the digital operator the Main Power Switch has to be in the ON position",
            "To use the digital operator the Main Power Switch has to be in the ON position"));
    EXPECT_EQ(op().Mode, m::kFrequencyReference);
}

TEST_F(PoweredOperator, AKeyWhileAnAlarmIsPendingOnlyAcknowledgesIt) {
    for (const char* key : {"up", "down", "enter", "esc", "reset", "lore"}) {
        op().Mode = m::kMonitorMenu;
        drive().AlarmPending = true;
        sim.Timers().SetEnabled(TimerId::AlarmActiveTimer, true);
        Click(key);
        EXPECT_FALSE(drive().AlarmPending) << key;
        EXPECT_FALSE(sim.Timers().Enabled(TimerId::AlarmActiveTimer)) << key;
        EXPECT_EQ(op().Mode, m::kMonitorMenu) << key;
        EXPECT_FALSE(drive().LocalMode) << key;
    }
}

TEST_F(PoweredOperator, ResetClearsAFaultButNotAnOperatorErrorOfTheChecks) {
    drive().FaultActive = true;
    drive().ErrorKind = 0;
    drive().ShowError = true;
    Keys("reset");
    EXPECT_FALSE(drive().FaultActive);
    EXPECT_FALSE(drive().ShowError);

    drive().FaultActive = true;
    drive().ErrorKind = 2;
    Click("reset");
    EXPECT_TRUE(drive().FaultActive);
}

TEST_F(PoweredOperator, LocalRemoteTogglesOnlyWhenStoppedInTheDriveModes) {
    struct Case {
        int Mode;
        bool Running;
        bool Toggles;
    };
    for (const Case c :
         {Case{m::kFrequencyReference, false, true}, Case{m::kMonitorMenu, false, true},
          Case{m::kVerifyMenu, false, false}, Case{m::kParameterList, false, false},
          Case{m::kFrequencyReference, true, false}}) {
        op().Mode = c.Mode;
        drive().ForwardRun = c.Running;
        drive().LocalMode = false;
        LOREKEYClick(sim);
        EXPECT_EQ(drive().LocalMode, c.Toggles) << c.Mode << " running " << c.Running;
    }
}

TEST_F(PoweredOperator, KeysAreDeadWhileTheKeypadIsBusyExceptStop) {
    op().KeypadBusy = true;
    for (const char* key : {"up", "down", "enter", "esc", "reset", "lore", "run"}) {
        Click(key);
    }
    EXPECT_EQ(op().Mode, m::kFrequencyReference);
    EXPECT_FALSE(drive().StopLatched);
    EXPECT_FALSE(drive().LocalMode);
    Click("stop");
    EXPECT_TRUE(drive().StopLatched);
    EXPECT_TRUE(op().KeypadBusy);
}

TEST_F(PoweredOperator, MenuNamesAndLabels) {
    struct Case {
        int Mode;
        std::string_view Shown;
        std::string_view Status;
    };
    for (const Case c : {Case{m::kMonitorMenu, " R7on", "Monitor Display"},
                         Case{m::kVerifyMenu, " urFY", "Verify Function"},
                         Case{m::kSetupMenu, " 5RUP", "Setup Group Parameters"},
                         Case{m::kParameterMenu, "  PAr", "All Parameters"},
                         Case{m::kAutoTuningMenu, " A.RUn", "Auto-Tuning"},
                         Case{m::kOutputCurrent, "  0.0A", "Output Current Display"},
                         Case{m::kOutputVoltage, "  0.0u", "Output Voltage Reference"},
                         Case{m::kOutputFrequency, "  0.00", "Output Frequency Display"}}) {
        op().Mode = c.Mode;
        Tick();
        EXPECT_EQ(Display(), c.Shown);
        EXPECT_EQ(Status(), c.Status);
        EXPECT_EQ(Info(), "");
        EXPECT_FALSE(sim.Panel().InfoMainLabel.Visible);
    }
    op().Mode = m::kAutoTuningMenu;
    Tick();
    EXPECT_EQ(op().BlinkFlags, (CellFlags{true, true, true, true, true}));
    op().Mode = m::kParameterMenu;
    Tick();
    EXPECT_EQ(op().BlinkFlags, (CellFlags{false, false, true, true, true}));
}

}  // namespace
}  // namespace t4200
