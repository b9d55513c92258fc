#pragma once

#include <string>

namespace t4200::archive {

// Copies source to target (a file path whose folder exists), replacing a file of that name in
// one step: the new file keeps the replaced file's permissions, or takes the source's when
// there was none. False when it could not be read or written; the old target then stays.
bool CopyFileReplacing(const std::string& source, const std::string& target);

}  // namespace t4200::archive
