#pragma once

#include <QString>

namespace t4200::update {

// installation.ini in the program's data folder: beside the binary in a build tree, in
// <prefix>/share/t4200sim when installed.
QString DefaultInstallationFile();

}  // namespace t4200::update
