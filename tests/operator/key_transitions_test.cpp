#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "operator/modified_list.h"
#include "operator_fixture.h"

namespace t4200 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using M = OperatorMode;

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
            sim.WriteParameterBypassingKeypad(Number("C1-01"), 5.0F);
        }
        BuildModifiedList(setup().Operator, sim.Drive());
        for (const bool up : {true, false}) {
            setup().Operator.Mode = static_cast<OperatorMode>(c.From);
            Keys(up ? "up" : "down");
            const int expected =
                modified ? (up ? c.UpWith : c.DownWith) : (up ? c.UpWithout : c.DownWithout);
            EXPECT_EQ(ModeNumber(op().Mode), expected)
                << "from " << c.From << (up ? " up" : " down") << (modified ? " with" : " without")
                << " modified";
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
    for (const DisplayCell& cell : sim.Indications().Cells) {
        EXPECT_TRUE(cell.PowerOff);
    }
}

// One key in one mode: the state-by-key table of the modes that do not edit.
struct KeyCase {
    OperatorMode From;
    std::string_view Key;
    OperatorMode To;
    bool Local = false;
};

class ModeByKey : public PoweredOperator, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ModeByKey, GoesTo) {
    const KeyCase& c = GetParam();
    setup().Drive.LocalMode = c.Local;
    setup().Operator.Mode = c.From;
    Keys(c.Key);
    EXPECT_EQ(op().Mode, c.To);
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, ModeByKey,
    ::testing::Values(KeyCase{M::kFrequencyReference, "esc", M::kFrequencyReference},
                      KeyCase{M::kFrequencyReference, "enter",
                              M::kFrequencyReference},  // reference not from keypad
                      KeyCase{M::kFrequencyReference, "enter", M::kReferenceEdit, true},
                      KeyCase{M::kFrequencyReference, "reset", M::kFrequencyReference},
                      KeyCase{M::kDirection, "enter", M::kDirection},
                      KeyCase{M::kDirection, "enter", M::kDirectionSelect, true},
                      KeyCase{M::kDirectionSelect, "enter", M::kDirection, true},
                      KeyCase{M::kDirectionSelect, "esc", M::kDirectionSelect, true},
                      KeyCase{M::kOutputCurrent, "esc", M::kFrequencyReference},
                      KeyCase{M::kAutoTuningMenu, "esc", M::kFrequencyReference},
                      KeyCase{M::kVerifyMenu, "enter", M::kModifiedList},
                      KeyCase{M::kModifiedList, "esc", M::kVerifyMenu},
                      KeyCase{M::kModifiedList, "enter",
                              M::kModifiedList},  // " nonE": nothing to open
                      KeyCase{M::kMonitorMenu, "enter", M::kMonitorList},
                      KeyCase{M::kParameterMenu, "enter", M::kParameterList},
                      KeyCase{M::kMonitorValue, "up", M::kMonitorValue},
                      KeyCase{M::kMonitorValue, "esc", M::kMonitorList}));

// Every key in every mode, each mode reached with the keys: local, stopped, one parameter
// modified. Each list and edit is on the part its path leaves it on.
struct MatrixRow {
    OperatorMode From;
    std::string_view Path;
    OperatorMode Up, Down, Enter, Esc, Reset;
    bool LocalRemoteToggles;  // LO/RE never changes the mode
};

void PrintTo(const MatrixRow& row, std::ostream* out) {
    *out << "mode " << ModeNumber(row.From);
}

constexpr std::array kKeypadKeys = {"up", "down", "enter", "esc", "reset", "lore"};

class ModeKeyMatrix : public PoweredOperator,
                      public ::testing::WithParamInterface<std::tuple<MatrixRow, const char*>> {};

