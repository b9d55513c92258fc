#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parameters/default_tables.h"
#include "parameters/monitor_entry.h"
#include "parameters/numbered_table.h"
#include "parameters/parameter_entry.h"
#include "parameters/realistic_drive_state.h"

namespace t4200 {

inline constexpr std::size_t kMaxParameters = 800;
inline constexpr std::size_t kMaxMonitors = 200;

// A delay behind a timed output function, counted by the output delay timer in tenths of a second.
struct DelayCounter {
    bool Running = false;
    std::int32_t ElapsedTenths = 0;  // 0.1 s steps, so no float drift decides when it expires
    double DelayS = 0.0;
    bool Expired = false;
};

enum class DelayCounterId : std::uint8_t {
    TorqueDetection1NO,  // output 00B
    TorqueDetection1NC,  // output 017
    TorqueDetection2NO,  // output 018
    TorqueDetection2NC,  // output 019
    TimerOnDelay,        // output 012
    TimerOffDelay,       // output 012
};
inline constexpr std::size_t kDelayCounterCount = 6;

using ParameterTable = NumberedTable<ParameterEntry>;
using MonitorTable = NumberedTable<MonitorEntry>;

// The parameter settings as a reader of active values and their availability sees them: while
// the stamp stays the same, every such read gives the same answer.
struct SettingsStamp {
    std::uint64_t Revision = 0;  // the parameter table's; 0 never names one
    std::int32_t Column = 0;
    std::int32_t AccessLevel = 0;
    std::int32_t Variant = 0;

    bool operator==(const SettingsStamp&) const = default;
};

// A parameter's active value as the timers read it: whether the table has the number, and
// whether the entry is available.
struct SettingsValue {
    float Value = 0.0F;
    bool Exists = false;
    bool Available = false;
};

// Values of a fixed list of parameters, read under one settings stamp.
struct SettingsValues {
    SettingsStamp Stamp;
    std::vector<SettingsValue> Values;
};

// Everything the setting checks read, and what they found from it.
struct SettingCheckMemo {
    struct Inputs {
        SettingsStamp Settings;
        std::int32_t DriveCapacityCode = 0;
        std::array<std::int16_t, 7> TerminalFunction{};
        float A1Function = 0.0F;
        float A2Function = 0.0F;
        float RunCommandSourceValue = 0.0F;
        bool AlternateBoard = false;
        bool PidDisabled = false;

        bool operator==(const Inputs&) const = default;
    };
    Inputs From;
    int Failing = -1;  // the failing check's error code; -1 none
};

// The simulator-wide variables shared by the keypad, the drive simulation and the parameter
// model. One Simulator owns one DriveState; tests make fresh ones.
struct DriveState {
    // --- parameter model ---
    t4200::ParameterTable ParameterTable{kMaxParameters};
    t4200::MonitorTable MonitorTable{kMaxMonitors};
    std::uint16_t CurrentListNo = 0;      // list-number counter while a table is defined
    std::uint16_t LastBuiltListNo = 0;    // list number of the last parameter built
    std::uint16_t LastMonitorListNo = 0;  // monitors defined in build mode
    std::int32_t ControlMethodColumn = 0;
    std::int32_t AccessLevel = 4;
    std::int32_t ActiveVariant = 0;
    std::int32_t DriveCapacityCode = 97;  // 0x61: 200 V three-phase, 0.2 kW
    std::int16_t InitializationMode = 2220;
    t4200::DefaultTable DefaultTable{};
    t4200::DriveRatings DriveRatings{};
    std::string FrequencyUnitText = "Hz";
    std::string CurrentSelectionText;
    std::string ProgramFolder;
    // Where the parameters and monitors the drive's timers use lie in the tables; refreshed on
    // use when a table was renumbered (drive/parameter_reads.h).
    mutable ResolvedPositions TickParameterPositions;
    mutable ResolvedPositions TickMonitorPositions;
    // Their values, read again whenever the settings stamp has changed: a tick's read is one
    // look into a small array.
    mutable SettingsValues TickParameterValues;
    // The settings the terminal functions and hints were last read from (drive/terminal_board.h),
    // and the setting checks' last finding: each is worked out again only when what it reads
    // changed.
    SettingsStamp TerminalSettingsRead;
    bool TerminalSettingsReadAlternate = false;
    SettingCheckMemo SettingChecksMemo;

