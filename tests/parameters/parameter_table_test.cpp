/*
 * Exercises how definitions become table entries and how those entries are found again by number
 * or address, using small hand-made tables. Build fills a state in Build mode; a later catalogue
 * run in Reinitialize mode rewrites the entries already there. Most tests take the valid
 * definition from Parameter and change only the fields they are about. Refused definitions surface
 * as TableDefinitionError, whose text is compared word for word.
 */
#include "parameters/parameter_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parameters/parameter_catalogue.h"
#include "parameters/table_definition_error.h"
#include "small_tables.h"

namespace t4200 {
namespace {

using testing::Parameter;

constexpr ParameterNumber kA101{'A', '1', 1};

// Defines one entry directly, without a catalogue run, and turns the outcome into a text. An
// accepted definition gives the empty string, which matches no expected text, so a missing error
// fails the case.
std::string DefinitionError(DriveState& state, const ParameterDefinition& definition) {
    try {
        DefineParameter(state, BuildMode::Build, definition);
    } catch (const TableDefinitionError& error) {
        return error.what();
    }
    return "";
}

void Build(DriveState& state, const std::vector<ParameterDefinition>& definitions) {
    // Build mode accepts only the list number after the last one built, so a run starting at 1
    // needs this set to 0 first.
    state.LastBuiltListNo = 0;
    ParameterCatalogue(state, BuildMode::Build, definitions);
}

TEST(DefineParameter, RefusesInconsistentDefinitionsWithTheBoxText) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*spoil)(ParameterDefinition&);
        const char* text;
    };
    // Each case starts from limits 0 ... 10, step 1 and default 1, all valid. The texts count
    // columns from 1, so a bad Defaults[0] is reported as Control Mode 1.
    const Case cases[] = {
        {"minimum equal to maximum", [](ParameterDefinition& d) { d.MinValue = d.MaxValue; },
         "PARAMETER LIST ERROR MIN>=MAX LIST NO. :B1-01"},
        {"minimum above maximum", [](ParameterDefinition& d) { d.MinValue = 11.0F; },
         "PARAMETER LIST ERROR MIN>=MAX LIST NO. :B1-01"},
        {"zero step", [](ParameterDefinition& d) { d.RangeStep = 0.0F; },
         "RANGE STEP LIST ERROR LIST NO. :B1-01"},
        {"negative step", [](ParameterDefinition& d) { d.RangeStep = -1.0F; },
         "RANGE STEP LIST ERROR LIST < 0 NO. :B1-01"},
        {"column 0 default below", [](ParameterDefinition& d) { d.Defaults[0] = -0.5F; },
         "DEFAULT VALUE Control Mode 1 not in Range LIST NO :B1-01"},
        {"column 1 default above", [](ParameterDefinition& d) { d.Defaults[1] = 10.5F; },
         "DEFAULT VALUE Control Mode 2 not in Range LIST NO :B1-01"},
        {"column 2 default above", [](ParameterDefinition& d) { d.Defaults[2] = 11.0F; },
         "DEFAULT VALUE Control Mode 3 not in Range LIST NO :B1-01"},
        {"column 3 default below", [](ParameterDefinition& d) { d.Defaults[3] = -1.0F; },
         "DEFAULT VALUE Control Mode 4 not in Range LIST NO :B1-01"},
        {"edit type 5", [](ParameterDefinition& d) { d.EditType = 5; },
         "EDIT TYPE is not 0/1/2/3/4 LIST NO :B1-01"},
        {"step checked before defaults",
         [](ParameterDefinition& d) {
             // Step and default are both wrong here; getting the step's text fixes the order of
             // the checks.
             d.RangeStep = 0.0F;
             d.Defaults[0] = 99.0F;
         },
         "RANGE STEP LIST ERROR LIST NO. :B1-01"},
        {"the number text as passed", [](ParameterDefinition& d) {
             // The message quotes the number exactly as it was passed, not in the form the table
             // would store, which for B1-1 is B1-10.
             d.Number = "B1-1";
             d.EditType = 9;
         },
         "EDIT TYPE is not 0/1/2/3/4 LIST NO :B1-1"},
    };
    for (const Case& c : cases) {
        DriveState state;
        ParameterDefinition definition = Parameter("B1-01");
        c.spoil(definition);
        state.CurrentListNo = 0;
        EXPECT_EQ(DefinitionError(state, definition), c.text) << c.what;
    }
}

