/*
 * Words a goal as a short English phrase for when the exercise file supplies none. DescribeGoal
 * picks the Describe overload for the goal's type; a drive goal becomes a comma-separated list of
 * its set conditions, the other two a single phrase.
 */
#include <charconv>
#include <vector>

#include "exercises/exercise_file.h"

namespace t4200 {

namespace {

// Gives the shortest digits that read back as the same float, whatever the locale: 5.0 becomes "5"
// and 0.1 becomes "0.1". to_chars writes no terminator, so the string ends at result.ptr.
std::string ValueText(float value) {
    char text[32];
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, result.ptr);
}

std::string SourceText(CommandSource source) {
    return source == CommandSource::Keypad ? "the keypad" : "the terminals";
}

std::string Describe(const ParameterGoal& goal) {
    std::string text = FormatParameterNumber(goal.Number) + " = " + ValueText(goal.Value);
    // A goal without a band reads as a plain equality.
    if (goal.Within > 0.0F) {
        text += " (within " + ValueText(goal.Within) + ")";
    }
    return text;
}

// Each set condition adds one part, in a fixed order. Forward motion at 50 Hz within 0.5 gives
// "the motor runs forward, at 50 Hz (within 0.5 Hz)".
std::string Describe(const DriveGoal& goal) {
    std::vector<std::string> parts;
    if (goal.Power) {
        parts.push_back(*goal.Power ? "main power on" : "main power off");
    }
    if (goal.Motion) {
        parts.push_back(*goal.Motion == Motion::Forward   ? "the motor runs forward"
                        : *goal.Motion == Motion::Reverse ? "the motor runs in reverse"
                                                          : "the motor stands still");
    }
    if (goal.FrequencyHz) {
        parts.push_back("at " + ValueText(*goal.FrequencyHz) + " Hz (within " +
                        ValueText(goal.WithinHz) + " Hz)");
    }
    if (goal.RunSource) {
        parts.push_back("run command from " + SourceText(*goal.RunSource));
    }
    if (goal.ReferenceSource) {
        parts.push_back("frequency reference from " + SourceText(*goal.ReferenceSource));
    }
    if (goal.Error) {
        // kNoError and kAnyError are special values rather than display names, so they get their
        // own wording; anything else is shown as written.
        parts.push_back(*goal.Error == kNoError    ? "no fault or error active"
                        : *goal.Error == kAnyError ? "a fault or error active"
                                                   : *goal.Error + " active");
    }
    // The order must match the indices of ExerciseView::OutputClosed, or the text would name a
    // different output from the one graded.
    static constexpr std::array<std::string_view, kOutputCount> kOutputs = {"MA", "P1", "P2"};
    for (std::size_t i = 0; i < kOutputCount; ++i) {
        if (goal.Outputs[i]) {
            parts.push_back("output " + std::string(kOutputs[i]) +
                            (*goal.Outputs[i] ? " closed" : " open"));
        }
    }
    if (goal.Showing) {
        parts.push_back("the keypad shows " + FormatParameterNumber(*goal.Showing));
    }
    std::string text;
    for (const std::string& part : parts) {
        // The separator goes before each part but the first, so a goal with no conditions gives an
        // empty text.
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

std::string Describe(const EventGoal& goal) {
    const std::string error = goal.Error.empty() ? "a fault or error" : goal.Error;
    switch (goal.Kind) {
        case EventKind::ErrorRaised:
            return error + " occurred";
        case EventKind::ErrorCleared:
            return error + " was reset";
        case EventKind::StoppedWithStopKey:
            // The stop event involves no error, so the text in error goes unused and the shared
            // return below words it.
            break;
    }
    return "the motor stopped with the STOP key";
}

}  // namespace

std::string DescribeGoal(const GoalCheck& check) {
    // A further goal type needs its own Describe overload before this compiles.
    return std::visit([](const auto& goal) { return Describe(goal); }, check);
}

}  // namespace t4200
