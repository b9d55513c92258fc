#pragma once

#include <QLabel>
#include <QListWidget>
#include <QWidget>

#include "exercises/grader.h"

namespace t4200::shell {

// The side pane of a running exercise: its title, the task for the trainee and the goals, each
// ticked as it is reached, with the time and keys used so far.
class ExercisePane : public QWidget {
    Q_OBJECT
public:
    // Its width where the screen has room, and the least it gives up to on a narrow screen.
    static constexpr int kWidth = 300;
    static constexpr int kLeastWidth = 230;

    explicit ExercisePane(QWidget* parent = nullptr);

    // A new exercise: title, task and unticked goals.
    void ShowExercise(const Exercise& exercise);
    // The grading as it stands; only what changed is redrawn.
    void ShowProgress(const Grader& grader);

    QListWidget& Goals() { return *goals_; }
    QLabel& Status() { return *status_; }

private:
    QLabel* title_ = nullptr;
    QLabel* task_ = nullptr;
    QListWidget* goals_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace t4200::shell
