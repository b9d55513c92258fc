// t4200sim: the simulator window.
#include <QMessageBox>
#include <QTextStream>
#include <random>

#include "core/simulator.h"
#include "shell/application.h"
#include "shell/installation_settings.h"
#include "shell/program_folder.h"
#include "shell/registry_layout.h"
#include "shell/sim_form.h"
#include "shell/splash_window.h"
#include "shell/treg.h"

int main(int argc, char** argv) {
    t4200::shell::Application application(argc, argv);

    t4200::Simulator simulator(std::random_device{}());
    if (const auto error =
            simulator.Start(t4200::shell::Application::applicationFilePath().toStdString())) {
        QMessageBox::critical(nullptr, QStringLiteral("T4200SIM"), QString::fromStdString(*error),
                              QMessageBox::Ok);
        return 1;
    }

    const t4200::shell::InstallationSettings installation =
        t4200::shell::ReadInstallationSettings(t4200::shell::InstallationFilePath(
            t4200::shell::Application::arguments(), t4200::shell::ProgramFolder()));
    QTextStream errors(stderr);
    for (const QString& warning : installation.Warnings) {
        errors << "t4200sim: " << warning << Qt::endl;
    }
    {
        t4200::shell::TReg settings;
        settings.SetPath(t4200::shell::registry::kSetupPath);
        t4200::shell::ApplyInstallationDefaults(settings, installation);
    }

    auto* splash = new t4200::shell::SplashWindow;
    splash->ShowNow();

    t4200::shell::TSimForm form(simulator, installation);
    form.SetSplash(splash);
    form.show();
    return t4200::shell::Application::exec();
}
