/*
 * Joins the simulator to its main window. The constructor builds menus, pages, scope and dialogs,
 * connects their signals and sets the opening zoom; loading the stored options and starting the
 * clock wait for the first show event. User input follows one path: a handler changes the
 * simulator's panel or calls a simulator function, then AfterInput presents waiting messages and
 * redraws the pages from that panel. The simulation clock ends in the same AfterInput, so what the
 * drive does by itself shows up too. Closing stops the clock and stores the chosen terminal board.
 */
#include "shell/sim_form.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

#include "drive/terminal_board.h"
#include "shell/feedback_mail.h"
#include "shell/parameter_set_menu.h"
#include "shell/program_folder.h"
#include "shell/program_version.h"
#include "shell/registry_layout.h"
#include "shell/treg.h"

namespace t4200::shell {
namespace {

// Sizes at 100 % zoom. The client height includes the menu bar, so the area below it is 708 - 24 =
// 684 high, and the pages above the motor panel get 684 - 181 = 503.
constexpr int kClientWidth = 1014;
constexpr int kClientHeight = 708;
constexpr int kMenuHeight = 24;
constexpr int kPanel1Width = 313;
constexpr int kPanel2Height = 181;
constexpr int kScopeHeight = 300;

// FlashTimerTimer compares the label's text with these to choose the next one, so the label must
// be set from the constants and not from a copy of the wording.
const QString kUpdateNotice = QStringLiteral("Update Available");
const QString kUpdateNoticeClick = QStringLiteral("Update Available, click here");

}  // namespace

// The build order matters. The scope must exist before BuildMenus takes its toggle action; the
// menus create the zoom actions and BuildPanels the view, both of which ShowZoom needs;
// ConnectInput needs the pages. OpenAtZoom therefore comes last.
TSimForm::TSimForm(Simulator& simulator, const InstallationSettings& installation, QWidget* parent)
    : QMainWindow(parent),
      simulator_(simulator),
      installation_(installation),
      program_folder_(ProgramFolderFor(QString::fromStdString(simulator.Drive().ProgramFolder))),
      clock_(simulator),
      hlpHelp_(new THelp(program_folder_, this)),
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

    update_dialog_ = new update::TUpdateAvailableDialog(this);
    REGIST.SetPath(registry::kSetupPath);
    BuildInformationDialogs();
    scope_ = new TrendScope(this);
    BuildMenus();
    BuildPanels();
    BuildScope();
    ConnectInput();
    setup_ = new TPSetup(options_, this);
    // Modal to this window only, so the help it asks for can be read beside it.
    setup_->setWindowModality(Qt::WindowModal);
    connect(setup_, &TPSetup::HelpRequested, this, &TSimForm::GetHelp);
    setup_->CheckForUpdatesState = [this] {
        return update_dialog_->boolAutoUpdateNotificationEnabled;
    };
    setup_->SetAUU_CheckForUpdateFlag = [this](bool check) {
        update_dialog_->SetAUU_CheckForUpdateFlag(check);
    };
    setup_->ShowProxySettingDialog = [this] { update_dialog_->ShowProxySettingDialog(); };
    // The help file is looked for once, here: one put in place later is not seen.
    hlpHelp_->SetChmFile(program_folder_ + QStringLiteral("/T4200SIM.chm"));

    // Only the intervals are set here. FormShow starts either the splash or the information timer,
    // and StartUpdateCheck starts the flashing. The timers repeat, so their handlers must stop
    // those meant to fire once.
    splash_timer_.setInterval(2000);
    connect(&splash_timer_, &QTimer::timeout, this, &TSimForm::SplashTimerTimer);
    info_timer_.setInterval(1000);
    connect(&info_timer_, &QTimer::timeout, this, &TSimForm::InfoTimerTimer);
    flash_timer_.setInterval(500);
    connect(&flash_timer_, &QTimer::timeout, this, &TSimForm::FlashTimerTimer);
    connect(&clock_, &SimulationClock::Advanced, this, &TSimForm::AfterInput);

