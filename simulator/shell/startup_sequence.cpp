/*
 * Drives the timed steps of the start with three repeating timers and one zero-delay call.
 * TimeDialogs starts either the splash timer or the information timer, and both ways end in
 * RemoveSplash. Apart from them, CheckForUpdates stores the notice label and defers the check,
 * which starts the flashing if it succeeds. The label is kept as a plain pointer, so it must
 * outlive the flashing.
 */
#include "shell/startup_sequence.h"

namespace t4200::shell {
namespace {

const QString kUpdateNotice = QStringLiteral("Update Available");
const QString kUpdateNoticeClick = QStringLiteral("Update Available, click here");

}  // namespace

StartupSequence::StartupSequence(InformationDialogs& information, update::UpdateDialog& updates,
                                 QObject* parent)
    : QObject(parent), information_(information), updates_(updates) {
    splash_timer_.setInterval(2000);
    connect(&splash_timer_, &QTimer::timeout, this, &StartupSequence::SplashTimeUp);
    info_timer_.setInterval(1000);
    connect(&info_timer_, &QTimer::timeout, this, &StartupSequence::ShowInformationAtStart);
    flash_timer_.setInterval(500);
    connect(&flash_timer_, &QTimer::timeout, this, &StartupSequence::FlashUpdateNotice);
}

void StartupSequence::CheckForUpdates(QLabel& notice) {
    notice_ = &notice;
    notice_->setText(kUpdateNotice);
    // With this object as context, the call is dropped if the sequence is destroyed first.
    QTimer::singleShot(0, this, &StartupSequence::StartUpdateCheck);
}

void StartupSequence::TimeDialogs(bool show_information) {
    if (show_information) {
        info_timer_.start();
    } else {
        splash_timer_.start();
    }
}

void StartupSequence::OpenUpdateDialog() {
    flash_timer_.stop();
    updates_.ShowUpdateDialog(QString());
}

void StartupSequence::SplashTimeUp() {
    // The timer repeats by default, so it must be stopped by hand.
    splash_timer_.stop();
    RemoveSplash();
}

void StartupSequence::ShowInformationAtStart() {
    // Off before the dialogs: their event loops must not run this again.
    info_timer_.stop();
    RemoveSplash();
    information_.ShowAtStart();
}

void StartupSequence::RemoveSplash() {
    // The pointer is null when no splash was set or it has already been destroyed. Hiding takes
    // the picture away at once, while deletion waits for the event loop.
    if (splash_) {
        splash_->hide();
        splash_->deleteLater();
    }
}

void StartupSequence::FlashUpdateNotice() {
    // The label's own text is the state: each tick of 500 ms swaps the two captions, so a full
    // cycle takes one second.
    notice_->setText(notice_->text() != kUpdateNoticeClick ? kUpdateNoticeClick : kUpdateNotice);
}

void StartupSequence::StartUpdateCheck() {
    if (updates_.CheckForUpdateAuto(false)) {
        notice_->setVisible(true);
        flash_timer_.start();
    }
}

}  // namespace t4200::shell
