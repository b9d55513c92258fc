/*
 * Builds the letter, digit and number lists through which the operator browses parameters,
 * monitors or references, and moves through them with wrapping indexes. ForEachKept filters the
 * table of the chosen source, and the builders collect from what it lets through. The lists depend
 * on each other: digits are built for a letter, numbers for a letter and digit, so a change higher
 * up calls for a rebuild below. Indexes count from 1, and an index outside a list reads as a free
 * value.
 */
#include "operator/browse_lists.h"

#include "parameters/parameter_model.h"
#include "parameters/parameter_table.h"
#include "text/letter_case.h"

namespace t4200 {

namespace {

constexpr int kMaxAddressParameters = 32;

// Level 0 in the active control method column hides the monitor at any access level. The variant
// is range-checked before test is called, so a negative or too large one means not listed.
bool IsMonitorListed(const DriveState& drive, const MonitorEntry& entry) {
    const int level = entry.Levels[static_cast<std::size_t>(drive.ControlMethodColumn)];
    return level != 0 && level <= drive.AccessLevel && drive.ActiveVariant >= 0 &&
           static_cast<std::size_t>(drive.ActiveVariant) < entry.Variants.size() &&
           entry.Variants.test(static_cast<std::size_t>(drive.ActiveVariant));
}

// The placeholder passes without an availability check, so it can be chosen whatever the drive
// state.
bool IsReferenceOffered(const DriveState& drive, const ParameterEntry& entry) {
    return entry.GroupLetter == '-' ||
           (entry.GroupLetter != 'A' && IsParameterAvailable(drive, entry));
}

// Calls visit(entry) for every entry the source keeps, in list order.
template <class Visit>
void ForEachKept(const DriveState& drive, BrowseSource source, const Visit& visit) {
    switch (source) {
        case BrowseSource::Parameters:
            for (const ParameterEntry& entry : drive.ParameterTable) {
                if (IsParameterAvailable(drive, entry)) {
                    visit(entry);
                }
            }
            return;
        case BrowseSource::Monitors:
            for (const MonitorEntry& entry : drive.MonitorTable) {
                if (IsMonitorListed(drive, entry)) {
                    visit(entry);
                }
            }
            return;
        case BrowseSource::References:
            for (const ParameterEntry& entry : drive.ParameterTable) {
                if (IsReferenceOffered(drive, entry)) {
                    visit(entry);
                }
            }
            return;
    }
}

// Appends c when it differs from the last character appended; a full list takes no more.
template <std::size_t N>
void AppendChanged(std::array<char, N>& slots, std::int32_t& count, char c) {
    // Compares only with the last character, so the table must keep equal letters and digits
    // together: B, B, C gives B, C, but B, C, B would list B twice.
    if ((count == 0 || slots[static_cast<std::size_t>(count - 1)] != c) &&
        static_cast<std::size_t>(count) < N) {
        slots[static_cast<std::size_t>(count++)] = c;
    }
}

// Index 0, negative indexes and those beyond the array give the free value. An index past the
// count but inside the array gives it too, because the builders refill the array with free values
// first.
template <std::size_t N, class T>
T Slot(const std::array<T, N>& slots, std::int32_t index, T free) {
    return index >= 1 && static_cast<std::size_t>(index) <= N
               ? slots[static_cast<std::size_t>(index - 1)]
               : free;
}

}  // namespace

void BuildLetters(const DriveState& drive, BrowseSource source, BrowseLists& lists) {
    lists.Letters = BrowseLists::FreeLetters<BrowseLists::kLetterSlots>();
    lists.LetterCount = 0;
    // Taking the entry as TableRecord lets one callback serve both the parameter and the monitor
    // table.
    ForEachKept(drive, source, [&](const TableRecord& entry) {
        AppendChanged(lists.Letters, lists.LetterCount, entry.GroupLetter);
    });
}

void BuildDigits(const DriveState& drive, BrowseSource source, BrowseLists& lists, char letter) {
    lists.Digits = BrowseLists::FreeLetters<BrowseLists::kDigitSlots>();
    lists.DigitCount = 0;
    ForEachKept(drive, source, [&](const TableRecord& entry) {
        if (entry.GroupLetter == letter) {
            AppendChanged(lists.Digits, lists.DigitCount, entry.GroupDigit);
        }
    });
}

// Unlike letters and digits, numbers are not merged: each kept entry of the group takes a slot of
// its own until the array is full.
void BuildNumbers(const DriveState& drive, BrowseSource source, BrowseLists& lists, char letter,
                  char digit) {
    lists.Numbers = BrowseLists::FreeNumbers();
    lists.NumberCount = 0;
    // Group A2 lists only the address parameters, and only as many as there are slots for.
    const bool address_group =
        source == BrowseSource::Parameters && UpperCase(letter) == 'A' && UpperCase(digit) == '2';
    ForEachKept(drive, source, [&](const TableRecord& entry) {
        if (entry.GroupLetter != letter || entry.GroupDigit != digit) {
            return;
        }
        // Number 0 of a monitor group is left out here, though its letter and digit can still
        // appear in their lists.
        if (source == BrowseSource::Monitors && entry.ParamNo == 0) {
            return;
        }
        if (address_group && (entry.EditType != edit_type::kParameterAddress ||
                              lists.NumberCount >= kMaxAddressParameters)) {
            return;
        }
        if (static_cast<std::size_t>(lists.NumberCount) < BrowseLists::kNumberSlots) {
            lists.Numbers[static_cast<std::size_t>(lists.NumberCount++)] = entry.ParamNo;
        }
    });
}

// Relies on the letter and digit indexes being set already. The index becomes 1 even when the list
// is empty, and CurrentNumber then gives the free number.
void SelectFirstNumber(const DriveState& drive, BrowseSource source, BrowseLists& lists) {
    BuildNumbers(drive, source, lists, CurrentLetter(lists), CurrentDigit(lists));
    lists.NumberIndex = 1;
}

// DigitIndex has to be 1 before the numbers are built, or they would be those of the digit at the
// old index.
void SelectFirstDigit(const DriveState& drive, BrowseSource source, BrowseLists& lists) {
    BuildDigits(drive, source, lists, CurrentLetter(lists));
    lists.DigitIndex = 1;
    SelectFirstNumber(drive, source, lists);
}

void SelectFirstItem(const DriveState& drive, BrowseSource source, BrowseLists& lists) {
    BuildLetters(drive, source, lists);
    lists.LetterIndex = 1;
    SelectFirstDigit(drive, source, lists);
}

// An index outside 1 to count is brought back into range. With 3 items, Next from 3 or from 0
// gives 1, and Previous from 1 or from 5 gives 3.
std::int32_t SteppedIndex(std::int32_t index, std::int32_t count, StepDirection direction) {
    if (count < 1) {
        return index;
    }
    if (direction == StepDirection::Next) {
        return index >= count || index < 1 ? 1 : index + 1;
    }
    return index <= 1 || index > count ? count : index - 1;
}

char CurrentLetter(const BrowseLists& lists) {
    return Slot(lists.Letters, lists.LetterIndex, kFreeLetter);
}
char CurrentDigit(const BrowseLists& lists) {
    return Slot(lists.Digits, lists.DigitIndex, kFreeLetter);
}
std::int32_t CurrentNumber(const BrowseLists& lists) {
    return Slot(lists.Numbers, lists.NumberIndex, kFreeNumber);
}

// The free number is negative, and a plain cast of -1 would give 65535, so it becomes 0.
ParameterNumber CurrentItem(const BrowseLists& lists) {
    const std::int32_t number = CurrentNumber(lists);
    return {CurrentLetter(lists), CurrentDigit(lists),
            static_cast<std::uint16_t>(number < 0 ? 0 : number)};
}

}  // namespace t4200
