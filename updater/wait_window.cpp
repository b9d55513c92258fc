/*
 * Shows the waiting panel and drives the update from it. Showing the window starts a timer, whose
 * first tick runs StartUpdate on this same thread; the idle callback handles pending events in
 * between, so painting goes on until the window closes.
 */
#include "updater/wait_window.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

#include "updater/start_update.h"

namespace t4200::updater {

namespace {

constexpr int kClientWidth = 374;
constexpr int kClientHeight = 52;
constexpr int kFrameWidth = 2;
constexpr int kTimerIntervalMs = 500;
const QColor kFrameColour(0, 86, 185);

}  // namespace

WaitWindow::WaitWindow(std::vector<std::string> args, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      run_timer_(new QTimer(this)),
      args_(std::move(args)) {
    setWindowTitle(QStringLiteral("Automatic Updater"));
    setFixedSize(kClientWidth, kClientHeight);
    run_timer_->setInterval(kTimerIntervalMs);
    connect(run_timer_, &QTimer::timeout, this, &WaitWindow::RunUpdate);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Subtracting the panel's own centre turns the screen's centre into the top left corner to
        // move to.
        move(screen->availableGeometry().center() - rect().center());
    }
}

void WaitWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    run_timer_->start();
}

void WaitWindow::RunUpdate() {
    // Stopping comes first: the idle callback processes events, so a timer still running could
    // fire again and start a second update inside this one.
    run_timer_->stop();
    // The waits keep the window painted but take no input: there is nothing to ask.
    StartUpdate(args_, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    close();
}

void WaitWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(kFrameColour, kFrameWidth));
    // The pen is centred on the outline, so the rectangle moves in by half its width, 1 pixel
    // here, to keep the whole frame inside the window.
    painter.drawRect(QRectF(rect()).adjusted(kFrameWidth / 2.0, kFrameWidth / 2.0,
                                             -kFrameWidth / 2.0, -kFrameWidth / 2.0));
    QFont font(QStringLiteral("Arial"), 10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Please wait updating files...."));
}

}  // namespace t4200::updater
