#include "shell/simulator_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QWindow>
#include <algorithm>

#include "core/error_groups.h"
#include "script/input_text.h"
#include "settings/program_folder.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "shell/command_line.h"
#include "shell/feedback_mail.h"
#include "shell/menu_action.h"
#include "shell/parameter_set_menu.h"
#include "shell/program_version.h"

namespace t4200::shell {
namespace {

constexpr int kClientWidth = 1014;
constexpr int kClientHeight = 708;
constexpr int kPanel1Width = 313;
constexpr int kPanel2Height = 181;

}  // namespace

SimulatorWindow::SimulatorWindow(Simulator& simulator,
                                 const settings::InstallationSettings& installation,
                                 QWidget* parent)
    : QMainWindow(parent),
      simulator_(simulator),
      installation_(installation),
      program_folder_(
          settings::ProgramFolderFor(QString::fromStdString(simulator.Drive().ProgramFolder))),
      clock_(simulator),
      help_(new HelpFile(program_folder_, this)),
      documents_(program_folder_, this) {
    setObjectName(QStringLiteral("TSimForm"));
    setWindowTitle(QStringLiteral("T4200 Programming Simulator"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    present_ = [](QWidget& parent_widget, const QString& text) {
        QMessageBox::information(&parent_widget, QStringLiteral("T4200 Programming Simulator"),
                                 text);
    };

    update_dialog_ = new update::UpdateDialog(this);
    settings_.SetPath(settings::kSetupPath);
    BuildInformationDialogs();
    startup_ = new StartupSequence(*information_, *update_dialog_, this);
    scope_ = new TrendScope(this);
    exercises_ = new ExerciseRunner(simulator_, *this, [this] { return SessionScript(); });
    session_ = new SessionControl(
        simulator_, *exercises_, [this](const QString& text) { present_(*this, text); }, this);
    connect(session_, &SessionControl::ReplayStopped, this, &SimulatorWindow::ShowSimulationStatus);
    zoom_ = new WindowZoom(*this);
    BuildMenus();
    BuildPanels();
    BuildScope();
    ConnectInput();
    setup_ = new SetupDialog(options_, this);
    // Modal to this window only, so the help it asks for can be read beside it.
    setup_->setWindowModality(Qt::WindowModal);
    connect(setup_, &SetupDialog::HelpRequested, this, &SimulatorWindow::GetHelp);
    setup_->CheckForUpdatesState = [this] { return update_dialog_->AutoUpdateNotificationEnabled; };
    setup_->SetCheckForUpdates = [this](bool check) { update_dialog_->SetCheckForUpdates(check); };
    setup_->ShowProxySettingDialog = [this] { update_dialog_->ShowProxySettingDialog(); };
    // The help file is looked for once, here: one put in place later is not seen.
    help_->SetChmFile(program_folder_ + QStringLiteral("/T4200SIM.chm"));

    connect(&clock_, &SimulationClock::Advanced, this, &SimulatorWindow::AfterTick);
    clock_.SetAdvance([this](std::int64_t duration_ms) { session_->Advance(duration_ms); });

    exercise_dock_ = new QDockWidget(QStringLiteral("Exercise"), this);
    exercise_dock_->setObjectName(QStringLiteral("ExerciseDock"));
    exercise_dock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
    exercise_dock_->toggleViewAction()->setStatusTip(exercise_dock_->windowTitle());
    // A pane lower than its text scrolls rather than cut it.
    auto* pane_scroll = new QScrollArea;
    pane_scroll->setObjectName(QStringLiteral("ExerciseScroll"));
    pane_scroll->setWidget(&exercises_->Pane());
    pane_scroll->setWidgetResizable(true);
    pane_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane_scroll->setFrameShape(QFrame::NoFrame);
    exercise_dock_->setWidget(pane_scroll);
    addDockWidget(Qt::RightDockWidgetArea, exercise_dock_);
    exercise_dock_->hide();
    // Beside the panels it takes width from them: they zoom out while it needs the room.
    connect(exercise_dock_, &QDockWidget::visibilityChanged, zoom_, &WindowZoom::Refit);
    connect(exercises_, &ExerciseRunner::Started, this, [this](const QString& file_name) {
        session_->StopReplay();
        session_->Begin(file_name);
        ShowExercisePane(true);
        AfterInput();
    });
    // The recording of an exercise is the exercise's: it ends where the exercise was decided.
    connect(exercises_, &ExerciseRunner::Ended, this,
            [this](qint64 at_ms) { session_->End(at_ms); });
    connect(exercises_, &ExerciseRunner::Closed, this, [this] {
        session_->End(simulator_.Timers().NowMs());
        RestoreUsersBoard();
        ShowExercisePane(false);
    });

    // Shown only while the simulation runs otherwise than in real time, so the window keeps its
    // size in plain use.
    simulation_status_ = new QLabel;
    simulation_status_->setObjectName(QStringLiteral("SimulationStatus"));
    statusBar()->addWidget(simulation_status_, 1);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->hide();

    zoom_->FitPanes(*exercise_dock_, *statusBar(), *scope_);
    zoom_->OpenAtZoom();
}

void SimulatorWindow::BuildInformationDialogs() {
    const QString folder = settings::ProgramFolder();
    const InformationLinks links{
        installation_.Website, installation_.ProductPage,
        [](const QUrl& url) { QDesktopServices::openUrl(url); },
        [this](const QString& file_name) { documents_.OpenPdfDocument(file_name); }};
    const auto store = [this](const settings::BooleanSetting& value) {
        return [this, &value](bool on) {
            settings_.WriteBoolean(settings::kStartupOptions, value, on);
        };
    };
    information_ = std::make_unique<InformationDialogs>(
        folder, links,
        InformationDialogs::StartupOption{options_.ShowSimInfoAtStart,
                                          store(settings::kShowSimulatorInformation)},
        InformationDialogs::StartupOption{options_.ShowAnnouncementAtStart,
                                          store(settings::kShowProductAnnouncement)},
        *this);
}

void SimulatorWindow::SetMessagePresenter(MessagePresenter presenter) {
    present_ = std::move(presenter);
    information_->SetMessagePresenter(present_);
}

void SimulatorWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBars"));
    bar->setFixedHeight(WindowZoom::kMenuHeight);
    bar->setNativeMenuBar(false);
    const auto add = [this](QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                            auto handler) {
        QAction* action = AddMenuAction(*menu, caption, shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setToolTipsVisible(true);
    add(file, QStringLiteral("Program Setup"), {}, &SimulatorWindow::OpenProgramSetup);
    file->addSeparator();
    add(file, QStringLiteral("Save parameters..."), {},
        [this] { SaveParameters(*this, simulator_); });
    add(file, QStringLiteral("Load parameters..."), {}, [this] { LoadSet({}); });
    add(file, QStringLiteral("Compare parameters..."), {},
        [this] { CompareParameters(*this, simulator_); });
    file->addSeparator();
    add(file, QStringLiteral("Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Open"), QString(),
            QStringLiteral("Exercises and recorded sessions (*.exercise.toml *.t4200rec)"));
        if (!path.isEmpty()) {
            OpenFile(path);
        }
    });
    add(file, QStringLiteral("Save Session As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [this] {
            const QString path = QFileDialog::getSaveFileName(
                this, QStringLiteral("Save Session As"), QStringLiteral("session.t4200rec"),
                QStringLiteral("Recorded sessions (*.t4200rec)"));
            if (path.isEmpty()) {
                return;
            }
            if (const auto error = SaveSession(AsRecordingPath(path))) {
                present_(*this, *error);
            }
        });
    file->addSeparator();
    add(file, QStringLiteral("Exit"), QKeySequence(Qt::ALT | Qt::Key_X), [this] { close(); });

    QMenu* exercises = bar->addMenu(QStringLiteral("&Exercises"));
    exercises->setToolTipsVisible(true);
    add(exercises, QStringLiteral("Open Exercise..."), {}, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, QStringLiteral("Open Exercise"),
                                         settings::ProgramFolder() + QStringLiteral("/exercises"),
                                         QStringLiteral("Exercises (*.exercise.toml)"));
        if (!path.isEmpty()) {
            OpenFile(path);
        }
    });
    QMenu* built_in = exercises->addMenu(QStringLiteral("Built-in Exercises"));
    built_in->setObjectName(QStringLiteral("BuiltInExercises"));
    const QDir folder(settings::ProgramFolder() + QStringLiteral("/exercises"));
    for (const QFileInfo& entry :
         folder.entryInfoList({QStringLiteral("*.exercise.toml")}, QDir::Files, QDir::Name)) {
        // The file names carry their order and read as titles: "02-change-the-accel-time".
        QString title = entry.fileName().chopped(int(std::string_view(".exercise.toml").size()));
        title.replace(u'-', u' ');
        add(built_in, title, {}, [this, path = entry.filePath()] { OpenFile(path); });
    }
    exercises->addSeparator();
    QAction* restart =
        add(exercises, QStringLiteral("Restart Exercise"), {}, [this] { exercises_->Restart(); });
    QAction* give_up = add(exercises, QStringLiteral("Give Up"), {}, &SimulatorWindow::GiveUp);
    QAction* close_exercise =
        add(exercises, QStringLiteral("Close Exercise"), {}, [this] { exercises_->Close(); });
    // Greyed out while there is nothing for them to act on, rather than doing nothing.
    connect(exercises, &QMenu::aboutToShow, this, [this, restart, give_up, close_exercise] {
        const ExerciseSession* session = exercises_->Session();
        restart->setEnabled(session != nullptr);
        give_up->setEnabled(session != nullptr && session->Grader().Outcome() == Outcome::Running);
        close_exercise->setEnabled(session != nullptr);
    });

