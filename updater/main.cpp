// swaprun: installs a downloaded update of the simulator once the simulator has ended, then
// starts it again. Started by the simulator with one position per argument.

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "updater/start_update.h"
#include "updater/wait_window.h"

namespace {

constexpr const char* kUsage =
    "usage: swaprun PROCESS L|X PROGRAM|null ARGUMENTS SOURCE [COMPONENT...]\n"
    "\n"
    "Waits until process number PROCESS has ended, installs each COMPONENT from the folder\n"
    "SOURCE into the current folder, and starts PROGRAM with the text ARGUMENTS (a single space\n"
    "for none). L writes a log; WUPDATE.INI in the Documents folder names it.\n"
    "  --help      show this text and exit\n"
    "  --version   show the version and exit\n";

}  // namespace

int main(int argc, char* argv[]) {
    // Taken byte for byte, as they hold paths; the toolkit sees none of them.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::printf("swaprun %s\n", t4200::updater::kUpdaterVersion);
        return 0;
    }
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    t4200::updater::WaitWindow form(args);
    form.show();
    return application.exec();
}