    OpenAtZoom();
}

// Applies the stored zoom, reduced if need be to fit the screen. It goes through ShowZoom and not
// SetZoom, so a level chosen for a small screen does not overwrite the user's stored one.
void TSimForm::OpenAtZoom() {
    TReg settings;
    settings.SetPath(registry::kSetupPath);
    int zoom = settings.ReadInteger(QString(), registry::kZoom);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // Room for the title bar the window manager adds.
        constexpr int kFrameAllowance = 40;
        zoom = FittingZoom(zoom, client_area_->size(), kMenuHeight + kFrameAllowance,
                           screen->availableGeometry().size());
    }
    ShowZoom(zoom);
    if (screen != nullptr) {
        // Centres the window on the usable part of the screen, which needs the size ShowZoom has
        // just set. At 100 % on an area 1920 wide starting at 0, the left edge goes to 959 - 506 =
        // 453.
        move(screen->availableGeometry().center() - rect().center());
    }
}

// The view takes the new zoom first because the window size is computed from its zoomed size. The
// menu bar and the scope are not scaled: at 100 % with the scope docked the height is 684 + 24 +
// 300 = 1008.
void TSimForm::ShowZoom(int percent) {
    zoom_view_->SetZoom(percent);
    // A docked scope adds its height below the client area; a floating one is a window of its own.
    const int scope = !scope_->isHidden() && !scope_->isFloating() ? kScopeHeight : 0;
    setFixedSize(zoom_view_->ZoomedSize() + QSize(0, kMenuHeight + scope));
    for (QAction* level : zoom_levels_->actions()) {
        // Compared with the zoom the view reports, not with the value asked for. setChecked does
        // not emit triggered, so marking a level does not call SetZoom again.
        level->setChecked(level->data().toInt() == zoom_view_->Zoom());
    }
}

// The user's way to change the zoom: it also stores the level, again as reported by the view, for
// OpenAtZoom to read at the next start.
void TSimForm::SetZoom(int percent) {
    ShowZoom(percent);
    TReg settings;
    settings.SetPath(registry::kSetupPath);
    settings.WriteInteger(QString(), registry::kZoom.KeyName, zoom_view_->Zoom());
}

int TSimForm::Zoom() const {
    return zoom_view_->Zoom();
}

void TSimForm::BuildInformationDialogs() {
    const QString folder = ProgramFolder();
    const InformationLinks links{
        installation_.Website, installation_.ProductPage,
        [](const QUrl& url) { QDesktopServices::openUrl(url); },
        [this](const QString& file_name) { documents_.OpenPdfDocument(file_name); }};
    // Makes the function that stores one check box under the program's key. It keeps a reference
    // to the value description, so pass only objects that outlive the dialogs, as the registry
    // constants do. REGIST must already have its path, which the constructor sets before calling
    // this method.
    const auto store = [this](const TKeyValueSettings_Boolean& value) {
        return [this, &value](bool on) { REGIST.WriteBoolean(registry::kPrg, value, on); };
    };
    information_ = std::make_unique<InformationDialogs>(
        folder, links,
        InformationDialogs::StartupOption{options_.ShowSimInfoAtStart, store(registry::kL30)},
        InformationDialogs::StartupOption{options_.ShowAnnouncementAtStart, store(registry::kL31)},
        *this);
}

// Hands the same presenter to the window and to the information dialogs, so a replacement catches
// the messages of both.
void TSimForm::SetMessagePresenter(MessagePresenter presenter) {
    present_ = std::move(presenter);
    information_->SetMessagePresenter(present_);
}

void TSimForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBars"));
    bar->setFixedHeight(kMenuHeight);
    bar->setNativeMenuBar(false);
    // Creates one menu entry. The handler may be a member function or a lambda; with this as the
    // context object the connection ends with the window. An empty key sequence leaves the entry
    // without a shortcut.
    const auto add = [this](QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                            auto handler) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(shortcut);
        action->setStatusTip(caption);
        action->setToolTip(caption);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setToolTipsVisible(true);
    add(file, QStringLiteral("Program Setup"), {}, &TSimForm::dxBarButton2Click);
    file->addSeparator();
    add(file, QStringLiteral("Save parameters..."), {},
        [this] { SaveParameters(*this, simulator_); });
    add(file, QStringLiteral("Load parameters..."), {},
        [this] { LoadParameters(*this, simulator_, [this] { AfterInput(); }); });
    add(file, QStringLiteral("Compare parameters..."), {},
        [this] { CompareParameters(*this, simulator_); });
    file->addSeparator();
    add(file, QStringLiteral("Exit"), QKeySequence(Qt::ALT | Qt::Key_X),
        [this] { close(); });  // dxBarButton9Click

    // The whole window larger or smaller, for projectors and dense screens.
    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setToolTipsVisible(true);
    QAction* zoom_in = add(view, QStringLiteral("Zoom In"), QKeySequence::ZoomIn,
                           [this] { SetZoom(NextZoom(Zoom())); });
    // Replaces the single shortcut set by add. On keyboards where plus is the shifted equals key,
    // Ctrl and equals then zooms in without Shift.
    zoom_in->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    add(view, QStringLiteral("Zoom Out"), QKeySequence::ZoomOut,
        [this] { SetZoom(PreviousZoom(Zoom())); });
    add(view, QStringLiteral("Actual Size"), QKeySequence(Qt::CTRL | Qt::Key_0),
        [this] { SetZoom(100); });
    view->addSeparator();
    // An action group is exclusive by default, so ticking one level clears the previous one.
    zoom_levels_ = new QActionGroup(this);
    for (const int level : kZoomLevels) {
        // Only %1 is a place marker; the lone percent sign after it stays. A level of 100 gives
        // the caption "100 %".
        QAction* action =
            add(view, QStringLiteral("%1 %").arg(level), {}, [this, level] { SetZoom(level); });
        action->setCheckable(true);
        // ShowZoom reads this number back to find the entry to tick.
        action->setData(level);
        zoom_levels_->addAction(action);
    }

    view->addSeparator();
    // The dock widget's own action shows and hides it and keeps its check mark in step, also when
    // the scope is closed by its title bar. No handler is needed here; the change of size follows
    // from the signals connected in BuildScope.
    QAction* scope = scope_->toggleViewAction();
    scope->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    scope->setStatusTip(scope->text());
    scope->setToolTip(scope->text());
    view->addAction(scope);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setToolTipsVisible(true);
    add(help, QStringLiteral("Help contents"), QKeySequence(Qt::Key_F1), &TSimForm::HelpClick);
    add(help, QStringLiteral("Simulator Information"), {},
        [this] { information_->SimInformation().exec(); });  // SimInfoClick
    help->addSeparator();
    // The returned function keeps its own copy of the name because it runs at the click, long
    // after this method has returned.
    const auto pdf = [this](const QString& name) {
        return [this, name] { documents_.OpenPdfDocument(name); };
    };
    add(help, QStringLiteral("T4200 Flyer (PDF)"), {}, pdf(kFlyer));        // PDF6Click
    add(help, QStringLiteral("T4200 Flyer (NEMA 4X)"), {}, pdf(kFlyer4X));  // PDF7Click
    add(help, QStringLiteral("T4200 Quick Start Guide (PDF)"), {}, pdf(kQuickStartGuide));
    add(help, QStringLiteral("T4200 Quick Start Procedure (PDF)"), {}, pdf(kQuickStartProcedure));
    add(help, QStringLiteral("T4200 Technical Manual (PDF)"), {}, pdf(kTechnicalManual));
    help->addSeparator();
    // Clicks the link on the terminal page, so the menu entry and the link act alike. The page
    // does not exist yet when the menus are built; it is looked up at the click.
    add(help, QStringLiteral("Morvane Home page"), {},
        [this] { terminals_->URL().Click(); });  // btnHomePageClick
    help->addSeparator();
    add(help, QStringLiteral("Check for Updates"), {}, [this] { CheckforUpdatesClick(); });
    help->addSeparator();
    add(help, QStringLiteral("About"), {},
        [this] { information_->AboutBox().exec(); });  // btnAboutUsClick
}

