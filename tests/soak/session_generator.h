#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/simulator.h"

namespace t4200::soak {

// One step of a random but plausible session: a command line for the headless simulator, or a
// wait (lines empty) that the soak runs tick by tick.
struct SessionStep {
    std::string Line;
    std::int64_t WaitMs = 0;
};

// Makes the steps of a trainee's session: power cycles, keypad keys, terminal inputs, knobs, the
// fault page and parameter writes within each parameter's range, in a mix that keeps the drive
// mostly powered and, as a lesson wants it, running: a trainee resets what stops the drive and
// starts it again. The same seed gives the same session.
class SessionGenerator {
public:
    explicit SessionGenerator(std::uint64_t seed) : random_(seed) {}

    SessionStep Next(const Simulator& simulator);

private:
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    double Between(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    std::optional<std::string> LessonStep(const Simulator& simulator);
    std::optional<std::string> BackToDefault(const Simulator& simulator);
    std::string NewSetting(const Simulator& simulator);
    std::string FaultPage();

    std::mt19937_64 random_;
};

}  // namespace t4200::soak
