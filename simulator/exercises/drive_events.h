#pragma once

#include <string>
#include <vector>

#include "core/input.h"
#include "exercises/exercise.h"
#include "exercises/exercise_view.h"

namespace t4200 {

struct DriveEvent {
    EventKind Kind = EventKind::ErrorRaised;
    std::string Error;  // the error raised or cleared
};

// Tells the events of a session from one observation to the next.
class EventWatch {
public:
    explicit EventWatch(const ExerciseView& view);

    // A keypad key: STOP arms the stop event while the motor turns, RUN disarms it.
    void KeyPressed(KeypadKey key, const ExerciseView& view);

    // What happened since the last observation, kept until the next one: looked at every tick,
    // so the list is reused rather than made anew.
    const std::vector<DriveEvent>& Observe(const ExerciseView& view) {
        // Most looks find the same error facts and no STOP waiting for the motor to stop.
        if (!stop_key_armed_ && view.Error() == error_facts_) {
            events_.clear();
            return events_;
        }
        return ObserveChange(view);
    }

private:
    const std::vector<DriveEvent>& ObserveChange(const ExerciseView& view);

    std::vector<DriveEvent> events_;
    std::string error_;                     // active at the last observation
    ExerciseView::ErrorFacts error_facts_;  // what error_ was drawn from
    bool stop_key_armed_ = false;
};

}  // namespace t4200
