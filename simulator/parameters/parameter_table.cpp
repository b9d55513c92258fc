/*
 * Defines the parameter entries held in DriveState and reads and writes them. DefineParameter
 * moves CurrentListNo one on, picks the entry at that position, checks the definition and then
 * fills the entry, so a catalogue is defined row by row in list order. A reinitializing pass needs
 * CurrentListNo back at 0 first, since row n refreshes entry n. The value functions reach Values
 * through ActiveValue, which selects the column in ControlMethodColumn, and the functions here
 * that change entries finish with NoteChange on the table.
 */
#include "parameters/parameter_table.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "parameters/record_fields.h"
#include "parameters/table_definition_error.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {

// The list number as the error boxes print it: decimal, at most three characters.
std::string ListNumberText(std::uint16_t list_no) {
    return std::to_string(list_no).substr(0, 3);
}

[[noreturn]] void Fail(std::string_view text, std::string_view subject) {
    throw TableDefinitionError(std::string(text) + std::string(subject));
}

// Build appends an entry, Reinitialize returns the one at CurrentListNo - 1; both rely on
// DefineParameter having advanced CurrentListNo beforehand.
ParameterEntry& EntryToDefine(DriveState& state, BuildMode mode) {
    ParameterTable& table = state.ParameterTable;
    if (mode == BuildMode::Build) {
        // With 11 entries built, CurrentListNo must now be 12, as 12 - 1 == 11. A skipped or
        // repeated position throws before the table grows.
        if (state.CurrentListNo - 1 != state.LastBuiltListNo) {
            Fail("Parameter list should be an ascending order with stepsize of 1! ",
                 ListNumberText(state.CurrentListNo));
        }
        state.LastBuiltListNo = state.CurrentListNo;
        if (table.Count() >= table.Capacity()) {
            Fail("Maximum number of parameters exceeded!", "");
        }
        return table.Append();
    }
    // Reinitializing refreshes entries that a build made; there is nothing to refresh beyond them.
    if (state.CurrentListNo > table.Count()) {
        Fail("Parameter list should be an ascending order with stepsize of 1! ",
             ListNumberText(state.CurrentListNo));
    }
    return table[state.CurrentListNo - 1U];
}

// Throws at the first rule broken, in the order written, so one call reports one problem even when
// a definition has several.
void Validate(const ParameterDefinition& definition) {
    const std::string_view number = definition.Number;
    if (definition.MinValue >= definition.MaxValue) {
        Fail("PARAMETER LIST ERROR MIN>=MAX LIST NO. :", number);
    }
    if (definition.RangeStep == 0.0F) {
        Fail("RANGE STEP LIST ERROR LIST NO. :", number);
    }
    if (definition.RangeStep < 0.0F) {
        Fail("RANGE STEP LIST ERROR LIST < 0 NO. :", number);
    }
    static constexpr std::string_view kDefaultOutOfRange[kColumnCount] = {
        "DEFAULT VALUE Control Mode 1 not in Range LIST NO :",
        "DEFAULT VALUE Control Mode 2 not in Range LIST NO :",
        "DEFAULT VALUE Control Mode 3 not in Range LIST NO :",
        "DEFAULT VALUE Control Mode 4 not in Range LIST NO :",
    };
    for (int column = 0; column < kColumnCount; ++column) {
        const float value = definition.Defaults[column];
        // Level 0 marks a column in which the parameter is absent, so its default there may lie
        // outside the limits. A default equal to a limit is accepted.
        if (definition.Levels[column] != 0 &&
            (value < definition.MinValue || value > definition.MaxValue)) {
            Fail(kDefaultOutOfRange[column], number);
        }
    }
    if (definition.EditType > edit_type::kHighest) {
        Fail("EDIT TYPE is not 0/1/2/3/4 LIST NO :", number);
    }
}

// Pads the number text to five characters; a text that is no parameter number becomes the
// placeholder, which is never available.
std::optional<ParameterNumber> NormalizedNumber(std::string_view text) {
    // Zeros go on the right: "A1-1" becomes "A1-10", and an empty text becomes "00000", which
    // fails the dash test below.
    std::string padded(text);
    while (padded.size() < 5) {
        padded += '0';
    }
    // Only the dash and the two digits are tested, so the placeholder "---00" passes as well.
    // Characters after the fifth are ignored.
    if (padded[2] != '-' || !std::isdigit(static_cast<unsigned char>(padded[3])) ||
        !std::isdigit(static_cast<unsigned char>(padded[4]))) {
        return std::nullopt;
    }
    return ParameterNumber{padded[0], padded[1],
                           static_cast<std::uint16_t>((padded[3] - '0') * 10 + (padded[4] - '0'))};
}

}  // namespace