TSimForm::~TSimForm() {
    // The observer captures this window, while the simulator is held by reference and may live on.
    // Left in place, the next control tick would call into a destroyed window.
    simulator_.SetControlTickObserver({});
}

void TSimForm::BuildScope() {
    addDockWidget(Qt::BottomDockWidgetArea, scope_);
    // Hidden before the signals are connected, so this first hide does not run the refitting
    // below.
    scope_->hide();
    const auto fit = [this] {
        ShowZoom(Zoom());
        // The grown window moves up rather than hang off the bottom of the screen.
        if (const QScreen* screen = this->screen(); screen != nullptr && isVisible()) {
            const QRect area = screen->availableGeometry();
            // With the window's top at 80, its bottom at 1100 and the usable area ending at 1039,
            // the overhang is 61 and the window moves up to 19. With the top at 30 the result
            // would be -31, so the limit holds it at the top of the area and the title bar stays
            // reachable.
            const int overhang = frameGeometry().bottom() - area.bottom();
            if (overhang > 0) {
                move(x(), std::max(area.top(), y() - overhang));
            }
        }
    };
    connect(scope_, &QDockWidget::visibilityChanged, this, fit);
    connect(scope_, &QDockWidget::topLevelChanged, this, fit);
    // One sample per control tick, whether or not the scope is shown. Time comes from the
    // simulator's timers in milliseconds and is recorded in seconds: 2500 becomes 2.5.
    simulator_.SetControlTickObserver([this] {
        const DriveState& drive = simulator_.Drive();
        scope_->Record({static_cast<double>(simulator_.Timers().NowMs()) / 1000.0,
                        drive.FrequencyReference, drive.OutputFrequency, drive.OutputCurrent,
                        drive.OutputTorque});
    });
}

void TSimForm::BuildPanels() {
    // The client area below the menu bar, laid out at 100 % and shown through the zoom.
    auto* centre = new QWidget;
    centre->setObjectName(QStringLiteral("ClientArea"));
    centre->setFixedSize(kClientWidth, kClientHeight - kMenuHeight);
    // The widget has no parent at this point to inherit colours from, so it is given the white
    // palette the constructor has set.
    centre->setPalette(palette());
    centre->setAutoFillBackground(true);
    client_area_ = centre;
    const int body_height = kClientHeight - kMenuHeight - kPanel2Height;

    panel1_ = new OperatorPanel(centre);
    // The parts tile the 1014 by 684 area: this panel takes 313 by 503 at the left, the tabs 699
    // by 499 beside it with a 2 pixel margin, and the motor panel the full width from y = 503.
    panel1_->setGeometry(0, 0, kPanel1Width, body_height);

    tabs_ = new QTabWidget(centre);
    tabs_->setObjectName(QStringLiteral("SimulationTab"));
    tabs_->setGeometry(kPanel1Width, 2, kClientWidth - kPanel1Width - 2, body_height - 4);
    // Keeps a click on a tab from taking the keyboard focus away from the keypad.
    tabs_->setFocusPolicy(Qt::NoFocus);
    terminals_ = new TerminalPage;
    faults_ = new FaultPage;
    help_page_ = new HelpPage;
    tabs_->addTab(terminals_, QStringLiteral("User Terminals"));
    tabs_->addTab(faults_, QStringLiteral("Fault and Alarms"));
    tabs_->addTab(help_page_, QStringLiteral("Help"));

    panel2_ = new MotorPanel(centre);
    panel2_->setGeometry(0, body_height, kClientWidth, kPanel2Height);

    // Last, so that the view shows the client area with all its children.
    zoom_view_ = new ZoomView(*centre, this);
    setCentralWidget(zoom_view_);
}

