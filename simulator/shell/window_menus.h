#pragma once

#include <QActionGroup>
#include <QObject>
#include <QMenuBar>
#include <QString>

#include "core/simulator.h"
#include "shell/help_page.h"
#include "shell/startup_sequence.h"
#include "shell/window_zoom.h"

namespace t4200::shell {

class SimulatorWindow;

// The main window's menu bar, and what only opens something for the user: dialogs, help,
// documents and links. What changes the simulation goes back through the window's own entry
// points, so that it is recorded and graded like any other input.
class WindowMenus : public QObject {
    Q_OBJECT
public:
    // `installation_file` is named when a link it should give is missing.
    WindowMenus(SimulatorWindow& window, Simulator& simulator, WindowZoom& zoom,
                StartupSequence& startup, QString installation_file);

    // The Simulation menu's ticks follow a pause or pace chosen elsewhere too.
    void ShowPaused(bool paused);
    void ShowSpeed(int factor);

    void OpenUpdateDialog();
    void OfferFeedbackMail();
    void ExplainMissingLink(const QString& what);
    void OpenHelpPageItem(HelpPageAction action);

Q_SIGNALS:
    // The program setup was closed; the terminal board it shows is the user's choice.
    void SetupClosed();

private:
    void BuildFileMenu(QMenuBar& bar);
    void BuildExercisesMenu(QMenuBar& bar);
    void BuildSimulationMenu(QMenuBar& bar);
    void BuildViewMenu(QMenuBar& bar, WindowZoom& zoom);
    void BuildHelpMenu(QMenuBar& bar);
    void OpenProgramSetup();

    SimulatorWindow& window_;
    Simulator& simulator_;
    StartupSequence& startup_;
    QString installation_file_;
    QAction* pause_ = nullptr;
    QActionGroup* speeds_ = nullptr;
};

}  // namespace t4200::shell