    // --- drive simulation ---
    float FrequencyReference = 0.0F;  // Hz
    float OutputFrequency = 0.0F;     // Hz, negative = reverse
    float MotorFrequency = 0.0F;      // Hz, 0 during baseblock
    float OutputTorque = 0.0F;        // %
    float OutputVoltage = 0.0F;       // V
    float OutputCurrent = 0.0F;       // A
    bool ForwardRun = false;
    bool ReverseRun = false;
    bool StopInProgress = false;
    bool CoastStop = false;
    float RunCommandSourceValue = 0.0F;
    bool LocalMode = false;
    bool ReferenceFromOperator = false;
    bool RunFromOperator = false;
    float MaxFrequency = 0.0F;  // Hz
    float AccelStep = 0.0F;     // Hz per ramp tick
    float DecelStep = 0.0F;     // Hz per ramp tick
    std::int16_t AccelTimeSet = 0;
    double RoundedReference = 0.0;        // Hz
    double RoundedOutputFrequency = 0.0;  // Hz
    float MinOutputFrequency = 0.0F;      // Hz
    float SpeedAgreeWidth = 0.0F;         // Hz
    float AnalogA1 = 0.0F;                // per mille of full scale
    float AnalogA2 = 0.0F;                // per mille of full scale
    float PulseInputPercent = 0.0F;
    float A1Function = 0.0F;
    float A2Function = 0.0F;
    float A1Gain = 0.0F;  // %
    float A2Gain = 0.0F;  // %
    float A1Bias = 0.0F;  // %
    float A2Bias = 0.0F;  // %
    std::array<std::int16_t, 7> TerminalFunction{};
    std::array<std::int16_t, 3> OutputFunction{};
    std::uint32_t InputFunctionFlags = 0;
    std::uint32_t ErrorFlags = 0;
    std::uint32_t ExternalFaultType = 0;
    std::uint16_t InputTerminalStatus = 0;   // bit n-1 = terminal Sn on
    std::uint16_t OutputTerminalStatus = 0;  // bit0 MA, bit1 P1, bit2 P2
    std::int16_t PidMode = 0;
    float PidSetpoint = 0.0F;  // %
    float PidOutput = 0.0F;    // %, 0 ... 100
    float PidFeedback = 0.0F;  // %
    float PidInput = 0.0F;     // %
    float PidIntegral = 0.0F;  // %, -100 ... 100
    float PidGain = 0.0F;
    float PidIntegralTime = 0.0F;    // s
    float PidDerivativeTime = 0.0F;  // s
    float PidOutputLevel = 0.0F;
    float PulseInputScaling = 0.0F;  // Hz
    std::uint16_t RunCommandCount = 0;
    bool FaultActive = false;
    bool ShowError = false;
    int ErrorKind = 0;
    std::int16_t ErrorCode = 0;
    bool AlarmCondition = false;
    bool AlarmPending = false;
    bool AlarmButtonHeld = false;
    bool AlarmButtonShowing = false;
    std::uint16_t AlarmCode = 0;
    bool ExternalFaultAlarm = false;  // an alarm-only external fault is in force this tick
    bool StopLatched = false;
    bool StopKeyLatched = false;  // STOP set the latch: only the end of the run command frees it
    bool RunCommandLastTick = false;  // counts run-command starts

    // --- motor overload and output delays ---
    float MotorRatedCurrent = 0.0F;    // A, E2-01 as last read
    float MotorPoles = 0.0F;           // E2-04 as last read
    float OverloadAccumulator = 0.0F;  // 0 ... 100000; oL1 at the top
    float OverloadRise = 0.0F;         // per overload tick
    float OverloadFall = 0.0F;         // per overload tick
    std::array<DelayCounter, kDelayCounterCount> DelayCounters{};

    // --- the realistic drive and its machine ---
    RealisticDriveState Realistic;
};

inline SettingsStamp StampOf(const DriveState& state) {
    return {state.ParameterTable.Revision(), state.ControlMethodColumn, state.AccessLevel,
            state.ActiveVariant};
}

// Returns the parameter-model variables to their start-up values and takes ProgramFolder from
// the path of the program file.
void InitializeDriveState(DriveState& state, std::string_view program_path);

}  // namespace t4200
