#include "core/simulator.h"

#include <utility>

#include "drive/control_loop.h"
#include "drive/error_lists.h"
#include "drive/error_recovery.h"
#include "drive/motor_model.h"
#include "drive/output_functions.h"
#include "drive/speed_ramp.h"
#include "drive/terminal_board.h"

namespace t4200 {

Simulator::Simulator(std::uint32_t seed) : random_(seed) {
    timers_.SetHandler(TimerId::ControlLoopTimer, [this] { ControlLoopTimerTimer(*this); });
    timers_.SetHandler(TimerId::AccDecTimer, [this] { ADTimer(*this); });
    timers_.SetHandler(TimerId::DelayTimer, [this] { DelayTimerTimer(*this); });
    timers_.SetHandler(TimerId::OLTIMER, [this] { OLTIMERTimer(*this); });
    timers_.SetHandler(TimerId::MonitorTimer, [this] { MonitorTimerTimer(*this); });
    timers_.SetHandler(TimerId::AlarmActiveTimer, [this] { AlarmActiveTimerTimer(*this); });
}

std::optional<std::string> Simulator::Start(std::string_view program_path,
                                            const ModelCatalogues& catalogues) {
    drive_.InitializationMode = 2220;
    if (auto error = StartParameterModel(drive_, program_path, catalogues)) {
        return error;
    }

    // The main window's first show.
    BuildErrorLists(*this);
    TerminalVersionClick(*this);
    panel_.Connector.Visible = false;
    panel_.FacePlate.Visible = false;
    for (const TimerId id : {TimerId::MainTimer, TimerId::ControlLoopTimer,
                             TimerId::OperatorLedTimer, TimerId::AccDecTimer, TimerId::DelayTimer,
                             TimerId::MonitorTimer}) {
        timers_.SetEnabled(id, true);
    }
    timers_.SetEnabled(TimerId::AlarmActiveTimer, false);
    timers_.SetEnabled(TimerId::RunLedSeq, false);
    return std::nullopt;
}

std::vector<std::string> Simulator::TakeMessages() { return std::exchange(messages_, {}); }

}  // namespace t4200
