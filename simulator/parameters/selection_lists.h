#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "parameters/drive_state.h"

namespace t4200 {

// Starts the entry's selection list afresh and adds the function texts that belong to its
// address: input functions for H1-01 ... H1-07, output functions for H2-01 ... H2-03.
// Throws TableDefinitionError for a selection parameter at an address without a list.
void BuildSelectionList(const DriveState& state, ParameterEntry& entry);

// Adds one item unless it is not offered in the active column. Throws TableDefinitionError when
// the entry is no selection parameter or its list would grow past 149 items.
void AddSelectionItem(const DriveState& state, ParameterEntry& entry, std::string text,
                      const std::array<std::uint8_t, kColumnCount>& modes);

// BuildSelectionList for every entry in list order; used at start-up and after every
// reinitialization (each list is started afresh, so nothing is left over from the last build).
void BuildAllSelectionLists(DriveState& state);

}  // namespace t4200
