/*
 * Checks the drive's built-in parameter and monitor tables, first as StartParameterModel leaves
 * them and then after initialization codes have been applied. The fixture builds a fresh
 * DriveState for each of its tests; they read it through Entry and Value, pick the active column
 * by writing ControlMethodColumn, and change it with SetParameterValue and InitializeParameters.
 * Expected counts, names and defaults are pinned literally, so an edit of the catalogue has to be
 * matched here. Two tests outside the fixture use their own faulty catalogues or look only at the
 * program folder.
 */
#include "parameters/parameter_model.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "parameters/monitor_table.h"
#include "small_tables.h"

namespace t4200 {
namespace {

// A text that does not parse makes value() throw, so a mistyped number fails the test instead of
// standing for some other parameter.
ParameterNumber Number(const char* text) { return ParseParameterNumber(text).value(); }

class BuiltInModel : public ::testing::Test {
protected:
    void SetUp() override {
        // StartParameterModel returns nothing on success and an error text otherwise. After a
        // fatal failure in SetUp gtest skips the test body, so no test runs on a table that did
        // not start.
        ASSERT_EQ(StartParameterModel(state, "/opt/t4200sim/bin/t4200sim"), std::nullopt);
    }

    // Reads by number whether or not the entry is available: FetchParameter also finds B8-19,
    // which GetParameterValue refuses in each column. The result is dereferenced unchecked, so the
    // number must exist.
    float Value(const char* number) { return FetchParameter(state, Number(number))->Value; }
    // FindByNumber gives null for an absent number, so pass only numbers the catalogue holds. The
    // reference points at the table entry itself and therefore shows later edits.
    const ParameterEntry& Entry(const char* number) {
        return *FindByNumber(std::as_const(state), Number(number));
    }

