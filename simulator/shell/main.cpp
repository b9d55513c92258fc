// t4200sim: the simulator window.
#include <QMessageBox>
#include <random>

#include "shell/application.h"
#include "core/simulator.h"
#include "shell/sim_form.h"
#include "shell/splash_window.h"

int main(int argc, char** argv) {
    t4200::shell::Application application(argc, argv);

    t4200::Simulator simulator(std::random_device{}());
    if (const auto error =
            simulator.Start(t4200::shell::Application::applicationFilePath().toStdString())) {
        QMessageBox::critical(nullptr, QStringLiteral("T4200SIM"), QString::fromStdString(*error),
                              QMessageBox::Ok);
        return 1;
    }

    auto* splash = new t4200::shell::SplashWindow;
    splash->ShowNow();

    t4200::shell::TSimForm form(simulator);
    form.SetSplash(splash);
    form.show();
    return t4200::shell::Application::exec();
}
