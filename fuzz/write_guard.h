#pragma once

#include <string>
#include <vector>

namespace t4200::fuzz {

// While a WriteGuard lives, every call of the code under test that creates, writes, renames,
// removes or changes the mode of a file or folder is checked first, and the process aborts before
// the call when its path lies outside the guarded folder; starting a program aborts as well.
// The calls are caught at link time (ld --wrap, see t4200_guard_writes in CMakeLists.txt), so the
// check sees exactly what the archive and updater libraries ask of the system.
class WriteGuard {
public:
    explicit WriteGuard(const std::string& folder);  // absolute and canonical
    ~WriteGuard();
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

    // The files that were created as new (O_EXCL, as temporary files are) and still lie under
    // the name they were created with: a temporary file that was neither put in place nor removed.
    std::vector<std::string> LeftBehind() const;
};

}  // namespace t4200::fuzz
