/*
 * Takes one simulated drive from construction through start, restart and stop. The constructor
 * wires the timers; Start builds the parameter model first, then the keypad's lists and the error
 * lists, and switches the timers on last. From then on the ticks change the shared state members
 * as virtual time advances. Restart puts fresh objects in place of those members and goes through
 * Start again with the kept path and catalogues.
 */
#include "core/simulator.h"

#include <utility>

#include "drive/error_lists.h"
#include "drive/terminal_board.h"
#include "operator/application_presets.h"
#include "operator/browse_lists.h"
#include "operator/modified_list.h"

namespace t4200 {

Simulator::Simulator(std::uint32_t seed) : random_(seed) {
    ConnectTimers();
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
    BuildLetters(drive_, BrowseSource::Parameters, operator_.ParameterBrowse);
    ApplyApplicationPreset(drive_, 0);
    // LetterIndex becomes 1 below, which needs at least one letter from BuildLetters.
    if (operator_.ParameterBrowse.LetterCount == 0) {
        return "No Parameter groups found";
    }
    operator_.ParameterBrowse.LetterIndex = 1;
    BuildModifiedList(operator_, drive_);
    BuildErrorLists(controls_, indications_);
    ChooseBoard(controls_, controls_.AlternateBoard);
    // Comes last, when the model and the lists are built; both failure returns above leave these
    // timers as they were.
    for (const TimerId id : {TimerId::DisplayCycle, TimerId::ControlLoop, TimerId::RunLamp,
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
    // The new scheduler holds no handlers, so without this call its timers would fall due and do
    // nothing.
    ConnectTimers();
    random_.seed(seed);
    messages_.clear();
    // Copies: Start keeps its arguments in the members it is given.
    const std::string program_path = program_path_;
    const ModelCatalogues catalogues = catalogues_;
    return Start(program_path, catalogues);
}

void Simulator::Stop() {
    for (const TimerId id : {TimerId::DisplayCycle, TimerId::ControlLoop, TimerId::RunLamp,
                             TimerId::Ramp, TimerId::OutputDelay, TimerId::DcBusMonitor,
                             TimerId::AlarmRedisplay, TimerId::RunLampStopPattern}) {
        timers_.SetEnabled(id, false);
    }
}

std::vector<std::string> Simulator::TakeMessages() {
    // Leaves an empty list behind, so a message is handed out once.
    return std::exchange(messages_, {});
}

}  // namespace t4200