TEST_P(ModeKeyMatrix, GoesTo) {
    const auto& [row, key] = GetParam();
    setup().Drive.LocalMode = true;
    Set("C1-01", 5.0F);
    BuildModifiedList(setup().Operator, sim.Drive());
    Keys(row.Path);
    ASSERT_EQ(op().Mode, row.From) << "path " << row.Path;
    Keys(key);
    const std::string_view pressed = key;
    const OperatorMode expected = pressed == "up"      ? row.Up
                                  : pressed == "down"  ? row.Down
                                  : pressed == "enter" ? row.Enter
                                  : pressed == "esc"   ? row.Esc
                                  : pressed == "reset" ? row.Reset
                                                       : row.From;
    EXPECT_EQ(op().Mode, expected);
    EXPECT_EQ(drive().LocalMode, !(pressed == "lore" && row.LocalRemoteToggles));
}

// clang-format off
constexpr auto kMatrix = std::to_array<MatrixRow>({
//   from                     path                                  Up                       Down                     Enter                    Esc                      RESET                    LO/RE toggles
    {M::kFrequencyReference,  "",                                   M::kDirection,           M::kAutoTuningMenu,      M::kReferenceEdit,       M::kFrequencyReference,  M::kFrequencyReference,  true},
    {M::kDirection,           "up",                                 M::kOutputFrequency,     M::kFrequencyReference,  M::kDirectionSelect,     M::kFrequencyReference,  M::kDirection,           true},
    {M::kOutputFrequency,     "up up",                              M::kOutputCurrent,       M::kDirection,           M::kOutputFrequency,     M::kFrequencyReference,  M::kOutputFrequency,     true},
    {M::kOutputCurrent,       "up up up",                           M::kOutputVoltage,       M::kOutputFrequency,     M::kOutputCurrent,       M::kFrequencyReference,  M::kOutputCurrent,       true},
    {M::kOutputVoltage,       "up up up up",                        M::kMonitorMenu,         M::kOutputCurrent,       M::kOutputVoltage,       M::kFrequencyReference,  M::kOutputVoltage,       true},
    {M::kMonitorMenu,         "up up up up up",                     M::kVerifyMenu,          M::kOutputVoltage,       M::kMonitorList,         M::kFrequencyReference,  M::kMonitorMenu,         true},
    {M::kVerifyMenu,          "down down down down",                M::kSetupMenu,           M::kMonitorMenu,         M::kModifiedList,        M::kFrequencyReference,  M::kVerifyMenu,          false},
    {M::kSetupMenu,           "down down down",                     M::kParameterMenu,       M::kVerifyMenu,          M::kSetupMenu,           M::kFrequencyReference,  M::kSetupMenu,           false},
    {M::kParameterMenu,       "down down",                          M::kAutoTuningMenu,      M::kSetupMenu,           M::kParameterList,       M::kFrequencyReference,  M::kParameterMenu,       false},
    {M::kAutoTuningMenu,      "down",                               M::kFrequencyReference,  M::kParameterMenu,       M::kAutoTuningMenu,      M::kFrequencyReference,  M::kAutoTuningMenu,      false},
    // on a number: Esc goes to the group part
    {M::kMonitorList,         "up up up up up enter",               M::kMonitorList,         M::kMonitorList,         M::kMonitorValue,        M::kMonitorList,         M::kMonitorList,         false},
    // on a letter: Enter turns the part, Esc leaves the list
    {M::kParameterList,       "down down enter",                    M::kParameterList,       M::kParameterList,       M::kParameterList,       M::kParameterMenu,       M::kParameterList,       false},
    {M::kParameterEdit,       "down down enter reset reset enter",  M::kParameterEdit,       M::kParameterEdit,       M::kParameterList,       M::kParameterList,       M::kParameterEdit,       false},
    {M::kMonitorValue,        "up up up up up enter enter",         M::kMonitorValue,        M::kMonitorValue,        M::kMonitorValue,        M::kMonitorList,         M::kMonitorValue,        false},
    {M::kModifiedList,        "down down down down enter",          M::kModifiedList,        M::kModifiedList,        M::kModifiedEdit,        M::kVerifyMenu,          M::kModifiedList,        false},
    {M::kModifiedEdit,        "down down down down enter enter",    M::kModifiedEdit,        M::kModifiedEdit,        M::kModifiedList,        M::kModifiedList,        M::kModifiedEdit,        false},
    {M::kReferenceEdit,       "enter",                              M::kReferenceEdit,       M::kReferenceEdit,       M::kFrequencyReference,  M::kFrequencyReference,  M::kReferenceEdit,       false},
    {M::kDirectionSelect,     "up enter",                           M::kDirectionSelect,     M::kDirectionSelect,     M::kDirection,           M::kDirectionSelect,     M::kDirectionSelect,     false},
});
// clang-format on

