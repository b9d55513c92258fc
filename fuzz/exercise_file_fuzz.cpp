// Any bytes as an exercise file a trainer wrote or a trainee was sent. Besides memory errors and
// undefined behaviour, an exercise that is accepted grades a short session of a trainee at the
// keypad to a result printed as JSON, and every goal has a text to show.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "core/simulator.h"
#include "exercises/exercise_file.h"
#include "json_check.h"
#include "session/script_grading.h"

namespace {

// The start state may run for a day of drive time; the fuzzer cuts it to a minute, which takes
// the same path in far less time.
constexpr std::int64_t kLongestStartWaitMs = 60'000;

constexpr std::string_view kTrainee =
    "key run\nwait 1000\nkey up\nkey enter\nwait 1000\nkey stop\nwait 2000\nkey reset\n"
    "switch S1 on\nwait 1000\n";

void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "%s %.300s\n", what, detail.c_str());
    std::abort();
}

const t4200::DriveState& StartedModel() {
    static t4200::Simulator simulator;
    if (const auto error = simulator.Start("/usr/bin/t4200sim-cli")) {
        Fail("start failed:", *error);
    }
    return simulator.Drive();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const t4200::DriveState& model = StartedModel();
    auto parsed =
        t4200::ParseExercise(std::string_view(reinterpret_cast<const char*>(data), size), model);
    auto* exercise = std::get_if<t4200::Exercise>(&parsed);
    if (exercise == nullptr) {
        if (std::get<t4200::ExerciseFileError>(parsed).What.empty()) {
            Fail("a refused file without a reason");
        }
        return 0;
    }
    if (std::ranges::any_of(exercise->Goals,
                            [](const t4200::Goal& goal) { return goal.Text.empty(); })) {
        Fail("a goal without a text");
    }
    exercise->Start.WaitMs = std::min(exercise->Start.WaitMs, kLongestStartWaitMs);

    std::istringstream script{std::string(kTrainee)};
    std::ostringstream out;
    std::ostringstream errors;
    const int status = t4200::GradeScript(*exercise, 1, script, out, errors);
    if (status != t4200::kExitPassed && status != t4200::kExitNotPassed) {
        Fail("the trainee's session did not grade:", errors.str());
    }
    std::string result = out.str();
    result.erase(0, result.rfind('\n', result.size() - 2) + 1);
    result.pop_back();
    if (!t4200::fuzz::JsonCheck::IsJson(result)) {
        Fail("the result is not JSON:", result);
    }
    return 0;
}
