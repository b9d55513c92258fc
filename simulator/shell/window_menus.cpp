/*
 * Builds the window's menu bar and connects its entries to the window, the simulator and the
 * startup sequence. Entries are made by Add, which ties each handler to this object; the handlers
 * mostly forward to the window and keep no results here. Entries whose use depends on an exercise
 * or a replay are enabled afresh when their menu opens. ShowPaused and ShowSpeed work the other
 * way and bring the ticks in line with the state given to them. The menus are built in the
 * constructor, which also sets the pointers those two methods need.
 */
#include "shell/window_menus.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <string_view>

#include "settings/program_folder.h"
#include "shell/command_line.h"
#include "shell/menu_action.h"
#include "shell/parameter_set_menu.h"
#include "shell/simulator_window.h"

namespace t4200::shell {
namespace {

// An entry that runs `handler` for as long as `context` lives.
template <typename Handler>
QAction* Add(QMenu* menu, const QString& caption, const QKeySequence& shortcut, QObject* context,
             Handler handler) {
    QAction* action = AddMenuAction(*menu, caption, shortcut);
    QObject::connect(action, &QAction::triggered, context, handler);
    return action;
}

}  // namespace

// The window is the QObject parent and so deletes this object. The references to the simulator and
// the startup sequence are kept for the handlers, so both must outlive the menus; the zoom is used
// during construction only.
WindowMenus::WindowMenus(SimulatorWindow& window, Simulator& simulator, WindowZoom& zoom,
                         StartupSequence& startup, QString installation_file)
    : QObject(&window),
      window_(window),
      simulator_(simulator),
      startup_(startup),
      installation_file_(std::move(installation_file)) {
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MenuBars"));
    bar->setFixedHeight(WindowZoom::kMenuHeight);
    // The bar stays inside the window even on platforms with a global menu bar, so the fixed
    // height above applies to it.
    bar->setNativeMenuBar(false);
    BuildFileMenu(*bar);
    BuildExercisesMenu(*bar);
    BuildSimulationMenu(*bar);
    BuildViewMenu(*bar, zoom);
    BuildHelpMenu(*bar);
}

void WindowMenus::BuildFileMenu(QMenuBar& bar) {
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    file->setToolTipsVisible(true);
    // An empty key sequence means the entry has no shortcut.
    Add(file, QStringLiteral("Program Setup"), {}, this, [this] { OpenProgramSetup(); });
    file->addSeparator();
    Add(file, QStringLiteral("Save parameters..."), {}, this,
        [this] { SaveParameters(window_, simulator_); });
    Add(file, QStringLiteral("Load parameters..."), {}, this, [this] { window_.LoadSet({}); });
    Add(file, QStringLiteral("Compare parameters..."), {}, this,
        [this] { CompareParameters(window_, simulator_); });
    file->addSeparator();
    Add(file, QStringLiteral("Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            &window_, QStringLiteral("Open"), QString(),
            QStringLiteral("Exercises and recorded sessions (*.exercise.toml *.t4200rec)"));
        // A cancelled dialog returns an empty path, and nothing is opened.
        if (!path.isEmpty()) {
            window_.OpenFile(path);
        }
    });
    Add(file, QStringLiteral("Save Session As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        this, [this] {
            const QString path = QFileDialog::getSaveFileName(
                &window_, QStringLiteral("Save Session As"), QStringLiteral("session.t4200rec"),
                QStringLiteral("Recorded sessions (*.t4200rec)"));
            if (path.isEmpty()) {
                return;
            }
            // SaveSession returns a value only when it failed; that message is shown to the user,
            // and success stays silent.
            if (const auto error = window_.SaveSession(AsRecordingPath(path))) {
                window_.Present(*error);
            }
        });
    file->addSeparator();
    // Closing the window, rather than ending the application here, sends Exit through the same
    // close event as the title bar's button.
    Add(file, QStringLiteral("Exit"), QKeySequence(Qt::ALT | Qt::Key_X), this,
        [this] { window_.close(); });
}

