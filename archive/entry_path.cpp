/*
 * Checks an entry name purely as text, then opens the folder it leads to one level at a time.
 * SplitEntryName yields at least one part on success, so callers may take the last one as the file
 * name and pass the rest to OpenEntryFolder.
 */
#include "archive/entry_path.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>

namespace t4200::archive {

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool StartsWithDrive(std::string_view name) {
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

}  // namespace

std::optional<std::vector<std::string>> SplitEntryName(std::string_view name) {
    if (name.empty() || IsSeparator(name.front()) || StartsWithDrive(name)) {
        return std::nullopt;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The bound includes name.size() so that the last part is handled too. "a\b/" gives "a", "b"
    // and an empty part at index 4, which is dropped.
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) {
            ++end;
        }
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) {
        return std::nullopt;
    }
    return parts;
}

UniqueFd OpenEntryFolder(const std::string& targetDir, const std::vector<std::string>& folders) {
    UniqueFd dir(
        ::open(targetDir.empty() ? "." : targetDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const std::string& part : folders) {
        if (!dir.Valid()) {
            break;
        }
        // EEXIST may also mean a file or a link of that name; the openat below rejects both
        // through O_DIRECTORY and O_NOFOLLOW.
        if (::mkdirat(dir.Get(), part.c_str(), 0755) != 0 && errno != EEXIST) {
            return UniqueFd();
        }
        dir = UniqueFd(
            ::openat(dir.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return dir;
}

}  // namespace t4200::archive
