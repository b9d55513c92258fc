#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "core/simulator.h"
#include "exercises/exercise_session.h"
#include "shell/exercise_pane.h"
#include "shell/exercise_result_dialog.h"

namespace t4200::shell {

// The window's exercises: opens an exercise file, puts the simulator into its start state,
// passes the trainee's inputs to the grader, keeps the side pane up to date and shows the result
// with the trainer's report once the exercise ends.
class ExerciseRunner : public QObject {
    Q_OBJECT
public:
    // The text of the recorded session, for the report.
    using RecordingText = std::function<QString()>;
    // Where to save a report; an empty answer saves nothing.
    using ReportPathChooser = std::function<QString(const QString& suggested)>;

    ExerciseRunner(Simulator& simulator, QWidget& window, RecordingText recording);

    // Reads the file and starts the exercise; on failure the text says why (the line and what
    // is wrong there) and the running session goes on untouched.
    std::optional<QString> Open(const QString& path);
    // Open in two steps: the file read and checked (or why it cannot be used), then started.
    std::variant<Exercise, QString> Read(const QString& path) const;
    void Start(Exercise exercise, const QString& path);
    // The same exercise from its start state again.
    void Restart();
    void GiveUp();
    // Leaves the exercise: a free session goes on and the pane closes.
    void Close();

    bool Active() const { return session_ != nullptr; }
    const ExerciseSession* Session() const { return session_.get(); }
    const QString& FilePath() const { return path_; }
    ExercisePane& Pane() { return *pane_; }
    // The result of the exercise just ended, while shown.
    ExerciseResultDialog* Result() { return result_; }
    void SetReportPathChooser(ReportPathChooser chooser) { choose_path_ = std::move(chooser); }

    // Every input applied to the simulator; then Update.
    void Applied(const Input& input);
    void InputChanged();
    // After every tick: the pane follows the grading and an ended exercise shows its result once.
    void Update();

    // Writes the trainer's report: HTML, or PDF for a name ending in .pdf. Returns why it failed.
    std::optional<QString> SaveReport(const QString& path, const QString& trainee);

Q_SIGNALS:
    // The simulator was restarted into an exercise's start state (file name for the recording).
    void Started(const QString& file_name);
    // The exercise was decided (passed, failed or given up) at this virtual time.
    void Ended(qint64 at_ms);
    void Closed();

private:
    void Begin();
    void ShowResult();

    Simulator& simulator_;
    QWidget& window_;
    RecordingText recording_;
    ReportPathChooser choose_path_;
    ExercisePane* pane_ = nullptr;
    std::optional<Exercise> exercise_;
    QString path_;
    std::unique_ptr<ExerciseSession> session_;
    bool result_shown_ = false;
    QPointer<ExerciseResultDialog> result_;
};

}  // namespace t4200::shell
