#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace t4200 {

// Reads whole a file that comes from outside the program: a parameter set, an exercise, a
// recording. Only a regular file of at most `limit` bytes is read; a folder, a device or a FIFO is
// refused before a byte is read (/dev/zero never ends, a FIFO without a writer never answers), and
// so is a larger file. On refusal `why` ends a sentence that begins with the file's name: "is a
// folder", "is not a regular file", "is larger than 1 MiB" or "cannot be read: " and the reason.
std::optional<std::string> ReadOutsideFile(const std::string& path, std::size_t limit,
                                           std::string& why);

}  // namespace t4200
