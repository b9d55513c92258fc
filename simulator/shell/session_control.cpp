#include "shell/session_control.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <sstream>

#include "script/command_arguments.h"
#include "session/outside_file.h"
#include "session/script_grading.h"
#include "session/script_runner.h"
#include "session/session_inputs.h"
#include "settings/program_folder.h"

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

}  // namespace

SessionControl::SessionControl(Simulator& simulator, ExerciseRunner& exercises, Presenter present,
                               QObject* parent)
    : QObject(parent), simulator_(simulator), exercises_(exercises), present_(std::move(present)) {}

SessionControl::~SessionControl() = default;

QString SessionControl::Script() const {
    return QString::fromStdString(recording_.Script(simulator_.Timers().NowMs()));
}

std::optional<QString> SessionControl::Save(const QString& path) const {
    const QByteArray script = Script().toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size() || !file.commit()) {
        return QStringLiteral("The session could not be saved to %1: %2")
            .arg(path, file.errorString());
    }
    return std::nullopt;
}

void SessionControl::Begin(const QString& exercise) {
    // A seed of its own, written on the recording's first line, so a replay draws the same.
    const std::uint32_t seed = QRandomGenerator::global()->generate();
    simulator_.Reseed(seed);
    recording_exercise_ = exercise.toStdString();
    recording_.Begin(seed, simulator_.Timers().NowMs(), recording_exercise_);
}

void SessionControl::Record(const std::string& line) {
    recording_.Add(simulator_.Timers().NowMs(), line);
}

bool SessionControl::StartReplay(const QString& path) {
    std::string unread;
    const auto bytes =
        ReadOutsideFile(QFile::encodeName(path).toStdString(), kMaxRecordingBytes, unread);
    if (!bytes) {
        present_(QStringLiteral("%1 cannot be read as a recorded session: it %2.")
                     .arg(path, QString::fromStdString(unread)));
        return false;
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
        auto read = exercises_.Read(exercise_path);
        if (const auto* why = std::get_if<QString>(&read)) {
            present_(*why);
            return false;
        }
        exercise = std::get<Exercise>(std::move(read));
    }
    if (const auto problem = ReplayProblem(text, exercise ? &*exercise : nullptr)) {
        present_(QStringLiteral("%1 cannot be replayed; the session goes on as it was.\n%2")
                     .arg(QFileInfo(path).fileName(), *problem));
        return false;
    }
    StopReplay();
    const bool graded = exercise.has_value();
    if (graded) {
        exercises_.Start(std::move(*exercise), exercise_path);
    } else {
        if (!exercise_name.isEmpty()) {
            present_(QStringLiteral("The session belongs to the exercise %1, which is "
                                    "neither beside it nor built in; it is replayed "
                                    "without its start state and grading.")
                         .arg(exercise_name));
        }
        exercises_.Close();
        if (const auto error = simulator_.Restart(QRandomGenerator::global()->generate())) {
            present_(QString::fromStdString(*error));
            return false;
        }
        recording_exercise_.clear();
        recording_.Begin(1, simulator_.Timers().NowMs());
    }
    player_ = std::make_unique<SessionPlayer>(
        simulator_, text, [this](CommandWords w, const Input* input) { Replayed(w, input); });
    LimitToSessionInputs(player_->Session(), graded ? &exercises_.Session()->Exercise() : nullptr);
    return true;
}

void SessionControl::Replayed(CommandWords w, const Input* input) {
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
        exercises_.Applied(*input);
    } else if (w[0] == "give") {
        exercises_.GiveUp();
    } else {
        exercises_.InputChanged();
    }
}

void SessionControl::StopReplay() {
    if (!player_) {
        return;
    }
    const std::optional<std::string> error = player_->Error();
    player_.reset();
    Q_EMIT ReplayStopped();
    if (error) {
        present_(QStringLiteral("The replay stopped at %1").arg(QString::fromStdString(*error)));
    }
}

void SessionControl::Advance(std::int64_t duration_ms) {
    if (player_) {
        player_->Advance(duration_ms);
    } else {
        simulator_.Advance(duration_ms);
    }
}

}  // namespace t4200::shell
