#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/simulator.h"
#include "exercises/session_recording.h"
#include "shell/exercise_runner.h"
#include "shell/session_player.h"

namespace t4200::shell {

// The window's session as a script: the recording of every input with its moment, and the replay
// of a recorded session, graded by its exercise when it belongs to one.
class SessionControl : public QObject {
    Q_OBJECT
public:
    using Presenter = std::function<void(const QString& text)>;

    SessionControl(Simulator& simulator, ExerciseRunner& exercises, Presenter present,
                   QObject* parent);
    ~SessionControl() override;

    // The session so far as a t4200sim-cli script: every input with its moment.
    QString Script() const;
    // Writes it; returns why it could not.
    std::optional<QString> Save(const QString& path) const;
    // A new recording from now on; `exercise` names the exercise's file when it belongs to one.
    void Begin(const QString& exercise);
    // An input's line at the present moment.
    void Record(const std::string& line);
    // The recording of an exercise is the exercise's: it ends where the exercise was decided.
    void End(std::int64_t at_ms) { recording_.End(at_ms); }

    // Replays a recorded session from its file once a trial run on a drive of its own found
    // every line carried out; returns whether the replay began (else the box said why).
    bool StartReplay(const QString& path);
    // Ends the replay under way, if any, and tells why when it stopped at a line.
    void StopReplay();
    // The replay under way, if any.
    SessionPlayer* Replay() { return player_.get(); }
    // Moves the simulation on: through the replay while one is under way.
    void Advance(std::int64_t duration_ms);

Q_SIGNALS:
    // A replay ended: the window's status line shows it no more.
    void ReplayStopped();

private:
    // Runs after each replayed command: recorded as it was read, and graded.
    void Replayed(CommandWords words, const Input* input);

    Simulator& simulator_;
    ExerciseRunner& exercises_;
    Presenter present_;
    SessionRecording recording_;
    std::string recording_exercise_;  // which exercise the recorded session belongs to
    std::unique_ptr<SessionPlayer> player_;
};

}  // namespace t4200::shell
