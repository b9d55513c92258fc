#pragma once

#include <cstdint>

#include "parameters/drive_state.h"

namespace t4200 {

// The multi-function input functions the simulated drive acts on, as bits of
// DriveState::InputFunctionFlags. The control loop rebuilds the set once per tick from the
// terminals; other code only reads it (the raising of an emergency-stop external fault sets
// kEmergencyStop until the next rebuild).
enum class InputFlag : std::uint32_t {
    ThreeWire = 1U << 0,          // 00
    MultiStep1 = 1U << 1,         // 03
    MultiStep2 = 1U << 2,         // 04
    MultiStep4 = 1U << 3,         // 05
    MultiStep8 = 1U << 4,         // 32
    Jog = 1U << 5,                // 06
    AccelTimeSet1 = 1U << 6,      // 07
    AccelTimeSet2 = 1U << 7,      // 1A
    BaseblockNO = 1U << 8,        // 08 on
    BaseblockNC = 1U << 9,        // 09 off
    RampHold = 1U << 10,          // 0A
    OverheatAlarm = 1U << 11,     // 0B (oH2)
    ForwardJog = 1U << 12,        // 12
    ReverseJog = 1U << 13,        // 13
    FaultReset = 1U << 14,        // 14
    EmergencyStop = 1U << 15,     // 15 on, 17 off, or an emergency-stop external fault
    TimerFunction = 1U << 16,     // 18
    PidDisable = 1U << 17,        // 19
    ExternalFault = 1U << 18,     // 20..2F, in force with its contact
    PidIntegralReset = 1U << 19,  // 30
    PidIntegralHold = 1U << 20,   // 31
    DriveEnable = 1U << 21,       // 6A
};

inline bool InForce(const DriveState& drive, InputFlag flag) {
    return (drive.InputFunctionFlags & static_cast<std::uint32_t>(flag)) != 0;
}

inline void SetInForce(DriveState& drive, InputFlag flag) {
    drive.InputFunctionFlags |= static_cast<std::uint32_t>(flag);
}

// Input function 08 on or 09 off.
inline bool BaseblockInputInForce(const DriveState& drive) {
    return InForce(drive, InputFlag::BaseblockNO) || InForce(drive, InputFlag::BaseblockNC);
}

// External-fault input functions 20..2F: the even code is normally open, the odd one normally
// closed; each pair of pairs is detected always or only with a run command.
enum class ExternalFaultAction : std::uint8_t { RampStop, CoastStop, EmergencyStop, AlarmOnly };

inline bool IsExternalFaultFunction(int function) {
    return function >= 0x20 && function <= 0x2F;
}
inline bool ExternalFaultNormallyClosed(int function) {
    return (function & 1) != 0;
}
inline bool ExternalFaultOnlyWhileRunning(int function) {
    return (function & 2) != 0;
}
inline ExternalFaultAction ExternalFaultActionOf(int function) {
    return static_cast<ExternalFaultAction>((function - 0x20) / 4);
}

// The bit of DriveState::ErrorFlags for forward and reverse commanded together (alarm "EF").
inline constexpr std::uint32_t kForwardReverseAlarmBit = 0x10;

}  // namespace t4200