void TSimForm::ConnectInput() {
    t4200::Panel& panel = simulator_.Panel();
    // Shared by the drawn keys and the PC keyboard, so both have the same effect.
    const auto press = [this](KeypadKey key) {
        PressKeypadKey(simulator_, key);
        AfterInput();
    };
    connect(panel1_, &OperatorPanel::KeyClicked, this, press);
    keyboard_ = new KeypadKeyboard(*this, *panel1_);
    keyboard_->AddRoot(*client_area_);
    connect(keyboard_, &KeypadKeyboard::KeyPressed, this, press);
    connect(panel1_, &OperatorPanel::Rj45ClosedClicked, this, [this] {
        RJ45_CLOSEDClick(simulator_);
        AfterInput();
    });
    connect(panel1_, &OperatorPanel::Rj45OpenClicked, this, [this] {
        RJ45_OPENClick(simulator_);
        AfterInput();
    });
    connect(panel1_, &OperatorPanel::ViewButtonClicked, this, [this] {
        BitBtn6Click(simulator_);
        AfterInput();
    });

    // The lambdas hold a reference to the simulator's panel, not a copy, so the simulator must
    // outlive these connections. The index is used directly and must be a valid position in S.
    connect(terminals_, &TerminalPage::InputSwitched, this, [this, &panel](int index, bool on) {
        panel.S[static_cast<std::size_t>(index)].Active = on;
        AfterInput();
    });
    connect(terminals_, &TerminalPage::BaseblockSwitched, this, [this, &panel](bool connected) {
        panel.BASEBLOCK_EXT.Active = connected;
        AfterInput();
    });
    connect(terminals_, &TerminalPage::TerminalVersionClicked, this, [this, &panel](bool checked) {
        // Set before the call, which receives only the simulator and so can learn of the new
        // choice only from there.
        panel.TerminalVersion.Checked = checked;
        TerminalVersionClick(simulator_);
        AfterInput();
    });
    connect(terminals_, &TerminalPage::UpdateNoticeClicked, this, &TSimForm::CheckforUpdatesClick);
    connect(&terminals_->DummyLink(), &TLink::Clicked, this, &TSimForm::DummyLinkClick);
    connect(&terminals_->URL(), &TLink::Clicked, this,
            [this] { MissingTargetClick(QStringLiteral("web site")); });
    connect(&terminals_->FeedbackLink1(), &TLink::Clicked, this,
            [this] { MissingTargetClick(QStringLiteral("feedback address")); });
    connect(help_page_, &HelpPage::Activated, this, &TSimForm::HelpPageClick);

    connect(faults_, &FaultPage::SelectionChanged, this, [this](ErrorGroup group, int index) {
        SelectError(simulator_, group, index);
        AfterInput();
    });
    connect(faults_, &FaultPage::Clicked, this, [this](ErrorGroup group) {
        ClickErrorButton(simulator_, group);
        AfterInput();
    });
    connect(faults_, &FaultPage::Held, this, [this](ErrorGroup group, bool down) {
        HoldErrorButton(simulator_, group, down);
        AfterInput();
    });

    // Returns a handler tied to one position field, so the five knobs share the code. The field is
    // held by reference and must stay in place while the window exists.
    const auto knob = [this](double& position) {
        return [this, &position](double value) {
            position = value;
            AfterInput();
        };
    };
    connect(panel2_, &MotorPanel::MainPowerSwitched, this, [this, &panel](bool on) {
        panel.MainPower.Active = on;
        AfterInput();
    });
    connect(panel2_, &MotorPanel::A1Moved, this, knob(panel.A1POT.Position));
    connect(panel2_, &MotorPanel::A2Moved, this, knob(panel.A2POT.Position));
    connect(panel2_, &MotorPanel::RpMoved, this, knob(panel.RPINPUT.Position));
    connect(panel2_, &MotorPanel::CurrentMoved, this, knob(panel.MotorCurrent.Position));
    connect(panel2_, &MotorPanel::TorqueMoved, this, knob(panel.MotorTorque.Position));
}

void TSimForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        // Show events also come when a window is shown again. The flag lets the start-up work run
        // once, and setting it before the call keeps a show event arriving meanwhile from starting
        // it again.
        shown_ = true;
        FormShow();
    }
}

void TSimForm::FormShow() {
    terminals_->SetWebsite(installation_.Website);
    // Without a feedback address the link gets an empty target instead of a mail address built
    // from nothing.
    terminals_->FeedbackLink1().SetURL(
        installation_.Feedback.isEmpty() ? QString() : FeedbackMailTarget(installation_.Feedback));
    tabs_->setCurrentIndex(0);
    // The keyboard starts on the keypad.
    zoom_view_->setFocus(Qt::OtherFocusReason);
    panel1_->setFocus(Qt::OtherFocusReason);
    update_dialog_->initializeAU(registry::kSetupPath, QStringLiteral("Morvane T4200 Software"),
                                 installation_, QStringLiteral("QZ8"));
    terminals_->STATUSPANEL4().setText(kUpdateNotice);
    // The check runs once the window is up: a server that does not answer must not hold the
    // window back for the 20 s time-out.
    QTimer::singleShot(0, this, &TSimForm::StartUpdateCheck);
    clock_.Start();
    setup_->Read_Setup();
    // The options must be loaded before the timer is chosen below, since they decide which one
    // starts. They are the same fields the constructor passed to the information dialogs.
    options_.ShowSimInfoAtStart = REGIST.ReadBoolean(registry::kPrg, registry::kL30);
    options_.ShowAnnouncementAtStart = REGIST.ReadBoolean(registry::kPrg, registry::kL31);
    options_.AlternateTerminalBoard = REGIST.ReadBoolean(registry::kPrg, registry::kT01);
    // Carries the stored board over to the panel, then lets the simulator act on it, as
    // dxBarButton2Click does after the setup dialog.
    simulator_.Panel().TerminalVersion.Checked = options_.AlternateTerminalBoard;
    TerminalVersionClick(simulator_);
    REGIST.WriteString(registry::kProgram, registry::kVersion, kProgramVersion);
    // Only one of the two runs, so the splash goes exactly once.
    if (options_.ShowSimInfoAtStart || options_.ShowAnnouncementAtStart) {
        info_timer_.start();
    } else {
        // With no dialog to show, the splash stays for 2 s; otherwise the information timer
        // removes it after 1 s and opens the dialogs.
        splash_timer_.start();
    }
    Refresh();
}

void TSimForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Qt holds back the resize event of a window that is not yet shown, so the sizes set in the
// constructor arrive here when the pages exist.
void TSimForm::FormResize() {
    panel2_->FollowFontSizes(terminals_->Label38().font().pointSizeF(),
                             panel2_->Label22().font().pointSizeF());
}

void TSimForm::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

void TSimForm::FormClose() {
    // The clock stops first, so it does not advance the simulation while its timers are being
    // switched off. The timers belong to the simulator and would otherwise stay enabled after the
    // window closes.
    clock_.Stop();
    TimerScheduler& timers = simulator_.Timers();
    for (const TimerId id :
         {TimerId::MainTimer, TimerId::ControlLoopTimer, TimerId::OperatorLedTimer,
          TimerId::AccDecTimer, TimerId::DelayTimer, TimerId::MonitorTimer,
          TimerId::AlarmActiveTimer, TimerId::RunLedSeq}) {
        timers.SetEnabled(id, false);
    }
    // Saves the board as it stands on the panel, which includes a change made on the terminal
    // page; FormShow reads it back at the next start.
    REGIST.WriteBoolean(registry::kPrg, registry::kT01, simulator_.Panel().TerminalVersion.Checked);
}

void TSimForm::SplashTimerTimer() {
    splash_timer_.stop();
    RemoveSplash();
}

void TSimForm::InfoTimerTimer() {
    // Off before the dialogs: their event loops must not run this again.
    info_timer_.stop();
    RemoveSplash();
    information_->ShowAtStart();
}

