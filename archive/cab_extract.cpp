/*
 * Unpacks a cabinet by driving libmspack through the MspackIo file layer. The cabinet's linked
 * list of entries is walked once; each name is decoded to UTF-8, split into checked parts and
 * turned into a ReplacingFile that receives the data. One MspackIo serves all entries, so its
 * output is set before each extract call and cleared after it. The first failure ends the walk,
 * and an opened cabinet is closed either way.
 */
#include "archive/cab_extract.h"

#include <fcntl.h>

#include <ctime>
#include <memory>

#include "archive/entry_path.h"
#include "archive/force_dir.h"
#include "archive/mspack_io.h"

namespace t4200::archive {

namespace {

struct DecompressorDeleter {
    void operator()(mscab_decompressor* cabd) const { mspack_destroy_cab_decompressor(cabd); }
};

// Names without the UTF-8 flag are ISO-8859-1, which maps one to one onto the first code points.
std::string EntryName(const mscabd_file& file) {
    std::string name = file.filename;
    if ((file.attribs & MSCAB_ATTRIB_UTF_NAME) != 0) {
        return name;
    }
    std::string utf8;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // Two bytes cover 0x80 to 0xFF: 0xE9 becomes 0xC3 (0xC0 | 0x03) and 0xA9 (0x80 |
            // 0x29).
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// The entry's DOS time stamp read as local time; a stamp of all zeros means the present time.
std::optional<std::time_t> LastWriteTime(const mscabd_file& file) {
    if (file.date_d == 0 && file.date_m == 0 && file.date_y == 1980 && file.time_h == 0 &&
        file.time_m == 0 && file.time_s == 0) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = file.date_y - 1900;
    local.tm_mon = file.date_m - 1;
    local.tm_mday = file.date_d;
    local.tm_hour = file.time_h;
    local.tm_min = file.time_m;
    local.tm_sec = file.time_s;
    // A negative value lets mktime work out whether daylight saving time applied on that date.
    local.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&local);
    if (stamp == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return stamp;
}

bool ExtractEntry(mscab_decompressor* cabd, MspackIo& io, mscabd_file* file,
                  const std::string& targetDir, std::uint64_t limit) {
    const auto parts = SplitEntryName(EntryName(*file));
    if (!parts || file->length > limit) {
        return false;
    }
    const std::vector<std::string> folders(parts->begin(), parts->end() - 1);
    const mode_t mode = (file->attribs & MSCAB_ATTRIB_EXEC) != 0 ? 0755 : 0644;
    auto output = ReplacingFile::Create(OpenEntryFolder(targetDir, folders), parts->back(), mode);
    if (!output) {
        return false;
    }
    io.WriteTo(&*output, file->length);
    const int error = cabd->extract(cabd, file, "entry");
    // Cleared before output goes out of scope, so that io keeps no dangling pointer.
    io.WriteTo(nullptr, 0);
    // Commit runs only after a successful extract; otherwise the destructor of output removes the
    // temporary file.
    return error == MSPACK_ERR_OK && output->Commit(LastWriteTime(*file));
}

}  // namespace

int CabExtract(const std::string& cabFile, const std::string& targetDir,
               const ExtractLimits& limits) {
    if (UniqueFd(::open(cabFile.c_str(), O_RDONLY | O_CLOEXEC)).Get() < 0) {
        return -1;
    }
    // Declared before cabd and so destroyed after it, because the decompressor keeps using the
    // system block inside io.
    MspackIo io;
    std::unique_ptr<mscab_decompressor, DecompressorDeleter> cabd(
        mspack_create_cab_decompressor(io.System()));
    if (!cabd) {
        return -1;
    }
    mscabd_cabinet* cabinet = cabd->open(cabd.get(), cabFile.c_str());
    if (cabinet == nullptr) {
        return -1;
    }
    bool ok = ForceDir(targetDir);
    std::uint64_t total = 0;
    std::uint64_t entries = 0;
    for (mscabd_file* file = cabinet->files; ok && file != nullptr; file = file->next) {
        // Cannot wrap: an entry longer than the room left fails and ends the loop. With 100 bytes
        // allowed and 70 used, the next entry may declare at most 30.
        const std::uint64_t room = limits.max_total_bytes - total;
        ok = ++entries <= limits.max_entries &&
             ExtractEntry(cabd.get(), io, file, targetDir,
                          room < limits.max_entry_bytes ? room : limits.max_entry_bytes);
        total += file->length;
    }
    cabd->close(cabd.get(), cabinet);
    return ok ? 0 : -1;
}

}  // namespace t4200::archive
