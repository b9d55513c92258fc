/*
 * Runs one exercise at a time on the simulator, from the file to the saved report. Open reads and
 * checks a file, Start keeps the exercise, and Begin restarts the simulator and creates the
 * session that grades it. Inputs and ticks then pass through Update, which refreshes the pane and,
 * once the outcome is decided, emits Ended and shows the result dialog. That dialog's save action
 * reads the current session, so Begin and Close both close the dialog before they drop the
 * session.
 */
#include "shell/exercise_runner.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTextDocument>

#include "exercises/exercise_file.h"
#include "exercises/trainer_report.h"
#include "session/exercise_file_reading.h"
#include "session/outside_file.h"

namespace t4200::shell {

ExerciseRunner::ExerciseRunner(Simulator& simulator, QWidget& window, RecordingText recording)
    : QObject(&window),
      simulator_(simulator),
      window_(window),
      recording_(std::move(recording)),
      pane_(new ExercisePane) {
    // The default chooser is a file dialog; SetReportPathChooser can replace it, and an empty path
    // means that nothing is saved.
    choose_path_ = [this](const QString& suggested) {
        const QString pdf = QStringLiteral("PDF (*.pdf)");
        QString chosen_type;
        QString path =
            QFileDialog::getSaveFileName(&window_, QStringLiteral("Save Report"), suggested,
                                         QStringLiteral("Web page (*.html);;") + pdf, &chosen_type);
        // A name typed without a suffix gets the one of the type chosen, which is also what
        // SaveReport writes.
        const QString suffix = QFileInfo(path).suffix().toLower();
        // A cancelled dialog leaves the path empty, and it must stay empty for the caller to
        // notice. Any other suffix counts as part of the name: "Report.v2" becomes "Report.v2.pdf"
        // with the PDF type chosen, else "Report.v2.html".
        if (!path.isEmpty() && suffix != u"html" && suffix != u"htm" && suffix != u"pdf") {
            path += chosen_type == pdf ? QStringLiteral(".pdf") : QStringLiteral(".html");
        }
        return path;
    };
}

std::optional<QString> ExerciseRunner::Open(const QString& path) {
    auto read = Read(path);
    if (auto* why = std::get_if<QString>(&read)) {
        return std::move(*why);
    }
    Start(std::get<Exercise>(std::move(read)), path);
    return std::nullopt;
}

// Works without touching the session, the kept exercise or the pane, which is why a failed Open
// leaves a running exercise as it was.
std::variant<Exercise, QString> ExerciseRunner::Read(const QString& path) const {
    std::string why;
    const auto text =
        ReadOutsideFile(QFile::encodeName(path).toStdString(), kMaxExerciseFileBytes, why);
    if (!text) {
        return QStringLiteral("%1 %2.").arg(path, QString::fromStdString(why));
    }
    auto parsed = ParseExercise(*text, simulator_.Drive());
    if (const auto* error = std::get_if<ExerciseFileError>(&parsed)) {
        return QStringLiteral("%1 is not a valid exercise file:\n%2")
            .arg(QFileInfo(path).fileName(), QString::fromStdString(error->Message()));
    }
    return std::get<Exercise>(std::move(parsed));
}

void ExerciseRunner::Start(Exercise exercise, const QString& path) {
    // The exercise and its path are kept here rather than in Begin, so that Restart can run Begin
    // again without reading the file.
    exercise_ = std::move(exercise);
    path_ = path;
    Begin();
}

void ExerciseRunner::Restart() {
    if (exercise_) {
        Begin();
    }
}

void ExerciseRunner::Begin() {
    if (result_) {
        result_->close();
    }
    // The old session goes before the simulator restarts. If the restart fails there is no session
    // and Active() is false, but the exercise is still kept, so Restart can try again.
    session_.reset();
    // A fresh drive at virtual time 0, so a recording of the session replays exactly.
    if (const auto error = simulator_.Restart(QRandomGenerator::global()->generate())) {
        QMessageBox::critical(&window_, QStringLiteral("T4200SIM"), QString::fromStdString(*error));
        return;
    }
    session_ = std::make_unique<ExerciseSession>(simulator_, *exercise_);
    result_shown_ = false;
    pane_->ShowExercise(*exercise_);
    pane_->ShowProgress(session_->Grader());
    // Emitted last, so a slot already finds the new session active and the pane filled.
    Q_EMIT Started(QFileInfo(path_).fileName());
}

void ExerciseRunner::GiveUp() {
    if (session_) {
        session_->Grader().GiveUp();
        // Shows the result at once instead of waiting for the next tick.
        Update();
    }
}

void ExerciseRunner::Close() {
    if (result_) {
        result_->close();
    }
    session_.reset();
    exercise_.reset();
    path_.clear();
    Q_EMIT Closed();
}

void ExerciseRunner::Applied(const Input& input) {
    if (session_) {
        session_->Applied(input);
        Update();
    }
}

void ExerciseRunner::InputChanged() {
    if (session_) {
        session_->InputChanged();
        Update();
    }
}

void ExerciseRunner::Update() {
    if (!session_) {
        return;
    }
    pane_->ShowProgress(session_->Grader());
    if (!result_shown_ && session_->Grader().Outcome() != Outcome::Running) {
        // Set before the signal and the dialog, so that a nested Update, from a slot of Ended for
        // example, does not show a second result.
        result_shown_ = true;
        // The dereference relies on the grader having a decision time whenever its outcome is no
        // longer Running.
        Q_EMIT Ended(*session_->Grader().DecidedAtMs());
        ShowResult();
    }
}

void ExerciseRunner::ShowResult() {
    result_ = new ExerciseResultDialog(
        session_->Grader(),
        [this](const QString& trainee) {
            const QString name = trainee.isEmpty() ? QStringLiteral("trainee") : trainee;
            QString suggested =
                QString::fromStdString(session_->Exercise().Title) + QStringLiteral(" - ") + name;
            // A slash (a pair of trainees, "Anna/Ben") would read as a folder.
            suggested.replace(u'/', u'-');
            suggested += QStringLiteral(".html");
            const QString path = choose_path_(suggested);
            if (path.isEmpty()) {
                return;
            }
            if (const auto error = SaveReport(path, trainee)) {
                QMessageBox::warning(result_, QStringLiteral("Save Report"), *error);
            }
        },
        &window_);
    // Closing deletes the dialog, and the QPointer result_ then becomes null by itself, so the
    // checks of result_ elsewhere stay valid.
    result_->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal: the trainee may look at the drive as it was left.
    result_->show();
}

std::optional<QString> ExerciseRunner::SaveReport(const QString& path, const QString& trainee) {
    if (!session_) {
        return QStringLiteral("No exercise has ended.");
    }
    const std::string html = TrainerReportHtml(
        session_->Grader(),
        {trainee.toStdString(),
         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString(),
         recording_().toStdString()});
    // These bytes are the whole file for a web page; the PDF branch below replaces them with its
    // own.
    QByteArray bytes(html.data(), qsizetype(html.size()));
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        // Laid out in memory and written as the web page is, so that a file that cannot be
        // written is reported and an earlier report under the name is replaced whole or not at all.
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QString::fromStdString(session_->Exercise().Title));
        if (!pdf.setPageSize(QPageSize(QPageSize::A4))) {
            return QStringLiteral("The report could not be laid out.");
        }
        // The PDF is laid out from the same HTML as the web page, so both forms carry the same
        // content. The writer and buffer end with this block, before the bytes are written out.
        QTextDocument document;
        document.setHtml(QString::fromStdString(html));
        document.print(&pdf);
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place only on commit. The chain stops at
    // the first failure, a short write included, and without a commit the existing file stays as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return QStringLiteral("The report could not be written to %1: %2")
            .arg(path, file.errorString());
    }
    return std::nullopt;
}

}  // namespace t4200::shell
