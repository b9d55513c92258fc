#include "parameter_sets/set_compare.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "operator/parameter_store.h"
#include "set_fixture.h"

namespace t4200 {
namespace {

std::vector<std::string> Differences(const Simulator& simulator, const ParameterSet& left,
                                     const ParameterSet& right) {
    std::vector<std::string> rows;
    for (const CompareRow& row : CompareSets(simulator.Drive(), left, right)) {
        if (row.Differs) {
            rows.push_back(FormatParameterNumber(row.Number) + " " + row.Left + " " + row.Right);
        }
    }
    return rows;
}

ParameterSet FileSet(const Simulator& simulator, std::string_view lines) {
    return SetAfterLoading(simulator.Drive(), ParseSetFile(SetText(lines)));
}

TEST(CompareTest, PairsOfSets) {
    Simulator simulator;
    StartDrive(simulator);
    StoreSetting(simulator.SetUpScenario().Drive, {'C', '1', 2}, 20);  // the trainee's own change
    const ParameterSet drive = DriveSet(simulator.Drive());
    const ParameterSet defaults = DefaultSet(simulator.Drive());
    // An answer key: C1-01 = 5 on top of the defaults.
    const ParameterSet key = FileSet(simulator, "A1-03 = 2220\nA1-02 = 0\nC1-01 = 5\n");
    // A partial file lays its values over the drive.
    const ParameterSet partial = FileSet(simulator, "A1-02 = 0\nC1-01 = 5\n");
    const ParameterSet speed_feedback = FileSet(simulator, "A1-03 = 2220\nA1-02 = 2\n");

    struct Pair {
        const ParameterSet& Left;
        const ParameterSet& Right;
        std::vector<std::string> Rows;
    };
    const Pair pairs[] = {
        {drive, drive, {}},
        {defaults, defaults, {}},
        {drive, defaults, {"C1-02 20.0 10.0"}},
        {drive, key, {"C1-01 10.0 5.0", "C1-02 20.0 10.0"}},
        {drive, partial, {"C1-01 10.0 5.0"}},
        {key, partial, {"C1-02 10.0 20.0"}},
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(Differences(simulator, pair.Left, pair.Right), pair.Rows);
    }
    // Another control method: A1-02 differs and each side has parameters the other lacks.
    const auto rows = Differences(simulator, defaults, speed_feedback);
    EXPECT_THAT(rows, ::testing::Contains("A1-02 0 2"));
    EXPECT_THAT(rows, ::testing::Contains(::testing::StartsWith("C5-01 - ")));
}

TEST(CompareTest, TheTableShowsOnlyDifferencesInLinedUpColumns) {
    Simulator simulator;
    StartDrive(simulator);
    const ParameterSet defaults = DefaultSet(simulator.Drive());
    EXPECT_EQ(DifferenceTable(CompareSets(simulator.Drive(), defaults, defaults), "a", "b"),
              "no differences\n");
    const ParameterSet key = FileSet(simulator, "A1-02 = 0\nC1-01 = 5\nE2-01 = 2.5\n");
    EXPECT_EQ(DifferenceTable(CompareSets(simulator.Drive(), defaults, key), "defaults", "key.txt"),
              "number  name                 defaults  key.txt  unit\n"
              "C1-01   Acceleration Time 1  10.0      5.0      sec.\n"
              "E2-01   Motor Rated Current  1.90      2.50     A\n");
}

}  // namespace
}  // namespace t4200
