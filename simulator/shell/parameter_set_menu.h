#pragma once

#include <QString>
#include <functional>

#include "core/simulator.h"

class QWidget;

namespace t4200::shell {

// What File > "Save parameters...", "Load parameters..." and "Compare parameters..." do: each
// asks for its file(s) and reports what went wrong. `loaded` runs after a set has been loaded,
// so the window shows the new state.
void SaveParameters(QWidget& window, const Simulator& simulator);
void LoadParameters(QWidget& window, Simulator& simulator, const std::function<void()>& loaded);
// Loads the set at `path` as "Load parameters..." does once the file is chosen: a file opened
// from the command line or the desktop.
void LoadParametersFrom(QWidget& window, Simulator& simulator, const QString& path,
                        const std::function<void()>& loaded);
void CompareParameters(QWidget& window, Simulator& simulator);

}  // namespace t4200::shell
