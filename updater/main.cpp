// swaprun: installs a downloaded update of the simulator once the simulator has ended, then
// starts it again. Started by the simulator with one position per argument.

#include <QApplication>
#include <string>
#include <vector>

#include "updater/main_form.h"

int main(int argc, char* argv[]) {
    // Taken before Qt sees them, byte for byte: they hold paths.
    const std::vector<std::string> args(argv + 1, argv + argc);
    QApplication application(argc, argv);
    t4200::updater::TMainForm1 form(args);
    form.show();
    return application.exec();
}
