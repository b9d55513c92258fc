#pragma once

#include <QString>
#include <optional>

namespace t4200::shell {

// Reads a parameter-set file; nullopt and the reason in `error` when it cannot be read or is far
// too large to be one.
std::optional<QString> ReadSetFileText(const QString& path, QString& error);

// Writes through a temporary file renamed over the target, so a failed write loses nothing.
bool WriteSetFileText(const QString& path, const QString& text, QString& error);

// The folder a file dialog for parameter sets opens in: the one last used, else Documents, else
// home; one that does not exist would show up as a file name in the dialog.
QString SetFolder();
void RememberSetFolder(const QString& file_path);

}  // namespace t4200::shell