void TSimForm::RemoveSplash() {
    if (splash_) {
        splash_->hide();
        // Deletion waits for the event loop, so the splash is not destroyed in the middle of its
        // own event handling.
        splash_->deleteLater();
    }
}

void TSimForm::FlashTimerTimer() {
    QLabel& notice = terminals_->STATUSPANEL4();
    // Swaps the two texts at each 500 ms tick. FormShow sets the short one, so the first tick
    // shows the text with "click here" and the second goes back.
    notice.setText(notice.text() != kUpdateNoticeClick ? kUpdateNoticeClick : kUpdateNotice);
}

void TSimForm::StartUpdateCheck() {
    if (update_dialog_->CheckForUpdateAuto(false)) {
        terminals_->STATUSPANEL4().setVisible(true);
        flash_timer_.start();
    }
}

void TSimForm::CheckforUpdatesClick() {
    // The notice keeps whichever text it had at this moment; the flashing is not resumed after the
    // dialog.
    flash_timer_.stop();
    update_dialog_->ShowUpdateDialog(QString());
}

void TSimForm::dxBarButton2Click() {
    // Blocks until the dialog closes. Its result is not needed: the lines below apply the option
    // as it then stands, after Cancel too.
    setup_->exec();
    simulator_.Panel().TerminalVersion.Checked = options_.AlternateTerminalBoard;
    TerminalVersionClick(simulator_);
    AfterInput();
}

void TSimForm::DummyLinkClick() {
    const auto answer = QMessageBox::question(
        this, windowTitle(),
        QStringLiteral("Click \"Ok\" to Submit comments, suggestion or bugs via e-mail."),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    if (answer == QMessageBox::Ok) {
        terminals_->FeedbackLink1().Click();
    }
}

void TSimForm::MissingTargetClick(const QString& what) {
    // Both values go into one arg call, which fills the markers in a single pass, so a path that
    // itself contains "%1" is left as it is.
    present_(*this,
             QStringLiteral("No %1 is set in the installation file %2.")
                 .arg(what, installation_.FilePath.isEmpty() ? QStringLiteral("installation.ini")
                                                             : installation_.FilePath));
}

void TSimForm::GetHelp(const QString& topic) {
    hlpHelp_->HelpTopic(topic);
}

void TSimForm::HelpPageClick(HelpPageAction action) {
    // There is no default case: a new action needs its own case here, or clicking it does nothing.
    switch (action) {
        case HelpPageAction::QuickStartGuide:
            documents_.OpenPdfDocument(kQuickStartGuide);
            break;
        case HelpPageAction::ProgramHelp:
            HelpClick();
            break;
        case HelpPageAction::CheckForUpdates:
            CheckforUpdatesClick();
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

// Messages come first, so the final redraw shows the state after the boxes have closed. While a
// box is open, clock ticks still get here; ShowMessages then returns at once and Refresh keeps the
// pages moving behind the box.
void TSimForm::AfterInput() {
    ShowMessages();
    Refresh();
}

void TSimForm::ShowMessages() {
    // A box runs a nested event loop in which the clock keeps ticking; later messages wait for
    // the open box to close instead of stacking boxes.
    if (showing_messages_) {
        return;
    }
    showing_messages_ = true;
    // Takes again after each batch, for messages raised while a box was open. If A and B are
    // waiting and a tick adds C while A is shown, B follows and C comes in the next round.
    for (auto messages = simulator_.TakeMessages(); !messages.empty();
         messages = simulator_.TakeMessages()) {
        for (const std::string& text : messages) {
            present_(*this, QString::fromStdString(text));
        }
    }
    showing_messages_ = false;
}

// Data goes one way here, from the simulator's panel to the pages, so a handler must change the
// panel before it calls AfterInput.
void TSimForm::Refresh() {
    const t4200::Panel& panel = simulator_.Panel();
    panel1_->Show(panel);
    terminals_->Show(panel);
    faults_->Show(panel);
    panel2_->Show(panel);
}

}  // namespace t4200::shell
