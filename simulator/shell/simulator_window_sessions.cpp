// SimulatorWindow: the session as a whole: exercises, the recording of every input, replays, pause
// and the pace of virtual time.
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStatusBar>
#include <sstream>

#include "parameter_sets/set_load.h"
#include "script/command_arguments.h"
#include "script/input_text.h"
#include "session/outside_file.h"
#include "session/script_grading.h"
#include "session/script_runner.h"
#include "session/session_inputs.h"
#include "settings/program_folder.h"
#include "shell/command_line.h"
#include "shell/parameter_set_menu.h"
#include "shell/simulator_window.h"

namespace t4200::shell {

namespace {

// Up to this much drive time a recording is checked before its replay, in about a second; a
// longer one (a class day and more, never a session a trainee records) is checked as it plays.
constexpr std::int64_t kCheckedReplayMs = 8LL * 60 * 60 * 1000;

// Plays the whole recording once on a drive of its own, graded when it belongs to an exercise,
// so that a line it cannot carry out is found before the session under way is given up for it.
// Returns that line and what is wrong there.
std::optional<QString> ReplayProblem(const std::string& script, const Exercise* exercise) {
    Simulator simulator;
    if (const auto error = simulator.Start("t4200sim")) {
        return QString::fromStdString(*error);
    }
    const SessionPlayer timing(simulator, script, {});
    if (timing.Error()) {
        return QString::fromStdString(*timing.Error());
    }
    if (timing.EndMs() > kCheckedReplayMs) {
        return std::nullopt;
    }
    std::istringstream lines(script);
    std::ostringstream ignored;
    std::ostringstream errors;
    if (exercise != nullptr) {
        GradeScript(*exercise, 1, lines, ignored, errors);
    } else {
        ScriptSession session(simulator, ignored);
        LimitToSessionInputs(session, nullptr);
        RunScript(session, lines, errors);
    }
    if (errors.str().empty()) {
        return std::nullopt;
    }
    QString why = QString::fromStdString(errors.str()).trimmed();
    if (why.startsWith(QStringLiteral("error: "))) {
        why.remove(0, int(std::string_view("error: ").size()));
    }
    return why;
}

QString Seconds(std::int64_t ms) {
    return QString::number(static_cast<double>(ms) / 1000.0, 'f', 1) + QStringLiteral(" s");
}

}  // namespace

void SimulatorWindow::OpenFile(const QString& path) {
    switch (KindOfFile(path)) {
        case FileKind::Recording:
            StartReplay(path);
            return;
        // A text file that is no set is refused by the load, with what it lacks.
        case FileKind::ParameterSet:
            LoadSet(path);
            return;
        case FileKind::Exercise:
        case FileKind::Other:
            break;
    }
    if (const auto error = exercises_->Open(path)) {
        present_(*this, *error);
    }
}

QString SimulatorWindow::SessionScript() const {
    return QString::fromStdString(recording_.Script(simulator_.Timers().NowMs()));
}

std::optional<QString> SimulatorWindow::SaveSession(const QString& path) const {
    const QByteArray script = SessionScript().toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size() || !file.commit()) {
        return QStringLiteral("The session could not be saved to %1: %2")
            .arg(path, file.errorString());
    }
    return std::nullopt;
}

void SimulatorWindow::BeginRecording(const QString& exercise) {
    // A seed of its own, written on the recording's first line, so a replay draws the same.
    const std::uint32_t seed = QRandomGenerator::global()->generate();
    simulator_.Reseed(seed);
    recording_exercise_ = exercise.toStdString();
    recording_.Begin(seed, simulator_.Timers().NowMs(), recording_exercise_);
}

void SimulatorWindow::LoadSet(const QString& path) {
    if (const ExerciseSession* session = exercises_->Session();
        session != nullptr && !session->Exercise().SetFilesAllowed) {
        present_(*this, QStringLiteral("The exercise \"%1\" is done on the drive itself: it "
                                       "does not allow loading a parameter set.\nNo parameter "
                                       "was changed.")
                            .arg(QString::fromStdString(session->Exercise().Title)));
        return;
    }
    const auto loaded = [this](const LoadResult& result) {
        StopReplay();
        const std::int64_t now_ms = simulator_.Timers().NowMs();
        for (const auto& [number, value] : result.Stored) {
            recording_.Add(now_ms, InputText(ParameterStore{number, value}));
        }
        exercises_->InputChanged();
        AfterInput();
    };
    if (path.isEmpty()) {
        LoadParameters(*this, simulator_, loaded);
    } else {
        LoadParametersFrom(*this, simulator_, path, loaded);
    }
}

void SimulatorWindow::GiveUp() {
    const ExerciseSession* session = exercises_->Session();
    if (session == nullptr || session->Grader().Outcome() != Outcome::Running) {
        return;
    }
    StopReplay();
    recording_.Add(simulator_.Timers().NowMs(), "give up");
    exercises_->GiveUp();
    AfterInput();
}

void SimulatorWindow::RestoreUsersBoard() {
    if (simulator_.Controls().AlternateBoard != users_board_) {
        simulator_.Apply(BoardChoice{users_board_});
        Refresh();
    }
}

