/*
 * Finds the operator error that the present settings cause and holds it in the drive's error state
 * until the cause is gone. SettingChecks wipes the operator error bits, asks FailingSettingCheck
 * for the first failure, then raises it or clears an earlier one. The hardwire baseblock is looked
 * at on each call, while the parameter checks go through a memo in DriveState and run in a fixed
 * order where the first failure wins.
 */
#include "drive/setting_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "drive/input_functions.h"
#include "drive/parameter_reads.h"
#include "drive/pid_control.h"
#include "drive/terminal_inputs.h"
#include "parameters/drive_state.h"
#include "state/panel_controls.h"

namespace t4200 {

namespace {

namespace code {
// These are places in the operator error list, not the oPE numbers: oPE05 is 4 and oPE11 is 9.
// SettingChecks clears the bits from kOPE01 to kHbb, so these two must stay the lowest and the
// highest.
constexpr int kOPE01 = 1;
constexpr int kOPE03 = 3;
constexpr int kOPE05 = 4;
constexpr int kOPE07 = 5;
constexpr int kOPE08 = 6;
constexpr int kOPE09 = 7;
constexpr int kOPE10 = 8;
constexpr int kOPE11 = 9;
// RampTick compares ErrorCode with its own constant of 10 to cut the output at once, so the two
// values must stay equal.
constexpr int kHbb = 10;
}  // namespace code

// ErrorFlags bits of the operator errors, above the alarm bits.
std::uint32_t ErrorBit(int error_code) {
    // oPE01 gets bit 9 (0x200) and Hbb bit 18 (0x40000).
    return 1U << (8 + error_code);
}

// With is only a view of an array that lives as long as the Conflict it initializes, so rows
// belong in a static table; a copy that outlives its row would dangle.
struct Conflict {
    int Function;
    std::initializer_list<int> With;
};

// A terminal with the left function conflicts with any other terminal set to one on the right.
const Conflict kConflicts[] = {
    {0x10, {0x0A, 0x1E, 0x44, 0x45, 0x46, 0x75, 0x76}},
    {0x11, {0x0A, 0x1E, 0x44, 0x45, 0x46, 0x75, 0x76}},
    {0x0A, {0x10, 0x11, 0x1E, 0x44, 0x45, 0x46, 0x75, 0x76}},
    {0x44, {0x0A, 0x10, 0x11, 0x1E, 0x75, 0x76}},
    {0x45, {0x0A, 0x10, 0x11, 0x1E, 0x75, 0x76}},
    {0x46, {0x0A, 0x10, 0x11, 0x1E, 0x75, 0x76}},
    {0x75, {0x0A, 0x1E, 0x44, 0x45, 0x46}},
    {0x76, {0x0A, 0x1E, 0x44, 0x45, 0x46}},
    {0x61, {0x62}},
    {0x15, {0x17}},
    {0x65, {0x66, 0x68, 0x7A, 0x7B}},
    {0x66, {0x65, 0x68, 0x7A, 0x7B}},
    {0x68, {0x65, 0x66, 0x7A, 0x7B}},
    {0x7A, {0x65, 0x66, 0x68, 0x7B}},
    {0x7B, {0x65, 0x66, 0x68, 0x7A}},
    {0x16, {0x1A}},
    {0x40, {0x42, 0x43}},
    {0x41, {0x42, 0x43}},
    {0x60, {0x6A}},
};

// The row of each function, so a tick looks a terminal's row up instead of scanning the table.
const std::array<const Conflict*, 256> kConflictOf = [] {
    // The pointers lead into kConflicts, which must stay defined above so that it is initialized
    // first. Codes without a row stay null, and a second row for the same function would replace
    // the first.
    std::array<const Conflict*, 256> rows{};
    for (const Conflict& conflict : kConflicts) {
        rows[static_cast<std::size_t>(conflict.Function)] = &conflict;
    }
    return rows;
}();

// 0x0F has to be allowed twice because 3-wire control needs it on both S1 and S2.
bool MayRepeat(int function) {
    return function == 0x0F || (function >= 0x20 && function <= 0x2F);
}

// The multi-function terminals' functions, counted by code; S7 is left out on the alternate
// board and unreadable settings (-1) are not counted.
struct Terminals {
    std::array<std::uint8_t, 256> Count{};
    // Only the first Used entries are meaningful; the rest hold 0, which is itself a valid
    // function code.
    std::array<int, kTerminalCount> Functions{};
    std::size_t Used = 0;