void WindowMenus::BuildExercisesMenu(QMenuBar& bar) {
    QMenu* exercises = bar.addMenu(QStringLiteral("&Exercises"));
    exercises->setToolTipsVisible(true);
    Add(exercises, QStringLiteral("Open Exercise..."), {}, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(&window_, QStringLiteral("Open Exercise"),
                                         settings::ProgramFolder() + QStringLiteral("/exercises"),
                                         QStringLiteral("Exercises (*.exercise.toml)"));
        if (!path.isEmpty()) {
            window_.OpenFile(path);
        }
    });
    QMenu* built_in = exercises->addMenu(QStringLiteral("Built-in Exercises"));
    built_in->setObjectName(QStringLiteral("BuiltInExercises"));
    const QDir folder(settings::ProgramFolder() + QStringLiteral("/exercises"));
    // The folder is read once, while the menu is built, in name order. A file added later can
    // still be reached through the dialog above, and a folder that does not exist leaves the
    // submenu empty.
    for (const QFileInfo& entry :
         folder.entryInfoList({QStringLiteral("*.exercise.toml")}, QDir::Files, QDir::Name)) {
        // The file names carry their order and read as titles: "02-change-the-accel-time".
        QString title = entry.fileName().chopped(int(std::string_view(".exercise.toml").size()));
        // "02-change-the-accel-time.exercise.toml" has lost its ending by now and becomes "02
        // change the accel time".
        title.replace(u'-', u' ');
        // The path is copied into the handler, because the loop's entry is gone by the time the
        // user picks a title.
        Add(built_in, title, {}, this,
            [this, path = entry.filePath()] { window_.OpenFile(path); });
    }
    exercises->addSeparator();
    QAction* restart = Add(exercises, QStringLiteral("Restart Exercise"), {}, this,
                           [this] { window_.Exercises().Restart(); });
    QAction* give_up =
        Add(exercises, QStringLiteral("Give Up"), {}, this, [this] { window_.GiveUp(); });
    QAction* close_exercise = Add(exercises, QStringLiteral("Close Exercise"), {}, this,
                                  [this] { window_.Exercises().Close(); });
    // Greyed out while there is nothing for them to act on, rather than doing nothing.
    connect(exercises, &QMenu::aboutToShow, this, [this, restart, give_up, close_exercise] {
        // The session is looked up at each opening instead of being kept, since exercises are
        // opened and closed while the menu lives on. These three entries have no shortcuts, so
        // refreshing them when the menu opens is enough.
        const ExerciseSession* session = window_.Exercises().Session();
        restart->setEnabled(session != nullptr);
        // Giving up needs an exercise whose outcome is still open; Restart and Close also work on
        // a finished one.
        give_up->setEnabled(session != nullptr && session->Grader().Outcome() == Outcome::Running);
        close_exercise->setEnabled(session != nullptr);
    });
}

void WindowMenus::BuildSimulationMenu(QMenuBar& bar) {
    // Long waits pass faster; a pause stops virtual time while the trainer explains.
    QMenu* simulation = bar.addMenu(QStringLiteral("&Simulation"));
    simulation->setToolTipsVisible(true);
    // The signal passes the new tick state, so the same entry pauses and resumes.
    pause_ = Add(simulation, QStringLiteral("Pause"), QKeySequence(Qt::Key_P), this,
                 [this](bool checked) { window_.SetPaused(checked); });
    pause_->setCheckable(true);
    simulation->addSeparator();
    // An action group is exclusive by default, so picking one speed unticks the others.
    speeds_ = new QActionGroup(this);
    for (const int factor : {1, 4, 16}) {
        QAction* speed = Add(simulation, QStringLiteral("Run %1\u00D7").arg(factor), {}, this,
                             [this, factor] { window_.SetSpeed(factor); });
        speed->setCheckable(true);
        speed->setChecked(factor == 1);
        // The factor travels with the action so that ShowSpeed can find the entry without reading
        // its caption.
        speed->setData(factor);
        speeds_->addAction(speed);
    }
    simulation->addSeparator();
    QAction* replay_to_end = Add(simulation, QStringLiteral("Replay to the End"), {}, this,
                                 [this] { window_.FinishReplay(); });
    // The entry is enabled while the window has a replay; like the exercise entries it has no
    // shortcut that could run it between openings.
    connect(simulation, &QMenu::aboutToShow, this,
            [this, replay_to_end] { replay_to_end->setEnabled(window_.Replay() != nullptr); });
}

void WindowMenus::BuildViewMenu(QMenuBar& bar, WindowZoom& zoom) {
    // The whole window larger or smaller, for projectors and dense screens.
    QMenu* view = bar.addMenu(QStringLiteral("&View"));
    view->setToolTipsVisible(true);
    zoom.AddMenuEntries(*view);
    view->addSeparator();
    // This action comes from the scope and not from Add, so no handler is connected here; only its
    // shortcut and tips are set.
    QAction* scope = window_.Scope().toggleViewAction();
    scope->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    scope->setStatusTip(scope->text());
    scope->setToolTip(scope->text());
    view->addAction(scope);
}

