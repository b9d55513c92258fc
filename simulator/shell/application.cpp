#include "shell/application.h"

#include <QFont>
#include <QMessageBox>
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

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("T4200SIM"));
    setOrganizationName(QStringLiteral("MORVANE"));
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
