/*
 * Copies a regular file in blocks into a ReplacingFile and commits it once the source is read to
 * its end. Each earlier return drops the uncommitted output, which removes the temporary file.
 */
#include "archive/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>

#include "archive/replacing_file.h"

namespace t4200::archive {

bool CopyFileReplacing(const std::string& source, const std::string& target) {
    UniqueFd input(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!input.Valid() || ::fstat(input.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    const std::size_t slash = target.rfind('/');
    // The slash stays in the folder so that "/f" gives "/" and "f" rather than an empty folder. A
    // target ending in a slash leaves an empty name, which Create refuses.
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    auto output =
        ReplacingFile::Create(UniqueFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
                              name, info.st_mode & 07777);
    if (!output) {
        return false;
    }
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t got = ::read(input.Get(), buffer.data(), buffer.size());
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return output->Commit();
        }
        if (!output->Write(buffer.data(), static_cast<std::size_t>(got))) {
            return false;
        }
    }
}

}  // namespace t4200::archive
