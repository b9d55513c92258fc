// t4200sim: the simulator window.
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

#include "core/simulator.h"
#include "settings/installation_settings.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "shell/display_check.h"
#include "shell/simulator_window.h"
#include "shell/splash_window.h"

// The command line is parsed before an application object exists, so the help and version texts
// are printed and the program ends with 0 without one.
int main(int argc, char** argv) {
    QStringList given;
    for (int i = 1; i < argc; ++i) {
        given.append(QString::fromLocal8Bit(argv[i]));
    }
    const t4200::shell::CommandLine command_line = t4200::shell::ParseCommandLine(given);
    if (command_line.Do == t4200::shell::CommandLine::Action::Help) {
        std::fputs(qPrintable(t4200::shell::UsageText()), stdout);
        return 0;
    }
    if (command_line.Do == t4200::shell::CommandLine::Action::Version) {
        std::fputs(qPrintable(t4200::shell::VersionText()), stdout);
        return 0;
    }
    if (!command_line.Ignored.isEmpty()) {
        std::fprintf(stderr, "t4200sim: ignoring arguments: %s\n",
                     qPrintable(command_line.Ignored.join(u' ')));
    }

    // The toolkit sees none of the given options (-reverse, -style ...), so none of them acts.
    std::vector<QByteArray> words;
    // The pointers in application_argv refer to the bytes held in words, so words is filled
    // completely before the first pointer is taken. Qt needs argc and argv to stay valid as long
    // as the application object lives, which declaring them before it ensures.
    for (const QString& word : t4200::shell::ApplicationArguments(
             QString::fromLocal8Bit(argc > 0 ? argv[0] : "t4200sim"), command_line)) {
        words.push_back(word.toLocal8Bit());
    }
    std::vector<char*> application_argv;
    for (QByteArray& word : words) {
        application_argv.push_back(word.data());
    }
    // The closing null follows the argv convention and is not counted, so the argument count comes
    // from words.
    application_argv.push_back(nullptr);
    int application_argc = static_cast<int>(words.size());

    // The optional limits this object's life to the construction of the application: created just
    // before, destroyed just after.
    std::optional<t4200::shell::DisplayCheck> display_check(std::in_place);
    t4200::shell::Application application(application_argc, application_argv.data());
    display_check.reset();

    t4200::Simulator simulator(std::random_device{}());
    // A returned error ends the program with 1 before settings are touched. The message box needs
    // the application object, so the simulator starts after it.
    if (const auto error =
            simulator.Start(t4200::shell::Application::applicationFilePath().toStdString())) {
        application.SetProgramIcon();
        QMessageBox::critical(nullptr, QStringLiteral("T4200SIM"), QString::fromStdString(*error),
                              QMessageBox::Ok);
        return 1;
    }

    // A file named on the command line takes precedence over the default one. Warnings are printed
    // to stderr and do not stop the start.
    const t4200::settings::InstallationSettings installation =
        t4200::settings::ReadInstallationSettings(
            command_line.InstallationFile.value_or(t4200::settings::DefaultInstallationFile()));
    QTextStream errors(stderr);
    for (const QString& warning : installation.Warnings) {
        errors << "t4200sim: " << warning << Qt::endl;
    }
    {
        // The block destroys the store once the defaults are applied, before the window is built.
        t4200::settings::SettingsStore settings;
        settings.SetPath(t4200::settings::kSetupPath);
        t4200::settings::ApplyInstallationDefaults(settings, installation);
    }

    auto* splash = new t4200::shell::SplashWindow;
    // Shown before the window is constructed, so it is already up during that work.
    splash->ShowNow();

    t4200::shell::SimulatorWindow form(simulator, installation);
    form.SetSplash(splash);
    form.show();
    application.SetProgramIcon();
    if (command_line.OpenFile) {
        // Once the window's first show has run, as a double-click on the file expects.
        QTimer::singleShot(0, &form,
                           [&form, path = *command_line.OpenFile] { form.OpenFile(path); });
    }
    // On return, locals are destroyed in reverse order: the window goes before the simulator it
    // was given, and the application after both.
    return t4200::shell::Application::exec();
}
