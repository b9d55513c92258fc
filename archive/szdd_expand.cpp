/*
 * Expands a single SZDD file through libmspack, or passes a plain one on unchanged. Both public
 * functions first compare the leading bytes with the known signatures, and only a match is opened
 * with the decompressor. For the name, just the header is read; for the content, the data runs
 * through MspackIo into a ReplacingFile. A header that was opened is closed before either function
 * returns.
 */
#include "archive/szdd_expand.h"

#include <cctype>
#include <fstream>
#include <memory>

#include "archive/entry_path.h"
#include "archive/file_copy.h"
#include "archive/mspack_io.h"

namespace t4200::archive {

namespace {

struct DecompressorDeleter {
    void operator()(msszdd_decompressor* szdd) const { mspack_destroy_szdd_decompressor(szdd); }
};

using Decompressor = std::unique_ptr<msszdd_decompressor, DecompressorDeleter>;

// Whether the file starts with an SZDD signature (the common one or the QBasic variant); none
// when it cannot be read.
std::optional<bool> IsCompressed(const std::string& file) {
    static constexpr std::string_view kSignatures[] = {"SZDD\x88\xf0\x27\x33",
                                                       "SZ \x88\xf0\x27\x33\xd1"};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    char start[8] = {};
    in.read(start, sizeof start);
    // A file shorter than eight bytes gives a shorter view, which matches no signature and so
    // counts as not compressed.
    const std::string_view head(start, static_cast<std::size_t>(in.gcount()));
    for (const std::string_view signature : kSignatures) {
        if (head == signature) {
            return true;
        }
    }
    return false;
}

std::string AddSeparator(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string FileNamePart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<std::string> SZDDExpandedName(const std::string& file) {
    // Declared before szdd so that it outlives the decompressor, which works through its system
    // block.
    MspackIo io;
    Decompressor szdd(mspack_create_szdd_decompressor(io.System()));
    if (!szdd) {
        return std::nullopt;
    }
    std::string name = FileNamePart(file);
    const auto compressed = IsCompressed(file);
    if (!compressed || !*compressed) {
        // An unreadable file gives no name, while a readable plain one gives its own.
        return compressed ? std::optional(name) : std::nullopt;
    }
    msszddd_header* header = szdd->open(szdd.get(), file.c_str());
    if (header == nullptr) {
        return std::nullopt;
    }
    // Copied out first because close frees the header.
    const char stored = header->missing_char;
    szdd->close(szdd.get(), header);
    // A stored separator would turn the name into a folder; such a name stays as it is.
    if (stored != '\0' && stored != '/' && !name.empty() && name.back() == '_') {
        // The name was shortened in the case the rest of it is written in.
        const bool lower =
            name.size() >= 2 && std::islower(static_cast<unsigned char>(name[name.size() - 2]));
        // A stored 'E' turns "setup.ex_" into "setup.exe", since the 'x' is lower case, and
        // "SETUP.EX_" into "SETUP.EXE".
        name.back() =
            lower ? static_cast<char>(std::tolower(static_cast<unsigned char>(stored))) : stored;
    }
    return name;
}

int SZDDExpand(const std::string& file, const std::string& targetDir, const std::string& outName,
               const ExtractLimits& limits) {
    const auto parts = SplitEntryName(outName);
    // A name with sub-folders splits into more than one part and is refused.
    if (!parts || parts->size() != 1) {
        return -1;
    }
    MspackIo io;
    Decompressor szdd(mspack_create_szdd_decompressor(io.System()));
    if (!szdd) {
        return -1;
    }
    const auto compressed = IsCompressed(file);
    if (!compressed) {
        return -1;
    }
    if (!*compressed) {
        return CopyFileReplacing(file, AddSeparator(targetDir) + outName) ? 0 : -1;
    }
    msszddd_header* header = szdd->open(szdd.get(), file.c_str());
    if (header == nullptr) {
        return -1;
    }
    // No folders are passed, so none are created: targetDir must already exist when the file is
    // compressed.
    auto output = ReplacingFile::Create(OpenEntryFolder(targetDir, {}), outName, 0644);
    const bool fits =
        header->length >= 0 && static_cast<std::uint64_t>(header->length) <= limits.max_entry_bytes;
    bool ok = false;
    if (output && fits) {
        // The cap is the configured limit rather than the length in the header, so it holds
        // whatever that length says.
        io.WriteTo(&*output, limits.max_entry_bytes);
        ok = szdd->extract(szdd.get(), header, "output") == MSPACK_ERR_OK && output->Commit();
        // Detaches output from io whether or not the extraction worked.
        io.WriteTo(nullptr, 0);
    }
    szdd->close(szdd.get(), header);
    return ok ? 0 : -1;
}

}  // namespace t4200::archive
