#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "exercises/grader.h"

namespace t4200::shell {

// The end of an exercise: passed or not and why, each goal with the time it was reached, the
// time and keys used; the trainer's report is saved from here with the trainee's name.
class ExerciseResultDialog : public QDialog {
    Q_OBJECT
public:
    // `save_report` asks where and writes the report for the name given.
    ExerciseResultDialog(const Grader& grader, std::function<void(const QString&)> save_report,
                         QWidget* parent = nullptr);

    QLabel& Verdict() { return *verdict_; }
    QLineEdit& TraineeName() { return *name_; }
    QPushButton& SaveReport() { return *save_; }

private:
    QLabel* verdict_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace t4200::shell