TEST(DefineParameter, AcceptsBoundaryDefaultsAndOutOfRangeDefaultsInAbsentColumns) {
    DriveState state;
    ParameterDefinition definition = Parameter("B1-01");
    // Defaults equal to a limit, 0 and 10, are allowed. The 99 in column 3 passes because that
    // column has level 0, and it is stored unchanged rather than clamped.
    definition.Defaults = {0.0F, 10.0F, 5.0F, 99.0F};
    definition.Levels = {4, 4, 4, 0};
    EXPECT_NO_THROW(Build(state, {definition}));
    EXPECT_EQ(state.ParameterTable[0].Values[3], 99.0F);
}

TEST(DefineParameter, BuildModeDemandsConsecutiveListNumbers) {
    DriveState state;
    Build(state, {Parameter("A1-01")});
    // A second build run starts again at list number 1, which was built already.
    EXPECT_THROW(
        {
            try {
                // Calls the catalogue without the Build helper, which would set LastBuiltListNo
                // back to 0; here it must still hold 1 from the first run.
                ParameterCatalogue(state, BuildMode::Build, std::vector{Parameter("A1-01")});
            } catch (const TableDefinitionError& error) {
                EXPECT_STREQ(error.what(),
                             "Parameter list should be an ascending order with stepsize of 1! 1");
                // The inner catch checks the text; rethrowing lets EXPECT_THROW see the exception
                // type.
                throw;
            }
        },
        TableDefinitionError);
}

TEST(DefineParameter, TakesEightHundredEntriesAndNoMore) {
    DriveState state;
    // All 800 entries share one number, since Build mode does not demand unique numbers. Only the
    // count matters here.
    std::vector<ParameterDefinition> definitions(800, Parameter("A1-01"));
    Build(state, definitions);
    EXPECT_EQ(state.ParameterTable.Count(), 800U);
    EXPECT_EQ(state.ParameterTable[799].ListNo, 800);
    try {
        DefineParameter(state, BuildMode::Build, Parameter("A1-02"));
        // Reached only if nothing was thrown; FAIL() then records the failure and returns from the
        // test.
        FAIL() << "the 801st definition was accepted";
    } catch (const TableDefinitionError& error) {
        EXPECT_STREQ(error.what(), "Maximum number of parameters exceeded!");
    }
}

TEST(DefineParameter, NormalizesTheNumberText) {
    DriveState state;
    Build(state, {Parameter("A1-1"), Parameter("A101"), Parameter("C2-07")});
    const ParameterTable& table = state.ParameterTable;
    // A text one character short gets a 0 appended: A1-1 becomes A1-10 and so names parameter 10,
    // not parameter 1.
    EXPECT_EQ(table[0].Number(), (ParameterNumber{'A', '1', 10}));
    EXPECT_TRUE(table[0].Variants.all());
    // A1010 has no hyphen in third place: it becomes the never-available placeholder.
    EXPECT_EQ(table[1].Number(), (ParameterNumber{'-', '-', 0}));
    EXPECT_TRUE(table[1].Variants.none());
    EXPECT_FALSE(IsParameterAvailable(state, table[1]));
    EXPECT_EQ(table[2].Number(), (ParameterNumber{'C', '2', 7}));
}

TEST(DefineParameter, CutsNamesAndUnitsToTheirLengthInCharacters) {
    DriveState state;
    ParameterDefinition definition = Parameter("A1-01");
    // 48 letters and the two wide characters make exactly 50 characters but 54 bytes, so only yz
    // is cut. A cut at 50 bytes would split the dash. The unit text is likewise cut from 12
    // characters to 10.
    const std::string name = std::string(48, 'x') + "\u2013\u201cyz";  // two 3-byte characters
    definition.Name = name;
    definition.Units = "mV sec/rad/s";
    Build(state, {definition});
    EXPECT_EQ(state.ParameterTable[0].Name, std::string(48, 'x') + "\u2013\u201c");
    EXPECT_EQ(state.ParameterTable[0].Units, "mV sec/rad");
}

TEST(DefineParameter, ReinitializeRestoresEveryColumnAndTakesTheActiveDefault) {
    DriveState state;
    ParameterDefinition definition = Parameter("C4-02");
    // The default of 200 would be refused under the helper's maximum of 10.
    definition.MaxValue = 1000.0F;
    definition.Defaults = {200.0F, 20.0F, 20.0F, 100.0F};
    Build(state, {definition});
    EXPECT_EQ(state.ParameterTable[0].DefaultValue, 200.0F);

    state.ControlMethodColumn = 1;
    SetParameterValue(state, {'C', '4', 2}, 7.0F);
    // Column 3 stays active for the reinitialization, so DefaultValue must change from column 0's
    // 200 to column 3's 100, while all four columns get their own defaults back.
    state.ControlMethodColumn = 3;
    SetParameterValue(state, {'C', '4', 2}, 8.0F);
    ParameterCatalogue(state, BuildMode::Reinitialize, std::vector{definition});

    const ParameterEntry& entry = state.ParameterTable[0];
    EXPECT_EQ(entry.Values, (ColumnValues{200.0F, 20.0F, 20.0F, 100.0F}));
    EXPECT_EQ(entry.DefaultValue, 100.0F);
    // Reinitialize overwrites the entry in place and adds none.
    EXPECT_EQ(state.ParameterTable.Count(), 1U);
}

