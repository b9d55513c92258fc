#pragma once

#include <QString>
#include <vector>

#include "parameter_sets/set_file.h"

class QWidget;

namespace t4200::shell {

// Tells that a parameter-set file was refused and lists every problem with its line; the first
// ones in the box itself, all of them under "Show Details...".
void ShowRefusedSet(QWidget& parent, const QString& file_name, const QString& consequence,
                    const std::vector<SetProblem>& problems);

}  // namespace t4200::shell
