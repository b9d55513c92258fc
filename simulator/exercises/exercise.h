#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "parameters/parameter_number.h"
#include "state/panel_controls.h"

namespace t4200 {

// An exercise: a task for the trainee, the state the drive starts in, the goals that grade the
// session and its limits. Read from an exercise file (exercise_file.h).

inline constexpr std::size_t kInputCount = 7;   // S1 ... S7
inline constexpr std::size_t kOutputCount = 3;  // MA, P1, P2

// The state the exercise puts the drive in before the trainee takes over. Everything not named
// stays as the program starts.
struct StartState {
    std::uint32_t Seed = 1;  // the random source while the start state is applied
    bool Power = false;
    std::vector<std::pair<ParameterNumber, float>> Parameters;  // in file order
    std::array<std::optional<bool>, kInputCount> Inputs{};
    std::optional<bool> Baseblock;  // true = connected
    std::optional<double> A1Volts;
    std::optional<double> A2Volts;
    std::optional<double> PulsePercent;  // the RP slider
    std::optional<double> CurrentPercent;
    std::optional<double> TorquePercent;
    bool AlternateBoard = false;
    DriveModel Model = DriveModel::kOriginal;  // the drive model the exercise needs
    std::int64_t WaitMs = 0;  // runs before the fault is injected and the trainee starts
    std::optional<std::int16_t> FaultCode;  // injected last, from the fault list
};

enum class Motion : std::uint8_t { Forward, Reverse, Stopped };
enum class CommandSource : std::uint8_t { Keypad, Terminals };

// The name of an error as the display shows it ("oC", "oPE05"); two special names.
inline constexpr std::string_view kNoError = "none";
inline constexpr std::string_view kAnyError = "any";

// A parameter's active value, within a tolerance.
struct ParameterGoal {
    ParameterNumber Number;
    float Value = 0.0F;
    float Within = 0.0F;
};

// What the drive does now; every check given must hold at once.
struct DriveGoal {
    std::optional<bool> Power;
    std::optional<t4200::Motion> Motion;
    std::optional<CommandSource> RunSource;
    std::optional<CommandSource> ReferenceSource;
    std::optional<float> FrequencyHz;  // the output frequency, either direction
    float WithinHz = 0.01F;
    std::optional<std::string> Error;  // kNoError, kAnyError or a display name
    std::array<std::optional<bool>, kOutputCount> Outputs{};
    std::optional<ParameterNumber> Showing;  // the keypad shows this parameter or monitor
};

enum class EventKind : std::uint8_t {
    ErrorRaised,         // an error became active
    ErrorCleared,        // an active error went away
    StoppedWithStopKey,  // the turning motor came to rest after the STOP key
};

// Something that happened on the way; seen once, it stays reached.
struct EventGoal {
    EventKind Kind = EventKind::ErrorRaised;
    std::string Error;  // the error's display name; empty for any
};

using GoalCheck = std::variant<ParameterGoal, DriveGoal, EventGoal>;

struct Goal {
    std::string Text;  // shown to the trainee
    GoalCheck Check;
    // A state goal counts only once it has held this long without a break ("runs at 30 Hz for
    // 5 s"), so a moment on the way does not pass for the goal.
    std::int64_t HoldMs = 0;
};

struct Limits {
    std::optional<std::int64_t> TimeMs;
    std::optional<int> Keys;  // keypad key presses
};

struct Exercise {
    std::string Title;
    std::string Task;
    StartState Start;
    std::vector<Goal> Goals;
    // Ordered goals are steps, each reached only after the one before. Without order the
    // exercise passes once every state goal holds at the same moment and every event was seen.
    bool Ordered = false;
    // Whether the trainee may load a parameter set (set_files = "allowed"); a task to be done
    // on the keypad refuses them, which is the default.
    bool SetFilesAllowed = false;
    t4200::Limits Limits;
};

}  // namespace t4200
