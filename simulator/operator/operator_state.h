#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "operator/number_text.h"

namespace t4200 {

// The keypad's modes. The numbers are the ones the CLI's state shows as "mode".
enum class OperatorMode : std::int32_t {
    kFrequencyReference = 0,
    kDirection = 1,
    kOutputFrequency = 2,
    kOutputCurrent = 3,
    kOutputVoltage = 4,
    kMonitorMenu = 5,
    kVerifyMenu = 6,
    kSetupMenu = 7,
    kParameterMenu = 8,
    kAutoTuningMenu = 9,
    kMonitorList = 10,
    kParameterList = 11,
    kParameterEdit = 12,
    kMonitorValue = 13,
    kModifiedList = 14,
    kModifiedEdit = 15,
    kReferenceEdit = 25,
    kDirectionSelect = 26,
};

constexpr std::int32_t ModeNumber(OperatorMode mode) {
    return static_cast<std::int32_t>(mode);
}

// The ring Up and Down walk: the drive displays and the menus, modes 0 ... 9.
constexpr bool IsInTopRing(OperatorMode mode) {
    return mode >= OperatorMode::kFrequencyReference && mode <= OperatorMode::kAutoTuningMenu;
}

// The part of a browse list a key moves, read as a set of display cells (bit 0 = cell 5).
namespace browse_part {
inline constexpr std::int32_t kNumber = 3;     // cells 4 and 5
inline constexpr std::int32_t kDigit = 8;      // cell 2 (parameter list)
inline constexpr std::int32_t kLetter = 16;    // cell 1 (parameter list)
inline constexpr std::int32_t kGroup = 24;     // cells 1 and 2 (monitor list)
inline constexpr std::int32_t kRefDigit = 4;   // cell 3 (address edit)
inline constexpr std::int32_t kRefLetter = 8;  // cell 2 (address edit)
}  // namespace browse_part

inline constexpr char kFreeLetter = '@';
inline constexpr std::int32_t kFreeNumber = -1;

// Group letters, digits of the current letter and numbers of the current letter and digit, in
// table order. Indices and counts are 1-based as the keys step them.
struct BrowseLists {
    static constexpr std::size_t kLetterSlots = 50;
    static constexpr std::size_t kDigitSlots = 50;
    static constexpr std::size_t kNumberSlots = 99;

    std::array<char, kLetterSlots> Letters = FreeLetters<kLetterSlots>();
    std::int32_t LetterCount = 0;
    std::int32_t LetterIndex = 0;
    std::array<char, kDigitSlots> Digits = FreeLetters<kDigitSlots>();
    std::int32_t DigitCount = 0;
    std::int32_t DigitIndex = 0;
    std::array<std::int32_t, kNumberSlots> Numbers = FreeNumbers();
    std::int32_t NumberCount = 0;
    std::int32_t NumberIndex = 0;

    template <std::size_t N>
    static constexpr std::array<char, N> FreeLetters() {
        std::array<char, N> slots{};
        slots.fill(kFreeLetter);
        return slots;
    }
    static constexpr std::array<std::int32_t, kNumberSlots> FreeNumbers() {
        std::array<std::int32_t, kNumberSlots> slots{};
        slots.fill(kFreeNumber);
        return slots;
    }
};

using CellFlags = std::array<bool, 5>;  // per display cell, left to right

// The keypad's own state: mode, browse lists, the open value and its editing, blinking.
struct OperatorState {
    static constexpr std::size_t kModifiedSlots = 400;

    OperatorMode Mode = OperatorMode::kFrequencyReference;
    BrowseLists ParameterBrowse;
    std::int32_t ParamBrowsePart = 0;
    BrowseLists MonitorBrowse;
    std::int32_t MonitorBrowsePart = 0;
    BrowseLists ReferenceBrowse;
    std::array<std::string, kModifiedSlots> ModifiedList{};  // "B1-01"; 1-based as ModifiedIndex
    std::int32_t ModifiedCount = 0;
    std::int32_t ModifiedIndex = 0;

    // The open value and its editing.
    float EditValue = 0.0F;
    float EditOriginalValue = 0.0F;
    float EditMin = 0.0F;
    float EditMax = 0.0F;
    float EditStep = 0.0F;
    std::uint8_t EditType = 0;
    std::int32_t EditHex = 0;
    std::int32_t EditAppPreset = 0;
    std::uint8_t EditRunEdit = 0;
    std::int32_t EditDigits = 0;  // digit positions of the field, the sign included
    std::int32_t EditDecimals = 0;
    std::int32_t EditCursor = 0;  // 1 = cell 5 (units) ... 16 = cell 1
    std::int32_t EditCursorMax = 0;
    bool EditMinusSign = false;
    std::int32_t RefPart = 0;
    std::int32_t RefPartMax = 0;

    // What the information label tells about the open parameter or monitor.
    std::string InfoTitle;
    CachedFixedText DisplayNumber;  // the number the display shows, as text
    std::string InfoUnits;
    std::string InfoMinText;
    std::string InfoMaxText;
    std::string InfoMinHex;
    std::string InfoMaxHex;
    std::int32_t MonitorKind = 0;
    std::string ErrorDescription;
    std::string AlarmDescription;

    // Blinking and confirmation.
    CellFlags BlinkFlags{};  // the display cycle blinks these cells
    std::int32_t BlinkTickCounter = 0;
    bool KeypadBusy = false;  // every key is ignored
    std::int32_t EndBlinkCount = 0;
    std::int32_t OverMaxBlinkCount = 0;
    std::int32_t UnderMinBlinkCount = 0;
    bool BlinkPhase = true;

    // Run keys.
    bool OperatorReverse = false;  // direction chosen on the keypad
    std::int32_t RunLedStep = 0;   // step 0 ... 5 of the RUN lamp's stop pattern
};

}  // namespace t4200