INSTANTIATE_TEST_SUITE_P(EveryModeAndKey, ModeKeyMatrix,
                         ::testing::Combine(::testing::ValuesIn(kMatrix),
                                            ::testing::ValuesIn(kKeypadKeys)),
                         [](const ::testing::TestParamInfo<ModeKeyMatrix::ParamType>& param_info) {
                             return "Mode" +
                                    std::to_string(ModeNumber(std::get<0>(param_info.param).From)) +
                                    "_" + std::get<1>(param_info.param);
                         });

TEST_F(PoweredOperator, EscFromAMonitorValueLeadsBackThroughTheGroupPart) {
    ViewMonitor("U1-03");
    Keys("esc");
    EXPECT_EQ(op().Mode, M::kMonitorList);
    EXPECT_EQ(op().MonitorBrowsePart, browse_part::kNumber);
    Keys("esc");
    EXPECT_EQ(op().Mode, M::kMonitorList);
    EXPECT_EQ(op().MonitorBrowsePart, browse_part::kGroup);
    Keys("esc");
    EXPECT_EQ(op().Mode, M::kMonitorMenu);
}

TEST_F(PoweredOperator, TheParameterListPartsTurnWithResetAndEnterAndUnwindWithEsc) {
    setup().Operator.Mode = M::kParameterMenu;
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
    EXPECT_EQ(op().Mode, M::kParameterMenu);
}

TEST_F(PoweredOperator, DirectionSelectionTogglesWithBothArrows) {
    setup().Drive.LocalMode = true;
    setup().Operator.Mode = M::kDirection;
    Keys("enter up");
    EXPECT_TRUE(op().OperatorReverse);
    EXPECT_EQ(Display(), "  rEu");
    Keys("down");
    EXPECT_FALSE(op().OperatorReverse);
    Keys("enter");
    EXPECT_EQ(Display(), "  For");
}

TEST_F(PoweredOperator, SetupAndAutoTuningOnlyExplain) {
    setup().Operator.Mode = M::kSetupMenu;
    Keys("enter");
    setup().Operator.Mode = M::kAutoTuningMenu;
    Keys("enter");
    EXPECT_THAT(sim.TakeMessages(),
                ElementsAre("Setup Group Parameters is currently not supported.",
                            "Motor Tuning is currently not supported."));
}

TEST_F(PoweredOperator, WithThePowerOffOnlyTheArrowsComplain) {
    sim.Apply(MainPowerSwitch{false});
    Tick();
    for (const char* key : {"enter", "esc", "reset", "lore"}) {
        Keys(key);
    }
    EXPECT_THAT(sim.TakeMessages(), IsEmpty());
    EXPECT_EQ(op().Mode, M::kFrequencyReference);
    EXPECT_FALSE(drive().LocalMode);
    Keys("up down");
    EXPECT_THAT(
        sim.TakeMessages(),
        ElementsAre(
            "To use the digital operator the Main Power Switch has to be in the ON position",
            "To use the digital operator the Main Power Switch has to be in the ON position"));
    EXPECT_EQ(op().Mode, M::kFrequencyReference);
}

