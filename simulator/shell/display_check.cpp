#include "shell/display_check.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace t4200::shell {
namespace {

QtMessageHandler previous_handler = nullptr;  // the one a message handler has to pass on to

void OnStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs("t4200sim: no display to open the window on (set DISPLAY or WAYLAND_DISPLAY)\n",
                   stderr);
        std::_Exit(EXIT_FAILURE);
    }
    // The platform plugin's own complaints before that fatal message say the same at length.
    if (context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0) {
        return;
    }
    if (previous_handler != nullptr) {
        previous_handler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace

DisplayCheck::DisplayCheck() : previous_(qInstallMessageHandler(&OnStartMessage)) {
    previous_handler = previous_;
}

DisplayCheck::~DisplayCheck() {
    qInstallMessageHandler(previous_);
    previous_handler = nullptr;
}

}  // namespace t4200::shell
