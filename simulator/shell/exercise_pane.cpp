/*
 * Builds the side pane shown beside a running exercise and keeps its text in step with the
 * grading. ShowExercise lays out a new exercise with every goal still open, and ShowProgress then
 * rewrites the goal rows and the status line from the grader. Both make goal rows through
 * GoalLine, so a row can be compared as plain text to see whether it changed. ShowExercise must
 * come first for the same exercise, because ShowProgress finds rows by goal index and adds none.
 */
#include "shell/exercise_pane.h"

#include <QVBoxLayout>

#include "exercises/trainer_report.h"

namespace t4200::shell {

namespace {

// The time is added only when the goal is met and has one, which also guards the dereference. A
// met goal reads like "✔ Start the motor  (time)", an open one like "○ Start the motor".
QString GoalLine(const Goal& goal, const GoalProgress& progress) {
    // A check mark for a goal met, an open circle for one still to do.
    const QString mark = progress.Met ? QStringLiteral("\u2714 ") : QStringLiteral("\u25CB ");
    QString line = mark + QString::fromStdString(goal.Text);
    if (progress.Met && progress.ReachedMs) {
        line += QStringLiteral("  (%1)").arg(
            QString::fromStdString(SessionTimeText(*progress.ReachedMs)));
    }
    return line;
}

}  // namespace

ExercisePane::ExercisePane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ExercisePane"));
    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel;
    title_->setObjectName(QStringLiteral("ExerciseTitle"));
    title_->setWordWrap(true);
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title_->setFont(bold);
    task_ = new QLabel;
    task_->setObjectName(QStringLiteral("ExerciseTask"));
    task_->setWordWrap(true);
    task_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* goals_heading = new QLabel(QStringLiteral("Goals"));
    goals_heading->setFont(bold);
    goals_ = new QListWidget;
    goals_->setObjectName(QStringLiteral("ExerciseGoals"));
    goals_->setWordWrap(true);
    goals_->setFocusPolicy(Qt::NoFocus);  // the keyboard stays on the keypad
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("ExerciseStatus"));
    layout->addWidget(title_);
    layout->addWidget(task_);
    layout->addWidget(goals_heading);
    layout->addWidget(goals_, 1);
    layout->addWidget(status_);
}

void ExercisePane::ShowExercise(const Exercise& exercise) {
    title_->setText(QString::fromStdString(exercise.Title));
    task_->setText(
        QString::fromStdString(WrappedTask(exercise.Task)) +
        (exercise.Ordered ? QStringLiteral("\n\nReach the goals in this order.") : QString()));
    goals_->clear();
    for (const Goal& goal : exercise.Goals) {
        // An empty progress gives the row its unticked form without needing a grader.
        goals_->addItem(GoalLine(goal, {}));
    }
    status_->clear();
}

void ExercisePane::ShowProgress(const Grader& grader) {
    const Exercise& exercise = grader.Exercise();
    for (std::size_t i = 0; i < exercise.Goals.size(); ++i) {
        const QString line = GoalLine(exercise.Goals[i], grader.Goals()[i]);
        // item() returns null for a row the list does not have, so a goal without a row is
        // skipped.
        QListWidgetItem* item = goals_->item(static_cast<int>(i));
        // Progress is refreshed after every tick, so an unchanged text is left alone to spare the
        // list needless updates.
        if (item != nullptr && item->text() != line) {
            item->setText(line);
        }
    }
    QString status = QStringLiteral("Time %1   Keys %2")
                         .arg(QString::fromStdString(SessionTimeText(grader.ElapsedMs())),
                              QString::number(grader.KeysUsed()));
    const Limits& limits = exercise.Limits;
    // Each limit is optional: with only a key limit of 20 the second line reads "Limits: 20 keys",
    // and with neither limit it is left out.
    if (limits.TimeMs || limits.Keys) {
        QStringList parts;
        if (limits.TimeMs) {
            parts << QStringLiteral("%1").arg(
                QString::fromStdString(SessionTimeText(*limits.TimeMs)));
        }
        if (limits.Keys) {
            parts << QStringLiteral("%1 keys").arg(*limits.Keys);
        }
        status += QStringLiteral("\nLimits: ") + parts.join(QStringLiteral(", "));
    }
    if (status_->text() != status) {
        status_->setText(status);
    }
}

}  // namespace t4200::shell
