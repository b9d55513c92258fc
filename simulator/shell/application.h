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

    // The program's icon, the drive's front, in each size drawn for it.
    static QIcon ProgramIcon();
    // Its smallest size alone, for a window whose icon nobody sees.
    static QIcon SmallProgramIcon();

    // Gives every window the program's icon. Called once the start-up windows exist: a window
    // made while the application has an icon converts all its sizes for the display twice.
    void SetProgramIcon();

    // The text of the unhandled-error box for an error's message.
    static QString AbortText(const QString& message);
};

}  // namespace t4200::shell
