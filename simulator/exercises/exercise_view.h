#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/simulator.h"
#include "exercises/exercise.h"

namespace t4200 {

// What grading may see of a simulator, read-only, in the words of the goals.
class ExerciseView {
public:
    explicit ExerciseView(const Simulator& simulator) : simulator_(simulator) {}

    std::int64_t NowMs() const { return simulator_.Timers().NowMs(); }
    bool PowerOn() const { return simulator_.Panel().MainPower.Active; }
    float OutputFrequency() const { return simulator_.Drive().OutputFrequency; }
    t4200::Motion Motion() const;
    CommandSource RunSource() const;
    CommandSource ReferenceSource() const;
    bool OutputClosed(std::size_t index) const;  // MA, P1, P2
    // The display name of the active error ("oC"), empty when none is active.
    std::string_view ActiveError() const;
    // The active value of a parameter, available or not.
    std::optional<float> Parameter(ParameterNumber number) const;
    // The parameter whose number or value the keypad shows, or the monitor whose value it shows.
    std::optional<ParameterNumber> Showing() const;

private:
    const Simulator& simulator_;
};

}  // namespace t4200
