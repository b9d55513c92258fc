#include "core/simulator.h"

#include <utility>

#include "drive/control_loop.h"
#include "drive/error_lists.h"
#include "drive/error_recovery.h"
#include "drive/motor_model.h"
#include "drive/output_functions.h"
#include "drive/speed_ramp.h"
#include "drive/terminal_board.h"
#include "operator/application_presets.h"
#include "operator/blink_timers.h"
#include "operator/browse_lists.h"
#include "operator/display_cycle.h"
#include "operator/modified_list.h"
#include "operator/run_keys.h"

namespace t4200 {

Simulator::Simulator(std::uint32_t seed) : random_(seed) {
    ConnectTimers();
}

void Simulator::ConnectTimers() {
    timers_.SetHandler(TimerId::ControlLoop, [this] {
        ControlTick(drive_, controls_, indications_, timers_, random_);
        if (control_tick_observer_) {
            control_tick_observer_();
        }
    });
    timers_.SetHandler(TimerId::Ramp, [this] { RampTick(drive_, controls_); });
    timers_.SetHandler(TimerId::OutputDelay, [this] { OutputDelayTick(drive_); });
    timers_.SetHandler(TimerId::Overload, [this] { OverloadTick(drive_, controls_); });
    timers_.SetHandler(TimerId::DcBusMonitor, [this] { DcBusMonitorTick(drive_, random_); });
    timers_.SetHandler(TimerId::AlarmRedisplay, [this] { AlarmRedisplayTick(drive_, timers_); });
    timers_.SetHandler(TimerId::DisplayCycle, [this] { DisplayTick(*this); });
    timers_.SetHandler(TimerId::EndConfirmationBlink, [this] { EndConfirmationBlinkTick(*this); });
    timers_.SetHandler(TimerId::AboveMaximumBlink, [this] { AboveMaximumBlinkTick(*this); });
    timers_.SetHandler(TimerId::BelowMinimumBlink, [this] { BelowMinimumBlinkTick(*this); });
    timers_.SetHandler(TimerId::RunLamp, [this] { RunLampTick(*this); });
    timers_.SetHandler(TimerId::RunLampStopPattern, [this] { RunLampStopPatternStep(*this); });
}

std::optional<std::string> Simulator::Start(std::string_view program_path,
                                            const ModelCatalogues& catalogues) {
    program_path_ = program_path;
    catalogues_ = catalogues;
    drive_.InitializationMode = 2220;
    if (auto error = StartParameterModel(drive_, program_path, catalogues)) {
        return error;
    }

    // The main window's first show.
    BuildParameterLetters(*this);
    ApplyApplicationPreset(*this, 0);
    if (operator_.ParameterBrowse.LetterCount == 0) {
        return "No Parameter groups found";
    }
    operator_.ParameterBrowse.LetterIndex = 1;
    BuildModifiedList(*this);
    BuildErrorLists(controls_, indications_);
    ChooseBoard(controls_, controls_.AlternateBoard);
    for (const TimerId id :
         {TimerId::DisplayCycle, TimerId::ControlLoop, TimerId::RunLamp,
          TimerId::Ramp, TimerId::OutputDelay, TimerId::DcBusMonitor}) {
        timers_.SetEnabled(id, true);
    }
    timers_.SetEnabled(TimerId::AlarmRedisplay, false);
    timers_.SetEnabled(TimerId::RunLampStopPattern, false);
    return std::nullopt;
}

std::optional<std::string> Simulator::Restart(std::uint32_t seed) {
    drive_ = DriveState{};
    operator_ = OperatorState{};
    controls_ = PanelControls{};
    indications_ = PanelIndications{};
    timers_ = TimerScheduler{};
    ConnectTimers();
    random_.seed(seed);
    messages_.clear();
    // Copies: Start keeps its arguments in the members it is given.
    const std::string program_path = program_path_;
    const ModelCatalogues catalogues = catalogues_;
    return Start(program_path, catalogues);
}

std::vector<std::string> Simulator::TakeMessages() {
    return std::exchange(messages_, {});
}

}  // namespace t4200
