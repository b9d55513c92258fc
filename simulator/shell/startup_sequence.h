#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "shell/information_dialogs.h"
#include "shell/splash_window.h"
#include "update/update_dialog.h"

namespace t4200::shell {

// What the window does once at start beside the simulation: the splash goes after two seconds,
// or the information dialogs show after one; the update check runs once the window is up, and an
// update found makes the terminal page's notice flash until the user opens the update dialog.
class StartupSequence : public QObject {
public:
    StartupSequence(InformationDialogs& information, update::UpdateDialog& updates,
                    QObject* parent);

    // The splash to remove once the start is over.
    void SetSplash(SplashWindow* splash) { splash_ = splash; }
    // Puts the notice's text in place and checks for updates as soon as the event loop runs: a
    // server that does not answer must not hold the window back for the 20 s time-out.
    void CheckForUpdates(QLabel& notice);
    // Times the information dialogs when either is wanted at start, else the splash's end; only
    // one of the two runs, so the splash goes exactly once.
    void TimeDialogs(bool show_information);
    // The user asked for the update dialog: the notice stops flashing.
    void OpenUpdateDialog();

    QTimer& SplashTimer() { return splash_timer_; }
    QTimer& InfoTimer() { return info_timer_; }
    QTimer& FlashTimer() { return flash_timer_; }

private:
    void SplashTimeUp();
    void ShowInformationAtStart();
    void RemoveSplash();
    void FlashUpdateNotice();
    void StartUpdateCheck();

    InformationDialogs& information_;
    update::UpdateDialog& updates_;
    QLabel* notice_ = nullptr;
    QPointer<SplashWindow> splash_;
    QTimer splash_timer_;
    QTimer info_timer_;
    QTimer flash_timer_;
};

}  // namespace t4200::shell
