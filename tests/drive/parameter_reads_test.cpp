// The timers read their parameters and monitors by the positions the numbers were resolved to;
// every read must still answer what a read by number answers, also after the table changed.
#include "drive/parameter_reads.h"

#include <gtest/gtest.h>

#include "parameters/monitor_table.h"
#include "parameters/parameter_model.h"

namespace t4200 {
namespace {

class ParameterReadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(StartParameterModel(drive, "/usr/bin/t4200sim"), std::nullopt);
    }

    // Every listed parameter and monitor read both ways.
    void ExpectReadsAgree(const DriveState& state) {
        for (std::size_t i = 0; i < kTickParameterNumbers.size(); ++i) {
            const TickParameter by_position{static_cast<std::uint8_t>(i)};
            DriveState copy = state;
            EXPECT_EQ(GetParameterValue(state, by_position),
                      GetParameterValue(copy, kTickParameterNumbers[i]))
                << FormatParameterNumber(kTickParameterNumbers[i]);
            EXPECT_EQ(FetchValue(state, by_position), FetchValue(state, kTickParameterNumbers[i]));
        }
        DriveState monitors = state;
        for (std::size_t i = 0; i < kTickMonitorNumbers.size(); ++i) {
            EXPECT_EQ(GetMonitorValue(monitors, TickMonitor{static_cast<std::uint8_t>(i)}),
                      GetMonitorValue(state, kTickMonitorNumbers[i]));
        }
    }

    DriveState drive;
};

TEST_F(ParameterReadsTest, ByPositionAnswersAsByNumberInEveryColumnAndLevel) {
    SetMonitorValue(drive, Tm("U1-02"), 42.5F);
    EXPECT_EQ(GetMonitorValue(drive, Pn("U1-02")), 42.5F);
    for (const int column : {0, 1, 2, 3}) {
        for (const int level : {1, 2, 4}) {
            drive.ControlMethodColumn = column;
            drive.AccessLevel = level;
            ExpectReadsAgree(drive);
        }
    }
}

TEST_F(ParameterReadsTest, ARenumberedTableIsResolvedAgainAndACopyReadsItsOwnTable) {
    ASSERT_EQ(GetParameterValue(drive, Tp("E1-04")), 60.0F);
    DriveState copy = drive;

    // E1-04's entry takes another number; a later entry becomes E1-04's first holder or none is.
    const ParameterEntry* e1_04 = FindByNumber(drive, Pn("E1-04"));
    const auto index = static_cast<std::size_t>(e1_04 - &drive.ParameterTable[0]);
    drive.ParameterTable.AssignNumber(index, Pn("Z9-99"));
    EXPECT_EQ(GetParameterValue(drive, Tp("E1-04")), GetParameterValue(drive, Pn("E1-04")));
    EXPECT_NE(GetParameterValue(drive, Tp("E1-04")), 60.0F);
    ExpectReadsAgree(drive);

    drive.ParameterTable.AssignNumber(index, Pn("E1-04"));
    EXPECT_EQ(GetParameterValue(drive, Tp("E1-04")), 60.0F);

    ASSERT_TRUE(SetParameterValue(copy, Pn("E1-04"), 50.0F));
    EXPECT_EQ(GetParameterValue(copy, Tp("E1-04")), 50.0F);
    EXPECT_EQ(GetParameterValue(drive, Tp("E1-04")), 60.0F);
}

// A read after a write, or after the variant changed, answers from the table as it is then.
TEST_F(ParameterReadsTest, ReadsFollowWritesAndTheVariant) {
    ASSERT_EQ(GetParameterValue(drive, Tp("C1-01")), 10.0F);
    ASSERT_TRUE(SetParameterValue(drive, Pn("C1-01"), 4.5F));
    EXPECT_EQ(GetParameterValue(drive, Tp("C1-01")), 4.5F);
    EXPECT_EQ(FetchValue(drive, Tp("C1-01")), 4.5F);
    drive.ActiveVariant = 300;  // in no entry's variants: nothing is available
    EXPECT_EQ(GetParameterValue(drive, Tp("C1-01")), std::nullopt);
    EXPECT_EQ(FetchValue(drive, Tp("C1-01")), 4.5F);
    ExpectReadsAgree(drive);
}

}  // namespace
}  // namespace t4200
