/*
 * Keeps the built-in error tables and answers two kinds of question about them: which text belongs
 * to an active error code, and which entry stands at a picked position. The tables are constant,
 * and every string view or pointer handed out refers to them, so nothing needs to be freed.
 * ErrorEntries maps a list to its table, and both the code index of LookUpError and the list texts
 * of BuildErrorLists are made from it. What changes at run time, the item texts and the picked
 * positions, lives in the caller's PanelIndications and PanelControls.
 */
#include "drive/error_lists.h"

#include <array>
#include <vector>

#include "parameters/drive_state.h"
#include "state/panel_indications.h"
#include "text/trimmed.h"

namespace t4200 {

namespace {

// oL4, oFA3x and oFA4x have codes of their own (14, 262, 263) so that each entry shows itself.
constexpr ErrorRecord kFaults[] = {
    {34, "  bUS", "Option Communication Error"},
    {33, "   CE", " KORABUS/Modbus Communication Error"},
    {37, "   CF", " Control Fault"},
    {131, "CPF02", "A/D Conversion Error"},
    {132, "CPF03", "PWM Data Fault"},
    {134, "CPF05", "Adjustment abnormality of two CPUs"},
    {135, "CPF06",
     "Drive specification mismatch during Terminal Board or Control Board replacement"},
    {136, "CPF07", "Terminal Board Communication Fault"},
    {137, "CPF08", "EEPROM Serial Communications Fault"},
    {140, "CPF11", "RAM Fault"},
    {141, "CPF12", "FLASH Memory Fault"},
    {142, "CPF13", "Watchdog Circuit Exception"},
    {143, "CPF14", "Control Circuit Fault"},
    {145, "CPF16", "Clock Fault"},
    {146, "CPF17", "Timing Fault"},
    {147, "CPF18", "Control Circuit Fault"},
    {148, "CPF19", "Control Circuit Fault"},
    {149, "CPF20", "RAM Fault, FLASH Memory Fault, Watchdog Circuit Exception Clock Fault"},
    {150, "CPF21", "RAM Fault, FLASH Memory Fault, Watchdog Circuit Exception Clock Fault"},
    {151, "CPF22", "A/D Conversion Error"},
    {152, "CPF23", "PWM Feedback Data Fault"},
    {153, "CPF24", "Drive Capacity Signal Fault"},
    {154, "CPF25", ""},
    {25, "  dEv", "Excessive Speed Deviation (for Simple V/f with PG)"},
    {39, "  EF0", "Option Card External Fault"},
    {66, "  EF1", "External Fault Terminal S1"},
    {67, "  EF2", "External Fault Terminal S2"},
    {17, "  EF3", "External Fault Terminal S3"},
    {18, "  EF4", "External Fault Terminal S4"},
    {19, "  EF5", "External Fault Terminal S5"},
    {20, "  EF6", "External Fault Terminal S6"},
    {21, "  EF7", "External Fault Terminal S7"},
    {23, "  FAn", "Inverter internal cooler fan breakdown"},
    {65, "  FbH", "Excessive PID Feedback"},
    {40, "  FbL", "PID Feedback Loss"},
    {6, "   GF", "Ground Fault"},
    {28, "   LF", "Output Phase Loss"},
    {54, "  LF2", "Output Open Phase"},
    {7, "   oC", "Overcurrent"},
    {256, "oFA00", "Option Card Fault (port A)"},
    {257, "oFA01", "Option Card Fault (port A)"},
    {258, "oFA02", "Option Card Fault (port A)"},
    {259, "oFA03", "Option Card Fault (port A)"},
    {260, "oFA04", "Option Card Fault (port A)"},
    {261, "oFA05", "Option Card Fault (port A)"},
    {262, "oFA3x", "Option Card Fault (port A)"},
    {263, "oFA4x", "Option Card Fault (port A)"},
    {305, "OFA30", "Option Card Fault (port A)"},
    {306, "OFA31", "Option Card Fault (port A)"},
    {307, "OFA32", "Option Card Fault (port A)"},
    {308, "OFA33", "Option Card Fault (port A)"},
    {309, "OFA34", "Option Card Fault (port A)"},
    {310, "OFA35", "Option Card Fault (port A)"},
    {311, "OFA36", "Option Card Fault (port A)"},
    {312, "OFA37", "Option Card Fault (port A)"},
    {313, "OFA38", "Option Card Fault (port A)"},
    {314, "OFA39", "Option Card Fault (port A)"},
    {315, "OFA40", "Option Card Fault (port A)"},
    {316, "OFA41", "Option Card Fault (port A)"},
    {317, "OFA42", "Option Card Fault (port A)"},
    {318, "OFA43", "Option Card Fault (port A)"},
    {9, "   oH", "Heatsink Overheat"},
    {10, "  oH1", "Heatsink Overheat"},
    {29, "  oH3", "Motor Overheat 1 (PTC input)"},
    {32, "  oH4", "Motor Overheat 2 (PTC input)"},
    {11, "  oL1", "Motor Overload"},
    {12, "  oL2", "Drive Overload"},
    {13, "  oL3", "Overtorque Detection 1"},
    {14, "  oL4", "Overtorque Detection 2"},
    {43, "  oL7", "High Slip Braking OL"},
    {30, "  oPr", "Operator Connection Fault"},
    {24, "   oS", "Overspeed (for Simple V/f with PG)"},
    {8, "   ov", "Overvoltage"},
    {27, "   PF", "Input Phase Loss"},
    {26, "  PGo", "PG Disconnect (for Simple V/f with PG)"},
    {16, "   rH", "Dynamic Braking Resistor"},
    {15, "   rr", "Dynamic Braking Transistor"},
    {59, "  SEr", "Too Many Speed Search Restarts"},
    {55, "  STO", "Pull-Out Detection"},
    {41, "  UL3", "Undertorque Detection 1"},
    {42, "  UL4", "Undertorque Detection 2"},
    {2, "  Uv1", "Undervoltage"},
    {3, "  Uv2", "Control Power Supply Undervoltage"},
    {4, "  Uv3", "Soft Charge Circuit Fault"},
};

// Codes run from 1 in table order, so an alarm's position is its code minus one: EF1 has code 9
// and stands at position 8. RaiseSimulatedErrors works out the external fault alarms as 9 plus the
// terminal's index, so EF1 to EF7 must keep codes 9 to 15. Hbb appears under both 18 and 38, which
// only the code and the description tell apart.
constexpr ErrorRecord kAlarms[] = {
    {1, "   bb", "Drive Baseblock"},
    {2, "  bUS", " Option Card Communications Error"},
    {3, " CALL", " Serial Communication Transmission Error"},
    {4, "   CE", " KORABUS/Modbus Communication Error"},
    {5, "  dEv", " Excessive Speed Deviation (for Simple V/f with PG)"},
    {6, "  dnE", " Drive Disabled"},
    {7, "   EF", " Run Command Input Error"},
    {8, "  EF0", " Option Card External Fault"},
    {9, "  EF1", " External Fault Terminal S1"},
    {10, "  EF2", " External Fault Terminal S2"},
    {11, "  EF3", " External Fault Terminal S3"},
    {12, "  EF4", " External Fault Terminal S4"},
    {13, "  EF5", " External Fault Terminal S5"},
    {14, "  EF6", " External Fault Terminal S6"},
    {15, "  EF7", " External Fault Terminal S7"},
    {16, "  FbH", " Excessive PID Feedback"},
    {17, "  FbL", " PID Feedback Loss"},
    {18, "  Hbb", " Hardwire Baseblock Signal Input"},
    {19, " HbbF", " Hardwire Baseblock Signal Input"},
    {20, "  HCA", " Current Alarm"},
    {21, " LT-1", " Cooling Fan Maintenance Time"},
    {22, " LT-2", " Capacitor Maintenance Time"},
    {23, " LT-3", " DC bus Pre-charge Relay Maintenance Time"},
    {24, "   oH", " Heatsink Overheat"},
    {25, "  oH2", " Drive Overheat"},
    {26, "  oH3", " Motor Overheat"},
    {27, "  oL3", " Overtorque 1"},
    {28, "  oL4", " Overtorque 2"},
    {29, "   oS", " Overspeed (for Simple V/f with PG)"},
    {30, "   ov", " Overvoltage"},
    {31, " PASS", " KORABUS/Modbus Test Mode Complete"},
    {32, "  PGo", " PG Disconnect (for Simple V/f with PG)"},
    {33, "  rUn", " During Run 2, Motor Switch Command Input"},
    {34, " rUnC", " Run Command Reset"},
    {35, "  UL3", " Undertorque 1"},
    {36, "  UL4", " Undertorque 2"},
    {37, "   Uv", " Undervoltage"},
    {38, "  Hbb", " External Baseblock"},
};

// The code is not the number in the display text: oPE05 has code 4 and oPE11 has code 9. Codes 10
// and 11 reuse texts that also occur among the alarms under other codes, so a code means something
// only together with its list.
constexpr ErrorRecord kOperatorErrors[] = {
    {1, "oPE01", "Drive kVA Setting Error"},
    {2, "oPE02", "Parameter Setting Range Error"},
    {3, "oPE03", "Multi-Function Input Setting Error"},
    {4, "oPE05", "Run Command Selection Error"},
    {5, "oPE07", "Multi-Function Analog Input Selection Error"},
    {6, "oPE08", "Parameter Selection Error"},
    {7, "oPE09", "PID Control Selection Error"},
    {8, "oPE10", "V/f Data Setting Error"},
    {9, "oPE11", "Carrier Frequency Setting Error"},
    {10, "  Hbb", " External Baseblock"},
    {11, "   bb", " Drive Baseblock"},
};

// Here too the code is separate from the number shown: Er-08 has code 6, and End1 follows Er-12 as
// code 10.
constexpr ErrorRecord kAutoTuningErrors[] = {
    {1, "Er-01", "Motor Data Error"},
    {2, "Er-02", "Alarm"},
    {3, "Er-03", "STOP button Input"},
    {4, "Er-04", "Line-to-Line Resistance Error"},
    {5, "Er-05", "No-Load Current Error"},
    {6, "Er-08", "Rated Slip Error"},
    {7, "Er-09", "Acceleration Error"},
    {8, "Er-11", "Motor Speed Error"},
    {9, "Er-12", "Current Detection Error"},
    {10, " End1", " Excessive V/f Setting"},
    {11, " End2", " Motor Iron Core Saturation Coefficient Error"},
    {12, " End3", " Rated Current Setting Alarm"},
};

// Five characters wide and right-aligned like the entries' display texts, so it fills the same
// display positions.
constexpr std::string_view kNoEntry = "   --";

// A template so that one switch serves const and mutable indications: auto& takes on the constness
// of the argument, and the two TextsOf overloads get the matching reference.
template <class Indications>
auto& TextsIn(Indications& shown, ErrorList list) {
    switch (list) {
        case ErrorList::Fault:
            return shown.FaultList;
        case ErrorList::AutoTuning:
            return shown.AutoTuningErrorList;
        case ErrorList::OperatorError:
            return shown.OperatorErrorList;
        case ErrorList::Alarm:
            return shown.AlarmList;
    }
    // Reached only by a value outside the four enumerators; a reference has to refer to something,
    // so the fault list stands in.
    return shown.FaultList;
}

// The same pattern as TextsIn, for the picked positions. A new ErrorList value needs a case in
// both, and in ErrorEntries, or it would silently share the fault list's state.
template <class Controls>
auto& PickedEntry(Controls& controls, ErrorList list) {
    switch (list) {
        case ErrorList::Fault:
            return controls.PickedFault;
        case ErrorList::AutoTuning:
            return controls.PickedAutoTuningError;
        case ErrorList::OperatorError:
            return controls.PickedOperatorError;
        case ErrorList::Alarm:
            return controls.PickedAlarm;
    }
    return controls.PickedFault;
}

}  // namespace

// The const overload returns a copy of the position, while the mutable one returns a reference
// through which the caller changes the pick in place.
int PickedIn(const PanelControls& controls, ErrorList list) {
    return PickedEntry(controls, list);
}
int& PickedIn(PanelControls& controls, ErrorList list) {
    return PickedEntry(controls, list);
}
const ErrorListTexts& TextsOf(const PanelIndications& shown, ErrorList list) {
    return TextsIn(shown, list);
}
ErrorListTexts& TextsOf(PanelIndications& shown, ErrorList list) {
    return TextsIn(shown, list);
}

// Each span takes its length from its array, so adding a table row needs no count to be updated
// elsewhere.
std::span<const ErrorRecord> ErrorEntries(ErrorList list) {
    switch (list) {
        case ErrorList::Fault:
            return kFaults;
        case ErrorList::AutoTuning:
            return kAutoTuningErrors;
        case ErrorList::OperatorError:
            return kOperatorErrors;
        case ErrorList::Alarm:
            return kAlarms;
    }
    // Unlike the reference helpers above, this can answer an unknown list with an empty span, in
    // which SelectedError finds no entry.
    return {};
}

// Uses the code as a direct subscript into a per-list table of pointers, so a lookup costs the
// same wherever the entry stands. Fault 11, for example, reads slot 11 and gives the oL1 entry,
// although that row stands far down the table.
ErrorText LookUpError(ErrorList list, int code) {
    // Code -> first entry with it, per list: the display looks the active error up every tick.
    using CodeIndex = std::vector<const ErrorRecord*>;
    // Built once, on the first call, and constant afterwards. The stored pointers stay valid
    // because they point into the static tables and not into copies.
    static const std::array<CodeIndex, 4> kIndex = [] {
        std::array<CodeIndex, 4> index;
        for (const ErrorList each : {ErrorList::Fault, ErrorList::AutoTuning,
                                     ErrorList::OperatorError, ErrorList::Alarm}) {
            // The enumerator's value is the subscript, so the enumerators must stay 0 to 3 without
            // gaps, and the array must grow with any new list.
            CodeIndex& codes = index[static_cast<std::size_t>(each)];
            for (const ErrorRecord& record : ErrorEntries(each)) {
                // Codes of zero or less mean no error to the lookup; skipping them also keeps the
                // cast below from turning a negative code into a huge subscript.
                if (record.Code <= 0) {
                    continue;
                }
                const auto at = static_cast<std::size_t>(record.Code);
                // The table grows to the highest code met so far, with null in the gaps. The first
                // fault, 34, makes 35 slots, the next, 33, fits already, and 318 finally brings it
                // to 319.
                if (at >= codes.size()) {
                    codes.resize(at + 1, nullptr);
                }
                // Keeps the earlier entry if a code is repeated, so table order decides which one
                // is shown.
                if (codes[at] == nullptr) {
                    codes[at] = &record;
                }
            }
        }
        return index;
    }();
    const CodeIndex& codes = kIndex[static_cast<std::size_t>(list)];
    // The order of the tests matters: sign and size are checked before the slot is read. Fault
    // code 1 lies within the table but in a gap, and 319 lies just past its end; both end up as
    // not found.
    if (code > 0 && static_cast<std::size_t>(code) < codes.size() &&
        codes[static_cast<std::size_t>(code)] != nullptr) {
        const ErrorRecord& record = *codes[static_cast<std::size_t>(code)];
        return {record.Display, record.Description, true};
    }
    return {kNoEntry, {}, false};
}

// The blanks that right-align the display text are dropped here, so "  oL1" becomes "oL1, Motor
// Overload". The description is taken over unchanged, including the leading blank many entries
// have.
std::string ErrorItemText(const ErrorRecord& record) {
    return WithoutSpaces(record.Display) + ", " + std::string(record.Description);
}

// Items are added in table order without skipping any, so a position in the list box is also the
// position in ErrorEntries. SelectedError relies on this; sorting or filtering the items here
// would make it return the wrong entry.
void BuildErrorLists(PanelControls& controls, PanelIndications& shown) {
    for (const ErrorList list :
         {ErrorList::Fault, ErrorList::AutoTuning, ErrorList::OperatorError, ErrorList::Alarm}) {
        ErrorListTexts& texts = TextsIn(shown, list);
        // Without this a second call would append the entries again, and positions past the first
        // set would match no entry.
        texts.Items.clear();
        for (const ErrorRecord& record : ErrorEntries(list)) {
            texts.Items.push_back(ErrorItemText(record));
        }
        // Replaces any earlier pick. An empty list gets -1, which SelectedError treats as nothing
        // picked.
        PickedEntry(controls, list) = texts.Items.empty() ? -1 : 0;
    }
}

// Takes a position, not an error code: position 0 of the fault list is the bUS entry, whose code
// is 34. Use LookUpError to go from a code to its texts.
const ErrorRecord* SelectedError(int picked, ErrorList list) {
    const std::span<const ErrorRecord> entries = ErrorEntries(list);
    // The negative test comes first because the cast would turn -1 into a very large unsigned
    // number. A position left over from a longer list is also answered with nullptr.
    if (picked < 0 || static_cast<std::size_t>(picked) >= entries.size()) {
        return nullptr;
    }
    return &entries[static_cast<std::size_t>(picked)];
}

}  // namespace t4200
