#pragma once

#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

#include "archive/unique_fd.h"

namespace t4200::archive {

// A file written under a temporary name in its folder and renamed over its final name by Commit,
// so a failed write leaves the old file as it was and a running program's file can be replaced.
// The new file keeps the permissions of the file it replaces; a new name gets newFileMode.
class ReplacingFile {
public:
    // folder: the open folder; name: a plain file name in it.
    static std::optional<ReplacingFile> Create(UniqueFd folder, std::string name,
                                               mode_t newFileMode);

    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();  // removes the temporary file unless committed

    bool Write(const void* data, std::size_t size);
    // Sets the last-write time (now when none is given) and puts the file in place.
    bool Commit(std::optional<std::time_t> lastWrite = std::nullopt);

private:
    ReplacingFile(UniqueFd folder, UniqueFd file, std::string name, std::string tempName,
                  mode_t newFileMode);

    UniqueFd folder_;
    UniqueFd file_;
    std::string name_;
    std::string temp_name_;
    mode_t new_file_mode_;
};

}  // namespace t4200::archive
