#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/unique_fd.h"

namespace t4200::archive {

// The parts of an archive entry's name, folders first and the file name last. Backslashes separate
// parts as slashes do, since the archives come from a platform where they are the separator.
// Names that could leave the target folder are refused: empty, absolute, with a drive letter, or
// holding a ".." part. Empty and "." parts are dropped.
std::optional<std::vector<std::string>> SplitEntryName(std::string_view name);

// Opens the folder that the given parts lead to below targetDir ("" is the current folder),
// creating the missing ones. A symbolic link below targetDir is never followed, so nothing is
// written outside it. Invalid on failure.
UniqueFd OpenEntryFolder(const std::string& targetDir, const std::vector<std::string>& folders);

}  // namespace t4200::archive