    bool Has(int function) const { return Count[static_cast<std::size_t>(function)] > 0; }
};

Terminals MultiFunctionTerminals(const DriveState& drive, const PanelControls& controls) {
    Terminals terminals;
    for (std::size_t i = 0; i < kTerminalCount; ++i) {
        const int function = drive.TerminalFunction[i];
        // The range test guards the index into the 256 counters; -1 cast to std::size_t would land
        // far outside them.
        if (IsMultiFunctionTerminal(controls, i) && function >= 0 && function <= 0xFF) {
            terminals.Functions[terminals.Used++] = function;
            ++terminals.Count[static_cast<std::size_t>(function)];
        }
    }
    return terminals;
}

// A conflict row never names its own function, so any count on the right is another terminal.
bool TerminalsConflict(const Terminals& t) {
    // Each terminal is tried as the left side, so a pair listed in one row only is still found:
    // 0x42 has no row, but 0x40 together with 0x42 is caught when the loop reaches 0x40.
    for (std::size_t i = 0; i < t.Used; ++i) {
        const int function = t.Functions[i];
        if (t.Count[static_cast<std::size_t>(function)] > 1 && !MayRepeat(function)) {
            return true;
        }
        const Conflict* conflict = kConflictOf[static_cast<std::size_t>(function)];
        if (conflict != nullptr &&
            std::ranges::any_of(conflict->With, [&t](int other) { return t.Has(other); })) {
            return true;
        }
    }
    return false;
}

// The methods named Error return true on failure, whereas PatternDescends returns true when the
// order is right. Whatever a check reads must also be covered by the memo inputs in
// FailingSettingCheck, or a change to it would go unnoticed.
class Checks {
public:
    Checks(const DriveState& drive, const PanelControls& controls)
        : drive_(drive), controls_(controls) {}

    // A setting that cannot be read counts as 0.
    float Value(TickParameter number) { return GetParameterValue(drive_, number).value_or(0.0F); }
    // Compares whole units only: 2.2 against 2.7 counts as equal.
    float Whole(TickParameter number) { return std::trunc(Value(number)); }

    bool InputSettingError(bool pid_active, float pulse_function) {
        const Terminals t = MultiFunctionTerminals(drive_, controls_);
        const DriveState& drive = drive_;
        // Up and down must come as a pair, and the conflict table rejects mixed ones, leaving 0x10
        // with 0x11 or 0x75 with 0x76. 0x10 alone fails on up != down, and even a full pair fails
        // while PID is active.
        const bool up = t.Has(0x10) || t.Has(0x75);
        const bool down = t.Has(0x11) || t.Has(0x76);
        return TerminalsConflict(t) ||
               (Value(Tp("B1-15")) == 1.0F &&
                (drive.A1Function == 0.0F || drive.A2Function == 0.0F)) ||
               (t.Has(0x7E) && pulse_function != 3.0F) || (pid_active && (up || down)) ||
               up != down;
    }

    bool AnalogInputSelectionError(bool pid_active, float pulse_function) {
        const DriveState& drive = drive_;
        const float a1 = drive.A1Function;
        const float a2 = drive.A2Function;
        const bool any_feedback = a1 == 11.0F || a2 == 11.0F;
        const bool any_setpoint = a1 == 12.0F || a2 == 12.0F;
        // Equal functions on A1 and A2 are accepted for 0 and 15. Otherwise they fail without PID,
        // while with PID only a double 11 fails here: both at 12 pass this part. The remaining
        // lines refuse a feedback or setpoint that has a second source in the pulse input or
        // B5-18.
        return (a1 != 0.0F && a1 != 15.0F &&
                ((a1 == a2 && a1 == 11.0F && pid_active) || (a1 == a2 && !pid_active))) ||
               (any_feedback && pid_active && pulse_function == 1.0F) ||
               (any_setpoint && pid_active && pulse_function == 2.0F) ||
               (any_setpoint && pid_active && Value(Tp("B5-18")) == 1.0F);
    }

    // Methods other than 0, 2 and 5 pass. Since 0 and 2 refuse pulse function 3, which
    // InputSettingError demands for a 0x7E terminal, 0x7E cannot pass under either method.
    bool ParameterSelectionError(float method, float pulse_function) {
        if (method == 0.0F) {
            return pulse_function == 3.0F;
        }
        if (method == 2.0F) {
            return pulse_function == 3.0F || Whole(Tp("N2-03")) < Whole(Tp("N2-02")) ||
                   Whole(Tp("C4-06")) < Whole(Tp("C4-02"));
        }
        if (method == 5.0F) {
            const bool no_motor_data =
                std::ranges::all_of(std::array{Tp("E5-02"), Tp("E5-03"), Tp("E5-04"), Tp("E5-05"),
                                               Tp("E5-06"), Tp("E5-07")},
                                    [this](TickParameter n) { return Value(n) == 0.0F; });
            // With some motor data present, a zero E5-03 fails only if E5-09 and E5-24 are both
            // nonzero.
            return no_motor_data || (Value(Tp("E5-03")) == 0.0F && Value(Tp("E5-09")) != 0.0F &&
                                     Value(Tp("E5-24")) != 0.0F);
        }
        return false;
    }

    bool PidSelectionError(bool pid_active) {
        const float stopping = Value(Tp("B1-03"));
        return Value(Tp("B5-15")) > 0.0F && (stopping == 2.0F || stopping == 3.0F) && pid_active;
    }

