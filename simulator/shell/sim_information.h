#pragma once

#include "shell/startup_dialog.h"

namespace t4200::shell {

// TSimInformation, "Simulator Information": how to use the simulator, from T4200SIM_INF.RTF; its
// check box is the start-up option L30.
class TSimInformation : public StartupDialog {
    Q_OBJECT
public:
    TSimInformation(const QString& program_folder, bool& show_at_start, OptionStore store,
                    QWidget* parent);
};

}  // namespace t4200::shell