TEST_F(PoweredOperator, AKeyWhileAnAlarmIsPendingOnlyAcknowledgesIt) {
    for (const char* key : {"up", "down", "enter", "esc", "reset", "lore"}) {
        setup().Operator.Mode = M::kMonitorMenu;
        setup().Drive.AlarmPending = true;
        setup().Timers.SetEnabled(TimerId::AlarmRedisplay, true);
        Click(key);
        EXPECT_FALSE(drive().AlarmPending) << key;
        EXPECT_FALSE(sim.Timers().Enabled(TimerId::AlarmRedisplay)) << key;
        EXPECT_EQ(op().Mode, M::kMonitorMenu) << key;
        EXPECT_FALSE(drive().LocalMode) << key;
    }
}

TEST_F(PoweredOperator, ResetClearsAFaultButNotAnOperatorErrorOfTheChecks) {
    setup().Drive.FaultActive = true;
    setup().Drive.ErrorKind = 0;
    setup().Drive.ShowError = true;
    Keys("reset");
    EXPECT_FALSE(drive().FaultActive);
    EXPECT_FALSE(drive().ShowError);

    setup().Drive.FaultActive = true;
    setup().Drive.ErrorKind = 2;
    Click("reset");
    EXPECT_TRUE(drive().FaultActive);
}

TEST_F(PoweredOperator, LocalRemoteTogglesOnlyWhenStoppedInTheDriveModes) {
    struct Case {
        OperatorMode Mode;
        bool Running;
        bool Toggles;
    };
    for (const Case c :
         {Case{M::kFrequencyReference, false, true}, Case{M::kMonitorMenu, false, true},
          Case{M::kVerifyMenu, false, false}, Case{M::kParameterList, false, false},
          Case{M::kFrequencyReference, true, false}}) {
        setup().Operator.Mode = c.Mode;
        setup().Drive.ForwardRun = c.Running;
        setup().Drive.LocalMode = false;
        sim.Apply(KeyPress{KeypadKey::LoRe});
        EXPECT_EQ(drive().LocalMode, c.Toggles) << ModeNumber(c.Mode) << " running " << c.Running;
    }
}

TEST_F(PoweredOperator, KeysAreDeadWhileTheKeypadIsBusyExceptStop) {
    setup().Operator.KeypadBusy = true;
    for (const char* key : {"up", "down", "enter", "esc", "reset", "lore", "run"}) {
        Click(key);
    }
    EXPECT_EQ(op().Mode, M::kFrequencyReference);
    EXPECT_FALSE(drive().StopLatched);
    EXPECT_FALSE(drive().LocalMode);
    Click("stop");
    EXPECT_TRUE(drive().StopLatched);
    EXPECT_TRUE(op().KeypadBusy);
}

TEST_F(PoweredOperator, MenuNamesAndLabels) {
    struct Case {
        OperatorMode Mode;
        std::string_view Shown;
        std::string_view Status;
    };
    for (const Case c : {Case{M::kMonitorMenu, " R7on", "Monitor Display"},
                         Case{M::kVerifyMenu, " urFY", "Verify Function"},
                         Case{M::kSetupMenu, " 5RUP", "Setup Group Parameters"},
                         Case{M::kParameterMenu, "  PAr", "All Parameters"},
                         Case{M::kAutoTuningMenu, " A.RUn", "Auto-Tuning"},
                         Case{M::kOutputCurrent, "  0.0A", "Output Current Display"},
                         Case{M::kOutputVoltage, "  0.0u", "Output Voltage Reference"},
                         Case{M::kOutputFrequency, "  0.00", "Output Frequency Display"}}) {
        setup().Operator.Mode = c.Mode;
        Tick();
        EXPECT_EQ(Display(), c.Shown);
        EXPECT_EQ(Status(), c.Status);
        EXPECT_EQ(Info(), "");
        EXPECT_FALSE(sim.Indications().InformationHeadingShown);
    }
    setup().Operator.Mode = M::kAutoTuningMenu;
    Tick();
    EXPECT_EQ(op().BlinkFlags, (CellFlags{true, true, true, true, true}));
    setup().Operator.Mode = M::kParameterMenu;
    Tick();
    EXPECT_EQ(op().BlinkFlags, (CellFlags{false, false, true, true, true}));
}

}  // namespace
}  // namespace t4200
