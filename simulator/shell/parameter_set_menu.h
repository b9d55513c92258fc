#pragma once

#include <QString>
#include <functional>

#include "core/simulator.h"
#include "parameter_sets/set_load.h"

class QWidget;

namespace t4200::shell {

// What File > "Save parameters...", "Load parameters..." and "Compare parameters..." do: each
// asks for its file(s) and reports what went wrong. `loaded` runs with what a set load stored,
// so the window records it and shows the new state.
using SetLoaded = std::function<void(const LoadResult&)>;
void SaveParameters(QWidget& window, const Simulator& simulator);
void LoadParameters(QWidget& window, Simulator& simulator, const SetLoaded& loaded);
// Loads the set at `path` as "Load parameters..." does once the file is chosen: a file opened
// from the command line or the desktop.
void LoadParametersFrom(QWidget& window, Simulator& simulator, const QString& path,
                        const SetLoaded& loaded);
void CompareParameters(QWidget& window, Simulator& simulator);

}  // namespace t4200::shell
