/*
 * Joins the simulator to its main window. User actions become Input values that pass through Feed,
 * which applies them to the simulator, records them in the session and hands them to the exercise
 * runner. Time arrives the other way: the clock advances the simulator through the session, then
 * AfterTick redraws and decides whether the clock may rest. Both paths meet in ShowState, which
 * shows pending messages before drawing. The constructor builds the parts in order of dependence,
 * and StartUp finishes the work on the first show, when the native window exists.
 */
#include "shell/simulator_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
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
#include "shell/feedback_mail.h"
#include "shell/program_version.h"

namespace t4200::shell {
namespace {

constexpr int kClientWidth = 1014;
// Includes the menu bar, so the layout below takes WindowZoom::kMenuHeight off it wherever it is
// used.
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
    // Set before the parts that report through it. The session's callback below reads present_ at
    // each call, so a presenter put in later takes effect there without being passed on.
    present_ = [](QWidget& parent_widget, const QString& text) {
        QMessageBox::information(&parent_widget, QStringLiteral("T4200 Programming Simulator"),
                                 text);
    };

    update_dialog_ = new update::UpdateDialog(this);
    settings_.SetPath(settings::kSetupPath);
    // Must come before StartupSequence, which is given *information_; until this call the pointer
    // is null.
    BuildInformationDialogs();
    startup_ = new StartupSequence(*information_, *update_dialog_, this);
    scope_ = new TrendScope(this);
    exercises_ = new ExerciseRunner(simulator_, *this, [this] { return SessionScript(); });
    session_ = new SessionControl(
        simulator_, *exercises_, [this](const QString& text) { present_(*this, text); }, this);
    connect(session_, &SessionControl::ReplayStopped, this, &SimulatorWindow::ShowSimulationStatus);
    // The menus, the panels and the scope all use zoom_, so it is made before them. The menus in
    // turn come before ConnectInput, which connects signals to them.
    zoom_ = new WindowZoom(*this);
    menus_ = new WindowMenus(*this, simulator_, *zoom_, *startup_, installation_.FilePath);
    // The board chosen in the setup becomes the user's own, kept at close, and goes through Feed
    // so that it is applied and shown like a click on the terminal page.
    connect(menus_, &WindowMenus::SetupClosed, this, [this] {
        users_board_ = options_.AlternateTerminalBoard;
        Feed(BoardChoice{options_.AlternateTerminalBoard});
    });
    BuildPanels();
    BuildScope();
    ConnectInput();
    setup_ = new SetupDialog(options_, this);
    // Modal to this window only, so the help it asks for can be read beside it.
    setup_->setWindowModality(Qt::WindowModal);
    connect(setup_, &SetupDialog::HelpRequested, this, &SimulatorWindow::GetHelp);
    // The setup dialog reaches the update settings through these three callbacks; they look up
    // update_dialog_ when called, so the state shown is the current one.
    setup_->CheckForUpdatesState = [this] { return update_dialog_->AutoUpdateNotificationEnabled; };
    setup_->SetCheckForUpdates = [this](bool check) { update_dialog_->SetCheckForUpdates(check); };
    setup_->ShowProxySettingDialog = [this] { update_dialog_->ShowProxySettingDialog(); };
    // The help file is looked for once, here: one put in place later is not seen.
    help_->SetChmFile(program_folder_ + QStringLiteral("/T4200SIM.chm"));

