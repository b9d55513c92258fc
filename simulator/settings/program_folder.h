#pragma once

#include <QString>

namespace t4200::settings {

// The folder that holds the files of the installation (help file, documents, information files,
// installation.ini), without a trailing slash: <prefix>/share/t4200sim beside an installed
// program's bin folder, else the program's own folder (a build tree).
QString ProgramFolder();

// The same rule for a program folder given.
QString ProgramFolderFor(const QString& program_dir);

}  // namespace t4200::settings
