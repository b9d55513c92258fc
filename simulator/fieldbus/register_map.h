#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "parameters/drive_state.h"
#include "parameters/parameter_number.h"

namespace t4200 {

// The drive's registers as a network peer addresses them (0-based, as in a request). Every
// parameter lies at its catalogue address. Our own block, 16 ... 255, lies below the lowest
// parameter address: 16 command, 17 frequency reference, 18 status, 19 ENTER; from 24 on, two
// registers (high word first) for each parameter whose value 16 bits cannot hold, since its
// catalogue address leaves no room (C5-03 lies at 541, C5-04 at 542); from 32 on one read-only
// register per monitor in table order (the catalogue's monitor addresses repeat).
inline constexpr std::uint16_t kOwnBlockFirst = 16;
inline constexpr std::uint16_t kOwnBlockLast = 255;
inline constexpr std::uint16_t kStatusRegister = 18;
inline constexpr std::uint16_t kFirstWideRegister = 24;
inline constexpr std::uint16_t kFirstMonitorRegister = 32;
static_assert(kFirstMonitorRegister + kMaxMonitors - 1 <= kOwnBlockLast);

// The bits of the status register.
namespace status_bit {
inline constexpr std::uint16_t kRun = 1U << 0U;
inline constexpr std::uint16_t kReverse = 1U << 1U;
inline constexpr std::uint16_t kReady = 1U << 2U;
inline constexpr std::uint16_t kFault = 1U << 3U;
inline constexpr std::uint16_t kAlarm = 1U << 4U;  // an alarm, or an operator error such as oPE
inline constexpr std::uint16_t kRemote = 1U << 5U;
}  // namespace status_bit

enum class RegisterKind : std::uint8_t { Parameter, Monitor, Status };

// One value of the map: one register, or two (high word first) for a value 16 bits cannot hold.
struct RegisterField {
    std::uint16_t Address = 0;
    std::uint8_t Words = 1;
    RegisterKind Kind = RegisterKind::Parameter;
    ParameterNumber Number;  // the parameter's or monitor's; none for the status
    std::int32_t Scale = 1;  // in the register: the value x Scale, rounded
    bool Signed = false;     // two's complement: the value may be negative

    std::uint16_t Last() const { return static_cast<std::uint16_t>(Address + Words - 1); }
    bool Writable() const { return Kind == RegisterKind::Parameter; }
};

// The fields ordered by address.
struct RegisterMap {
    std::vector<RegisterField> Fields;

    // The field one of whose registers is at the address; null for an unmapped register.
    const RegisterField* FieldAt(std::uint16_t address) const;
};

// The map of the drive's parameter and monitor tables: the parameters of the active variant
// that a menu lists, every monitor and the status register. Scale and width follow each entry's
// step and limits, so a model's ratings are taken into account.
RegisterMap BuildRegisterMap(const DriveState& drive);

// What makes the map unusable: two fields sharing a register, or a parameter inside our own
// block at its catalogue address. Empty for a sound map.
std::vector<std::string> MapCollisions(const RegisterMap& map);

// The field's value in its registers, rounded and held to what the registers can show.
std::vector<std::uint16_t> EncodeRegisters(const RegisterField& field, float value);

// The value its registers hold; `words` has the field's width.
float DecodeRegisters(const RegisterField& field, std::span<const std::uint16_t> words);

}  // namespace t4200