    // Maximum ≥ base ≥ middle ≥ minimum output frequency.
    bool PatternDescends(TickParameter max, TickParameter base, TickParameter mid,
                         TickParameter min) {
        const float fmax = Value(max);
        const float fbase = Value(base);
        const float fmid = Value(mid);
        return fmax >= fbase && fbase >= fmid && fmid >= Value(min);
    }

    bool VfDataError(float method) {
        if (method == 5.0F) {  // PM motor
            return Value(Tp("E1-04")) < Value(Tp("E1-06"));
        }
        // The E3 pattern has to be in order as well, without asking whether it is in use.
        return !PatternDescends(Tp("E1-04"), Tp("E1-06"), Tp("E1-07"), Tp("E1-09")) ||
               !PatternDescends(Tp("E3-04"), Tp("E3-06"), Tp("E3-07"), Tp("E3-09"));
    }

    bool CarrierError() {
        return Whole(Tp("C6-05")) > 6.0F && Value(Tp("C6-04")) > Value(Tp("C6-03"));
    }

    std::optional<int> FirstFailing() {
        const DriveState& drive = drive_;
        // An unreadable O2-04 reads as 0 and so fails unless the capacity code is 0 too.
        if (static_cast<float>(drive.DriveCapacityCode) != Value(Tp("O2-04"))) {
            return code::kOPE01;
        }
        const bool pid_active = PidActive(drive, GetParameterValue(drive_, Tp("B5-01")));
        const float pulse_function = Value(Tp("H6-01"));
        const float method = Value(Tp("A1-02"));
        if (InputSettingError(pid_active, pulse_function)) {
            return code::kOPE03;
        }
        if (drive.RunCommandSourceValue == 3.0F) {
            return code::kOPE05;
        }
        if (AnalogInputSelectionError(pid_active, pulse_function)) {
            return code::kOPE07;
        }
        if (ParameterSelectionError(method, pulse_function)) {
            return code::kOPE08;
        }
        if (PidSelectionError(pid_active)) {
            return code::kOPE09;
        }
        if (VfDataError(method)) {
            return code::kOPE10;
        }
        if (CarrierError()) {
            return code::kOPE11;
        }
        return std::nullopt;
    }

private:
    const DriveState& drive_;
    const PanelControls& controls_;
};

}  // namespace

std::optional<int> FailingSettingCheck(DriveState& drive, const PanelControls& controls) {
    // Tested ahead of the memo and not stored in it, so opening or closing the baseblock takes
    // effect on the same call and leaves the remembered result intact.
    if (HardwireBaseblockOpen(controls)) {
        return code::kHbb;
    }
    // The checks run again only when something they read has changed.
    const SettingCheckMemo::Inputs inputs{
        .Settings = StampOf(drive),
        .DriveCapacityCode = drive.DriveCapacityCode,
        .TerminalFunction = drive.TerminalFunction,
        .A1Function = drive.A1Function,
        .A2Function = drive.A2Function,
        .RunCommandSourceValue = drive.RunCommandSourceValue,
        .AlternateBoard = controls.AlternateBoard,
        .PidDisabled = InForce(drive, InputFlag::PidDisable),
    };
    SettingCheckMemo& memo = drive.SettingChecksMemo;
    if (!(memo.From == inputs)) {
        memo.From = inputs;
        // -1 stands for "all checks pass", which is remembered like a failure so that good
        // settings are not checked again either.
        memo.Failing = Checks(drive, controls).FirstFailing().value_or(-1);
    }
    return memo.Failing < 0 ? std::nullopt : std::optional<int>(memo.Failing);
}

void SettingChecks(DriveState& drive, const PanelControls& controls) {
    // Clearing the whole range first leaves at most one operator error bit set when the failing
    // check changes; the alarm bits below are untouched.
    for (int error = code::kOPE01; error <= code::kHbb; ++error) {
        drive.ErrorFlags &= ~ErrorBit(error);
    }
    if (const auto failing = FailingSettingCheck(drive, controls)) {
        drive.ErrorFlags |= ErrorBit(*failing);
        // The nonzero kind keeps RealisticDriveTick from treating this as a trip, which would drop
        // the output at once. FaultActive still makes RampTick aim for 0 Hz.
        drive.ErrorKind = kCheckedOperatorError;
        drive.FaultActive = true;
        drive.ErrorCode = static_cast<std::int16_t>(*failing);
    } else if (drive.ErrorKind == kCheckedOperatorError) {
        // Reached only for an error raised here, so other faults survive passing checks.
        // FaultActive and ErrorKind must be cleared together, because an active fault of kind 0
        // counts as a drive trip.
        drive.FaultActive = false;
        drive.ShowError = false;
        drive.ErrorKind = 0;
        // The latch the error set goes with it; a STOP pressed meanwhile still stops the motor.
        drive.StopLatched = drive.StopKeyLatched;
    }
}

}  // namespace t4200
