/*
 * Unpacks a ZIP file entry by entry with libzip. ZIPExtract checks the entry count, makes the
 * target folder and hands each entry a byte limit, the smaller of the entry limit and what is left
 * of the total. ExtractEntry rejects links and bad names, creates folder entries directly, and
 * streams files into a ReplacingFile, reporting the bytes written back for the running total. The
 * first failure stops the extraction.
 */
#include "archive/zip_extract.h"

#include <sys/stat.h>
#include <zip.h>

#include <array>
#include <memory>

#include "archive/entry_path.h"
#include "archive/force_dir.h"
#include "archive/replacing_file.h"

namespace t4200::archive {

namespace {

struct ArchiveCloser {
    // Discarding closes the archive without writing anything back to it.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// The Unix file mode an entry carries, or 0 when it was stored elsewhere.
mode_t UnixMode(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX) {
        return 0;
    }
    // The mode sits in the upper 16 bits: 0x81ED0000 gives 0x81ED, which is octal 0100755, a
    // regular file with mode 0755.
    return static_cast<mode_t>(attributes >> 16);
}

bool IsFolderName(std::string_view name) {
    return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

bool ExtractEntry(zip_t* archive, zip_uint64_t index, const std::string& targetDir,
                  std::uint64_t limit, std::uint64_t& written) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0) {
        return false;
    }
    const mode_t unixMode = UnixMode(archive, index);
    if (S_ISLNK(unixMode)) {
        return false;
    }
    const auto parts = SplitEntryName(stat.name);
    if (!parts) {
        return false;
    }
    // The raw name has to be tested here because SplitEntryName drops the trailing separator. All
    // parts are folders in this case, the last one included.
    if (IsFolderName(stat.name)) {
        return OpenEntryFolder(targetDir, *parts).Valid();
    }
    // An early refusal by the declared size, before any file is created; the loop below counts the
    // real bytes as well.
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > limit) {
        return false;
    }
    const std::vector<std::string> folders(parts->begin(), parts->end() - 1);
    // Any execute bit gives 0755. Entries without a Unix mode have 0 here and get 0644.
    const mode_t mode = (unixMode & 0111) != 0 ? 0755 : 0644;
    auto output = ReplacingFile::Create(OpenEntryFolder(targetDir, folders), parts->back(), mode);
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
    if (!output || !entry) {
        return false;
    }
    std::array<char, 65536> buffer;
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        const auto size = static_cast<std::uint64_t>(got);
        // written starts at 0 and never passes limit, so the subtraction cannot wrap.
        if (size > limit - written || !output->Write(buffer.data(), size)) {
            return false;
        }
        written += size;
    }
    const std::optional<std::time_t> stamp =
        (stat.valid & ZIP_STAT_MTIME) != 0 ? std::optional(stat.mtime) : std::nullopt;
    return output->Commit(stamp);
}

}  // namespace

int ZIPExtract(const std::string& zipFile, const std::string& targetDir,
               const ExtractLimits& limits) {
    int error = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(zipFile.c_str(), ZIP_RDONLY, &error));
    if (!archive) {
        return -1;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // ForceDir comes last, so an archive with too many entries leaves no new folder behind.
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.max_entries ||
        !ForceDir(targetDir)) {
        return -1;
    }
    std::uint64_t total = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        // With the default limits and 1.75 GiB already written, 256 MiB are left, which then
        // replaces the 512 MiB entry limit.
        const std::uint64_t room = limits.max_total_bytes - total;
        std::uint64_t written = 0;
        if (!ExtractEntry(archive.get(), static_cast<zip_uint64_t>(index), targetDir,
                          room < limits.max_entry_bytes ? room : limits.max_entry_bytes, written)) {
            return -1;
        }
        total += written;
    }
    return 0;
}

}  // namespace t4200::archive