    DriveState state;
};

TEST_F(BuiltInModel, StartsWithTheWholeCatalogue) {
    EXPECT_EQ(state.ParameterTable.Count(), 441U);
    EXPECT_EQ(state.MonitorTable.Count(), 102U);
    EXPECT_EQ(state.ControlMethodColumn, 0);
    EXPECT_EQ(state.InitializationMode, 2220);
    EXPECT_EQ(state.ProgramFolder, "/opt/t4200sim/bin");

    const ParameterEntry& first = state.ParameterTable[0];
    EXPECT_EQ(first.Number(), (ParameterNumber{'-', '-', 0}));
    EXPECT_EQ(first.Name, "Dummy");
    EXPECT_FALSE(IsParameterAvailable(state, first));
    const ParameterEntry& last = state.ParameterTable[440];
    // List numbers count from 1 while the table is indexed from 0, so index 440 holds list number
    // 441. A1-01 has number 2 because the placeholder comes before it.
    EXPECT_EQ(last.ListNo, 441);
    EXPECT_EQ(last.Number(), Number("O4-13"));
    EXPECT_EQ(last.Address, 1320);
    EXPECT_EQ(Entry("A1-01").ListNo, 2);

    std::set<std::string> numbers;
    std::set<int> addresses;
    for (const ParameterEntry& entry : state.ParameterTable) {
        // insert(...).second is false for a repeat. A lookup by number stops at the first match,
        // so a duplicate would hide the later entry.
        EXPECT_TRUE(numbers.insert(FormatParameterNumber(entry.Number())).second)
            << FormatParameterNumber(entry.Number());
        EXPECT_TRUE(addresses.insert(entry.Address).second) << entry.Address;
    }
}

TEST_F(BuiltInModel, HoldsTheDriveDefaults) {
    const std::map<std::string, float> expected = {
        {"A1-01", 2.0F}, {"B1-01", 1.0F}, {"C1-01", 10.0F}, {"E1-01", 230.0F},
        {"E1-04", 60.0F}, {"E2-01", 1.9F}, {"H1-01", 64.0F}, {"H1-02", 65.0F},
        {"H2-01", 14.0F}, {"O2-04", 97.0F}, {"O1-01", 106.0F}, {"B2-04", 0.5F},
    };
    for (const auto& [number, value] : expected) {
        // The comparison is exact: a literal in the map must round to the same float as the stored
        // default, which matters for values such as 1.9 that have no exact binary form.
        EXPECT_EQ(Value(number.c_str()), value) << number;
    }
    // Each column has its own default, without any edit.
    EXPECT_EQ(Entry("C4-02").Values, (ColumnValues{200.0F, 20.0F, 20.0F, 100.0F}));
    EXPECT_EQ(Entry("L1-01").Values, (ColumnValues{1.0F, 1.0F, 1.0F, 4.0F}));
}

TEST_F(BuiltInModel, TakesLimitsFromTheDriveRatings) {
    const ParameterEntry& current = Entry("E2-01");
    // 0.32 A and 6.4 A as the keypad enters them are inside, 6.41 A is not.
    EXPECT_EQ(current.MinValue, 0.32F);
    EXPECT_EQ(current.MaxValue, 6.4F);
    EXPECT_GT(6.41F, current.MaxValue);
    EXPECT_EQ(current.RangeStep, 100.0F);
    EXPECT_EQ(Entry("E1-01").MinValue, 155.0F);
    EXPECT_EQ(Entry("E1-01").MaxValue, 255.0F);
    EXPECT_EQ(Entry("L2-05").MaxValue, 210.0F);
    EXPECT_EQ(Entry("L3-17").MaxValue, 400.0F);
    EXPECT_EQ(Entry("D1-17").Units, "Hz");
}

TEST_F(BuiltInModel, KeepsTheBindingColumnsOfTheCatalogue) {
    int run_edit = 0;
    int hex = 0;
    int all_level_four = 0;
    int empty_variants = 0;
    std::map<int, int> edit_types;
    for (const ParameterEntry& entry : state.ParameterTable) {
        run_edit += entry.RunEdit;
        hex += entry.HexDisplay;
        all_level_four += entry.Levels == ColumnLevels{4, 4, 4, 4} ? 1 : 0;
        empty_variants += entry.Variants.none() ? 1 : 0;
        ++edit_types[entry.EditType];
        // Each entry is checked, so A1-06 must have the value 1 and no other entry may.
        EXPECT_EQ(entry.AppPreset, entry.Number() == Number("A1-06") ? 1 : 0);
    }
    EXPECT_EQ(run_edit, 68);
    EXPECT_EQ(hex, 16);
    EXPECT_EQ(all_level_four, 286);
    EXPECT_EQ(empty_variants, 3);
    // The tallies add up to 441, one for each entry. Comparing whole maps also fails on an edit
    // type that is not listed here, so a new entry always shifts one of these numbers.
    EXPECT_EQ(edit_types, (std::map<int, int>{{0, 397}, {1, 10}, {2, 32}, {3, 1}, {4, 1}}));

    // Names are compared to the last character: the closing quote of C1-05, the trailing blank of
    // L7-01 and the empty name of L4-07 are part of the expected data.
    EXPECT_EQ(Entry("C1-05").Name, "Acceleration Time 3 (Motor 2 Accel Time 1)\"");
    EXPECT_EQ(Entry("L7-01").Name, "Forward Torque Limit ");
    EXPECT_EQ(Entry("L4-07").Name, "");
    EXPECT_EQ(Entry("H1-01").Name, "Multi-Function Digital Input Terminal S1 Function ");
    // A level of 0 marks a column in which the entry is absent: E2-11 is missing from column 3,
    // and N8-55 exists there alone.
    EXPECT_EQ(Entry("E2-11").Levels, (ColumnLevels{3, 3, 3, 0}));
    EXPECT_EQ(Entry("N8-55").Levels, (ColumnLevels{0, 0, 0, 4}));
}

TEST_F(BuiltInModel, NeverListsEntriesWithoutVariants) {
    for (const char* number : {"B8-19", "D4-10"}) {
        EXPECT_TRUE(FetchParameter(state, Number(number)).has_value()) << number;
        // Trying each column shows that the refusal does not depend on one column's level, and the
        // fetch before it shows that the entry does exist.
        for (int column = 0; column < kColumnCount; ++column) {
            state.ControlMethodColumn = column;
            EXPECT_FALSE(GetParameterValue(state, Number(number))) << number << column;
        }
    }
}

TEST_F(BuiltInModel, GivesTheTerminalsTheirSelectionLists) {
    for (const ParameterEntry& entry : state.ParameterTable) {
        const bool input = entry.GroupLetter == 'H' && entry.GroupDigit == '1';
        const bool output = entry.GroupLetter == 'H' && entry.GroupDigit == '2' && entry.ParamNo <= 3;
        // All of group H1 has 88 items, H2-01 to H2-03 have 108, and everything else, further H2
        // entries included, must have none.
        EXPECT_EQ(entry.SelCount(), input ? 88 : output ? 108 : 0) << entry.ListNo;
    }
    const ParameterEntry& relay = Entry("H2-01");
    EXPECT_EQ(relay.SelItems.front().Text, "000 During Run");
    // The reversed output functions start halfway through the 108 items: index 54 is the [Reverse]
    // form of index 0.
    EXPECT_EQ(relay.SelItems[54].Text, "100 During Run [Reverse]");
    EXPECT_EQ(relay.SelItems.back().Text, "192 DO 3 for UAPP [Reverse]");
    const ParameterEntry& s1 = Entry("H1-01");
    EXPECT_EQ(s1.SelItems[10].Text,
              "0a Acceleration/deceleration ramp hold (ON: Acceleration/deceleration stopped, "
              "frequency on hold)");
    EXPECT_EQ(s1.SelItems[3].Text.substr(0, 4), "03 \"");
}

TEST_F(BuiltInModel, NamesTheSelectedFunction) {
    struct Case {
        const char* number;
        float value;
        const char* text;
    };
    // The stored number is the function code that the item text shows in hexadecimal: 64.0 is 0x40
    // and selects "40 Forward Run Command (NO)", 14.0 is 0x00E. 0x6A + 0.4 is 106.4 and still
    // selects 6a, so a fraction does not break the match. 0x0D selects nothing and gives an empty
    // text.
    const Case cases[] = {
        {"H1-01", 64.0F, "40 Forward Run Command (NO)"},
        {"H1-03", 0x2B, "2B \"External fault (Desired settings possible) Input mode: NO "
                        "contact/NC contact,  Detection mode: Normal/during operation\""},
        {"H1-04", 0x0D, ""},
        {"H1-05", 0x6A + 0.4F, "6a Drive Enable"},
        {"H2-01", 14.0F, "00E Fault"},
        {"H2-02", 0x10A, "10A Local/Remote [Reverse]"},
        {"H2-03", 0x192, "192 DO 3 for UAPP [Reverse]"},
    };
    for (const Case& c : cases) {
        // The marker text proves that the read replaces the old selection text, even when the new
        // one is empty.
        state.CurrentSelectionText = "stale";
        ASSERT_TRUE(SetParameterValue(state, Number(c.number), c.value));
        ASSERT_TRUE(GetParameterValue(state, Number(c.number)));
        EXPECT_EQ(state.CurrentSelectionText, c.text) << c.number;
    }
    // A refused read has to clear the text too, or the previous parameter's function would stay on
    // show.
    state.CurrentSelectionText = "stale";
    EXPECT_FALSE(GetParameterValue(state, Number("B8-19")));
    EXPECT_EQ(state.CurrentSelectionText, "");
}

TEST_F(BuiltInModel, ThreeWireInitializationFreesTheRunTerminalsAndResetsEverything) {
    // Columns 3 and 0 both get an edit, so the checks below show that the reset reaches inactive
    // columns as well as the active one.
    state.ControlMethodColumn = 3;
    ASSERT_TRUE(SetParameterValue(state, Number("C1-01"), 25.0F));
    ASSERT_TRUE(SetMonitorValue(state, Number("U1-02"), 30.0F));
    state.ControlMethodColumn = 0;
    ASSERT_TRUE(SetParameterValue(state, Number("C1-01"), 20.0F));

    ASSERT_TRUE(InitializeParameters(state, 3330));
    EXPECT_EQ(state.InitializationMode, 3330);
    EXPECT_EQ(Entry("H1-01").Values, (ColumnValues{15.0F, 15.0F, 15.0F, 15.0F}));
    EXPECT_EQ(Entry("H1-02").Values, (ColumnValues{15.0F, 15.0F, 15.0F, 15.0F}));
    EXPECT_EQ(Entry("C1-01").Values, (ColumnValues{10.0F, 10.0F, 10.0F, 10.0F}));
    EXPECT_EQ(Entry("H1-03").Values[0], 36.0F);
    for (const MonitorEntry& monitor : state.MonitorTable) {
        EXPECT_EQ(monitor.Values, (ColumnValues{})) << monitor.ListNo;
    }
    // The rebuild must reuse the existing entries: a second fill that appended would double the
    // count or the selection lists.
    EXPECT_EQ(state.ParameterTable.Count(), 441U);
    EXPECT_EQ(Entry("H1-01").SelCount(), 88);
    EXPECT_EQ(Entry("H2-03").SelCount(), 108);
}

TEST_F(BuiltInModel, InitializationCodesWithoutRebuild) {
    ASSERT_TRUE(SetParameterValue(state, Number("C1-01"), 20.0F));
    // 4440, 1110 and 5550 are accepted and recorded as the mode but leave C1-01 at 20, whereas
    // 2220 and 3330 restore the defaults.
    ASSERT_TRUE(InitializeParameters(state, 4440));
    EXPECT_EQ(state.InitializationMode, 4440);
    EXPECT_EQ(Value("C1-01"), 20.0F);
    EXPECT_EQ(Value("H1-01"), 64.0F);

    ASSERT_TRUE(InitializeParameters(state, 1110));
    EXPECT_EQ(state.InitializationMode, 1110);
    ASSERT_TRUE(InitializeParameters(state, 5550));
    EXPECT_EQ(state.InitializationMode, 5550);
    EXPECT_EQ(Value("C1-01"), 20.0F);

    // A refused code must leave the last accepted mode, 5550, in place. 2221 and -2220 are near
    // misses of a valid code.
    for (const int refused : {0, 2221, 9990, -2220}) {
        EXPECT_FALSE(InitializeParameters(state, refused)) << refused;
        EXPECT_EQ(state.InitializationMode, 5550);
    }
}

TEST_F(BuiltInModel, TwoWireInitializationRestoresTheRunTerminalsAndKeepsTheColumn) {
    // Moves both run terminals to 15 first; otherwise finding 64 and 65 afterwards would prove
    // nothing.
    ASSERT_TRUE(InitializeParameters(state, 3330));
    state.ControlMethodColumn = 3;
    ASSERT_TRUE(SetParameterValue(state, Number("A1-02"), 5.0F));
    ASSERT_TRUE(InitializeParameters(state, 2220));
    // The active column stays at 3 although the value of A1-02 goes back to 0.
    EXPECT_EQ(state.ControlMethodColumn, 3);
    EXPECT_EQ(Value("A1-02"), 0.0F);
    EXPECT_EQ(Entry("H1-01").Values, (ColumnValues{64.0F, 64.0F, 64.0F, 64.0F}));
    EXPECT_EQ(Entry("H1-02").Values, (ColumnValues{65.0F, 65.0F, 65.0F, 65.0F}));
    // DefaultValue follows the active column: L1-01 has the defaults 1, 1, 1, 4, and column 3 is
    // active.
    EXPECT_EQ(Entry("L1-01").DefaultValue, 4.0F);
}

TEST(StartParameterModel, ReportsAFaultyTableInsteadOfStarting) {
    struct Case {
        const char* what;
        ModelCatalogues catalogues;
        const char* text;
    };
    const auto good_parameters = [](const DriveState&) {
        return std::vector{testing::Parameter("A1-01")};
    };
    const auto good_monitors = [] { return std::vector{testing::Monitor("U1-01")}; };
    const Case cases[] = {
        {"parameter limits",
         {[](const DriveState&) {
              auto definition = testing::Parameter("A1-01");
              definition.MaxValue = definition.MinValue;
              return std::vector{testing::Parameter("---00", 0), definition};
          },
          good_monitors},
         "PARAMETER LIST ERROR MIN>=MAX LIST NO. :A1-01"},
        {"selection parameter without a list",
         {[](const DriveState&) {
              auto definition = testing::Parameter("H9-01", 1500);
              definition.EditType = edit_type::kSelection;
              return std::vector{definition};
          },
          good_monitors},
         "Edit Type <> 0 but no list found! Address :1500"},
        {"plain parameter at a terminal address",
         {[](const DriveState&) { return std::vector{testing::Parameter("H1-01", 1080)}; },
          good_monitors},
         "Error in list, Address: H1-01"},
        {"monitor default",
         {good_parameters,
          [] {
              auto definition = testing::Monitor("U1-02");
              // Column 3 has level 0, yet its default of 101 above the maximum of 100 is still
              // refused. Parameters differ: their default is not checked in a column of level 0.
              definition.Levels = {4, 4, 4, 0};
              definition.Defaults[3] = 101.0F;
              return std::vector{testing::Monitor("U1-01"), definition};
          }},
         "OSCILLOSCOPE DEFAULT VALUE FLPG not in Range LIST NO :2"},
    };
    for (const Case& c : cases) {
        DriveState state;
        // A successful start returns an empty optional, which never equals a text, so a faulty
        // table that is accepted fails here as well.
        EXPECT_EQ(StartParameterModel(state, "/usr/bin/t4200sim", c.catalogues), c.text) << c.what;
    }
}

TEST(InitializeDriveState, TakesTheFolderOfTheProgram) {
    DriveState state;
    // With the program directly under the root, nothing is left before the last slash. The second
    // call on the same state shows that the folder is replaced.
    InitializeDriveState(state, "/t4200sim");
    EXPECT_EQ(state.ProgramFolder, "");
    InitializeDriveState(state, "/opt/t4200/t4200sim");
    EXPECT_EQ(state.ProgramFolder, "/opt/t4200");
}

}  // namespace
}  // namespace t4200
