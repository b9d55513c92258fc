#pragma once

#include <QApplication>
#include <QIcon>

namespace t4200::shell {

// The application object: it catches every error that no handler caught, shows
// "EXCEPTION ERROR : ... Program Aborted !" and ends the simulator at once.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The program's icon: the drive's front.
    static QIcon ProgramIcon();

    // The text of the unhandled-error box for an error's message.
    static QString AbortText(const QString& message);
};

}  // namespace t4200::shell
