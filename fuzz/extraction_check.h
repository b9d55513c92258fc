#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive/extract_limits.h"
#include "write_guard.h"

namespace t4200::fuzz {

// Small bounds, so a hostile archive shows whether the bounds hold without writing gigabytes.
inline constexpr archive::ExtractLimits kFuzzLimits{
    .max_entry_bytes = 1 << 20, .max_total_bytes = 4 << 20, .max_entries = 256};

// Checks what an extraction left in its target folder: only plain files and folders, no
// symbolic link, no temporary file left behind, and no more bytes than the bounds allow.
inline void CheckExtractedFolder(const std::string& folder, const WriteGuard& guard,
                                 const archive::ExtractLimits& limits = kFuzzLimits) {
    for (const std::string& left : guard.LeftBehind()) {
        std::fprintf(stderr, "a temporary file was left behind: %s\n", left.c_str());
        std::abort();
    }
    std::uint64_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0) {
            std::perror(entry.path().c_str());
            std::abort();
        }
        if (S_ISDIR(info.st_mode)) {
            continue;
        }
        if (!S_ISREG(info.st_mode)) {
            std::fprintf(stderr, "extraction left %s (mode %o)\n", entry.path().c_str(),
                         static_cast<unsigned>(info.st_mode));
            std::abort();
        }
        const auto size = static_cast<std::uint64_t>(info.st_size);
        total += size;
        if (size > limits.max_entry_bytes || total > limits.max_total_bytes) {
            std::fprintf(stderr, "extraction wrote past its bounds: %s, %llu bytes\n",
                         entry.path().c_str(), static_cast<unsigned long long>(size));
            std::abort();
        }
    }
}

}  // namespace t4200::fuzz