    // Long waits pass faster; a pause stops virtual time while the trainer explains.
    QMenu* simulation = bar->addMenu(QStringLiteral("&Simulation"));
    simulation->setToolTipsVisible(true);
    pause_ = add(simulation, QStringLiteral("Pause"), QKeySequence(Qt::Key_P),
                 [this](bool checked) { SetPaused(checked); });
    pause_->setCheckable(true);
    simulation->addSeparator();
    speeds_ = new QActionGroup(this);
    for (const int factor : {1, 4, 16}) {
        QAction* speed = add(simulation, QStringLiteral("Run %1\u00D7").arg(factor), {},
                             [this, factor] { SetSpeed(factor); });
        speed->setCheckable(true);
        speed->setChecked(factor == 1);
        speed->setData(factor);
        speeds_->addAction(speed);
    }
    simulation->addSeparator();
    QAction* replay_to_end = add(simulation, QStringLiteral("Replay to the End"), {}, [this] {
        if (SessionPlayer* player = session_->Replay()) {
            player->Finish();
            AfterInput();
        }
    });
    connect(simulation, &QMenu::aboutToShow, this,
            [this, replay_to_end] { replay_to_end->setEnabled(session_->Replay() != nullptr); });

    // The whole window larger or smaller, for projectors and dense screens.
    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setToolTipsVisible(true);
    zoom_->AddMenuEntries(*view);
    view->addSeparator();
    QAction* scope = scope_->toggleViewAction();
    scope->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    scope->setStatusTip(scope->text());
    scope->setToolTip(scope->text());
    view->addAction(scope);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setToolTipsVisible(true);
    add(help, QStringLiteral("Help contents"), QKeySequence(Qt::Key_F1),
        &SimulatorWindow::ShowHelpContents);
    add(help, QStringLiteral("Simulator Information"), {},
        [this] { information_->SimInformation().exec(); });
    help->addSeparator();
    const auto pdf = [this](const QString& name) {
        return [this, name] { documents_.OpenPdfDocument(name); };
    };
    add(help, QStringLiteral("T4200 Flyer (PDF)"), {}, pdf(kFlyer));
    add(help, QStringLiteral("T4200 Flyer (NEMA 4X)"), {}, pdf(kFlyer4X));
    add(help, QStringLiteral("T4200 Quick Start Guide (PDF)"), {}, pdf(kQuickStartGuide));
    add(help, QStringLiteral("T4200 Quick Start Procedure (PDF)"), {}, pdf(kQuickStartProcedure));
    add(help, QStringLiteral("T4200 Technical Manual (PDF)"), {}, pdf(kTechnicalManual));
    help->addSeparator();
    add(help, QStringLiteral("Morvane Home page"), {}, [this] { terminals_->URL().Click(); });
    help->addSeparator();
    add(help, QStringLiteral("Check for Updates"), {}, [this] { OpenUpdateDialog(); });
    help->addSeparator();
    add(help, QStringLiteral("About"), {}, [this] { information_->AboutBox().exec(); });
}

