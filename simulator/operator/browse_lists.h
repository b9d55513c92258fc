#pragma once

#include "operator/operator_state.h"
#include "parameters/drive_state.h"
#include "parameters/parameter_number.h"

namespace t4200 {

// Which entries a browse list offers.
enum class BrowseSource {
    Parameters,  // available parameters; of group A2 only the addresses A2-01 ... A2-32
    Monitors,    // monitors of the active column and access level
    References,  // the placeholder and every available parameter outside group A
};

// Each build rescans its table in list order; with nothing to offer its count is 0 and its
// index stays as it was.
void BuildLetters(const DriveState& drive, BrowseSource source, BrowseLists& lists);
void BuildDigits(const DriveState& drive, BrowseSource source, BrowseLists& lists, char letter);
void BuildNumbers(const DriveState& drive, BrowseSource source, BrowseLists& lists, char letter,
                  char digit);

// Letter 1, its digit 1 and their number 1.
void SelectFirstItem(const DriveState& drive, BrowseSource source, BrowseLists& lists);

// Selects the current letter's digits again from digit 1, and their numbers from number 1.
void SelectFirstDigit(const DriveState& drive, BrowseSource source, BrowseLists& lists);
void SelectFirstNumber(const DriveState& drive, BrowseSource source, BrowseLists& lists);

enum class StepDirection { Next, Previous };

// The index after (or before) this one among count items, wrapping around; unchanged for none.
std::int32_t SteppedIndex(std::int32_t index, std::int32_t count, StepDirection direction);

// The current letter, digit and number; '@' and -1 while nothing is selected.
char CurrentLetter(const BrowseLists& lists);
char CurrentDigit(const BrowseLists& lists);
std::int32_t CurrentNumber(const BrowseLists& lists);
ParameterNumber CurrentItem(const BrowseLists& lists);

}  // namespace t4200