    connect(&clock_, &SimulationClock::Advanced, this, &SimulatorWindow::AfterTick);
    // Replaces the clock's default of advancing the simulator directly. Time has to pass through
    // the session so that a replay can put its inputs in at their moments.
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
    // A replay under way ends before the exercise's recording begins, as both would otherwise act
    // on the same simulator. AfterInput comes last: it wakes a resting clock and draws the state
    // the exercise starts from.
    connect(exercises_, &ExerciseRunner::Started, this, [this](const QString& file_name) {
        session_->StopReplay();
        session_->Begin(file_name);
        ShowExercisePane(true);
        AfterInput();
    });
    // The recording of an exercise is the exercise's: it ends where the exercise was decided.
    connect(exercises_, &ExerciseRunner::Ended, this,
            [this](qint64 at_ms) { session_->End(at_ms); });
    // The recording ends before the user's board comes back, so that the change of board falls
    // after its end.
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
    // Last, because the opening zoom depends on the panels and on the panes just given to
    // FitPanes.
    zoom_->OpenAtZoom();
}

void SimulatorWindow::BuildInformationDialogs() {
    const QString folder = settings::ProgramFolder();
    const InformationLinks links{
        installation_.Website, installation_.ProductPage,
        [](const QUrl& url) { QDesktopServices::openUrl(url); },
        [this](const QString& file_name) { documents_.OpenPdfDocument(file_name); }};
    // Makes one writer for each option. The setting is captured by reference, so it has to outlive
    // the dialogs, as the namespace constants passed below do; a temporary must not be passed
    // here.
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
    // The information dialogs are handed the presenter themselves, so storing it in present_ alone
    // would not reach them.
    information_->SetMessagePresenter(present_);
}

SimulatorWindow::~SimulatorWindow() {
    // The simulator is only referenced and can outlive the window. Its observer captures this
    // window and the scope, so it is taken out before either goes.
    simulator_.SetControlTickObserver({});
    // The base class hides the docked panes while it takes the window apart; the fitting must
    // not run on the half-destroyed window.
    disconnect(scope_, nullptr, zoom_, nullptr);
    disconnect(exercise_dock_, nullptr, zoom_, nullptr);
}

void SimulatorWindow::BuildScope() {
    addDockWidget(Qt::BottomDockWidgetArea, scope_);
    // Hidden before the signals are connected, so this hide asks for no refit.
    scope_->hide();
    // Below the panels it takes height from them: they zoom out while it needs the room.
    connect(scope_, &QDockWidget::visibilityChanged, zoom_, &WindowZoom::Refit);
    connect(scope_, &QDockWidget::topLevelChanged, zoom_, &WindowZoom::Refit);
    // Samples are taken as the simulator runs, not as the window draws: one clock tick can cover
    // several control ticks, and each adds its own point. Drawing is left to RedrawWhenDue in
    // AfterTick. Virtual milliseconds become seconds, so 1500 is recorded as 1.5.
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
    // What is left above the control strip: 708 less 181 is 527, less the menu height. The
    // operator picture and the tabs share this height, and the strip starts where it ends.
    const int body_height = kClientHeight - WindowZoom::kMenuHeight - kPanel2Height;

    operator_panel_ = new OperatorPanel(centre);
    operator_panel_->setGeometry(0, 0, kPanel1Width, body_height);

    tabs_ = new QTabWidget(centre);
    tabs_->setObjectName(QStringLiteral("SimulationTab"));
    // Keeps a margin of 2 pixels at the top, right and bottom; the width comes to 1014 - 313 - 2 =
    // 699.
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
        // keyboard_ is still null while this is built. It is read only when the action fires,
        // after ConnectInput has set it.
        return [this, step] {
            keyboard_->GiveBack();
            // Adding the count keeps the sum from going negative, as % would then give a negative
            // index. With three pages, back from page 0 is (0 - 1 + 3) % 3 = 2, and on from page 2
            // is (2 + 1 + 3) % 3 = 0.
            tabs_->setCurrentIndex((tabs_->currentIndex() + step + tabs_->count()) %
                                   tabs_->count());
        };
    };
    // Qt reports Shift+Tab as Key_Backtab, so the backward shortcut has to name that key to match.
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
        // The action is in no menu; adding it to the window is what makes its shortcuts work.
        addAction(action);
    }

    motor_panel_ = new MotorPanel(centre);
    motor_panel_->setGeometry(0, body_height, kClientWidth, kPanel2Height);

    zoom_view_ = new ZoomView(*centre, this);
    setCentralWidget(zoom_view_);
    zoom_->Show(*zoom_view_, *centre);
}

