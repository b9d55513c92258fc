#include "shell/application.h"

#include <QFont>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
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

constexpr int kIconSides[] = {T4200_ICON_SIDES};

// One size of the icon, drawn from the vector picture while building. The format is named and
// not looked for: looking asks every image plugin first, loading each of them.
void AddIconSide(QIcon& icon, int side) {
    QImageReader reader(QStringLiteral(":/icons/t4200sim-%1.png").arg(side), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
}

}  // namespace

QIcon Application::ProgramIcon() {
    QIcon icon;
    for (const int side : kIconSides) {
        AddIconSide(icon, side);
    }
    return icon;
}

QIcon Application::SmallProgramIcon() {
    QIcon icon;
    AddIconSide(icon, kIconSides[0]);
    return icon;
}

void Application::SetProgramIcon() {
    setWindowIcon(ProgramIcon());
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
