#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "parameters/drive_state.h"
#include "parameters/parameter_table.h"

namespace t4200 {

// A1-02 selects the control-method column; A1-03 is the initialization command.
inline constexpr ParameterNumber kControlMethodSelection{'A', '1', 2};
inline constexpr ParameterNumber kInitializeParameters{'A', '1', 3};

// Parameter values by list number, so that the map's order is the table's order.
using ParameterSet = std::map<std::uint16_t, float>;

enum class SetContents : std::uint8_t { All, Modified };

// A value as a set file writes it: hexadecimal parameters as 0x40, the others with the decimals
// of their range step, or the shortest exact decimal when those would round it.
std::string SetValueText(const ParameterEntry& entry, float value);

// Every parameter the keypad reaches in the active column. A1-03 always reads 0 once it has
// run, so the set holds the last initialization code in its place: that code picks the run
// sequence and the terminal defaults.
ParameterSet DriveSet(const DriveState& drive);

// The drive as it starts: A1-03 = 2220 in the active column with the application preset of A1-06.
ParameterSet DefaultSet(const DriveState& drive);

// The entry with the list number.
const ParameterEntry& EntryOfListNo(const DriveState& drive, std::uint16_t list_no);

}  // namespace t4200
