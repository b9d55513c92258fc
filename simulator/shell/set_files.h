#pragma once

#include <QString>
#include <optional>
#include <string>

namespace t4200::shell {

// Reads a parameter-set file as it is, byte for byte; nullopt and a sentence that says why in
// `error` when it cannot be read, is no regular file or is far too large to be a set.
std::optional<std::string> ReadSetFileText(const QString& path, QString& error);

// Writes through a temporary file renamed over the target, so a failed write loses nothing.
bool WriteSetFileText(const QString& path, const QString& text, QString& error);

// The folder a file dialog for parameter sets opens in: the one last used, else Documents, else
// home; one that does not exist would show up as a file name in the dialog.
QString SetFolder();
void RememberSetFolder(const QString& file_path);

}  // namespace t4200::shell