void SimulatorWindow::StartReplay(const QString& path) {
    std::string unread;
    const auto bytes =
        ReadOutsideFile(QFile::encodeName(path).toStdString(), kMaxRecordingBytes, unread);
    if (!bytes) {
        present_(*this, QStringLiteral("%1 cannot be read as a recorded session: it %2.")
                            .arg(path, QString::fromStdString(unread)));
        return;
    }
    const QString script = QString::fromStdString(*bytes);
    const std::string text = script.toStdString();
    // The exercise the session belongs to grades the replay: the one beside it, else built in.
    const QString exercise_name = QString::fromStdString(NamedExercise(text));
    QString exercise_path;
    std::optional<Exercise> exercise;
    if (!exercise_name.isEmpty()) {
        for (const QString& folder : {QFileInfo(path).absolutePath(),
                                      settings::ProgramFolder() + QStringLiteral("/exercises")}) {
            const QString candidate = folder + u'/' + exercise_name;
            if (QFileInfo::exists(candidate)) {
                exercise_path = candidate;
                break;
            }
        }
    }
    if (!exercise_path.isEmpty()) {
        auto read = exercises_->Read(exercise_path);
        if (const auto* why = std::get_if<QString>(&read)) {
            present_(*this, *why);
            return;
        }
        exercise = std::get<Exercise>(std::move(read));
    }
    if (const auto problem = ReplayProblem(text, exercise ? &*exercise : nullptr)) {
        present_(*this, QStringLiteral("%1 cannot be replayed; the session goes on as it was.\n%2")
                            .arg(QFileInfo(path).fileName(), *problem));
        return;
    }
    StopReplay();
    const bool graded = exercise.has_value();
    if (graded) {
        exercises_->Start(std::move(*exercise), exercise_path);
    } else {
        if (!exercise_name.isEmpty()) {
            present_(*this, QStringLiteral("The session belongs to the exercise %1, which is "
                                           "neither beside it nor built in; it is replayed "
                                           "without its start state and grading.")
                                .arg(exercise_name));
        }
        exercises_->Close();
        if (const auto error = simulator_.Restart(QRandomGenerator::global()->generate())) {
            present_(*this, QString::fromStdString(*error));
            return;
        }
        recording_exercise_.clear();
        recording_.Begin(1, simulator_.Timers().NowMs());
    }
    player_ = std::make_unique<SessionPlayer>(
        simulator_, text, [this](CommandWords w, const Input* input) {
            const std::int64_t now_ms = simulator_.Timers().NowMs();
            if (w[0] == "seed") {
                recording_.Begin(SeedArgument(w[1]), now_ms, recording_exercise_);
                return;
            }
            std::string line;
            for (const std::string& word : w) {
                line += (line.empty() ? "" : " ") + word;
            }
            // As the recording wrote it, so that a replayed session saves as it was read.
            recording_.Add(now_ms, line);
            if (input != nullptr) {
                exercises_->Applied(*input);
            } else if (w[0] == "give") {
                exercises_->GiveUp();
            } else {
                exercises_->InputChanged();
            }
        });
    LimitToSessionInputs(player_->Session(), graded ? &exercises_->Session()->Exercise() : nullptr);
    AfterInput();
}

void SimulatorWindow::StopReplay() {
    if (!player_) {
        return;
    }
    const std::optional<std::string> error = player_->Error();
    player_.reset();
    ShowSimulationStatus();
    if (error) {
        present_(*this,
                 QStringLiteral("The replay stopped at %1").arg(QString::fromStdString(*error)));
    }
}

void SimulatorWindow::SetPaused(bool paused) {
    clock_.SetPaused(paused);
    pause_->setChecked(paused);
    ShowSimulationStatus();
}

void SimulatorWindow::SetSpeed(int factor) {
    clock_.SetSpeed(factor);
    for (QAction* speed : speeds_->actions()) {
        speed->setChecked(speed->data().toInt() == factor);
    }
    ShowSimulationStatus();
}

void SimulatorWindow::ShowSimulationStatus() {
    if (player_ && (player_->Done() || player_->Error())) {
        StopReplay();
        return;
    }
    QStringList parts;
    if (player_) {
        parts << QStringLiteral("Replaying the session: %1 of %2")
                     .arg(Seconds(player_->PositionMs()), Seconds(player_->EndMs()));
    }
    if (clock_.Paused()) {
        parts << QStringLiteral("Paused (P continues)");
    } else if (clock_.Speed() != 1) {
        parts << QStringLiteral("Running %1\u00D7 as fast as real time").arg(clock_.Speed());
    }
    const QString text = parts.join(QStringLiteral("   "));
    if (simulation_status_->text() != text) {
        simulation_status_->setText(text);
    }
    const bool shown = !text.isEmpty();
    if (statusBar()->isHidden() == shown) {
        statusBar()->setVisible(shown);
        zoom_->Refit();
    }
}

void SimulatorWindow::ShowExercisePane(bool shown) {
    // The window refits itself to the pane's coming and going.
    exercise_dock_->setVisible(shown);
}

}  // namespace t4200::shell