void SimulatorWindow::ConnectInput() {
    const auto press = [this](KeypadKey key) { Feed(KeyPress{key}); };
    connect(operator_panel_, &OperatorPanel::KeyClicked, this, press);
    // Clicks on the operator picture and keys from the keyboard share the same press handler, so
    // both are recorded and graded alike.
    keyboard_ = new KeypadKeyboard(*this, *operator_panel_);
    // Main power is the first thing a keyboard-only user needs: the first stop after the keypad.
    QWidget::setTabOrder(operator_panel_, &motor_panel_->MainPower());
    keyboard_->AddRoot(*client_area_);
    connect(keyboard_, &KeypadKeyboard::KeyPressed, this, press);
    connect(operator_panel_, &OperatorPanel::Rj45ClosedClicked, this,
            [this] { Feed(ConnectorCover{true}); });
    connect(operator_panel_, &OperatorPanel::Rj45OpenClicked, this,
            [this] { Feed(ConnectorCover{false}); });
    connect(operator_panel_, &OperatorPanel::ViewButtonClicked, this, [this] { Feed(KeypadViewCycle{}); });

    connect(terminals_, &TerminalPage::InputSwitched, this, [this](int index, bool on) {
        // The page's index is taken as the enumerator's value, so the order of the switches on the
        // page and that of Terminal must change together. The baseblock switch has a signal of its
        // own.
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
        // Applied during an exercise too; users_board_ then still holds the user's choice for
        // RestoreUsersBoard.
        Feed(BoardChoice{checked});
    });
    connect(terminals_, &TerminalPage::UpdateNoticeClicked, menus_,
            &WindowMenus::OpenUpdateDialog);
    connect(&terminals_->DummyLink(), &LinkLabel::Clicked, menus_,
            &WindowMenus::OfferFeedbackMail);
    connect(&terminals_->URL(), &LinkLabel::Clicked, menus_,
            [this] { menus_->ExplainMissingLink(QStringLiteral("web site")); });
    connect(&terminals_->FeedbackLink1(), &LinkLabel::Clicked, menus_,
            [this] { menus_->ExplainMissingLink(QStringLiteral("feedback address")); });
    connect(help_page_, &HelpPage::Activated, menus_, &WindowMenus::OpenHelpPageItem);

    connect(faults_, &FaultPage::SelectionChanged, this, [this](ErrorList group, int index) {
        Feed(ErrorPick{group, index});
    });
    // A button acts on the entry its list shows.
    const auto selected = [this](ErrorList group) {
        return PickedIn(simulator_.Controls(), group);
    };
    connect(faults_, &FaultPage::Clicked, this, [this, selected](ErrorList group) {
        // A pick in the list leaves no line in the recording, so the button carries the entry
        // itself. It is read from the simulator's controls at the moment of the click.
        Feed(ErrorButton{group, ButtonMove::Click, selected(group)});
    });
    connect(faults_, &FaultPage::Held, this, [this, selected](ErrorList group, bool down) {
        // Press names the entry; release leaves it at its default.
        Feed(down ? ErrorButton{group, ButtonMove::Press, selected(group)}
                  : ErrorButton{group, ButtonMove::Release});
    });

    connect(motor_panel_, &MotorPanel::MainPowerSwitched, this,
            [this](bool on) { Feed(MainPowerSwitch{on}); });
    // The signals sit in one braced list, so they must all have the same signature; a control
    // whose signal carries something other than one double needs its own connection.
    for (const auto& [moved, control] :
         {std::pair{&MotorPanel::A1Moved, AnalogControl::A1},
          std::pair{&MotorPanel::A2Moved, AnalogControl::A2},
          std::pair{&MotorPanel::RpMoved, AnalogControl::RpSlider},
          std::pair{&MotorPanel::CurrentMoved, AnalogControl::MotorCurrent},
          std::pair{&MotorPanel::TorqueMoved, AnalogControl::MotorTorque}}) {
        connect(motor_panel_, moved, this, [this, control](double value) {
            Feed(ControlTurn{control, value});
        });
    }
}

void SimulatorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again after being hidden. The flag is
    // set before StartUp, so a further show event arriving during it does not start everything
    // twice.
    if (!shown_) {
        shown_ = true;
        StartUp();
    }
}

