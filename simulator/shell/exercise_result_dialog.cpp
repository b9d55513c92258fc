/*
 * Shows the outcome of a decided exercise and offers to save the trainer's report. The constructor
 * copies everything it displays out of the grader into labels, so the dialog does not follow later
 * changes and keeps no reference to the grader. Saving is left to the callback, which receives the
 * trainee's name.
 */
#include "shell/exercise_result_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "exercises/trainer_report.h"

namespace t4200::shell {

ExerciseResultDialog::ExerciseResultDialog(const Grader& grader,
                                           std::function<void(const QString&)> save_report,
                                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ExerciseResult"));
    const Exercise& exercise = grader.Exercise();
    setWindowTitle(QString::fromStdString(exercise.Title));
    const bool passed = grader.Outcome() == Outcome::Passed;

    auto* layout = new QVBoxLayout(this);
    // The fail reason is read only when the outcome is not Passed; a given-up exercise takes this
    // branch too.
    verdict_ = new QLabel(passed ? QStringLiteral("Exercise passed")
                                 : QStringLiteral("Exercise not passed: %1")
                                       .arg(QString::fromStdString(grader.FailReason())));
    verdict_->setObjectName(QStringLiteral("Verdict"));
    QFont big = verdict_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    verdict_->setFont(big);
    verdict_->setStyleSheet(passed ? QStringLiteral("color:#060") : QStringLiteral("color:#a00"));
    layout->addWidget(verdict_);

    auto* goals = new QFormLayout;
    for (std::size_t i = 0; i < exercise.Goals.size(); ++i) {
        const GoalProgress& progress = grader.Goals()[i];
        // Both tests are needed: the time is optional and may be dereferenced only when it is set.
        auto* reached =
            new QLabel(progress.Met && progress.ReachedMs
                           ? QString::fromStdString(SessionTimeText(*progress.ReachedMs))
                           : QStringLiteral("not reached"));
        auto* text = new QLabel(QString::fromStdString(exercise.Goals[i].Text));
        text->setWordWrap(true);
        goals->addRow(text, reached);
    }
    goals->addRow(QStringLiteral("Time used"),
                  new QLabel(QString::fromStdString(SessionTimeText(grader.ElapsedMs()))));
    goals->addRow(QStringLiteral("Keys used"), new QLabel(QString::number(grader.KeysUsed())));
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("TraineeName"));
    name_->setPlaceholderText(QStringLiteral("for the report"));
    goals->addRow(QStringLiteral("Trainee &name"), name_);
    layout->addLayout(goals);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // ActionRole neither accepts nor rejects the dialog, so it stays open after saving and the
    // report can be saved again, for instance under another name.
    save_ = buttons->addButton(QStringLiteral("&Save Report..."), QDialogButtonBox::ActionRole);
    // The callback is moved into the connection and lives as long as it does. The name is read at
    // the click, so it is the text as last typed, possibly empty.
    connect(save_, &QPushButton::clicked, this,
            [this, save_report = std::move(save_report)] { save_report(name_->text()); });
    // The Close button has the reject role, so it arrives here as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace t4200::shell
