#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "parameters/monitor_table.h"
#include "parameters/parameter_number.h"
#include "parameters/parameter_table.h"
#include "parameters/record_fields.h"

namespace t4200 {

// A number written as text; used at compile time, where a malformed text does not compile.
// (Not consteval itself: clang 14 refuses a consteval call on a parameter of another
// compile-time function.)
constexpr ParameterNumber NumberOfText(std::string_view text) {
    if (text.size() != 5 || text[2] != '-') {
        throw "a parameter number is written like E1-04";
    }
    return {text[0], text[1], static_cast<std::uint16_t>((text[3] - '0') * 10 + (text[4] - '0'))};
}

// A parameter or monitor number written as text, checked at compile time: Pn("E1-04").
consteval ParameterNumber Pn(std::string_view text) {
    return NumberOfText(text);
}

// The value of a parameter whatever its availability (the motor and overload data).
inline std::optional<float> FetchValue(const DriveState& drive, ParameterNumber number) {
    if (const auto fetched = FetchParameter(drive, number)) {
        return fetched->Value;
    }
    return std::nullopt;
}

// The parameters and monitors the drive's timers use on every tick. Each is looked up in its
// table once, and again only after the table has been renumbered; a tick then reaches it by its
// position. Tp("E1-04") and Tm("U1-01") name them; a number missing here does not compile.
inline constexpr std::array kTickParameterNumbers = {
    Pn("A1-02"), Pn("B1-01"), Pn("B1-02"), Pn("B1-03"), Pn("B1-04"), Pn("B1-15"), Pn("B4-01"),
    Pn("B4-02"), Pn("B5-01"), Pn("B5-02"), Pn("B5-03"), Pn("B5-05"), Pn("B5-09"), Pn("B5-15"),
    Pn("B5-18"), Pn("C1-01"), Pn("C1-02"), Pn("C1-03"), Pn("C1-04"), Pn("C1-05"), Pn("C1-06"),
    Pn("C1-07"), Pn("C1-08"), Pn("C1-09"), Pn("C3-01"), Pn("C3-02"), Pn("C3-03"), Pn("C3-04"),
    Pn("C4-01"), Pn("C4-02"), Pn("C4-06"), Pn("C6-03"), Pn("C6-04"), Pn("C6-05"), Pn("D1-01"),
    Pn("D1-02"), Pn("D1-03"), Pn("D1-04"), Pn("D1-05"), Pn("D1-06"), Pn("D1-07"), Pn("D1-08"),
    Pn("D1-09"), Pn("D1-10"), Pn("D1-11"), Pn("D1-12"), Pn("D1-13"), Pn("D1-14"), Pn("D1-15"),
    Pn("D1-16"), Pn("D1-17"), Pn("E1-03"), Pn("E1-04"), Pn("E1-05"), Pn("E1-06"), Pn("E1-07"),
    Pn("E1-08"), Pn("E1-09"), Pn("E1-10"), Pn("E1-11"), Pn("E1-12"), Pn("E1-13"), Pn("E2-01"),
    Pn("E2-02"), Pn("E2-03"), Pn("E2-04"), Pn("E2-05"), Pn("E3-04"), Pn("E3-06"), Pn("E3-07"),
    Pn("E3-09"), Pn("E5-02"), Pn("E5-03"), Pn("E5-04"), Pn("E5-05"), Pn("E5-06"), Pn("E5-07"),
    Pn("E5-09"), Pn("E5-24"), Pn("H1-01"), Pn("H1-02"), Pn("H1-03"), Pn("H1-04"), Pn("H1-05"),
    Pn("H1-06"), Pn("H1-07"), Pn("H2-01"), Pn("H2-02"), Pn("H2-03"), Pn("H3-02"), Pn("H3-03"),
    Pn("H3-04"), Pn("H3-10"), Pn("H3-11"), Pn("H3-12"), Pn("H4-01"), Pn("H4-02"), Pn("H4-03"),
    Pn("H6-01"), Pn("H6-02"), Pn("H6-06"), Pn("H6-07"), Pn("L1-01"), Pn("L1-02"), Pn("L3-01"),
    Pn("L3-02"), Pn("L3-04"), Pn("L3-05"), Pn("L3-06"), Pn("L3-17"), Pn("L4-01"), Pn("L4-02"),
    Pn("L4-03"), Pn("L4-04"), Pn("L6-02"), Pn("L6-03"), Pn("L6-05"), Pn("L6-06"), Pn("N2-02"),
    Pn("N2-03"), Pn("O2-04")};

inline constexpr std::array kTickMonitorNumbers = {
    Pn("U1-01"), Pn("U1-02"), Pn("U1-03"), Pn("U1-04"), Pn("U1-05"), Pn("U1-06"), Pn("U1-07"),
    Pn("U1-08"), Pn("U1-09"), Pn("U1-10"), Pn("U1-11"), Pn("U1-12"), Pn("U1-13"), Pn("U1-14"),
    Pn("U1-16"), Pn("U1-24"), Pn("U1-25"), Pn("U1-26"), Pn("U4-01"), Pn("U4-02"), Pn("U4-03"),
    Pn("U4-05"), Pn("U4-07"), Pn("U4-10"), Pn("U4-11"), Pn("U4-13"), Pn("U4-14"), Pn("U4-16"),
    Pn("U4-18"), Pn("U4-19"), Pn("U4-20"), Pn("U4-21"), Pn("U4-22"), Pn("U4-23"), Pn("U5-01"),
    Pn("U5-02"), Pn("U5-03"), Pn("U5-04")};

struct TickParameter {
    std::uint8_t Slot;
};
struct TickMonitor {
    std::uint8_t Slot;
};

// Only for Tp and Tm, which make it run at compile time.
template <std::size_t N>
constexpr std::uint8_t SlotOf(const std::array<ParameterNumber, N>& list, std::string_view text) {
    const ParameterNumber number = NumberOfText(text);
    for (std::size_t i = 0; i < N; ++i) {
        if (list[i] == number) {
            return static_cast<std::uint8_t>(i);
        }
    }
    throw "a number the timers use must be in their list";
}

consteval TickParameter Tp(std::string_view text) {
    return {SlotOf(kTickParameterNumbers, text)};
}
consteval TickMonitor Tm(std::string_view text) {
    return {SlotOf(kTickMonitorNumbers, text)};
}

// Looks the lists up in the tables again after a table has been renumbered (and at first use).
void ResolveTickParameters(const DriveState& drive);
void ResolveTickMonitors(const DriveState& drive);

// The entry at a tick parameter's position, nullptr when the table has no such number.
inline const ParameterEntry* TickEntry(const DriveState& drive, TickParameter parameter) {
    if (drive.TickParameterPositions.Numbering != drive.ParameterTable.Numbering()) [[unlikely]] {
        ResolveTickParameters(drive);
    }
    const std::uint16_t position = drive.TickParameterPositions.Positions[parameter.Slot];
    return position == 0 ? nullptr : &drive.ParameterTable[position - 1U];
}

// Reads the tick parameters' values again for the current settings stamp.
void ReadTickParameterValues(const DriveState& drive);

inline const SettingsValue& TickValue(const DriveState& drive, TickParameter parameter) {
    if (!(drive.TickParameterValues.Stamp == StampOf(drive))) [[unlikely]] {
        ReadTickParameterValues(drive);
    }
    return drive.TickParameterValues.Values[parameter.Slot];
}

// GetParameterValue by position. The selection text is left as it is; TickEntry gives it when
// it is wanted.
inline std::optional<float> GetParameterValue(const DriveState& drive, TickParameter parameter) {
    const SettingsValue& read = TickValue(drive, parameter);
    return read.Available ? std::optional<float>(read.Value) : std::nullopt;
}

// FetchValue by position.
inline std::optional<float> FetchValue(const DriveState& drive, TickParameter parameter) {
    const SettingsValue& read = TickValue(drive, parameter);
    return read.Exists ? std::optional<float>(read.Value) : std::nullopt;
}

inline MonitorEntry* TickEntry(DriveState& drive, TickMonitor monitor) {
    if (drive.TickMonitorPositions.Numbering != drive.MonitorTable.Numbering()) [[unlikely]] {
        ResolveTickMonitors(drive);
    }
    const std::uint16_t position = drive.TickMonitorPositions.Positions[monitor.Slot];
    return position == 0 ? nullptr : &drive.MonitorTable[position - 1U];
}

// GetMonitorValue and SetMonitorValue by position.
inline std::optional<float> GetMonitorValue(DriveState& drive, TickMonitor monitor) {
    const MonitorEntry* entry = TickEntry(drive, monitor);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return ActiveValue(drive, *entry);
}
inline bool SetMonitorValue(DriveState& drive, TickMonitor monitor, float value) {
    MonitorEntry* entry = TickEntry(drive, monitor);
    if (entry == nullptr) {
        return false;
    }
    ActiveValue(drive, *entry) = value;
    return true;
}

}  // namespace t4200
