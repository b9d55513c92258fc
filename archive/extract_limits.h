#pragma once

#include <cstdint>

namespace t4200::archive {

// Bounds on what one extraction may write, so that a small hostile archive cannot fill the disk.
// Update components are a few megabytes; the defaults leave them plenty of room.
struct ExtractLimits {
    std::uint64_t max_entry_bytes = std::uint64_t{512} << 20;
    std::uint64_t max_total_bytes = std::uint64_t{2} << 30;
    std::uint64_t max_entries = 65536;
};

}  // namespace t4200::archive
