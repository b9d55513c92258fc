#pragma once

#include <string>

#include "archive/extract_limits.h"

namespace t4200::archive {

// Extracts every entry of a Microsoft cabinet into targetDir (ending in "/", or empty for the
// current folder), keeping the entries' sub-folders and time stamps. 0 on success, -1 on any
// failure; entries written before a failure stay. Entries whose names would leave targetDir are
// refused and fail the extraction.
int CabExtract(const std::string& cabFile, const std::string& targetDir,
               const ExtractLimits& limits = {});

}  // namespace t4200::archive
