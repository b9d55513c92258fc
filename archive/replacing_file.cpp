/*
 * Writes a file beside its final place and swaps it in with a rename. Create makes the temporary
 * file, Write appends to it, and Commit sets mode and time, flushes it and renames it. A non-empty
 * temp_name_ marks a temporary file that this object still has to remove; Commit and the move
 * constructor clear it to give up that duty. Both names are resolved relative to the open folder,
 * so the rename stays within that folder.
 */
#include "archive/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <random>

namespace t4200::archive {

namespace {

std::string TemporaryName(const std::string& name) {
    static std::mt19937_64 random{std::random_device{}()};
    // Cutting the name to 200 bytes bounds the result at 216: a dot, the name, six bytes of
    // ".part-" and up to nine digits.
    return "." + name.substr(0, 200) + ".part-" + std::to_string(random() % 1000000000);
}

}  // namespace

std::optional<ReplacingFile> ReplacingFile::Create(UniqueFd folder, std::string name,
                                                   mode_t newFileMode) {
    if (!folder.Valid() || name.empty() || name == "." || name == ".." ||
        name.find('/') != std::string::npos) {
        return std::nullopt;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string tempName = TemporaryName(name);
        // O_EXCL makes a name already in use fail with EEXIST, which leads to another try with a
        // new number. Mode 0600 keeps the unfinished file private until Commit sets the real one.
        UniqueFd file(::openat(folder.Get(), tempName.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.Valid()) {
            return ReplacingFile(std::move(folder), std::move(file), std::move(name),
                                 std::move(tempName), newFileMode);
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return std::nullopt;
}

ReplacingFile::ReplacingFile(UniqueFd folder, UniqueFd file, std::string name, std::string tempName,
                             mode_t newFileMode)
    : folder_(std::move(folder)),
      file_(std::move(file)),
      name_(std::move(name)),
      temp_name_(std::move(tempName)),
      new_file_mode_(newFileMode) {}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : folder_(std::move(other.folder_)),
      file_(std::move(other.file_)),
      name_(std::move(other.name_)),
      temp_name_(std::exchange(other.temp_name_, std::string())),
      new_file_mode_(other.new_file_mode_) {}

ReplacingFile::~ReplacingFile() {
    if (!temp_name_.empty() && folder_.Valid()) {
        ::unlinkat(folder_.Get(), temp_name_.c_str(), 0);
    }
}

bool ReplacingFile::Write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(file_.Get(), bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReplacingFile::Commit(std::optional<std::time_t> lastWrite) {
    if (temp_name_.empty()) {
        return false;
    }
    mode_t mode = new_file_mode_;
    struct stat replaced {};
    // A symbolic link of that name is not followed and does not count as a regular file: the
    // rename replaces the link itself, with new_file_mode_.
    if (::fstatat(folder_.Get(), name_.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(replaced.st_mode)) {
        mode = replaced.st_mode & 07777;
    }
    timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    if (lastWrite) {
        times[1] = {*lastWrite, 0};
    }
    // The time is set after the last write, which would change it again. The flush comes before
    // the rename, so the final name does not point at data that has yet to reach the disk.
    if (::fchmod(file_.Get(), mode) != 0 || ::futimens(file_.Get(), times) != 0 ||
        ::fsync(file_.Get()) != 0) {
        return false;
    }
    file_.Reset();
    if (::renameat(folder_.Get(), temp_name_.c_str(), folder_.Get(), name_.c_str()) != 0) {
        return false;
    }
    temp_name_.clear();
    return true;
}

}  // namespace t4200::archive