TEST(ParameterLookups, KeepColumnsApartAndAnswerNotFound) {
    DriveState state;
    ParameterDefinition feedback_only = Parameter("C5-01", 539);
    feedback_only.Levels = {0, 4, 0, 0};
    ParameterDefinition pm_level5 = Parameter("B2-03", 395);
    // A level of 5 hides the parameter in column 3 just as a level of 0 would; 4 is still shown.
    pm_level5.Levels = {4, 4, 4, 5};
    Build(state, {Parameter("A1-01", 257), feedback_only, pm_level5});

    EXPECT_TRUE(SetParameterValue(state, kA101, 3.0F));
    // The 3.0 was stored in column 0 only, so column 2 still reads the default and counts as
    // unmodified.
    state.ControlMethodColumn = 2;
    EXPECT_EQ(GetParameterValue(state, kA101), 1.0F);
    EXPECT_FALSE(IsModified(state, state.ParameterTable[0]));
    state.ControlMethodColumn = 0;
    EXPECT_EQ(GetParameterValue(state, kA101), 3.0F);
    EXPECT_TRUE(IsModified(state, state.ParameterTable[0]));

    for (int column = 0; column < kColumnCount; ++column) {
        state.ControlMethodColumn = column;
        EXPECT_EQ(GetParameterValue(state, {'C', '5', 1}).has_value(), column == 1) << column;
        // FetchParameter ignores the levels: C5-01 is found in each column, though
        // GetParameterValue gives it only in column 1.
        EXPECT_TRUE(FetchParameter(state, {'C', '5', 1}).has_value()) << column;
        EXPECT_EQ(GetParameterValue(state, {'B', '2', 3}).has_value(), column != 3) << column;
    }

    const ParameterNumber absent{'Z', '9', 99};
    // An absent number is an ordinary answer, not an error: the store returns false and the reads
    // come back empty.
    EXPECT_FALSE(SetParameterValue(state, absent, 1.0F));
    EXPECT_FALSE(GetParameterValue(state, absent));
    EXPECT_FALSE(FetchParameter(state, absent));
    EXPECT_EQ(AddressOfNumber(state, absent).value_or(kNoAddress), 65535);
    EXPECT_EQ(AddressOfNumber(state, kA101), 257);
    // Letters compare exactly.
    EXPECT_EQ(FindByNumber(state, ParameterNumber{'a', '1', 1}), nullptr);
}

TEST(ParameterLookups, FindTheFirstOfTwoEntriesWithOneNumber) {
    DriveState state;
    ParameterDefinition second = Parameter("A1-01", 300);
    second.Defaults = {2.0F, 2.0F, 2.0F, 2.0F};
    // The two A1-01 entries differ only by address, so the result of 300 shows that list order
    // decides.
    Build(state, {Parameter("B1-01"), second, Parameter("A1-01", 400)});
    EXPECT_EQ(AddressOfNumber(state, kA101), 300);

    // Renumbering the first entry on reinitialization makes it the first match.
    ParameterCatalogue(state, BuildMode::Reinitialize,
                       std::vector{Parameter("A1-01", 200), second, Parameter("A1-01", 400)});
    EXPECT_EQ(AddressOfNumber(state, kA101), 200);
    // Reinitialize replaced number and address too, so nothing answers to the old number any more.
    EXPECT_EQ(FindByNumber(state, ParameterNumber{'B', '1', 1}), nullptr);
}

TEST(ParameterLookups, LabelOfAddress) {
    DriveState state;
    Build(state, {Parameter("---00", 0), Parameter("B1-01", 384), Parameter("A2-32", 293)});
    // The label has a leading blank and a dot where the parameter number has a hyphen.
    EXPECT_EQ(LabelOfAddress(state, 384), " B1.01");
    EXPECT_EQ(LabelOfAddress(state, 293), " A2.32");
    EXPECT_EQ(LabelOfAddress(state, 0), " ----");  // even though the placeholder has address 0
    EXPECT_EQ(LabelOfAddress(state, 999), " ----");
}

}  // namespace
}  // namespace t4200
