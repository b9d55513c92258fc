#pragma once

#include <mspack.h>

#include <cstdint>

#include "archive/replacing_file.h"

namespace t4200::archive {

// The file layer handed to libmspack. Inputs are opened by path; the one output of an extraction
// is the ReplacingFile set by WriteTo, whatever name libmspack passes, and it takes at most
// `limit` bytes, so entries land only where the caller placed them and never grow unbounded.
class MspackIo {
public:
    MspackIo();
    MspackIo(const MspackIo&) = delete;
    MspackIo& operator=(const MspackIo&) = delete;

    mspack_system* System() { return &system_.base; }

    void WriteTo(ReplacingFile* output, std::uint64_t limit);
    std::uint64_t BytesWritten() const { return written_; }

private:
    struct SystemBlock {
        mspack_system base;
        MspackIo* owner;
    };
    struct File;

    static mspack_file* Open(mspack_system* self, const char* filename, int mode);
    static void Close(mspack_file* file);
    static int Read(mspack_file* file, void* buffer, int bytes);
    static int Write(mspack_file* file, void* buffer, int bytes);
    static int Seek(mspack_file* file, off_t offset, int mode);
    static off_t Tell(mspack_file* file);
    static void Message(mspack_file* file, const char* format, ...);
    static void* Alloc(mspack_system* self, size_t bytes);
    static void Free(void* memory);
    static void Copy(void* source, void* destination, size_t bytes);

    SystemBlock system_;
    ReplacingFile* output_ = nullptr;
    std::uint64_t limit_ = 0;
    std::uint64_t written_ = 0;
};

}  // namespace t4200::archive
