#include "shell/splash_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "shell/application.h"
#include "shell/artwork.h"

namespace t4200::shell {

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TLOADING"));
    setFixedSize(588, 275);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Task bars and window switchers leave splash windows out, so its icon is never seen. An
    // icon of its own, of one small size, spares converting and sending every size of the
    // program's icon to the display for it.
    setWindowIcon(Application::SmallProgramIcon());
}

void SplashWindow::ShowNow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    // Most platforms paint a window as it is shown; painting it again would wait for the display
    // to finish the first picture.
    if (!painted_) {
        repaint();
    }
    QApplication::processEvents();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    painted_ = true;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    artwork::Splash(painter, QRectF(rect()));
}

void SplashWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        hide();
    }
}

}  // namespace t4200::shell
