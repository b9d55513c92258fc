// Simulator::ConnectTimers: the one place where the timers meet the drive's and the keypad's
// ticks. Nothing below core/ knows which timer calls it.
#include "core/simulator.h"
#include "drive/control_loop.h"
#include "drive/drive_tick.h"
#include "drive/error_recovery.h"
#include "drive/motor_model.h"
#include "drive/output_functions.h"
#include "drive/speed_ramp.h"
#include "operator/blink_timers.h"
#include "operator/display_cycle.h"
#include "operator/keypad.h"
#include "operator/lamps.h"
#include "operator/run_keys.h"

namespace t4200 {

// The handlers capture this and read the members afresh at each call, so they keep working after
// Restart assigns new state. They belong to the scheduler, which is why Restart has to connect
// them again.
void Simulator::ConnectTimers() {
    timers_.SetHandler(TimerId::ControlLoop, [this] {
        ControlTick(drive_, controls_, indications_, timers_, random_);
        // Calling an empty std::function throws, so the tick does without an observer when none is
        // set.
        if (control_tick_observer_) {
            control_tick_observer_();
        }
    });
    timers_.SetHandler(TimerId::Ramp, [this] { RampTick(drive_, controls_); });
    timers_.SetHandler(TimerId::OutputDelay, [this] { OutputDelayTick(drive_); });
    timers_.SetHandler(TimerId::Overload, [this] { OverloadTick(drive_, controls_); });
    timers_.SetHandler(TimerId::DcBusMonitor,
                       [this] { DcBusMonitorTick(drive_, controls_, random_); });
    timers_.SetHandler(TimerId::AlarmRedisplay, [this] { AlarmRedisplayTick(drive_, timers_); });
    timers_.SetHandler(TimerId::DisplayCycle, [this] { DisplayCycleTick(); });
    timers_.SetHandler(TimerId::EndConfirmationBlink,
                       [this] { EndConfirmationBlinkTick(operator_, indications_, timers_); });
    timers_.SetHandler(TimerId::AboveMaximumBlink,
                       [this] { AboveMaximumBlinkTick(operator_, indications_, timers_); });
    timers_.SetHandler(TimerId::BelowMinimumBlink,
                       [this] { BelowMinimumBlinkTick(operator_, indications_, timers_); });
    timers_.SetHandler(TimerId::RunLamp, [this] { RunLampTick(drive_, indications_, timers_); });
    timers_.SetHandler(TimerId::RunLampStopPattern,
                       [this] { RunLampStopPatternStep(operator_, indications_); });
}

void Simulator::DisplayCycleTick() {
    // Switched off for the length of the tick, so it cannot fall due within itself; switching it
    // on at the end makes it due one interval after the current virtual time.
    timers_.SetEnabled(TimerId::DisplayCycle, false);
    if (controls_.MainPower) {
        const bool tripped =
            PoweredDriveTick(drive_, controls_, indications_, operator_.OperatorReverse);
        // The lamps get the mode as it stood before a trip in this same tick resets it below.
        SwitchOperatorLamps(operator_.Mode, drive_, indications_);
        // DriveProtectionTick stands left of the || so that it runs even when tripped is already
        // true; with the operands swapped, a trip would skip it.
        if (DriveProtectionTick(drive_, controls_, indications_, timers_) || tripped) {
            operator_.Mode = OperatorMode::kFrequencyReference;  // a new error shows at once
        }
        // Runs after the mode reset, so the keypad already works in the new mode during the tick
        // that tripped.
        KeypadPoweredTick(KeypadParts());
    } else {
        UnpoweredDriveTick(drive_, indications_);
        KeypadUnpoweredTick(operator_, indications_);
    }
    // Set after both branches, so the heading follows whatever text this tick left, with power on
    // or off.
    indications_.InformationHeadingShown = !indications_.InformationText.empty();
    timers_.SetEnabled(TimerId::DisplayCycle, true);
}

}  // namespace t4200
