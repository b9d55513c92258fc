#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "operator/parameter_store.h"
#include "parameter_sets/set_check.h"
#include "parameters/parameter_model.h"
#include "set_fixture.h"

namespace t4200 {
namespace {

using ::testing::HasSubstr;

void Store(Simulator& simulator, std::string_view number, float value) {
    StoreSetting(simulator.SetUpScenario().Drive, *ParseParameterNumber(number), value);
}

void SelectMethod(Simulator& simulator, float a1_02) {
    simulator.SetUpScenario().Drive.ControlMethodColumn = *ControlMethodColumnOf(a1_02);
    Store(simulator, "A1-02", a1_02);
}

struct Scenario {
    const char* Name;
    std::function<void(Simulator&)> Setup;
};

const Scenario kScenarios[] = {
    {"fresh drive", [](Simulator&) {}},
    {"keyed values",
     [](Simulator& s) {
         Store(s, "C1-01", 2.5F);
         Store(s, "E2-01", 6.4F);    // two decimals, the rating's maximum
         Store(s, "H1-03", 0x0F);    // a selection
         Store(s, "B5-07", -12.5F);  // signed
         Store(s, "A1-06", 2);       // refills A2 from preset 2
         Store(s, "A2-03", 1080);    // then one address by hand
     }},
    {"speed feedback column",
     [](Simulator& s) {
         SelectMethod(s, 2);
         Store(s, "C5-01", 0.5F);  // only in this column
     }},
    {"PM motor column after three-wire initialization",
     [](Simulator& s) {
         InitializeParameters(s.SetUpScenario().Drive, initialization::kThreeWire);
         SelectMethod(s, 5);
         Store(s, "E5-01", 3);
     }},
};

class RoundTrip : public ::testing::TestWithParam<std::tuple<Scenario, SetContents>> {};

TEST_P(RoundTrip, LoadingASavedSetIntoAFreshDriveGivesTheSameDrive) {
    const auto& [scenario, contents] = GetParam();
    Simulator original;
    StartDrive(original);
    scenario.Setup(original);
    const std::string text = SaveSet(original, contents);

    Simulator copy;
    StartDrive(copy);
    Store(copy, "C1-02", 99);  // a stray value a modified set must undo
    const LoadResult result = LoadSet(copy, text);

    ASSERT_THAT(result.Problems, ::testing::IsEmpty()) << result.Problems.front().Text << '\n'
                                                       << text;
    EXPECT_EQ(DriveSet(copy.Drive()), DriveSet(original.Drive())) << text;
    EXPECT_EQ(copy.Drive().ControlMethodColumn, original.Drive().ControlMethodColumn);
    EXPECT_EQ(copy.Drive().InitializationMode, original.Drive().InitializationMode);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, RoundTrip,
                         ::testing::Combine(::testing::ValuesIn(kScenarios),
                                            ::testing::Values(SetContents::All,
                                                              SetContents::Modified)),
                         [](const auto& test) {
                             std::string name = std::get<0>(test.param).Name;
                             name +=
                                 std::get<1>(test.param) == SetContents::All ? " all" : " modified";
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(SetContentsTest, AllHoldsWhatTheKeypadReachesAndModifiedOnlyTheFrame) {
    Simulator simulator;
    StartDrive(simulator);
    const ParameterSet all = DriveSet(simulator.Drive());
    EXPECT_GT(all.size(), 350U);
    EXPECT_EQ(all.count(FindByNumber(simulator.Drive(), {'C', '5', 1})->ListNo),
              0U);                                 // column 1 only
    EXPECT_EQ(ModifiedSet(simulator).size(), 2U);  // A1-02 and A1-03
    Store(simulator, "C1-01", 5);
    EXPECT_EQ(ModifiedSet(simulator).size(), 3U);
}

struct BadFile {
    const char* Text;
    int Line;
    const char* Problem;
    std::size_t Count = 1;
};

const std::string kFrame = "A1-03 = 2220\nA1-02 = 0\n";

TEST(LoadRefusalTest, EveryProblemIsReportedWithItsLineAndNothingIsLoaded) {
    const BadFile cases[] = {
        {"format = 2\nA1-02 = 0\n", 1, "newer program"},
        {"format = one\nA1-02 = 0\n", 1, "unknown format"},
        {"format = 1\nC1-01 = 5\n", 0, "no A1-02 line"},
        {"format = 1\nA1-02 = 0\nZ9-99 = 1\n", 3, "Z9-99 = 1: no such parameter"},
        {"format = 1\nA1-02 = 0\nU1-01 = 1\n", 3, "a monitor"},
        {"format = 1\nA1-02 = 0\nC1-01 = 6000.1\n", 3, "above the maximum 6000.0"},
        {"format = 1\nA1-02 = 0\nE2-01 = 0.31\n", 3, "below the minimum 0.32"},
        {"format = 1\nA1-02 = 0\nC1-01 = 1.25\n", 3, "more decimals"},
        {"format = 1\nA1-02 = 0\nH1-03 = 0x33\n", 3, "not one of the parameter's selections"},
        {"format = 1\nA1-02 = 0\nC5-01 = 0.5\n", 3, "not a parameter of the set's control method"},
        {"format = 1\nA1-02 = 0\nC1-01 = 5\nc1-01 = 6\n", 4, "set again (first on line 3)"},
        {"format = 1\nA1-02 = 3\n", 2, "not a control method"},
        {"format = 1\nA1-02 = 0\nA1-03 = 1234\n", 3, "not an initialization code"},
        // Far beyond any whole number the checks convert to: refused, not converted first.
        {"format = 1\nA1-02 = 0\nA1-03 = 100000000000000000000\n", 3, "not an initialization code"},
        {"format = 1\nA1-02 = 0\nA1-03 = -100000000000000000000\n", 3,
         "not an initialization code"},
        {"format = 1\nA1-02 = 100000000000000000000\n", 2, "not a control method"},
        {"format = 1\nA1-02 = 0\nA1-03 = 0xFFFFFFFF\n", 3, "not an initialization code"},
        {"format = 1\nA1-02 = 0\nA2-01 = 7\n", 3, "not the address of a parameter"},
        {"format = 1\nA1-02 = 0\nC1-01 = 1e3\n", 3, "is not a number"},
        {"format = 1\nA1-02 = 0\nC1-01 5\n", 3, "expected 'number = value'"},
        {"format = 1\nA1-02 = 0\nspeed = 5\n", 3, "is not a parameter number"},
    };
    for (const BadFile& bad : cases) {
        Simulator simulator;
        StartDrive(simulator);
        const ParameterSet before = DriveSet(simulator.Drive());
        const LoadResult result = LoadSet(simulator, bad.Text);
        EXPECT_EQ(result.Problems.size(), bad.Count) << bad.Text;
        EXPECT_THAT(result.Problems,
                    ::testing::Contains(::testing::AllOf(
                        ::testing::Field(&SetProblem::Line, bad.Line),
                        ::testing::Field(&SetProblem::Text, HasSubstr(bad.Problem)))))
            << bad.Text;
        EXPECT_EQ(DriveSet(simulator.Drive()), before) << bad.Text;
    }
}

// A text that is no set at all is told as that alone, in plain words: a binary file's lines or an
// empty file's missing A1-02 would only hide it.
TEST(LoadRefusalTest, ATextThatIsNoSetIsToldAsThatAlone) {
    const struct {
        std::string Text;
        const char* Reason;
    } cases[] = {
        {"", "the file is empty; a set begins with 'format = 1'"},
        {" \r\n\n", "the file is empty; a set begins with 'format = 1'"},
        {"# answer key\n", "the file holds only comments; a set begins with 'format = 1'"},
        {"\nA1-02 = 0\nformat = 1\n", "line 2 is 'A1-02 = 0'; a set begins with 'format = 1'"},
        {"Shopping list\n", "line 1 is 'Shopping list'; a set begins with 'format = 1'"},
        {std::string("PK\x03\x04\0\0\nformat = 1\n", 18), "the file holds binary data, not text"},
        {SetText("A1-02 = 0\n\x7F\x01\n"), "the file holds binary data, not text"},
    };
    for (const auto& text : cases) {
        Simulator simulator;
        StartDrive(simulator);
        const LoadResult result = LoadSet(simulator, text.Text);
        EXPECT_TRUE(result.NotASet) << text.Text;
        EXPECT_THAT(result.Problems, ::testing::ElementsAre(SetProblem{0, text.Reason}))
            << text.Text;
        EXPECT_EQ(RefusalHeadline(result.Problems, result.NotASet), "is not a T4200 parameter set");
    }
    Simulator simulator;
    StartDrive(simulator);
    const LoadResult refused = LoadSet(simulator, SetText("A1-02 = 0\nC1-01 = 99999\n"));
    EXPECT_FALSE(refused.NotASet);
    EXPECT_EQ(RefusalHeadline(refused.Problems, refused.NotASet),
              "is not a parameter set this drive can take (1 problem)");
}

TEST(LoadRefusalTest, AllProblemsOfOneFileAreListedInLineOrder) {
    Simulator simulator;
    StartDrive(simulator);
    const LoadResult result =
        LoadSet(simulator, SetText("C1-01 = 5\nZ9-99 = 1\nA1-02 = 0\nC1-02 = -1\nC1-01 = 6\n"));
    ASSERT_EQ(result.Problems.size(), 3U);
    EXPECT_EQ(result.Problems[0].Line, 5);
    EXPECT_EQ(result.Problems[1].Line, 7);
    EXPECT_EQ(result.Problems[2].Line, 8);
    EXPECT_EQ(ValueOf(simulator, "C1-01"), 10.0F);
}

TEST(LoadRefusalTest, WhileTheDriveRunsOnlyRunEditableValuesMayChange) {
    Simulator simulator;
    StartDrive(simulator);
    simulator.SetUpScenario().Drive.ForwardRun = true;
    // C1-01 may change while running; B1-01 may not, unless it keeps its value.
    EXPECT_THAT(LoadSet(simulator, SetText("A1-02 = 0\nC1-01 = 5\nB1-01 = 1\n")).Problems,
                ::testing::IsEmpty());
    EXPECT_EQ(ValueOf(simulator, "C1-01"), 5.0F);
    const LoadResult refused = LoadSet(simulator, SetText("A1-02 = 0\nB1-01 = 0\nA1-03 = 2220\n"));
    ASSERT_EQ(refused.Problems.size(), 2U);
    EXPECT_THAT(refused.Problems[0].Text,
                HasSubstr("B1-01 = 0: cannot be changed while the drive runs"));
    EXPECT_THAT(refused.Problems[1].Text, HasSubstr("cannot initialize while the drive runs"));
}

TEST(LoadTest, ReportsWhatChangedAndAppliesA103ThenA102ThenTableOrder) {
    Simulator simulator;
    StartDrive(simulator);
    Store(simulator, "C1-02", 20);
    // A1-06 = 2 refills A2 from its preset before the file's own A2-01 is stored.
    const LoadResult result = LoadSet(
        simulator, SetText("A2-01 = 1080\nA1-06 = 2\nA1-02 = 0\nA1-03 = 2220\nC1-01 = 5\n"));
    ASSERT_THAT(result.Problems, ::testing::IsEmpty());
    EXPECT_EQ(ValueOf(simulator, "C1-02"), 10.0F);  // initialized
    EXPECT_EQ(ValueOf(simulator, "A2-01"), 1080.0F);
    EXPECT_EQ(ValueOf(simulator, "A2-08"), 65535.0F);  // preset 2 has seven parameters
    std::vector<std::string> changed;
    for (const SetChange& change : result.Changes) {
        changed.push_back(FormatParameterNumber(change.Number) + " " + change.Before + " " +
                          change.After);
    }
    EXPECT_THAT(changed, ::testing::Contains("C1-01 10.0 5.0"));
    EXPECT_THAT(changed, ::testing::Contains("C1-02 20.0 10.0"));
    EXPECT_THAT(changed, ::testing::Contains("A1-06 0 2"));
}

TEST(LoadTest, ASetThatBreaksASettingCheckRaisesItAsKeyedValuesWould) {
    Simulator loaded;
    StartDrive(loaded);
    Simulator keyed;
    StartDrive(keyed);
    loaded.Apply(MainPowerSwitch{true});
    keyed.Apply(MainPowerSwitch{true});
    loaded.Advance(100);
    keyed.Advance(100);
    // S3 takes S4's function: two terminals with one function.
    const LoadResult result = LoadSet(loaded, SetText("A1-02 = 0\nH1-03 = 0x14\n"));
    Store(keyed, "H1-03", 0x14);
    ASSERT_THAT(result.Problems, ::testing::IsEmpty());
    loaded.Advance(20);
    keyed.Advance(20);
    EXPECT_TRUE(loaded.Drive().FaultActive);
    EXPECT_EQ(loaded.Drive().ErrorKind, keyed.Drive().ErrorKind);
    EXPECT_EQ(loaded.Drive().ErrorCode, keyed.Drive().ErrorCode);
}

}  // namespace
}  // namespace t4200
