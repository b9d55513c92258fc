#include "core/network_write.h"

#include <algorithm>
#include <cmath>

#include "operator/modified_list.h"
#include "operator/number_text.h"
#include "parameter_sets/set_check.h"
#include "parameter_sets/set_load.h"
#include "parameter_sets/set_values.h"
#include "parameters/parameter_table.h"

namespace t4200 {

namespace {

// The decimals a value is written with, up to one more than any step has, so that the check
// refuses a value finer than the parameter's step as it refuses one in a set file.
int DecimalsOf(float value) {
    constexpr int kFinest = 4;
    double scaled = value;
    for (int decimals = 0; decimals < kFinest; ++decimals, scaled *= 10.0) {
        if (std::abs(scaled - std::nearbyint(scaled)) <= 1e-6 * std::max(1.0, std::abs(scaled))) {
            return decimals;
        }
    }
    return kFinest;
}

SetLine LineOf(int line, ParameterNumber number, float value) {
    const int decimals = DecimalsOf(value);
    return {line, number, value, decimals, FixedText(value, decimals)};
}

// The write as the lines of a set, which the set check holds to the keypad's rules.
SetFile FileOf(const NetworkWrite& write) {
    SetFile file;
    for (const auto& [number, value] : write.Values) {
        file.Lines.push_back(LineOf(static_cast<int>(file.Lines.size()) + 1, number, value));
    }
    return file;
}

InputOutcome Refused(const std::vector<SetProblem>& problems, WriteRefusal why) {
    return {problems.front().Text, {}, why};
}

}  // namespace

InputOutcome StoreNetworkWrite(DriveState& drive, OperatorState& keypad,
                               const NetworkWrite& write) {
    if (write.Values.empty()) {
        return {"a network write names no parameter", {}, WriteRefusal::Value};
    }
    const SetFile file = FileOf(write);
    // A set names its control method; a write keeps the drive's unless it writes A1-02.
    SetFile checked = file;
    const bool names_method =
        std::any_of(file.Lines.begin(), file.Lines.end(),
                    [](const SetLine& line) { return line.Number == kControlMethodSelection; });
    if (!names_method) {
        const float method = FetchParameter(drive, kControlMethodSelection)->Value;
        checked.Lines.push_back(LineOf(0, kControlMethodSelection, method));
    }
    if (const auto problems = CheckSetFile(drive, checked, false); !problems.empty()) {
        return Refused(problems, WriteRefusal::Value);
    }
    const bool running = drive.ForwardRun || drive.ReverseRun;
    if (const auto problems = CheckSetFile(drive, checked, running); !problems.empty()) {
        return Refused(problems, WriteRefusal::Running);
    }
    ApplySetFile(drive, file);
    BuildModifiedList(keypad, drive);
    return {};
}

}  // namespace t4200