void SimulatorWindow::StartUp() {
    terminals_->SetWebsite(installation_.Website);
    // Without a feedback address the target stays empty instead of being built from nothing.
    terminals_->FeedbackLink1().SetURL(
        installation_.Feedback.isEmpty() ? QString() : FeedbackMailTarget(installation_.Feedback));
    tabs_->setCurrentIndex(0);
    // The keyboard starts on the keypad.
    zoom_view_->setFocus(Qt::OtherFocusReason);
    operator_panel_->setFocus(Qt::OtherFocusReason);
    // Comes before CheckForUpdates, which works with the same dialog and needs its settings in
    // place.
    update_dialog_->Initialize(settings::kSetupPath, QStringLiteral("Morvane T4200 Software"),
                               installation_, QStringLiteral("QZ8"));
    startup_->CheckForUpdates(terminals_->STATUSPANEL4());
    // The session begins before the clock starts and before the stored board is recorded below, so
    // that both fall within it.
    session_->Begin({});
    // Moving to another screen can change both the refresh rate and the room for the window, hence
    // the two calls. With no screen the rate is passed as 0, which the clock takes as unknown and
    // answers with its 10 ms tick.
    const auto follow_display = [this](const QScreen* screen) {
        clock_.FollowDisplay(screen != nullptr ? screen->refreshRate() : 0.0);
        zoom_->Refit();
    };
    follow_display(screen());
    // windowHandle() is null until the native window has been created, which is why this
    // connection is made here and not in the constructor.
    connect(windowHandle(), &QWindow::screenChanged, this, follow_display);
    clock_.Start();
    setup_->ShowStoredSetup();
    // Everything below that depends on the options must follow this line; before it they hold only
    // their defaults.
    options_ = ReadStartupOptions(settings_);
    users_board_ = options_.AlternateTerminalBoard;
    const BoardChoice board{options_.AlternateTerminalBoard};
    // Applied directly, not through Feed: restoring a stored choice is no action of the user's to
    // be graded. Only the alternate board adds a line to the session.
    simulator_.Apply(board);
    if (board.Alternate) {
        session_->Record(InputText(board));
    }
    settings_.WriteString(settings::kProgram, settings::kVersion, kProgramVersion);
    startup_->TimeDialogs(options_.ShowSimInfoAtStart || options_.ShowAnnouncementAtStart);
    // Draws the board applied above, since going past Feed also skipped its redraw.
    Refresh();
}

void SimulatorWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    MatchFontSizes();
}

void SimulatorWindow::MatchFontSizes() {
    // The motor panel cannot see the terminal page, so the window reads the font size there and
    // passes it on beside the panel's own. Repeated on each resize, when the zoom may have changed
    // the fonts.
    motor_panel_->FollowFontSizes(terminals_->Label38().font().pointSizeF(),
                             motor_panel_->Label22().font().pointSizeF());
}

void SimulatorWindow::closeEvent(QCloseEvent* event) {
    ShutDown();
    QMainWindow::closeEvent(event);
}

void SimulatorWindow::ShutDown() {
    // The clock stops first, so that no tick advances the simulator once it has been stopped.
    clock_.Stop();
    simulator_.Stop();
    settings_.WriteBoolean(settings::kStartupOptions, settings::kAlternateBoard, users_board_);
}

void SimulatorWindow::GetHelp(const QString& topic) {
    help_->HelpTopic(topic);
}

void SimulatorWindow::AfterInput() {
    // An input starts the settling time over. The clock is woken before ShowState, because a
    // message box opened there runs its own event loop, in which the simulation should go on.
    quiet_since_ms_.reset();
    clock_.Wake();
    ShowState();
}

void SimulatorWindow::AfterTick() {
    ShowState();
    scope_->RedrawWhenDue();
    // Checked after drawing, so the last change is on the screen before the timer goes off.
    RestWhenSettled();
}

void SimulatorWindow::ShowState() {
    ShowMessages();
    Refresh();
    exercises_->Update();
    // A replay's progress changes with every tick. When it ends, ReplayStopped brings the status
    // up to date instead.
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
    // A timer added to the simulator that changes the display while main power is off belongs in
    // this list; otherwise the clock can rest and freeze it halfway.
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
    // Counted in virtual time: quiet from 5000, the clock goes on at 5990 and rests at 6000. At
    // four times the speed the second passes in 250 real milliseconds. A mark later than the
    // present means virtual time has been set back, so counting starts again from now.
    if (!quiet_since_ms_ || *quiet_since_ms_ > timers.NowMs()) {
        quiet_since_ms_ = timers.NowMs();
    } else if (timers.NowMs() - *quiet_since_ms_ >= kSettleMs) {
        clock_.Rest();
    }
}

void SimulatorWindow::Feed(const Input& input) {
    // Applied before anything is recorded, so a refused input leaves no line, does not stop a
    // replay and is not graded; only its reason is shown.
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
    // Follows StopReplay, so the line is added to the user's own session. The exercise runner
    // hears of the input only after it has been applied and recorded.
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
    // Ticks during an open box can produce new messages while their own call to ShowMessages
    // returns at once. Taking again until nothing comes back shows those too, in the order they
    // were raised.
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
    // All four parts draw from the same controls and indications, with no advance of the
    // simulation between them, so they agree with one another.
    operator_panel_->Show(controls, shown);
    terminals_->Show(controls, shown);
    faults_->Show(controls, shown);
    motor_panel_->Show(controls, shown, simulator_.Timers().NowMs());
}

}  // namespace t4200::shell
