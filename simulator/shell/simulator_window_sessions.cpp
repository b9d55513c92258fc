// SimulatorWindow: what the window does with the session: opening files, loading sets, giving up,
// the user's board after an exercise, pause and the pace of virtual time, and the status line.
#include <QStatusBar>

#include "parameter_sets/set_load.h"
#include "script/input_text.h"
#include "shell/command_line.h"
#include "shell/parameter_set_menu.h"
#include "shell/simulator_window.h"

namespace t4200::shell {

namespace {

// Tenths of a second, so 12340 ms reads "12.3 s".
QString Seconds(std::int64_t ms) {
    return QString::number(static_cast<double>(ms) / 1000.0, 'f', 1) + QStringLiteral(" s");
}

}  // namespace

// KindOfFile picks the path. A file that is neither a recording nor a set goes to
// exercises_->Open, whose error text is put before the user, so unknown kinds need no message of
// their own.
void SimulatorWindow::OpenFile(const QString& path) {
    switch (KindOfFile(path)) {
        case FileKind::Recording:
            if (session_->StartReplay(path)) {
                AfterInput();
            }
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

void SimulatorWindow::LoadSet(const QString& path) {
    // Tested before either load function runs, so a forbidding exercise is refused while the
    // drive's parameters are still untouched. A null session means no exercise is open and nothing
    // restricts loading.
    if (const ExerciseSession* session = exercises_->Session();
        session != nullptr && !session->Exercise().SetFilesAllowed) {
        present_(*this, QStringLiteral("The exercise \"%1\" is done on the drive itself: it "
                                       "does not allow loading a parameter set.\nNo parameter "
                                       "was changed.")
                            .arg(QString::fromStdString(session->Exercise().Title)));
        return;
    }
    // What follows a load. The replay ends first, then each stored parameter is recorded as an
    // input of its own, so the recording holds the numbers and values themselves and not the path
    // of the set.
    const auto loaded = [this](const LoadResult& result) {
        session_->StopReplay();
        for (const auto& [number, value] : result.Stored) {
            session_->Record(InputText(ParameterStore{number, value}));
        }
        exercises_->InputChanged();
        AfterInput();
    };
    // An empty path leaves the choice of the set to LoadParameters; both ways finish through the
    // same callback.
    if (path.isEmpty()) {
        LoadParameters(*this, simulator_, loaded);
    } else {
        LoadParametersFrom(*this, simulator_, path, loaded);
    }
}

void SimulatorWindow::GiveUp() {
    const ExerciseSession* session = exercises_->Session();
    // Only a running exercise can be given up, so a second request records nothing.
    if (session == nullptr || session->Grader().Outcome() != Outcome::Running) {
        return;
    }
    session_->StopReplay();
    session_->Record("give up");
    exercises_->GiveUp();
    AfterInput();
}

void SimulatorWindow::FinishReplay() {
    if (SessionPlayer* player = session_->Replay()) {
        player->Finish();
        AfterInput();
    }
}

void SimulatorWindow::RestoreUsersBoard() {
    // Acts only when the boards differ, which spares a needless Apply and Refresh. The choice goes
    // straight to the simulator; nothing is recorded here.
    if (simulator_.Controls().AlternateBoard != users_board_) {
        simulator_.Apply(BoardChoice{users_board_});
        Refresh();
    }
}

void SimulatorWindow::SetPaused(bool paused) {
    // The clock changes before ShowSimulationStatus, which reads the paused state and the speed
    // back from it.
    clock_.SetPaused(paused);
    menus_->ShowPaused(paused);
    ShowSimulationStatus();
}

void SimulatorWindow::SetSpeed(int factor) {
    clock_.SetSpeed(factor);
    menus_->ShowSpeed(factor);
    ShowSimulationStatus();
}

void SimulatorWindow::ShowSimulationStatus() {
    const SessionPlayer* player = session_->Replay();
    // A replay that is done or has failed is stopped here. The player is not touched after
    // StopReplay, hence the return.
    if (player != nullptr && (player->Done() || player->Error())) {
        session_->StopReplay();
        return;
    }
    QStringList parts;
    status_model_ = simulator_.Controls().Model;
    if (status_model_ == DriveModel::kRealistic) {
        parts << QStringLiteral("Drive model: Realistic");
    }
    if (player != nullptr) {
        parts << QStringLiteral("Replaying the session: %1 of %2")
                     .arg(Seconds(player->PositionMs()), Seconds(player->EndMs()));
    }
    // Pause hides the speed, and a speed of 1 adds no part. With the default model and no replay
    // the text is then empty.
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
    // True when the bar's state and the wish disagree: hidden but wanted, or present but not
    // wanted. isHidden() is asked because isVisible() would also be false while the window itself
    // is not shown. Refit follows only a real change, as the bar takes room from the view.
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
