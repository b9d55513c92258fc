#pragma once

#include <optional>
#include <string>

#include "archive/extract_limits.h"

namespace t4200::archive {

// The name a single file expands to: for an SZDD-compressed file the stored last character takes
// the place of the trailing "_" ("SETUP.EX_" gives "SETUP.EXE"); a file that is not compressed
// keeps its own name. Only the file-name part is returned; none when the file cannot be read.
std::optional<std::string> SZDDExpandedName(const std::string& file);

// Writes file into targetDir (ending in "/", or empty for the current folder) under outName (a
// plain file name), expanded when SZDD-compressed and copied unchanged otherwise, replacing a
// file of that name. 0 on success, -1 on failure.
int SZDDExpand(const std::string& file, const std::string& targetDir, const std::string& outName,
               const ExtractLimits& limits = {});

}  // namespace t4200::archive