void WindowMenus::BuildHelpMenu(QMenuBar& bar) {
    QMenu* help = bar.addMenu(QStringLiteral("&Help"));
    help->setToolTipsVisible(true);
    Add(help, QStringLiteral("Help contents"), QKeySequence(Qt::Key_F1), this,
        [this] { window_.ShowHelpContents(); });
    Add(help, QStringLiteral("Simulator Information"), {}, this,
        [this] { window_.Information().SimInformation().exec(); });
    help->addSeparator();
    // Makes a handler for one document. The inner function copies the name, as the reference it
    // came in by is no longer valid when the entry is chosen.
    const auto pdf = [this](const QString& name) {
        return [this, name] { window_.Documents().OpenPdfDocument(name); };
    };
    Add(help, QStringLiteral("T4200 Flyer (PDF)"), {}, this, pdf(kFlyer));
    Add(help, QStringLiteral("T4200 Flyer (NEMA 4X)"), {}, this, pdf(kFlyer4X));
    Add(help, QStringLiteral("T4200 Quick Start Guide (PDF)"), {}, this, pdf(kQuickStartGuide));
    Add(help, QStringLiteral("T4200 Quick Start Procedure (PDF)"), {}, this,
        pdf(kQuickStartProcedure));
    Add(help, QStringLiteral("T4200 Technical Manual (PDF)"), {}, this, pdf(kTechnicalManual));
    help->addSeparator();
    // The entry triggers the link's own Click and holds no address itself, as OfferFeedbackMail
    // does with the mail link.
    Add(help, QStringLiteral("Morvane Home page"), {}, this,
        [this] { window_.Terminals().URL().Click(); });
    help->addSeparator();
    Add(help, QStringLiteral("Check for Updates"), {}, this, [this] { OpenUpdateDialog(); });
    help->addSeparator();
    Add(help, QStringLiteral("About"), {}, this,
        [this] { window_.Information().AboutBox().exec(); });
}

void WindowMenus::ShowPaused(bool paused) {
    // Setting the tick from code does not emit triggered, so this does not call SetPaused again
    // and may be used to answer a pause that began elsewhere.
    pause_->setChecked(paused);
}

void WindowMenus::ShowSpeed(int factor) {
    for (QAction* speed : speeds_->actions()) {
        // Each entry is compared with its stored factor; a factor without an entry, such as 8,
        // leaves them all unticked. As with the pause, no handler runs.
        speed->setChecked(speed->data().toInt() == factor);
    }
}

void WindowMenus::OpenProgramSetup() {
    // exec returns once the dialog is closed, so SetupClosed comes after the user is done with it.
    // The result is not looked at: the signal is sent for a cancelled dialog too.
    window_.Setup().exec();
    Q_EMIT SetupClosed();
}

void WindowMenus::OpenUpdateDialog() {
    startup_.OpenUpdateDialog();
}

void WindowMenus::OfferFeedbackMail() {
    // Ok is the default button, so Enter accepts; Escape or closing the box counts as Cancel and
    // does nothing.
    const auto answer = QMessageBox::question(
        &window_, window_.windowTitle(),
        QStringLiteral("Click \"Ok\" to Submit comments, suggestion or bugs via e-mail."),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    if (answer == QMessageBox::Ok) {
        window_.Terminals().FeedbackLink1().Click();
    }
}

void WindowMenus::ExplainMissingLink(const QString& what) {
    // Both texts go into one arg call, so a percent sign followed by a digit inside the first is
    // not taken for the place of the second. An empty file name is replaced by the plain name
    // installation.ini to keep the sentence whole.
    window_.Present(QStringLiteral("No %1 is set in the installation file %2.")
                        .arg(what, installation_file_.isEmpty()
                                       ? QStringLiteral("installation.ini")
                                       : installation_file_));
}

void WindowMenus::OpenHelpPageItem(HelpPageAction action) {
    PdfDocuments& documents = window_.Documents();
    // The choices lead to the same calls as the matching Help menu entries. There is no default
    // branch, so an action without a case here does nothing, and a new one needs its own case.
    switch (action) {
        case HelpPageAction::QuickStartGuide:
            documents.OpenPdfDocument(kQuickStartGuide);
            break;
        case HelpPageAction::ProgramHelp:
            window_.ShowHelpContents();
            break;
        case HelpPageAction::CheckForUpdates:
            OpenUpdateDialog();
            break;
        case HelpPageAction::QuickStartProcedure:
            documents.OpenPdfDocument(kQuickStartProcedure);
            break;
        case HelpPageAction::TechnicalManual:
            documents.OpenPdfDocument(kTechnicalManual);
            break;
        case HelpPageAction::Flyer:
            documents.OpenPdfDocument(kFlyer);
            break;
        case HelpPageAction::Flyer4X:
            documents.OpenPdfDocument(kFlyer4X);
            break;
    }
}

}  // namespace t4200::shell
