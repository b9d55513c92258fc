#include "parameters/monitor_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parameters/monitor_catalogue.h"
#include "parameters/parameter_model.h"
#include "parameters/table_definition_error.h"
#include "small_tables.h"

namespace t4200 {
namespace {

using testing::Monitor;

std::string CatalogueError(const std::vector<MonitorDefinition>& definitions) {
    DriveState state;
    try {
        MonitorCatalogue(state, BuildMode::Build, definitions);
    } catch (const TableDefinitionError& error) {
        return error.what();
    }
    return "";
}

TEST(DefineMonitor, RefusesInconsistentDefinitionsWithTheBoxText) {
    struct Case {
        const char* what;
        void (*spoil)(MonitorDefinition&);
        const char* text;
    };
    const Case cases[] = {
        {"minimum equal to maximum", [](MonitorDefinition& d) { d.MaxValue = d.MinValue; },
         "OSCILLOSCOPE LIST ERROR MIN>=MAX LIST NO. :2"},
        {"zero step", [](MonitorDefinition& d) { d.RangeStep = 0.0F; },
         "OSCILLOSCOPE RANGE STEP LIST ERROR LIST NO. :2"},
        {"column 0 default", [](MonitorDefinition& d) { d.Defaults[0] = -1.0F; },
         "OSCILLOSCOPE DEFAULT VALUE VF not in Range LIST NO :2"},
        {"column 1 default", [](MonitorDefinition& d) { d.Defaults[1] = 101.0F; },
         "OSCILLOSCOPE DEFAULT VALUE PG not in Range LIST NO :2"},
        {"column 2 default of an absent column",
         [](MonitorDefinition& d) {
             d.Levels = {4, 4, 0, 4};
             d.Defaults[2] = 101.0F;
         },
         "OSCILLOSCOPE DEFAULT VALUE FL not in Range LIST NO :2"},
        {"edit type 16", [](MonitorDefinition& d) { d.EditType = 16; },
         "OSCILLOSCOPE EDIT TYPE is not of 0..15 LIST NO :2"},
    };
    for (const Case& c : cases) {
        MonitorDefinition spoilt = Monitor("U1-02");
        c.spoil(spoilt);
        EXPECT_EQ(CatalogueError({Monitor("U1-01"), spoilt}), c.text) << c.what;
    }
    MonitorDefinition negative_step = Monitor("U1-00");
    negative_step.RangeStep = -1.0F;
    EXPECT_EQ(CatalogueError({negative_step}), "");
}

TEST(DefineMonitor, TakesTwoHundredMonitorsAndNoMore) {
    EXPECT_EQ(CatalogueError(std::vector(200, Monitor("U1-01"))), "");
    EXPECT_EQ(CatalogueError(std::vector(201, Monitor("U1-01"))),
              "Maximum number of oscilloscope U1/U2 parameters exceeded!");
}

TEST(DefineMonitor, BuildsOnlyOnce) {
    DriveState state;
    MonitorCatalogue(state, BuildMode::Build, std::vector{Monitor("U1-01")});
    EXPECT_THROW(MonitorCatalogue(state, BuildMode::Build, std::vector{Monitor("U1-01")}),
                 TableDefinitionError);
}

class BuiltInMonitors : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(StartParameterModel(state, "/usr/bin/t4200sim"), std::nullopt); }
    DriveState state;
};

TEST_F(BuiltInMonitors, HoldTheCatalogue) {
    ASSERT_EQ(state.MonitorTable.Count(), 102U);
    const MonitorEntry& first = state.MonitorTable[0];
    EXPECT_EQ(first.Number(), (ParameterNumber{'U', '1', 0}));
    EXPECT_EQ(first.Name, "No Signal Selected");
    EXPECT_EQ(first.RangeStep, -1.0F);
    EXPECT_EQ(state.MonitorTable[101].Number(), (ParameterNumber{'U', '8', 10}));

    const auto current = FetchMonitor(state, {'U', '1', 3});
    ASSERT_TRUE(current);
    EXPECT_EQ(current->Entry->DisplayFormat, display_format::kOutputCurrent);
    EXPECT_EQ(current->Entry->Units, "A");
    EXPECT_EQ(FetchMonitor(state, {'U', '3', 1})->Entry->DisplayFormat, display_format::kFaultCode);
    EXPECT_EQ(FetchMonitor(state, {'U', '6', 5})->Entry->Units, "Vac");
    EXPECT_EQ(FetchMonitor(state, {'U', '4', 13})->Entry->RangeStep, 100.0F);
    // U1-13 and U1-16 share an address; lookups go by number.
    EXPECT_EQ(FetchMonitor(state, {'U', '1', 13})->Entry->Name, "Terminal A1 Input");
    EXPECT_EQ(FetchMonitor(state, {'U', '1', 16})->Entry->Name,
              "Output Frequency after Soft Start");
    EXPECT_FALSE(FetchMonitor(state, {'U', '1', 15}));
}

TEST_F(BuiltInMonitors, KeepColumnsApart) {
    const ParameterNumber reference{'U', '1', 1};
    ASSERT_TRUE(SetMonitorValue(state, reference, 12.5F));
    state.ControlMethodColumn = 1;
    EXPECT_EQ(GetMonitorValue(state, reference), 0.0F);
    ASSERT_TRUE(SetMonitorValue(state, reference, 40.0F));
    state.ControlMethodColumn = 0;
    EXPECT_EQ(GetMonitorValue(state, reference), 12.5F);
    EXPECT_FALSE(SetMonitorValue(state, {'U', '9', 1}, 1.0F));
    EXPECT_FALSE(GetMonitorValue(state, {'u', '1', 1}));
}

}  // namespace
}  // namespace t4200