SimulatorWindow::~SimulatorWindow() {
    simulator_.SetControlTickObserver({});
    // The base class hides the docked panes while it takes the window apart; the fitting must
    // not run on the half-destroyed window.
    disconnect(scope_, nullptr, zoom_, nullptr);
    disconnect(exercise_dock_, nullptr, zoom_, nullptr);
}

void SimulatorWindow::BuildScope() {
    addDockWidget(Qt::BottomDockWidgetArea, scope_);
    scope_->hide();
    // Below the panels it takes height from them: they zoom out while it needs the room.
    connect(scope_, &QDockWidget::visibilityChanged, zoom_, &WindowZoom::Refit);
    connect(scope_, &QDockWidget::topLevelChanged, zoom_, &WindowZoom::Refit);
    simulator_.SetControlTickObserver([this] {
        const DriveState& drive = simulator_.Drive();
        scope_->Record({static_cast<double>(simulator_.Timers().NowMs()) / 1000.0,
                        drive.FrequencyReference, drive.OutputFrequency, drive.OutputCurrent,
                        drive.OutputTorque});
    });
}

void SimulatorWindow::BuildPanels() {
    // The client area below the menu bar, laid out at 100 % and shown through the zoom.
    auto* centre = new QWidget;
    centre->setObjectName(QStringLiteral("ClientArea"));
    centre->setFixedSize(kClientWidth, kClientHeight - WindowZoom::kMenuHeight);
    centre->setPalette(palette());
    centre->setAutoFillBackground(true);
    client_area_ = centre;
    const int body_height = kClientHeight - WindowZoom::kMenuHeight - kPanel2Height;

    panel1_ = new OperatorPanel(centre);
    panel1_->setGeometry(0, 0, kPanel1Width, body_height);

    tabs_ = new QTabWidget(centre);
    tabs_->setObjectName(QStringLiteral("SimulationTab"));
    tabs_->setGeometry(kPanel1Width, 2, kClientWidth - kPanel1Width - 2, body_height - 4);
    tabs_->setFocusPolicy(Qt::NoFocus);
    terminals_ = new TerminalPage;
    faults_ = new FaultPage;
    help_page_ = new HelpPage;
    tabs_->addTab(terminals_, QStringLiteral("User Terminals"));
    tabs_->addTab(faults_, QStringLiteral("Fault and Alarms"));
    tabs_->addTab(help_page_, QStringLiteral("Help"));
    // The page tabs take no focus, so that Left stays RESET; Ctrl+Tab turns the pages from
    // wherever the keyboard is, as in other tabbed windows.
    const auto turn_page = [this](int step) {
        return [this, step] {
            keyboard_->GiveBack();
            tabs_->setCurrentIndex((tabs_->currentIndex() + step + tabs_->count()) %
                                   tabs_->count());
        };
    };
    for (const auto& [keys, step] :
         {std::pair{QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Tab),
                                        QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
                    1},
          std::pair{QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                        QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
                    -1}}) {
        auto* action = new QAction(this);
        action->setObjectName(step > 0 ? QStringLiteral("NextPage")
                                       : QStringLiteral("PreviousPage"));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, turn_page(step));
        addAction(action);
    }

    panel2_ = new MotorPanel(centre);
    panel2_->setGeometry(0, body_height, kClientWidth, kPanel2Height);

    zoom_view_ = new ZoomView(*centre, this);
    setCentralWidget(zoom_view_);
    zoom_->Show(*zoom_view_, *centre);
}