void DefineParameter(DriveState& state, BuildMode mode, const ParameterDefinition& definition) {
    ++state.CurrentListNo;
    ParameterEntry& entry = EntryToDefine(state, mode);
    Validate(definition);

    const std::optional<ParameterNumber> number = NormalizedNumber(definition.Number);
    const auto index = static_cast<std::size_t>(state.CurrentListNo - 1U);
    state.ParameterTable.AssignNumber(index, number.value_or(ParameterNumber{}));
    StoreRecordFields(entry, state.CurrentListNo, definition);
    entry.RunEdit = definition.RunEdit;
    // An empty set has no member, so IsRecordAvailableIn rejects an entry whose number text could
    // not be read.
    entry.Variants = number ? definition.Variants : VariantSet{};
    entry.Hidden = definition.Hidden;
    entry.HexDisplay = definition.HexDisplay;
    entry.AppPreset = definition.AppPreset;
    // Must follow StoreRecordFields, which copies Defaults into Values; read earlier, this would
    // record the value from before this definition. It covers the active column only.
    entry.DefaultValue = ActiveValue(state, entry);
    state.ParameterTable.NoteChange();
}

bool IsModified(const DriveState& state, const ParameterEntry& entry) {
    // DefaultValue was taken from the column active at definition, so the comparison is meaningful
    // only while ControlMethodColumn stays the same.
    return ActiveValue(state, entry) != entry.DefaultValue;
}

ParameterEntry* FindByNumber(DriveState& state, ParameterNumber number) {
    return state.ParameterTable.Find(number);
}

const ParameterEntry* FindByNumber(const DriveState& state, ParameterNumber number) {
    return state.ParameterTable.Find(number);
}

std::optional<float> GetParameterValue(DriveState& state, ParameterNumber number) {
    const ParameterEntry* entry = FindByNumber(state, number);
    if (entry == nullptr || !IsParameterAvailable(state, *entry)) {
        state.CurrentSelectionText.clear();
        return std::nullopt;
    }
    const float value = ActiveValue(state, *entry);
    // Other edit types leave CurrentSelectionText as it was.
    if (entry->EditType == edit_type::kSelection) {
        state.CurrentSelectionText = SelectionTextOf(*entry, value);
    }
    return value;
}

// The view refers to the text inside the entry's list, so it must not be kept across a clearing or
// rebuild of that list. A value of 64.5 looks up code 64, and 65.5 looks up 66.
std::string_view SelectionTextOf(const ParameterEntry& entry, float value) {
    // Round half to even, as the keypad rounds entered codes.
    const SelectionItem* item = entry.SelItems.Find(TruncatedTo<int>(std::nearbyint(value)));
    return item != nullptr ? std::string_view(item->Text) : std::string_view();
}

std::optional<FetchedParameter> FetchParameter(const DriveState& state, ParameterNumber number) {
    const ParameterEntry* entry = FindByNumber(state, number);
    if (entry == nullptr) {
        return std::nullopt;
    }
    // Value is a copy while Entry points into the table, so a later SetParameterValue shows in the
    // entry but not in Value.
    return FetchedParameter{ActiveValue(state, *entry), entry};
}

bool SetParameterValue(DriveState& state, ParameterNumber number, float value) {
    ParameterEntry* entry = FindByNumber(state, number);
    if (entry == nullptr || !std::isfinite(value)) {
        return false;
    }
    // Only the active column changes and DefaultValue stays, so IsModified reports the parameter
    // as changed unless the new value equals the default.
    ActiveValue(state, *entry) = value;
    state.ParameterTable.NoteChange();
    return true;
}

std::optional<std::uint16_t> AddressOfNumber(const DriveState& state, ParameterNumber number) {
    const ParameterEntry* entry = FindByNumber(state, number);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return entry->Address;
}

std::string LabelOfAddress(const DriveState& state, std::uint16_t address) {
    if (address != 0) {
        for (const ParameterEntry& entry : state.ParameterTable) {
            if (entry.Address == address) {
                char label[16];
                // The remainder keeps the number to two digits, so the label is six characters and
                // fits the buffer with its terminator.
                std::snprintf(label, sizeof label, " %c%c.%02u", entry.GroupLetter,
                              entry.GroupDigit, static_cast<unsigned>(entry.ParamNo % 100U));
                return label;
            }
        }
    }
    return " ----";
}

// Parameter values stay; until the lists are rebuilt, SelectionTextOf returns an empty text for
// every code.
void ClearSelectionCounts(DriveState& state) {
    for (ParameterEntry& entry : state.ParameterTable) {
        entry.SelItems.Clear();
    }
    state.ParameterTable.NoteChange();
}

}  // namespace t4200
