#pragma once

#include <QString>

namespace t4200::shell {

// The simulator's version as the settings, the feedback mail and the dialogs show it.
inline const QString kProgramVersion = QStringLiteral("1.8.1.1");

}  // namespace t4200::shell
