/*
 * Defines monitors one at a time and looks them up by number afterwards. DefineMonitor advances
 * the shared list counter, obtains the record for that position, checks the definition and only
 * then fills the record. The lookups go through the table's number index and read or write the
 * value of the active column, so they depend on every number having been assigned through
 * AssignNumber.
 */
#include "parameters/monitor_table.h"

#include <string>

#include "parameters/record_fields.h"
#include "parameters/table_definition_error.h"

namespace t4200 {

namespace {

constexpr std::uint8_t kHighestEditType = 15;

[[noreturn]] void Fail(std::string_view text, const DriveState& state) {
    // Appends at most the first three digits of the list number: 7 gives "7" and 102 gives "102".
    throw TableDefinitionError(std::string(text) +
                               std::to_string(state.CurrentListNo).substr(0, 3));
}

MonitorEntry& EntryToDefine(DriveState& state, BuildMode mode) {
    MonitorTable& table = state.MonitorTable;
    // Before the third monitor is built, LastMonitorListNo and Count() are both 2 and
    // CurrentListNo is 3, so all three agree.
    if (mode == BuildMode::Build) {
        // A build appends; a definition out of step with the table cannot be placed.
        if (state.LastMonitorListNo != table.Count() || state.CurrentListNo - 1U != table.Count()) {
            throw TableDefinitionError(
                "Oscilloscope list should be an ascending order with stepsize of 1!");
        }
        ++state.LastMonitorListNo;
        if (table.Count() >= table.Capacity()) {
            throw TableDefinitionError("Maximum number of oscilloscope U1/U2 parameters exceeded!");
        }
        return table.Append();
    }
    // With 102 records, list number 102 maps to index 101 and 103 is refused.
    if (state.CurrentListNo > table.Count()) {
        throw TableDefinitionError(
            "Oscilloscope list should be an ascending order with stepsize of 1!");
    }
    return table[state.CurrentListNo - 1U];
}

void Validate(const DriveState& state, const MonitorDefinition& definition) {
    // Equal limits are refused too, so a definition that leaves both at 0 fails here.
    if (definition.MinValue >= definition.MaxValue) {
        Fail("OSCILLOSCOPE LIST ERROR MIN>=MAX LIST NO. :", state);
    }
    // A negative step is accepted: U1-00 carries -1.
    if (definition.RangeStep == 0.0F) {
        Fail("OSCILLOSCOPE RANGE STEP LIST ERROR LIST NO. :", state);
    }
    // Indexed by column, so the texts must stay in column order.
    static constexpr std::string_view kDefaultOutOfRange[kColumnCount] = {
        "OSCILLOSCOPE DEFAULT VALUE VF not in Range LIST NO :",
        "OSCILLOSCOPE DEFAULT VALUE PG not in Range LIST NO :",
        "OSCILLOSCOPE DEFAULT VALUE FL not in Range LIST NO :",
        "OSCILLOSCOPE DEFAULT VALUE FLPG not in Range LIST NO :",
    };
    // Unlike parameters, every column is checked, whatever its level.
    for (int column = 0; column < kColumnCount; ++column) {
        const float value = definition.Defaults[column];
        if (value < definition.MinValue || value > definition.MaxValue) {
            Fail(kDefaultOutOfRange[column], state);
        }
    }
    if (definition.EditType > kHighestEditType) {
        Fail("OSCILLOSCOPE EDIT TYPE is not of 0..15 LIST NO :", state);
    }
}

}  // namespace

void DefineMonitor(DriveState& state, BuildMode mode, const MonitorDefinition& definition) {
    ++state.CurrentListNo;
    MonitorEntry& entry = EntryToDefine(state, mode);
    // Checked before any field is written, so a refused definition leaves an existing record
    // unchanged during reinitialization.
    Validate(state, definition);

    // Keeps the index exact; an unchanged number returns early there and keeps the table's
    // numbering.
    state.MonitorTable.AssignNumber(state.CurrentListNo - 1U, definition.Number);
    StoreRecordFields(entry, state.CurrentListNo, definition);
    entry.Variants = definition.Variants;
    entry.DisplayFormat = definition.DisplayFormat;
}

std::optional<FetchedMonitor> FetchMonitor(const DriveState& state, ParameterNumber number) {
    const MonitorEntry* entry = state.MonitorTable.Find(number);
    if (entry == nullptr) {
        return std::nullopt;
    }
    // Value is a copy taken now, while Entry points at the live record.
    return FetchedMonitor{ActiveValue(state, *entry), entry};
}

std::optional<float> GetMonitorValue(const DriveState& state, ParameterNumber number) {
    const MonitorEntry* entry = state.MonitorTable.Find(number);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return ActiveValue(state, *entry);
}

bool SetMonitorValue(DriveState& state, ParameterNumber number, float value) {
    MonitorEntry* entry = state.MonitorTable.Find(number);
    if (entry == nullptr) {
        return false;
    }
    // ActiveValue yields a reference here, so the assignment changes the record itself; the value
    // is stored without a limit check.
    ActiveValue(state, *entry) = value;
    return true;
}

}  // namespace t4200
