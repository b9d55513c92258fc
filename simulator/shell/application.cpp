#include "shell/application.h"

#include <QFont>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <cstdlib>
#include <exception>

namespace t4200::shell {
namespace {

[[noreturn]] void Abort(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    Application::AbortText(message), QMessageBox::Ok);
    box.exec();
    // No close handling and no saving: the state may be broken.
    std::_Exit(EXIT_FAILURE);
}

constexpr const char* kNoSharedMemoryImages = "QT_XCB_NO_MITSHM";

// The window's repaints are small: a step of the turning fan, a changed digit. Through X shared
// memory each one first waits for the display server to finish reading the last picture of the
// same place, a round trip per repaint that costs more than the painting; sent over the
// connection, they need no wait. A choice made in the environment still holds.
bool chose_socket_images = false;

int& ChooseSocketImages(int& argc) {
    chose_socket_images = !qEnvironmentVariableIsSet(kNoSharedMemoryImages);
    if (chose_socket_images) {
        qputenv(kNoSharedMemoryImages, "1");
    }
    return argc;
}

}  // namespace

QIcon Application::ProgramIcon() {
    // Drawn from the vector picture at each size, so small icons stay sharp without the image
    // plugins.
    QSvgRenderer picture(QStringLiteral(":/icons/t4200sim.svg"));
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        picture.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

Application::Application(int& argc, char** argv) : QApplication(ChooseSocketImages(argc), argv) {
    // Read as the display connection opened; programs started from here choose for themselves.
    if (chose_socket_images) {
        qunsetenv(kNoSharedMemoryImages);
    }
    setApplicationName(QStringLiteral("T4200SIM"));
    setOrganizationName(QStringLiteral("MORVANE"));
    setApplicationVersion(QStringLiteral(T4200_VERSION));
    // Task bars and window lists find the program's name and icon through its desktop file. No
    // display name is set: the toolkit would append it to every window caption.
    setDesktopFileName(QStringLiteral("t4200sim"));
    setWindowIcon(ProgramIcon());
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    setFont(font);
}

QString Application::AbortText(const QString& message) {
    return QStringLiteral("EXCEPTION ERROR : ") + message + QStringLiteral(" Program Aborted !");
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Abort(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        Abort(QStringLiteral("unknown error"));
    }
}

}  // namespace t4200::shell
