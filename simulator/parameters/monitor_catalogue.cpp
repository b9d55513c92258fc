/*
 * Holds the fixed list of monitors as compact constant rows and turns it into the table that the
 * display reads. BuiltInMonitorCatalogue expands each row into a full MonitorDefinition, parsing
 * the number text and leaving unlisted fields at their declared defaults. MonitorCatalogue then
 * feeds such a list, in order, to DefineMonitor, which counts in state.CurrentListNo and appends
 * or refreshes one record per definition. Row order therefore fixes the list numbers, and the same
 * order must be used to reinitialize a table as was used to build it.
 */
#include "parameters/monitor_catalogue.h"

#include <cstdint>
#include <string_view>

namespace t4200 {

namespace {

using namespace display_format;

// Every monitor starts at 0 in every column, runs from 0 and is listed at level 4.
struct MonitorRow {
    // Must have the exact form that ParseParameterNumber accepts. Gaps are allowed because the
    // list number counts rows, not this text: U1-15 and U1-17 are absent, so U1-18 is the 17th row
    // and gets list number 17, stored at index 16.
    std::string_view Number;
    // Not used as a key: lookups go by Number, so repeats such as 65 in both U1-05 and U2-07 cause
    // no clash.
    std::uint16_t Address;
    // Does not identify a monitor, since "Frequency Reference" belongs to both U1-01 and U2-03.
    // The text fields view string literals, which live as long as the program, so definitions
    // built from them can be returned and kept.
    std::string_view Name;
    std::string_view Units;
    // Has to be above 0, because MinValue stays 0 and Validate refuses a minimum equal to or above
    // the maximum. The smallest one in the rows is 4, for U1-04. The largest, 65535, is held
    // exactly by a float.
    float MaxValue;
    // Has to differ from 0, or Validate stops the whole definition run at this row. It sits next
    // to another float, so swapping the two in a row still compiles.
    float RangeStep;
    // Comes before EditType here but after it in MonitorDefinition. Rows are filled by position
    // and both fields take small integers, so a swap goes unnoticed: kPlain, 11 written as 11,
    // kPlain would compile, pass Validate and select kInputTerminals with edit type 0.
    std::int32_t DisplayFormat;
    // Validate accepts 0 to 15; the rows use 0, 4 and 11.
    std::uint8_t EditType;
};

// clang-format off
constexpr MonitorRow kRows[] = {
    {"U1-00", 0, "No Signal Selected", "", 100, -1, kPlain, 0},
    {"U1-01", 1824, "Frequency Reference", "Hz", 400, 100, kPlain, 11},
    {"U1-02", 1825, "Output Frequency", "Hz", 400, 100, kPlain, 11},
    {"U1-03", 1826, "Output Current", "A", 1000, 10, kOutputCurrent, 11},
    {"U1-04", 1828, "Control Mode", "", 4, 1, kPlain, 0},
    {"U1-05", 65, "Motor Speed", "RPM", 3600, 1, kPlain, 0},
    {"U1-06", 37, "Output Voltage Reference", "V", 480, 10, kOutputVoltage, 0},
    {"U1-07", 38, "DC Bus Voltage", "V", 800, 1, kDcBusVoltage, 0},
    {"U1-08", 39, "Output Power", "kW", 100, 100, kPlain, 0},
    {"U1-09", 49, "Torque Reference", "%", 65535, 10, kPlain, 0},
    {"U1-10", 56, "Input Terminal Status", "", 65535, 1, kInputTerminals, 0},
    {"U1-11", 57, "Output Terminal Status", "", 65535, 1, kOutputTerminals, 0},
    {"U1-12", 58, "Drive Status", "", 65535, 1, kDriveStatus, 0},
    {"U1-13", 78, "Terminal A1 Input", "%", 100, 10, kPlain, 0},
    {"U1-14", 79, "Terminal A2 Input", "%", 100, 10, kPlain, 0},
    {"U1-16", 78, "Output Frequency after Soft Start", "Hz", 400, 100, kPlain, 0},
    {"U1-18", 79, "OPE Fault Parameter", "", 65535, 1, kOperatorErrorParameter, 0},
    {"U1-19", 79, "KORABUS Error Code", "", 65535, 1, kDriveStatus, 0},
    {"U1-24", 79, "Input Pulse Monitor", "", 32000, 1, kPlain, 0},
    {"U1-25", 79, "Software No. (Flash)", "", 65535, 1, kSoftwareNumber, 0},
    {"U1-26", 79, "Software No. (ROM)", "", 65535, 1, kSoftwareNumber, 0},
    {"U2-01", 79, "Current Fault", "", 65535, 1, kFaultCode, 0},
    {"U2-02", 79, "Previous Fault", "", 65535, 1, kFaultCode, 0},
    {"U2-03", 1824, "Frequency Reference", "Hz", 400, 10, kPlain, 11},
    {"U2-04", 1825, "Output Frequency", "Hz", 400, 10, kPlain, 11},
    {"U2-05", 1826, "Output Current", "A", 1000, 10, kOutputCurrent, 11},
    {"U2-06", 1828, "Motor Speed", "RPM", 3600, 1, kPlain, 0},
    {"U2-07", 65, "Output Voltage", "V", 480, 10, kOutputVoltage, 4},
    {"U2-08", 65, "DC Bus Voltage", "V", 800, 1, kDcBusVoltage, 4},
    {"U2-09", 65, "Output Power", "kW", 1000, 10, kPlain, 4},
    {"U2-10", 65, "Torque Reference", "%", 100, 10, kPlain, 4},
    {"U2-11", 65, "Input Terminal Status", "", 65535, 1, kInputTerminals, 4},
    {"U2-12", 65, "Output Terminal Status", "", 65535, 1, kOutputTerminals, 4},
    {"U2-13", 65, "Drive Operation Status", "", 65535, 1, kDriveStatus, 4},
    {"U2-14", 65, "Cumulative Operation Time", "H", 65535, 1, kPlain, 4},
    {"U2-15", 65, "Soft Starter Speed Reference", "%", 100, 100, kPlain, 4},
    {"U2-16", 65, "Motor q-Axis Current", "%", 100, 10, kPlain, 4},
    {"U2-17", 65, "Motor d-Axis Current", "%", 100, 10, kPlain, 4},
    {"U3-01", 65, "Most Recent Fault", "", 65535, 1, kFaultCode, 4},
    {"U3-02", 65, "2nd Most Recent Fault", "", 65535, 1, kFaultCode, 4},
    {"U3-03", 65, "3rd Most Recent Fault", "", 65535, 1, kFaultCode, 4},
    {"U3-04", 65, "4th Most Recent Fault", "", 65535, 1, kFaultCode, 4},
    {"U3-05", 65, "5th Most Recent Fault", "", 65535, 1, kFaultCode, 4},
    {"U3-06", 65, "6th Most Recent Fault", "", 65535, 1, kFaultCode, 4},
    {"U3-07", 65, "7th Most Recent Fault", "", 65535, 1, kFaultCode, 4},
    {"U3-08", 65, "8th Most Recent Fault", "", 65535, 1, kFaultCode, 4},
    {"U3-09", 65, "9th Most Recent Fault", "", 65535, 1, kFaultCode, 4},
    {"U3-10", 65, "10th Most Recent Fault", "", 65535, 1, kFaultCode, 4},
    {"U3-11", 65, "Cumulative Operation Time Most Recent Fault", "", 65535, 1, kPlain, 4},
    {"U3-12", 65, "Cumulative Operation Time at 2nd Most Recent Fault", "", 65535, 1, kPlain, 4},
    {"U3-13", 65, "Cumulative Operation Time at 3rd Most Recent Fault", "", 65535, 1, kPlain, 4},
    {"U3-14", 65, "Cumulative Operation Time at 4th Most Recent Fault", "", 65535, 1, kPlain, 4},
    {"U3-15", 65, "Cumulative Operation Time at 5th Most Recent Fault", "", 65535, 1, kPlain, 4},
    {"U3-16", 65, "Cumulative Operation Time at 6th Most Recent Fault", "", 65535, 1, kPlain, 4},
    {"U3-17", 65, "Cumulative Operation Time at 7th Most Recent Fault", "", 65535, 1, kPlain, 4},
    {"U3-18", 65, "Cumulative Operation Time at 8th Most Recent Fault", "", 65535, 1, kPlain, 4},
    {"U3-19", 65, "Cumulative Operation Time at 9th Most Recent Fault", "", 65535, 1, kPlain, 4},
    {"U3-20", 65, "Cumulative Operation Time at 10th Most Recent Fault", "", 65535, 1, kPlain, 4},
    {"U4-01", 65, "Accumulated Operation Time", "H", 65535, 1, kPlain, 4},
    {"U4-02", 65, "Number of Run Commands", "", 65535, 1, kPlain, 4},
    {"U4-03", 65, "Cooling Fan Operation Time", "H", 65535, 1, kPlain, 4},
    {"U4-05", 65, "Capacitor Maintenance", "%", 65535, 1, kPlain, 4},
    {"U4-07", 65, "IGBT Maintenance", "%", 65535, 1, kPlain, 4},
    {"U4-09", 65, "LED Check", "", 65535, 1, kLedCheck, 4},
    {"U4-10", 65, "kWH Lower 4 Digits", "kWH", 65535, 1, kPlain, 4},
    {"U4-11", 65, "kWH Upper 4 Digits", "kWH", 65535, 1, kPlain, 4},
    {"U4-13", 65, "Peak Hold Current", "A", 65535, 100, kPlain, 4},
    {"U4-14", 65, "Peak Hold Output Frequency", "Hz", 65535, 100, kPlain, 4},
    {"U4-16", 65, "Motor Overload Estimate (OL1)", "%", 65535, 1, kPlain, 4},
    {"U4-18", 65, "Frequency Reference Selection Results", "", 65535, 1, kReferenceSource, 4},
    {"U4-19", 65, "Frequency Reference from KORABUS Communication", "", 65535, 1, kPlain, 4},
    {"U4-20", 65, "Option Frequency Reference", "", 65535, 1, kPlain, 4},
    {"U4-21", 65, "Run Command Selection Results", "", 65535, 1, kRunCommandSource, 4},
    {"U4-22", 65, "KORABUS/Modbus Communication Reference", "", 65535, 1, kPlain, 4},
    {"U4-23", 65, "Option Card Reference", "", 65535, 1, kPlain, 4},
    {"U5-01", 65, "PID Feedback", "%", 1000, 100, kPlain, 4},
    {"U5-02", 65, "PID Input", "%", 1000, 100, kPlain, 4},
    {"U5-03", 65, "PID Output", "%", 1000, 100, kPlain, 4},
    {"U5-04", 65, "PID Set-Point", "%", 1000, 100, kPlain, 4},
    {"U6-01", 65, "Torque Reference", "%", 1000, 10, kPlain, 4},
    {"U6-02", 65, "Motor Secondary Current (Iq)", "%", 1000, 10, kPlain, 4},
    {"U6-03", 65, "Motor Excitation Current (Id)", "%", 1000, 10, kPlain, 4},
    {"U6-04", 65, "Output of Speed Control (ASR)", "%", 1000, 10, kPlain, 4},
    {"U6-05", 65, "Output Voltage Reference Vd", "Vac", 1000, 10, kPlain, 4},
    {"U6-06", 65, "Output Voltage Reference Vq", "Vac", 1000, 10, kPlain, 4},
    {"U6-07", 65, "q-axis ACR Output", "%", 1000, 10, kPlain, 4},
    {"U6-08", 65, "d-axis ACR Output", "%", 1000, 10, kPlain, 4},
    {"U6-17", 65, "Energy Savings Coefficient Calculation Value", "%", 1000, 100, kPlain, 4},
    {"U6-18", 65, "PID Differential Feedback", "%", 1000, 100, kPlain, 4},
    {"U6-19", 65, "PID Adjusted Feedback", "%", 1000, 100, kPlain, 4},
    {"U6-20", 65, "Frequency Reference Bias (Up/Down 2)", "%", 1000, 10, kPlain, 4},
    {"U6-21", 65, "Offset Frequency", "%", 1000, 10, kPlain, 4},
    {"U8-01", 65, "XPRG Monitor 1", "%", 65535, 1, kPlain, 4},
    {"U8-02", 65, "XPRG Monitor 2", "%", 65535, 1, kPlain, 4},
    {"U8-03", 65, "XPRG Monitor 3", "%", 65535, 1, kPlain, 4},
    {"U8-04", 65, "XPRG Monitor 4", "%", 65535, 1, kPlain, 4},
    {"U8-05", 65, "XPRG Monitor 5", "%", 65535, 1, kPlain, 4},
    {"U8-06", 65, "XPRG Monitor 6", "%", 65535, 1, kPlain, 4},
    {"U8-07", 65, "XPRG Monitor 7", "%", 65535, 1, kPlain, 4},
    {"U8-08", 65, "XPRG Monitor 8", "%", 65535, 1, kPlain, 4},
    {"U8-09", 65, "XPRG Monitor 9", "%", 65535, 1, kPlain, 4},
    {"U8-10", 65, "XPRG Monitor 10", "%", 65535, 1, kPlain, 4},
};
// clang-format on

static_assert(std::size(kRows) == 102);

}  // namespace

// Builds a fresh vector on each call and reads no drive state, so a build and a later
// reinitialization receive identical definitions in identical order. That is what lets the second
// run match records by position alone.
std::vector<MonitorDefinition> BuiltInMonitorCatalogue() {
    std::vector<MonitorDefinition> definitions;
    // The final size is known, so the vector allocates once instead of growing while the rows are
    // added.
    definitions.reserve(std::size(kRows));
    for (const MonitorRow& row : kRows) {
        // Fields are named because their order differs from the row's; designated initializers
        // must follow the order of MonitorDefinition. Defaults, MinValue, Levels and Variants are
        // left out and take the values declared there: zeros, 0, level 4 in each column and
        // AllVariants(). A malformed number makes value() throw std::bad_optional_access, which is
        // not the TableDefinitionError that StartParameterModel turns into a message.
        definitions.push_back({
            .Number = ParseParameterNumber(row.Number).value(),
            .Address = row.Address,
            .Name = row.Name,
            .Units = row.Units,
            .MaxValue = row.MaxValue,
            .RangeStep = row.RangeStep,
            .EditType = row.EditType,
            .DisplayFormat = row.DisplayFormat,
        });
    }
    return definitions;
}

// Lets a TableDefinitionError from DefineMonitor pass to the caller, with the definitions before
// the failing one already applied. In reinitialize mode a shorter list leaves the remaining
// records untouched, while a longer one throws at the first definition beyond the table.
void MonitorCatalogue(DriveState& state, BuildMode mode,
                      std::span<const MonitorDefinition> definitions) {
    // DefineMonitor increments before use, so starting at 0 gives the first definition list number
    // 1 and index 0. The parameter list counts in the same field; without the reset its final
    // count would carry over and the first monitor would be refused as out of step.
    state.CurrentListNo = 0;
    for (const MonitorDefinition& definition : definitions) {
        DefineMonitor(state, mode, definition);
    }
}

}  // namespace t4200