void SimulatorWindow::ConnectInput() {
    const auto press = [this](KeypadKey key) { Feed(KeyPress{key}); };
    connect(panel1_, &OperatorPanel::KeyClicked, this, press);
    keyboard_ = new KeypadKeyboard(*this, *panel1_);
    // Main power is the first thing a keyboard-only user needs: the first stop after the keypad.
    QWidget::setTabOrder(panel1_, &panel2_->MainPower());
    keyboard_->AddRoot(*client_area_);
    connect(keyboard_, &KeypadKeyboard::KeyPressed, this, press);
    connect(panel1_, &OperatorPanel::Rj45ClosedClicked, this,
            [this] { Feed(ConnectorCover{true}); });
    connect(panel1_, &OperatorPanel::Rj45OpenClicked, this,
            [this] { Feed(ConnectorCover{false}); });
    connect(panel1_, &OperatorPanel::ViewButtonClicked, this, [this] { Feed(KeypadViewCycle{}); });

    connect(terminals_, &TerminalPage::InputSwitched, this, [this](int index, bool on) {
        Feed(t4200::TerminalSwitch{static_cast<Terminal>(index), on});
    });
    connect(terminals_, &TerminalPage::BaseblockSwitched, this, [this](bool connected) {
        Feed(t4200::TerminalSwitch{Terminal::Baseblock, connected});
    });
    connect(terminals_, &TerminalPage::TerminalVersionClicked, this, [this](bool checked) {
        // Outside exercises the user chooses the board, and it is kept at close.
        if (!exercises_->Active()) {
            users_board_ = checked;
        }
        Feed(BoardChoice{checked});
    });
    connect(terminals_, &TerminalPage::UpdateNoticeClicked, this,
            &SimulatorWindow::OpenUpdateDialog);
    connect(&terminals_->DummyLink(), &LinkLabel::Clicked, this,
            &SimulatorWindow::OfferFeedbackMail);
    connect(&terminals_->URL(), &LinkLabel::Clicked, this,
            [this] { ExplainMissingLink(QStringLiteral("web site")); });
    connect(&terminals_->FeedbackLink1(), &LinkLabel::Clicked, this,
            [this] { ExplainMissingLink(QStringLiteral("feedback address")); });
    connect(help_page_, &HelpPage::Activated, this, &SimulatorWindow::OpenHelpPageItem);

    connect(faults_, &FaultPage::SelectionChanged, this, [this](ErrorList group, int index) {
        Feed(ErrorPick{group, index});
    });
    // A button acts on the entry its list shows.
    const auto selected = [this](ErrorList group) {
        return PickedIn(std::as_const(simulator_).Controls(), group);
    };
    connect(faults_, &FaultPage::Clicked, this, [this, selected](ErrorList group) {
        Feed(ErrorButton{group, ButtonMove::Click, selected(group)});
    });
    connect(faults_, &FaultPage::Held, this, [this, selected](ErrorList group, bool down) {
        Feed(down ? ErrorButton{group, ButtonMove::Press, selected(group)}
                  : ErrorButton{group, ButtonMove::Release});
    });

    connect(panel2_, &MotorPanel::MainPowerSwitched, this,
            [this](bool on) { Feed(MainPowerSwitch{on}); });
    for (const auto& [moved, control] :
         {std::pair{&MotorPanel::A1Moved, AnalogControl::A1},
          std::pair{&MotorPanel::A2Moved, AnalogControl::A2},
          std::pair{&MotorPanel::RpMoved, AnalogControl::RpSlider},
          std::pair{&MotorPanel::CurrentMoved, AnalogControl::MotorCurrent},
          std::pair{&MotorPanel::TorqueMoved, AnalogControl::MotorTorque}}) {
        connect(panel2_, moved, this, [this, control](double value) {
            Feed(ControlTurn{control, value});
        });
    }
}

void SimulatorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        StartUp();
    }
}

void SimulatorWindow::StartUp() {
    terminals_->SetWebsite(installation_.Website);
    terminals_->FeedbackLink1().SetURL(
        installation_.Feedback.isEmpty() ? QString() : FeedbackMailTarget(installation_.Feedback));
    tabs_->setCurrentIndex(0);
    // The keyboard starts on the keypad.
    zoom_view_->setFocus(Qt::OtherFocusReason);
    panel1_->setFocus(Qt::OtherFocusReason);
    update_dialog_->Initialize(settings::kSetupPath, QStringLiteral("Morvane T4200 Software"),
                               installation_, QStringLiteral("QZ8"));
    startup_->CheckForUpdates(terminals_->STATUSPANEL4());
    session_->Begin({});
    const auto follow_display = [this](const QScreen* screen) {
        clock_.FollowDisplay(screen != nullptr ? screen->refreshRate() : 0.0);
        zoom_->Refit();
    };
    follow_display(screen());
    connect(windowHandle(), &QWindow::screenChanged, this, follow_display);
    clock_.Start();
    setup_->ShowStoredSetup();
    options_ = ReadStartupOptions(settings_);
    users_board_ = options_.AlternateTerminalBoard;
    const BoardChoice board{options_.AlternateTerminalBoard};
    simulator_.Apply(board);
    if (board.Alternate) {
        session_->Record(InputText(board));
    }
    settings_.WriteString(settings::kProgram, settings::kVersion, kProgramVersion);
    startup_->TimeDialogs(options_.ShowSimInfoAtStart || options_.ShowAnnouncementAtStart);
    Refresh();
}

void SimulatorWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    MatchFontSizes();
}

void SimulatorWindow::MatchFontSizes() {
    panel2_->FollowFontSizes(terminals_->Label38().font().pointSizeF(),
                             panel2_->Label22().font().pointSizeF());
}

void SimulatorWindow::closeEvent(QCloseEvent* event) {
    ShutDown();
    QMainWindow::closeEvent(event);
}

void SimulatorWindow::ShutDown() {
    clock_.Stop();
    TimerScheduler& timers = simulator_.Timers();
    for (const TimerId id : {TimerId::DisplayCycle, TimerId::ControlLoop, TimerId::RunLamp,
                             TimerId::Ramp, TimerId::OutputDelay, TimerId::DcBusMonitor,
                             TimerId::AlarmRedisplay, TimerId::RunLampStopPattern}) {
        timers.SetEnabled(id, false);
    }
    settings_.WriteBoolean(settings::kStartupOptions, settings::kAlternateBoard, users_board_);
}

void SimulatorWindow::OpenUpdateDialog() {
    startup_->OpenUpdateDialog();
}

void SimulatorWindow::OpenProgramSetup() {
    setup_->exec();
    users_board_ = options_.AlternateTerminalBoard;
    Feed(BoardChoice{options_.AlternateTerminalBoard});
}

