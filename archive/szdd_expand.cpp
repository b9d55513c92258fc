#include "archive/szdd_expand.h"

#include <fcntl.h>

#include <array>
#include <cctype>
#include <memory>

#include "archive/entry_path.h"
#include "archive/mspack_io.h"

namespace t4200::archive {

namespace {

struct DecompressorDeleter {
    void operator()(msszdd_decompressor* szdd) const { mspack_destroy_szdd_decompressor(szdd); }
};

using Decompressor = std::unique_ptr<msszdd_decompressor, DecompressorDeleter>;

std::string FileNamePart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool CopyUnchanged(const std::string& file, ReplacingFile& output) {
    UniqueFd input(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!input.Valid()) {
        return false;
    }
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t got = ::read(input.Get(), buffer.data(), buffer.size());
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!output.Write(buffer.data(), static_cast<std::size_t>(got))) {
            return false;
        }
    }
}

}  // namespace

std::optional<std::string> SZDDExpandedName(const std::string& file) {
    MspackIo io;
    Decompressor szdd(mspack_create_szdd_decompressor(io.System()));
    if (!szdd) {
        return std::nullopt;
    }
    std::string name = FileNamePart(file);
    msszddd_header* header = szdd->open(szdd.get(), file.c_str());
    if (header == nullptr) {
        if (szdd->last_error(szdd.get()) == MSPACK_ERR_SIGNATURE) {
            return name;
        }
        return std::nullopt;
    }
    const char stored = header->missing_char;
    szdd->close(szdd.get(), header);
    if (stored != '\0' && !name.empty() && name.back() == '_') {
        // The name was shortened in the case the rest of it is written in.
        const bool lower =
            name.size() >= 2 && std::islower(static_cast<unsigned char>(name[name.size() - 2]));
        name.back() =
            lower ? static_cast<char>(std::tolower(static_cast<unsigned char>(stored))) : stored;
    }
    return name;
}

int SZDDExpand(const std::string& file, const std::string& targetDir, const std::string& outName,
               const ExtractLimits& limits) {
    const auto parts = SplitEntryName(outName);
    if (!parts || parts->size() != 1) {
        return -1;
    }
    auto output = ReplacingFile::Create(OpenEntryFolder(targetDir, {}), outName, 0644);
    if (!output) {
        return -1;
    }
    MspackIo io;
    Decompressor szdd(mspack_create_szdd_decompressor(io.System()));
    if (!szdd) {
        return -1;
    }
    msszddd_header* header = szdd->open(szdd.get(), file.c_str());
    bool ok = false;
    if (header == nullptr) {
        ok = szdd->last_error(szdd.get()) == MSPACK_ERR_SIGNATURE && CopyUnchanged(file, *output);
    } else {
        const bool fits = header->length >= 0 &&
                          static_cast<std::uint64_t>(header->length) <= limits.max_entry_bytes;
        io.WriteTo(&*output, limits.max_entry_bytes);
        ok = fits && szdd->extract(szdd.get(), header, "output") == MSPACK_ERR_OK;
        io.WriteTo(nullptr, 0);
        szdd->close(szdd.get(), header);
    }
    return ok && output->Commit() ? 0 : -1;
}

}  // namespace t4200::archive
