#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/input.h"
#include "operator/keypad.h"
#include "operator/operator_state.h"
#include "parameters/drive_state.h"
#include "parameters/parameter_model.h"
#include "state/panel_controls.h"
#include "state/panel_indications.h"
#include "state/timer_scheduler.h"

namespace t4200 {

// One simulated drive with its keypad and terminal board: owns every piece of state, the timers
// that move it and the message boxes it asks for. The window and the headless runner each make
// one; tests make as many as they like.
class Simulator {
public:
    explicit Simulator(std::uint32_t seed = 1);
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Builds the parameter model and does what the main window's first show does, without the
    // window. Returns the text of the fatal error box when a built-in table is inconsistent.
    [[nodiscard]] std::optional<std::string> Start(
        std::string_view program_path, const ModelCatalogues& catalogues = BuiltInCatalogues());

    // Back to a new simulator's state with another seed, then Start again with the same program
    // path and catalogues: a new session in the same window, at virtual time 0.
    [[nodiscard]] std::optional<std::string> Restart(std::uint32_t seed);

    // Carries out one input of the user's: the one way in for what a user sets, from the window,
    // a script, a replay or a grader alike.
    InputOutcome Apply(const Input& input);

    // The scenario door: writes a value into the active control method's column as it stands,
    // past every rule of the keypad (no limits, no preset, no modified list). For tests and the
    // set-up of a scenario, never a user's input. False when no parameter has the number.
    bool WriteParameterBypassingKeypad(ParameterNumber number, float value);

    // Moves virtual time forward, firing every timer that falls due.
    void Advance(std::int64_t duration_ms) { timers_.Advance(duration_ms); }

    // Called after every control-loop tick, so an observer sees each state the drive passes
    // through, however many ticks one Advance covers.
    void SetControlTickObserver(std::function<void()> observer) {
        control_tick_observer_ = std::move(observer);
    }
    // Called after every instant at which timers fired (an exercise's grader looks then); an
    // empty observer stops the calls.
    void SetAfterTickObserver(std::function<void()> observer) {
        timers_.SetAfterTick(std::move(observer));
    }

    // The modal message boxes the logic asked for since the last call, oldest first; the window
    // shows them once the input or tick that asked has returned.
    std::vector<std::string> TakeMessages();

    // What the simulation holds, read-only: the drive's state, which exercises, documents and
    // the front ends read; the keypad's state; what the user has set; what the drive shows; the
    // virtual clock and its timers. What the user sets changes only through Apply, what the drive
    // shows only through the ticks Advance runs.
    const DriveState& Drive() const { return drive_; }
    const OperatorState& Operator() const { return operator_; }
    const PanelControls& Controls() const { return controls_; }
    const PanelIndications& Indications() const { return indications_; }
    const TimerScheduler& Timers() const { return timers_; }

    // The set-up door: the state a scenario's set-up writes directly, past Apply and the ticks
    // (an exercise's start state, a test's or a benchmark's fixture). Never a user's input.
    struct ScenarioSetup {
        DriveState& Drive;
        OperatorState& Operator;
        PanelControls& Controls;
        PanelIndications& Indications;
        TimerScheduler& Timers;
        std::vector<std::string>& Messages;
    };
    ScenarioSetup SetUpScenario() {
        return {drive_, operator_, controls_, indications_, timers_, messages_};
    }

    // Switches off the timers that move the drive and its lamps: the window closing.
    void Stop();

    // Starts the random source anew: a recording, a script's seed command and an exercise's
    // start state each draw the same from here on. The only writer of the random source.
    void Reseed(std::uint32_t seed) { random_.seed(seed); }
    // What Start was given, so that another simulator can start as this one did.
    std::string_view ProgramPath() const { return program_path_; }
    const ModelCatalogues& Catalogues() const { return catalogues_; }

private:
    // Gives each timer its handler: the one place that wires the drive's and the keypad's ticks.
    void ConnectTimers();
    // The display cycle: the drive's part of the tick, then the keypad's.
    void DisplayCycleTick();
    // What a key or a keypad timer reaches, lent for one call; inline, as the display cycle lends
    // it on every tick.
    Keypad KeypadParts() {
        return {operator_, drive_, controls_, indications_, timers_, messages_};
    }

    std::string program_path_;
    ModelCatalogues catalogues_;
    DriveState drive_;
    OperatorState operator_;
    PanelControls controls_;
    PanelIndications indications_;
    TimerScheduler timers_;
    std::mt19937 random_;
    std::vector<std::string> messages_;
    std::function<void()> control_tick_observer_;
};

}  // namespace t4200
