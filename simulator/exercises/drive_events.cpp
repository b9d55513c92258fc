#include "exercises/drive_events.h"

namespace t4200 {

EventWatch::EventWatch(const ExerciseView& view)
    : error_(view.ActiveError()), error_facts_(view.Error()) {}

void EventWatch::KeyPressed(KeypadKey key, const ExerciseView& view) {
    if (key == KeypadKey::Stop && view.Motion() != Motion::Stopped) {
        stop_key_armed_ = true;
    } else if (key == KeypadKey::Run) {
        stop_key_armed_ = false;
    }
}

const std::vector<DriveEvent>& EventWatch::ObserveChange(const ExerciseView& view) {
    events_.clear();
    // The same facts name the same error: only a change of them can raise or clear one.
    if (const ExerciseView::ErrorFacts facts = view.Error(); !(facts == error_facts_)) {
        error_facts_ = facts;
        const std::string_view error = view.ActiveError();
        if (error != error_) {
            // One error replacing another is both: the old one went, the new one came.
            if (!error_.empty()) {
                events_.push_back({EventKind::ErrorCleared, error_});
            }
            if (!error.empty()) {
                events_.push_back({EventKind::ErrorRaised, std::string(error)});
            }
            error_ = error;
        }
    }
    if (stop_key_armed_ && view.Motion() == Motion::Stopped) {
        stop_key_armed_ = false;
        events_.push_back({EventKind::StoppedWithStopKey, {}});
    }
    return events_;
}

}  // namespace t4200
