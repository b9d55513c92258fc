/*
 * Checks the four error lists from two sides: as the panel boxes a started simulator fills, and as
 * lookups by list and code that need no simulator. ErrorEntries gives the records of a list and
 * LookUpError finds one by its code, so the last test can run each fault record back through the
 * lookup.
 */
#include "drive/error_lists.h"

#include <gtest/gtest.h>

#include <set>

#include "core/simulator.h"

namespace t4200 {
namespace {

TEST(ErrorLists, BoxesAfterStart) {
    Simulator sim;
    ASSERT_EQ(sim.Start("/usr/bin/t4200sim"), std::nullopt);
    const PanelControls& controls = sim.Controls();
    const PanelIndications& shown = sim.Indications();
    EXPECT_EQ(shown.FaultList.Items.size(), 84U);
    EXPECT_EQ(shown.AlarmList.Items.size(), 38U);
    EXPECT_EQ(shown.OperatorErrorList.Items.size(), 11U);
    EXPECT_EQ(shown.AutoTuningErrorList.Items.size(), 12U);
    EXPECT_EQ(controls.PickedFault, 0);
    EXPECT_EQ(shown.FaultList.Items.front(), "bUS, Option Communication Error");
    EXPECT_EQ(shown.AlarmList.Items.front(), "bb, Drive Baseblock");
    EXPECT_EQ(shown.AlarmList.Items.back(), "Hbb,  External Baseblock");
    EXPECT_EQ(shown.FaultList.Items[22], "CPF25, ");
}

TEST(ErrorLists, Lookups) {
    struct Case {
        ErrorList list;
        int code;
        std::string_view display;
    };
    // Display texts are padded on the left to five characters, so comparisons must include the
    // blanks. A code without an entry, such as 0 or 999, gives "   --" rather than failing.
    for (const Case& c :
         {Case{ErrorList::Fault, 12, "  oL2"}, Case{ErrorList::Fault, 65, "  FbH"},
          Case{ErrorList::Fault, 66, "  EF1"}, Case{ErrorList::Fault, 7, "   oC"},
          Case{ErrorList::Fault, 0, "   --"}, Case{ErrorList::Fault, 999, "   --"},
          Case{ErrorList::Alarm, 18, "  Hbb"}, Case{ErrorList::Alarm, 0, "   --"},
          Case{ErrorList::OperatorError, 4, "oPE05"}, Case{ErrorList::OperatorError, 12, "   --"},
          Case{ErrorList::AutoTuning, 10, " End1"}, Case{ErrorList::AutoTuning, 13, "   --"}}) {
        EXPECT_EQ(LookUpError(c.list, c.code).Display, c.display) << c.code;
    }
    const ErrorText oc = LookUpError(ErrorList::Fault, 7);
    EXPECT_EQ(oc.Description, "Overcurrent");
    EXPECT_TRUE(oc.Found);
    // Found tells a missing code from a real entry, so callers need not compare the dashes.
    EXPECT_FALSE(LookUpError(ErrorList::Fault, 999).Found);
}

// oL4, oFA3x and oFA4x have codes of their own, so every fault entry shows itself.
TEST(ErrorLists, EveryFaultEntryShowsItself) {
    std::set<int> codes;
    for (const ErrorRecord& record : ErrorEntries(ErrorList::Fault)) {
        // insert reports false in second for a code already seen. A duplicate would make the
        // lookup show one of the two entries for both.
        EXPECT_TRUE(codes.insert(record.Code).second) << record.Display;
        EXPECT_EQ(LookUpError(ErrorList::Fault, record.Code).Display, record.Display);
    }
}

}  // namespace
}  // namespace t4200