void SimulatorWindow::OfferFeedbackMail() {
    const auto answer = QMessageBox::question(
        this, windowTitle(),
        QStringLiteral("Click \"Ok\" to Submit comments, suggestion or bugs via e-mail."),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    if (answer == QMessageBox::Ok) {
        terminals_->FeedbackLink1().Click();
    }
}

void SimulatorWindow::ExplainMissingLink(const QString& what) {
    present_(*this,
             QStringLiteral("No %1 is set in the installation file %2.")
                 .arg(what, installation_.FilePath.isEmpty() ? QStringLiteral("installation.ini")
                                                             : installation_.FilePath));
}

void SimulatorWindow::GetHelp(const QString& topic) {
    help_->HelpTopic(topic);
}

void SimulatorWindow::OpenHelpPageItem(HelpPageAction action) {
    switch (action) {
        case HelpPageAction::QuickStartGuide:
            documents_.OpenPdfDocument(kQuickStartGuide);
            break;
        case HelpPageAction::ProgramHelp:
            ShowHelpContents();
            break;
        case HelpPageAction::CheckForUpdates:
            OpenUpdateDialog();
            break;
        case HelpPageAction::QuickStartProcedure:
            documents_.OpenPdfDocument(kQuickStartProcedure);
            break;
        case HelpPageAction::TechnicalManual:
            documents_.OpenPdfDocument(kTechnicalManual);
            break;
        case HelpPageAction::Flyer:
            documents_.OpenPdfDocument(kFlyer);
            break;
        case HelpPageAction::Flyer4X:
            documents_.OpenPdfDocument(kFlyer4X);
            break;
    }
}

void SimulatorWindow::AfterInput() {
    quiet_since_ms_.reset();
    clock_.Wake();
    ShowState();
}

void SimulatorWindow::AfterTick() {
    ShowState();
    scope_->RedrawWhenDue();
    RestWhenSettled();
}

void SimulatorWindow::ShowState() {
    ShowMessages();
    Refresh();
    exercises_->Update();
    if (session_->Replay() != nullptr) {
        ShowSimulationStatus();
    }
}

void SimulatorWindow::RestWhenSettled() {
    // Switched off, the drive only cools its motor. Once it has cooled and every blink has run
    // out, more virtual time changes nothing that is shown or that the next power-on would see.
    // An exercise's time limits and a replay's inputs need the time to go on.
    const TimerScheduler& timers = simulator_.Timers();
    bool quiet = !simulator_.Controls().MainPower && session_->Replay() == nullptr &&
                 !exercises_->Active() && simulator_.Drive().OverloadAccumulator <= 0.0F;
    for (const TimerId transient :
         {TimerId::BlinkDisplay, TimerId::EndConfirmationBlink, TimerId::AboveMaximumBlink,
          TimerId::BelowMinimumBlink, TimerId::RunLampStopPattern}) {
        quiet = quiet && !timers.Enabled(transient);
    }
    if (!quiet) {
        quiet_since_ms_.reset();
        return;
    }
    // The last switch-off's effects take a few ticks to reach every display.
    constexpr std::int64_t kSettleMs = 1000;
    if (!quiet_since_ms_ || *quiet_since_ms_ > timers.NowMs()) {
        quiet_since_ms_ = timers.NowMs();
    } else if (timers.NowMs() - *quiet_since_ms_ >= kSettleMs) {
        clock_.Rest();
    }
}

void SimulatorWindow::Feed(const Input& input) {
    const InputOutcome outcome = simulator_.Apply(input);
    if (!outcome.Done()) {
        present_(*this, QString::fromStdString(outcome.Refusal));
        AfterInput();
        return;
    }
    // An input without a line of its own (a list's pick) is no step of the session.
    const std::string line = InputText(input);
    if (line.empty()) {
        AfterInput();
        return;
    }
    // Taking over ends a replay: the session goes on from where it was.
    session_->StopReplay();
    session_->Record(line);
    exercises_->Applied(input);
    AfterInput();
}

void SimulatorWindow::ShowMessages() {
    // A box runs a nested event loop in which the clock keeps ticking; later messages wait for
    // the open box to close instead of stacking boxes.
    if (showing_messages_) {
        return;
    }
    showing_messages_ = true;
    for (auto messages = simulator_.TakeMessages(); !messages.empty();
         messages = simulator_.TakeMessages()) {
        for (const std::string& text : messages) {
            present_(*this, QString::fromStdString(text));
        }
    }
    showing_messages_ = false;
}

void SimulatorWindow::Refresh() {
    const PanelControls& controls = simulator_.Controls();
    const PanelIndications& shown = simulator_.Indications();
    panel1_->Show(controls, shown);
    terminals_->Show(controls, shown);
    faults_->Show(controls, shown);
    panel2_->Show(controls, shown, simulator_.Timers().NowMs());
}

}  // namespace t4200::shell
