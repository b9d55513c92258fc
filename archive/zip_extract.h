#pragma once

#include <string>

#include "archive/extract_limits.h"

namespace t4200::archive {

// Extracts every entry of a ZIP file into targetDir (ending in "/", or empty for the current
// folder) with its stored sub-folders. 0 on success, -1 on any error; entries written before an
// error stay. Entries that would leave targetDir and symbolic-link entries are refused and fail
// the extraction.
int ZIPExtract(const std::string& zipFile, const std::string& targetDir,
               const ExtractLimits& limits = {});

}  // namespace t4200::archive
