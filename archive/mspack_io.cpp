/*
 * Implements libmspack's file callbacks on top of POSIX descriptors for inputs and a ReplacingFile
 * for the output. Open finds its MspackIo through the system block and stores it in the File
 * handle, which the later callbacks get back as an opaque pointer. A handle's fd tells the two
 * kinds apart, so Read and Seek fail on the output and Write fails on an input. The output must be
 * set with WriteTo before libmspack opens it.
 */
#include "archive/mspack_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace t4200::archive {

struct MspackIo::File {
    MspackIo* owner = nullptr;
    int fd = -1;  // an input; -1 for the output
};

MspackIo::MspackIo() {
    system_.base =
        mspack_system{Open, Close, Read, Write, Seek, Tell, Message, Alloc, Free, Copy, nullptr};
    system_.owner = this;
}

void MspackIo::WriteTo(ReplacingFile* output, std::uint64_t limit) {
    output_ = output;
    limit_ = limit;
    written_ = 0;
}

mspack_file* MspackIo::Open(mspack_system* self, const char* filename, int mode) {
    // The cast works because base is the first member of SystemBlock, so both share one address.
    // Moving base would break it.
    MspackIo* owner = reinterpret_cast<SystemBlock*>(self)->owner;
    if (mode == MSPACK_SYS_OPEN_WRITE) {
        if (owner->output_ == nullptr) {
            return nullptr;
        }
        return reinterpret_cast<mspack_file*>(new File{owner, -1});
    }
    if (mode != MSPACK_SYS_OPEN_READ) {
        return nullptr;  // extraction never updates or appends
    }
    const int fd = ::open(filename, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    return reinterpret_cast<mspack_file*>(new File{owner, fd});
}

void MspackIo::Close(mspack_file* file) {
    auto* own = reinterpret_cast<File*>(file);
    if (own->fd >= 0) {
        ::close(own->fd);
    }
    // Closing the output frees only the handle; the ReplacingFile stays open for its owner to
    // commit or drop.
    delete own;
}

int MspackIo::Read(mspack_file* file, void* buffer, int bytes) {
    auto* own = reinterpret_cast<File*>(file);
    if (own->fd < 0 || bytes < 0) {
        return -1;
    }
    std::size_t done = 0;
    // Loops over short reads, so a count below the requested one means the end of the file.
    while (done < static_cast<std::size_t>(bytes)) {
        const ssize_t got = ::read(own->fd, static_cast<char*>(buffer) + done,
                                   static_cast<std::size_t>(bytes) - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return static_cast<int>(done);
}

int MspackIo::Write(mspack_file* file, void* buffer, int bytes) {
    auto* own = reinterpret_cast<File*>(file);
    MspackIo* owner = own->owner;
    if (own->fd >= 0 || bytes < 0 || owner->output_ == nullptr) {
        return -1;
    }
    const auto size = static_cast<std::uint64_t>(bytes);
    // Compares with the room left instead of adding, which could overflow; written_ never exceeds
    // limit_. With a limit of 100 and 90 written, 10 bytes pass and 11 fail.
    if (size > owner->limit_ - owner->written_) {
        return -1;
    }
    if (!owner->output_->Write(buffer, static_cast<std::size_t>(bytes))) {
        return -1;
    }
    owner->written_ += size;
    return bytes;
}

int MspackIo::Seek(mspack_file* file, off_t offset, int mode) {
    auto* own = reinterpret_cast<File*>(file);
    const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET
                       : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR
                                                     : SEEK_END;
    return own->fd >= 0 && ::lseek(own->fd, offset, whence) >= 0 ? 0 : -1;
}

off_t MspackIo::Tell(mspack_file* file) {
    auto* own = reinterpret_cast<File*>(file);
    return own->fd >= 0 ? ::lseek(own->fd, 0, SEEK_CUR) : static_cast<off_t>(own->owner->written_);
}

void MspackIo::Message(mspack_file*, const char*, ...) {}

void* MspackIo::Alloc(mspack_system*, size_t bytes) {
    return std::malloc(bytes);
}

void MspackIo::Free(void* memory) {
    std::free(memory);
}

void MspackIo::Copy(void* source, void* destination, size_t bytes) {
    // libmspack passes the source first, memmove takes the destination first.
    std::memmove(destination, source, bytes);
}

}  // namespace t4200::archive
