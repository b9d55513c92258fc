/*
 * Fills the selection lists of parameter entries from two constant tables, one of input functions
 * and one of output functions. BuildAllSelectionLists visits the entries, BuildSelectionList picks
 * the function table by the entry's address, and AddSelectionItem checks, filters and stores each
 * item. The texts built here begin with the hexadecimal code, and SelectionCodeOf reads the code
 * back from the text, so the two agree. The entries must be defined first, because address and
 * edit type decide what a list gets.
 */
#include "parameters/selection_lists.h"

#include <cctype>
#include <cstdio>
#include <span>
#include <string_view>

#include "parameters/table_definition_error.h"

namespace t4200 {

namespace {

constexpr int kSelectionListLimit = 150;  // a list holds fewer items than this
// Lets the table texts pass the column filter in AddSelectionItem whichever control-method column
// is active.
constexpr std::array<std::uint8_t, kColumnCount> kAllColumns = {1, 1, 1, 1};

// The code goes into the item text as written, so "0a" and "2A" keep their case there, while
// SelectionCodeOf reads both cases alike.
struct FunctionText {
    std::string_view Code;
    std::string_view Text;
};

// Shared by the sixteen codes 20 to 2F. The quotation marks are part of the item text.
constexpr std::string_view kExternalFault =
    "\"External fault (Desired settings possible) Input mode: NO contact/NC contact,  Detection "
    "mode: Normal/during operation\"";

// Row order is the order of the items in the list. A code must be unique here, since
// SelectionList::Find returns the first item with a code and a second one could not be found by
// it. It must also be at most three hexadecimal digits for SelectionCodeOf to read it in full.
// Codes without a row, such as 0d and 0e, get no item, so Find returns null for them.
constexpr FunctionText kInputFunctions[] = {
    {"00", "3-wire sequence (Forward/Reverse Run Command)"},
    {"01", "Local/Remote selection (ON: Operator, OFF: Constant setting)"},
    {"02", "Option/Inverter selection (ON: Option board)"},
    {"03",
     "\"Multi-step speed reference 1 When H3-05 is set to 0, this function is combined with the "
     "master/auxiliary speed switch.\""},
    {"04", "Multi-step speed reference 2"},
    {"05", "Multi-step speed reference 3"},
    {"06", "Jog frequency command (higher priority than multi-step speed reference)"},
    {"07", "Accel/decel time 1"},
    {"08", "External baseblock NO (NO contact: Baseblock at ON)"},
    {"09", "External baseblock NC (NC contact: Baseblock at OFF)"},
    {"0a",
     "Acceleration/deceleration ramp hold (ON: Acceleration/deceleration stopped, frequency on "
     "hold)"},
    {"0b", "OH2 alarm signal input (ON: OH2 will be displayed)"},
    {"0c", "Multi-function analog input selection (ON: Enable)"},
    {"0f", "Not used (Set when a terminal is not used)"},
    {"10", "Up command (Always set with the down command)"},
    {"11", "Down command (Always set with the up command)"},
    {"12", "FJOG command (ON: Forward run at jog frequency d1-17)"},
    {"13", "RJOG command (ON: Reverse run at jog frequency d1-17)"},
    {"14", "Fault reset (Reset when turned ON)"},
    {"15",
     "Emergency stop. (Normally open condition: Deceleration to stop in deceleration time set in "
     "C1-09 when ON.)"},
    {"16", "Motor switch command (Motor 2 selection)"},
    {"17",
     "Emergency stop (Normally closed condition: Deceleration to stop in deceleration time set in "
     "C1-09 when OFF)"},
    {"18",
     "Timer function input (Functions are set in b4-01 and b4-02 and the timer function outputs "
     "are set in H1-oo and H2-oo.)"},
    {"19", "PID control disable (ON: PID control disabled)"},
    {"1a", "Accel/Decel time 2"},
    {"1b",
     "Constants write enable (ON: All constants can be written-in. OFF: All constants other than "
     "frequency monitor are write protected.)"},
    {"1c", "Trim control increase (ON: d4-02 frequency is added to analog frequency reference.)"},
    {"1d",
     "Trim control decrease (ON: d4-02 frequency is subtracted from analog frequency reference.)"},
    {"1e", "Analog frequency reference sample/hold"},
    {"20", kExternalFault},
    {"21", kExternalFault},
    {"22", kExternalFault},
    {"23", kExternalFault},
    {"24", kExternalFault},
    {"25", kExternalFault},
    {"26", kExternalFault},
    {"27", kExternalFault},
    {"28", kExternalFault},
    {"29", kExternalFault},
    {"2A", kExternalFault},
    {"2B", kExternalFault},
    {"2C", kExternalFault},
    {"2D", kExternalFault},
    {"2E", kExternalFault},
    {"2F", kExternalFault},
    {"30",
     "PID control integral reset (reset when reset command is input or when stopped during PID "
     "control)"},
    {"31", "PID control integral hold (ON: Hold)"},
    {"32", "Multi-step speed reference 4"},
    {"34", "PID soft starter"},
    {"35", "PID input characteristics switch"},
    {"40", "Forward Run Command (NO)"},
    {"41", "Reverse Run Command (NO)"},
    {"42", "Forward Run Command (NC)"},
    {"43", "Reverse Run Command (NC)"},
    {"44", "Offset frequency 1 addition"},
    {"45", "Offset frequency 2 addition"},
    {"46", "Offset frequency 3 addition"},
    {"60", "DC injection braking command (ON: Performs DC injection braking)"},
    {"61", "External search command 1 (ON: Speed search from maximum output frequency)"},
    {"62", "External search command 2 (ON: Speed search from set frequency)"},
    {"65", "KEB (deceleration at momentary power loss) command (NC contact)"},
    {"66", "KEB (deceleration at momentary power loss) command (NC contact)"},
    {"67",
     "Communications test mode (\u201cPass\u201d is displayed when the communications test is "
     "passed.)"},
    {"68", "High-slip braking (HSB)"},
    {"6a", "Drive Enable"},
    {"75", "Up command (Always set with the down command)"},
    {"76", "Down command (Always set with the up command)"},
    {"7A", "KEB (deceleration at momentary power loss) command 2(NC contact)"},
    {"7B", "KEB (deceleration at momentary power loss) command 2(NC contact)"},
    {"7C",
     "Short Circuit Brake Command (N.O. digital input) (can be set for PM control only) from the "
     "R2nano"},
    {"7D",
     "Short Circuit Brake Command (N.C. digital input) (can be set for PM control only) from the "
     "R2nano"},
    {"7E", "Forward/reverse detection (for simple V/f w/PG)"},
    {"80", "UAPP DI1"},
    {"81", "UAPP DI2"},
    {"82", "UAPP DI3"},
    {"83", "UAPP DI4"},
    {"84", "UAPP DI5"},
    {"85", "UAPP DI6"},
    {"86", "UAPP DI7"},
    {"87", "UAPP DI8"},
    {"90", "XPRG Digital Input 1"},
    {"91", "XPRG Digital Input 2"},
    {"92", "XPRG Digital Input 3"},
    {"93", "XPRG Digital Input 4"},
    {"94", "XPRG Digital Input 5"},
    {"95", "XPRG Digital Input 6"},
    {"96", "XPRG Digital Input 7"},
    {"97", "XPRG Digital Input 8"},
};

// The output functions; the list offers each of them twice, the second time inverted
// ("[Reverse]", code + 0x100).
struct OutputFunction {
    int Code;
    std::string_view Text;
};

// The 54 rows make 108 items. A 75th row would need 150 and pass the 149 a list may hold. Texts
// may repeat, as with 040 and 090, because lookup goes by code.
constexpr OutputFunction kOutputFunctions[] = {
    {0x000, "During Run"},
    {0x001, "Zero Speed"},
    {0x002, "Speed Agree 1"},
    {0x003, "User-Set Speed Agree 1"},
    {0x004, "Frequency (FOUT) Detection 1"},
    {0x005, "Frequency (FOUT) Detection 2"},
    {0x006, "Drive Ready"},
    {0x007, "DC Bus Undervoltage"},
    {0x008, "During Baseblock"},
    {0x009, "Option Reference"},
    {0x00A, "Local/Remote"},
    {0x00B, "Torque Detection 1 (N.O.)"},
    {0x00C, "Loss of Reference"},
    {0x00D, "Braking Resistor Fault"},
    {0x00E, "Fault"},
    {0x00F, "Not used"},
    {0x010, "Alarm"},
    {0x011, "Reset Command Active"},
    {0x012, "Timer Output"},
    {0x013, "Fref/Fout Agree 2"},
    {0x014, "Fref/Fset Agree 2"},
    {0x015, "Frequency Detection 3"},
    {0x016, "Frequency Detection 4"},
    {0x017, "Torque Detection 1 (N.C.)"},
    {0x018, "Torque Detection 2 (N.O.)"},
    {0x019, "Torque Detection 2 (N.C.)"},
    {0x01A, "Reverse Direction"},
    {0x01B, "Baseblock 2"},
    {0x01C, "Motor 2 Selection"},
    {0x01E, "Restart Enabled"},
    {0x01F, "Overload OL1, OH Alarm"},
    {0x020, "OH Prealarm"},
    {0x022, "Mechanical Weakening (N.O.)"},
    {0x02F, "Maintenance Period"},
    {0x030, "During Torque Limit"},
    {0x037, "During Run 2"},
    {0x038, "Drive Enable"},
    {0x039, "Watt Hour Pulse Output"},
    {0x03C, "Drive Mode"},
    {0x03D, "Speed Search"},
    {0x03E, "PID Feedback Loss"},
    {0x03F, "PID Feedback Fault"},
    {0x040, "DO 1 for UAPP"},
    {0x041, "DO 2 for UAPP"},
    {0x042, "DO 3 for UAPP"},
    {0x043, "DO 4 for UAPP"},
    {0x044, "DO 5 for UAPP"},
    {0x04A, "KEB Operation"},
    {0x04B, "Short-Circuit Brake"},
    {0x04C, "During Emergency Stop"},
    {0x04D, "OH Prealarm Time Limit"},
    {0x090, "DO 1 for UAPP"},
    {0x091, "DO 2 for UAPP"},
    {0x092, "DO 3 for UAPP"},
};

// Larger than every code in kOutputFunctions, the highest being 0x092, so no inverted code meets a
// plain one: Fault is 0x00E and its inverted form 0x10E. The sums also stay within the three
// digits SelectionCodeOf reads.
constexpr int kReverseOutput = 0x100;

// The addresses are five in a row and two apart from them. An entry at one of them must be a
// selection parameter, since BuildSelectionList goes by address first and AddSelectionItem throws
// for another edit type.
bool HasInputFunctions(std::uint16_t address) {
    return (address >= 1024 && address <= 1028) || address == 1080 || address == 1081;
}

// Both ends count, which gives three addresses. None of them is an input address, so the order of
// the two tests in BuildSelectionList does not matter.
bool HasOutputFunctions(std::uint16_t address) {
    return address >= 1035 && address <= 1037;
}

std::string OutputFunctionText(const OutputFunction& function, bool reverse) {
    char code[8];
    // Three digits, a blank and the terminator take 5 of the 8 bytes. Code 0x01A starts its text
    // with "01A ", the inverted form with "11A ".
    std::snprintf(code, sizeof code, "%03X ", function.Code + (reverse ? kReverseOutput : 0));
    std::string text = code;
    text += function.Text;
    if (reverse) {
        text += " [Reverse]";
    }
    return text;
}

// The code an item's text starts with: at most three hexadecimal digits before the first blank.
int SelectionCodeOf(std::string_view text) {
    int code = 0;
    // The blank ends a two-digit input code, the limit of three an output code. "1a Accel/Decel
    // time 2" gives 1, then 1 * 16 + 10 = 26; "10E Fault [Reverse]" gives 1, 16, then 16 * 16 + 14
    // = 270.
    for (std::size_t i = 0; i < text.size() && i < 3 && text[i] != ' '; ++i) {
        // The character functions are undefined for negative values, which a plain char holding a
        // UTF-8 byte can have.
        const auto c = static_cast<unsigned char>(text[i]);
        // One such character rejects the whole code, even after valid digits: "4x" gives -1, not
        // 4. SelectionList::Add stores an item with -1 but leaves it out of the code index.
        if (std::isxdigit(c) == 0) {
            return -1;
        }
        code = code * 16 + (std::isdigit(c) != 0 ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    return code;
}

[[noreturn]] void Fail(std::string text) {
    throw TableDefinitionError(text);
}

}  // namespace

void AddSelectionItem(const DriveState& state, ParameterEntry& entry, std::string text,
                      const std::array<std::uint8_t, kColumnCount>& modes) {
    // Tested before the column, so a wrong edit type is reported even for an item that would be
    // left out.
    if (entry.EditType != edit_type::kSelection) {
        Fail("Error in list, Address: " + FormatParameterNumber(entry.Number()));
    }
    // The filter uses the column active now and keeps no trace of a left-out item, so a list with
    // column-dependent items has to be rebuilt after ControlMethodColumn changes.
    if (modes[static_cast<std::size_t>(state.ControlMethodColumn)] == 0) {
        return;
    }
    // With 148 items the sum is 149 and the item goes in; with 149 it reaches 150 and the call
    // throws. Items left out above do not count.
    if (entry.SelCount() + 1 >= kSelectionListLimit) {
        Fail("Parameter selection list to long, max.=" + std::to_string(kSelectionListLimit) + "!");
    }
    // Read before the text is moved into the item; within the braces the move comes first, and the
    // code would come from a moved-from string.
    const int code = SelectionCodeOf(text);
    entry.SelItems.Add({std::move(text), modes, code});
}

void BuildSelectionList(const DriveState& state, ParameterEntry& entry) {
    // Clearing precedes the address tests, so an entry that gets no list also loses items from an
    // earlier build.
    entry.SelItems.Clear();
    if (HasInputFunctions(entry.Address)) {
        for (const FunctionText& function : kInputFunctions) {
            AddSelectionItem(state, entry,
                             std::string(function.Code) + ' ' + std::string(function.Text),
                             kAllColumns);
        }
    } else if (HasOutputFunctions(entry.Address)) {
        // The plain functions come first, then the inverted ones in the same order, so the
        // inverted form of item i is item i + 54.
        for (const bool reverse : {false, true}) {
            for (const OutputFunction& function : kOutputFunctions) {
                AddSelectionItem(state, entry, OutputFunctionText(function, reverse), kAllColumns);
            }
        }
    } else if (entry.EditType == edit_type::kSelection) {
        // Reached for a selection parameter whose address is in neither group; entries of other
        // edit types at such addresses just keep an empty list.
        Fail("Edit Type <> 0 but no list found! Address :" + std::to_string(entry.Address));
    }
}

void BuildAllSelectionLists(DriveState& state) {
    for (ParameterEntry& entry : state.ParameterTable) {
        // BuildSelectionList does not call NoteChange itself; the one call after the loop covers
        // the whole pass.
        BuildSelectionList(state, entry);
    }
    state.ParameterTable.NoteChange();
}

}  // namespace t4200
