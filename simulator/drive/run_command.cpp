/*
 * Turns the switched terminals into a run command, a set of input function flags and the U1-10
 * status word. RunCommandFromTerminals chooses between 2-wire and 3-wire logic by asking whether
 * the ThreeWire flag is in force, and that flag comes from RebuildInputFunctions, so a terminal
 * just closed counts only after a rebuild. The 2-wire and 3-wire run functions have no flag and
 * are read straight from the terminals. The 2-wire result is worked out afresh on each call, while
 * 3-wire keeps ForwardRun from one call to the next.
 */
#include "drive/run_command.h"

#include "drive/input_functions.h"
#include "drive/terminal_inputs.h"
#include "parameters/drive_state.h"
#include "state/panel_indications.h"

namespace t4200 {

namespace {

constexpr std::int16_t kTwoWireInitialization = 2220;
constexpr int kThreeWireRunStop = 0x0F;

// Both flags start false and each matching terminal is ORed in, so one closed 0x40 is enough even
// if a second 0x40 is open. 0x42 and 0x43 work inverted: an open 0x42 terminal gives forward run.
// The two directions are decided independently, so both flags can be true together.
void TwoWireLogic(DriveState& drive, const PanelControls& controls) {
    drive.ForwardRun = false;
    drive.ReverseRun = false;
    for (std::size_t i = 0; i < kTerminalCount; ++i) {
        if (!IsMultiFunctionTerminal(controls, i)) {
            continue;
        }
        const bool on = controls.Terminals[i];
        switch (drive.TerminalFunction[i]) {
            case 0x40:
                drive.ForwardRun = drive.ForwardRun || on;
                break;
            case 0x42:
                drive.ForwardRun = drive.ForwardRun || !on;
                break;
            case 0x41:
                drive.ReverseRun = drive.ReverseRun || on;
                break;
            case 0x43:
                drive.ReverseRun = drive.ReverseRun || !on;
                break;
            default:
                break;
        }
    }
}

// S1 starts and latches forward run while S2 is closed; opening S2 stops it.
void ThreeWireLogic(DriveState& drive, const PanelControls& controls) {
    // ForwardRun is deliberately left alone here, since it is the latch; clearing it as
    // TwoWireLogic does would stop the motor as soon as S1 opens.
    drive.ReverseRun = false;
    const bool s1_run = drive.TerminalFunction[0] == kThreeWireRunStop;
    const bool s2_stop = drive.TerminalFunction[1] == kThreeWireRunStop;
    if (s1_run && s2_stop && controls.Terminals[0] && controls.Terminals[1]) {
        drive.ForwardRun = true;
    }
    if (drive.ForwardRun && s2_stop && !controls.Terminals[1]) {
        drive.ForwardRun = false;
    }
}

// The input function a terminal's function puts in force, given the terminal's state.
std::uint32_t FlagOf(int function, bool on) {
    // Each call yields at most one flag. 0x09 and 0x17 are the inverted cases, giving their flag
    // while the terminal is open; 0x15 and 0x17 share EmergencyStop.
    const auto flag = [](InputFlag f) { return static_cast<std::uint32_t>(f); };
    switch (function) {
        case 0x00:
            return on ? flag(InputFlag::ThreeWire) : 0;
        case 0x03:
            return on ? flag(InputFlag::MultiStep1) : 0;
        case 0x04:
            return on ? flag(InputFlag::MultiStep2) : 0;
        case 0x05:
            return on ? flag(InputFlag::MultiStep4) : 0;
        case 0x32:
            return on ? flag(InputFlag::MultiStep8) : 0;
        case 0x06:
            return on ? flag(InputFlag::Jog) : 0;
        case 0x07:
            return on ? flag(InputFlag::AccelTimeSet1) : 0;
        case 0x1A:
            return on ? flag(InputFlag::AccelTimeSet2) : 0;
        case 0x08:
            return on ? flag(InputFlag::BaseblockNO) : 0;
        case 0x09:
            return on ? 0 : flag(InputFlag::BaseblockNC);
        case 0x0A:
            return on ? flag(InputFlag::RampHold) : 0;
        case 0x0B:
            return on ? flag(InputFlag::OverheatAlarm) : 0;
        case 0x12:
            return on ? flag(InputFlag::ForwardJog) : 0;
        case 0x13:
            return on ? flag(InputFlag::ReverseJog) : 0;
        case 0x14:
            return on ? flag(InputFlag::FaultReset) : 0;
        case 0x15:
            return on ? flag(InputFlag::EmergencyStop) : 0;
        case 0x17:
            return on ? 0 : flag(InputFlag::EmergencyStop);
        case 0x18:
            return on ? flag(InputFlag::TimerFunction) : 0;
        case 0x19:
            return on ? flag(InputFlag::PidDisable) : 0;
        case 0x30:
            return on ? flag(InputFlag::PidIntegralReset) : 0;
        case 0x31:
            return on ? flag(InputFlag::PidIntegralHold) : 0;
        case 0x6A:
            return on ? flag(InputFlag::DriveEnable) : 0;
        default:
            break;
    }
    // A normally open fault input trips when closed (true != false), a normally closed one when
    // open (false != true).
    if (IsExternalFaultFunction(function) && on != ExternalFaultNormallyClosed(function)) {
        return flag(InputFlag::ExternalFault);
    }
    return 0;
}

}  // namespace

void RunCommandFromTerminals(DriveState& drive, const PanelControls& controls,
                             std::optional<float> source) {
    // Cleared before the early returns, so the setting checks see 0 while the operator or local
    // mode holds the run command, and cannot raise oPE05 from a source of 3 that is not in use.
    drive.RunCommandSourceValue = 0.0F;
    if (drive.RunFromOperator || drive.LocalMode) {
        return;
    }
    if (!source) {
        return;
    }
    drive.RunCommandSourceValue = *source;
    if (*source != 1.0F) {
        drive.FrequencyReference = 0.0F;
        return;
    }
    if (drive.InitializationMode == kTwoWireInitialization &&
        !InForce(drive, InputFlag::ThreeWire)) {
        TwoWireLogic(drive, controls);
    } else {
        ThreeWireLogic(drive, controls);
    }
}

void RebuildInputFunctions(DriveState& drive, const PanelControls& controls) {
    // Starting from 0 lets a function lapse when its terminal opens.
    drive.InputFunctionFlags = 0;
    for (std::size_t i = 0; i < kTerminalCount; ++i) {
        if (!IsMultiFunctionTerminal(controls, i)) {
            continue;
        }
        const int function = drive.TerminalFunction[i];
        const std::uint32_t flag = FlagOf(function, controls.Terminals[i]);
        drive.InputFunctionFlags |= flag;
        // FlagOf gives a single flag, so plain equality is enough. With two external faults in
        // force, the later terminal's function is the one kept.
        if (flag == static_cast<std::uint32_t>(InputFlag::ExternalFault)) {
            drive.ExternalFaultType = static_cast<std::uint32_t>(function);
        }
    }
}

void UpdateInputTerminalStatus(DriveState& drive, const PanelControls& controls) {
    std::uint16_t status = 0;
    for (std::size_t i = 0; i < kTerminalCount; ++i) {
        if (controls.Terminals[i]) {
            // S1 and S3 on give 1 | 4 = 5.
            status = static_cast<std::uint16_t>(status | (1U << i));
        }
    }
    drive.InputTerminalStatus = status;
}

}  // namespace t4200
