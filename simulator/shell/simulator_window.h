#pragma once

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/simulator.h"
#include "exercises/session_recording.h"
#include "settings/installation_settings.h"
#include "settings/settings_store.h"
#include "shell/exercise_runner.h"
#include "shell/fault_page.h"
#include "shell/help.h"
#include "shell/help_page.h"
#include "shell/information_dialogs.h"
#include "shell/input_bindings.h"
#include "shell/keypad_keyboard.h"
#include "shell/motor_panel.h"
#include "shell/operator_panel.h"
#include "shell/pdf_documents.h"
#include "shell/session_control.h"
#include "shell/session_player.h"
#include "shell/setup_dialog.h"
#include "shell/simulation_clock.h"
#include "shell/splash_window.h"
#include "shell/startup_options.h"
#include "shell/startup_sequence.h"
#include "shell/terminal_page.h"
#include "shell/trend_scope.h"
#include "shell/window_menus.h"
#include "shell/window_zoom.h"
#include "shell/zoom_view.h"
#include "update/update_dialog.h"

namespace t4200::shell {

// SimulatorWindow, the main window: the menu bar, the operator picture on the left, the pages of
// the terminal board, the fault injection and help in the middle, the control strip below. It runs
// the simulation clock, writes the user's input into the panel's controls and draws them and
// what the drive shows after every tick.
class SimulatorWindow : public QMainWindow {
    Q_OBJECT
public:
    using MessagePresenter = std::function<void(QWidget& parent, const QString& text)>;

    // The installation gives the maker's addresses; without it the links are off.
    explicit SimulatorWindow(Simulator& simulator,
                             const settings::InstallationSettings& installation = {},
                             QWidget* parent = nullptr);
    ~SimulatorWindow() override;

    update::UpdateDialog& UpdateAvailableDialog() { return *update_dialog_; }

    // The splash to remove once the start is over.
    void SetSplash(SplashWindow* splash) { startup_->SetSplash(splash); }
    // Shows the message boxes the logic asks for; a modal box unless replaced (tests).
    void SetMessagePresenter(MessagePresenter presenter);

    OperatorPanel& Panel1() { return *operator_panel_; }
    TerminalPage& Terminals() { return *terminals_; }
    FaultPage& Faults() { return *faults_; }
    MotorPanel& Panel2() { return *motor_panel_; }
    QTabWidget& SimulationTab() { return *tabs_; }
    SimulationClock& Clock() { return clock_; }
    KeypadKeyboard& Keyboard() { return *keyboard_; }
    // Everything below the menu bar, laid out at 100 %.
    QWidget& ClientArea() { return *client_area_; }
    TrendScope& Scope() { return *scope_; }

    // The zoom of the client area in percent. SetZoom chooses one, remembered for the next start;
    // the window shows the largest level up to it at which it fits its screen.
    int Zoom() const { return zoom_->Zoom(); }
    void SetZoom(int percent) { zoom_->SetZoom(percent); }
    QTimer& SplashTimer() { return startup_->SplashTimer(); }
    QTimer& FlashTimer() { return startup_->FlashTimer(); }
    SetupDialog& Setup() { return *setup_; }
    HelpFile& Help() { return *help_; }
    PdfDocuments& Documents() { return documents_; }
    HelpPage& HelpTab() { return *help_page_; }

    // Shows a topic of the help file; "Help contents" and F1 show "Welcome".
    void GetHelp(const QString& topic);
    void ShowHelpContents() { GetHelp(QStringLiteral("Welcome")); }
    QTimer& InfoTimer() { return startup_->InfoTimer(); }
    InformationDialogs& Information() { return *information_; }
    const StartupOptions& Options() const { return options_; }

    // Draws the controls and what the drive shows; only widgets whose state changed repaint.
    void Refresh();

    // Opens an exercise (*.exercise.toml), replays a recorded session (*.t4200rec) or loads a
    // parameter set; a file that cannot be used is explained in a message box.
    void OpenFile(const QString& path);
    // The session so far as a t4200sim-cli script: every input with its moment.
    QString SessionScript() const { return session_->Script(); }
    // Writes it; returns why it could not.
    std::optional<QString> SaveSession(const QString& path) const { return session_->Save(path); }
    ExerciseRunner& Exercises() { return *exercises_; }
    // The replay under way, if any.
    SessionPlayer* Replay() { return session_->Replay(); }
    void SetPaused(bool paused);
    void SetSpeed(int factor);
    // Runs the replay under way, if any, to its end at once.
    void FinishReplay();
    // Loads a parameter set the user chose (or asks for one with an empty path) unless the
    // exercise under way refuses sets; a load is recorded as the values it stored.
    void LoadSet(const QString& path);
    // The trainee gives up the exercise under way: recorded, then graded.
    void GiveUp();
    QLabel& SimulationStatus() { return *simulation_status_; }
    // Shows a message in a box, or where the presenter puts it.
    void Present(const QString& text) { present_(*this, text); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildInformationDialogs();
    void BuildPanels();
    void BuildScope();
    void ConnectInput();

    void StartUp();
    void MatchFontSizes();
    void ShutDown();

    // After every handler: wake the clock, show the messages it asked for, then the new state.
    void AfterInput();
    // After every tick of the clock: the same, then the scope; the clock rests once nothing
    // can change any more.
    void AfterTick();
    void ShowState();
    void RestWhenSettled();
    // An input of the user's: applied, then recorded as its script line, graded and shown.
    void Feed(const Input& input);
    // An exercise's board lasts only for the exercise: the user's own comes back.
    void RestoreUsersBoard();
    void ShowSimulationStatus();
    void ShowExercisePane(bool shown);
    void ShowMessages();

    Simulator& simulator_;
    settings::InstallationSettings installation_;
    QString program_folder_;  // the help file and the documents lie here
    settings::SettingsStore settings_;
    StartupOptions options_;
    // The terminal board the user last chose, here or in the setup; an exercise's own board is
    // not kept at close.
    bool users_board_ = false;
    std::unique_ptr<InformationDialogs> information_;
    SetupDialog* setup_ = nullptr;
    SimulationClock clock_;
    OperatorPanel* operator_panel_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    TerminalPage* terminals_ = nullptr;
    FaultPage* faults_ = nullptr;
    MotorPanel* motor_panel_ = nullptr;
    HelpPage* help_page_ = nullptr;
    HelpFile* help_ = nullptr;
    PdfDocuments documents_;
    KeypadKeyboard* keyboard_ = nullptr;
    QWidget* client_area_ = nullptr;
    ZoomView* zoom_view_ = nullptr;
    TrendScope* scope_ = nullptr;
    WindowZoom* zoom_ = nullptr;
    update::UpdateDialog* update_dialog_ = nullptr;
    StartupSequence* startup_ = nullptr;
    MessagePresenter present_;
    ExerciseRunner* exercises_ = nullptr;
    QDockWidget* exercise_dock_ = nullptr;
    SessionControl* session_ = nullptr;
    QLabel* simulation_status_ = nullptr;
    // The drive model the status bar shows.
    DriveModel status_model_ = DriveModel::kOriginal;
    WindowMenus* menus_ = nullptr;
    // Virtual time since which the simulation has been at rest, if it is.
    std::optional<std::int64_t> quiet_since_ms_;
    bool shown_ = false;
    bool showing_messages_ = false;
};

}  // namespace t4200::shell
