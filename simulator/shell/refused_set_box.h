#pragma once

#include <QString>
#include <vector>

#include "parameter_sets/set_file.h"

class QWidget;

namespace t4200::shell {

// Tells that a parameter-set file was refused: first what the file is not, then the first few
// problems with their lines in the box itself and all of them under "Show Details...".
void ShowRefusedSet(QWidget& parent, const QString& file_name, const QString& consequence,
                    const std::vector<SetProblem>& problems, bool not_a_set);

}  // namespace t4200::shell
