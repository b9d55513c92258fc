/*
 * Reads a regular file of limited size into a string through POSIX calls. The path is opened once,
 * and the type, the size and the contents are all taken from that descriptor, so a path that is
 * replaced meanwhile cannot mix two files. Each refusal sets `why` and returns nothing, and
 * OpenFile closes the descriptor on every way out after the open.
 */
#include "session/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace t4200 {

namespace {

// Owns the descriptor. Copying is deleted because two owners would close the same number twice.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { ::close(descriptor_); }
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Reads errno, so it must be called right after the call that failed, before another one can
// change it.
std::string CannotRead() {
    return std::string("cannot be read: ") + std::strerror(errno);
}

std::string TooLarge(std::size_t limit) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    // A limit of 1048576 reads "1 MiB", one of 1000 reads "1000 bytes".
    return "is larger than " + (limit % kMiB == 0 ? std::to_string(limit / kMiB) + " MiB"
                                                  : std::to_string(limit) + " bytes");
}

}  // namespace

std::optional<std::string> ReadOutsideFile(const std::string& path, std::size_t limit,
                                           std::string& why) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer; for a regular file it changes nothing.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        why = errno == ENXIO ? "is not a regular file" : CannotRead();  // a socket
        return std::nullopt;
    }
    const OpenFile file(descriptor);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        why = CannotRead();
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        why = "is a folder";
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        why = "is not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        why = TooLarge(limit);
        return std::nullopt;
    }
    std::string text;
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        // A signal interrupted the read before any byte came; it is simply repeated.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            why = CannotRead();
            return std::nullopt;
        }
        if (count == 0) {
            return text;
        }
        text.append(buffer.data(), static_cast<std::size_t>(count));
        // The size from fstat was only a snapshot. Checking after each append keeps the text at
        // most one buffer, 64 KiB, beyond the limit.
        if (text.size() > limit) {  // grew while it was read
            why = TooLarge(limit);
            return std::nullopt;
        }
    }
}

}  // namespace t4200
