// A component list (.INF) installed by the updater in a scratch folder, with the files it names.
// The input holds the files of the download folder: the first is UPDATE.INF, every further one
// starts after a line "--- NAME". All folder tokens stand for folders inside the scratch folder,
// whose "app" folder is the current one; every file the installation creates, writes, renames,
// removes or changes the mode of must lie inside the scratch folder. Lists that would run a
// program (.EXE, .PAT), name a file outside the download folder or a target folder outside the
// scratch folder are left out: doing so is what they are for.
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "extraction_check.h"
#include "scratch_folder.h"
#include "updater/component_list.h"
#include "updater/do_expand.h"
#include "updater/paths.h"
#include "updater/update_log.h"
#include "write_guard.h"

namespace {

namespace fs = std::filesystem;
namespace updater = t4200::updater;

constexpr std::string_view kFileMark = "\n--- ";

struct File {
    std::string name;
    std::string_view bytes;
};

std::string PlainName(std::string_view line) {
    std::string name;
    for (const char c : line.substr(0, 32)) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_' || c == '-') {
            name += c;
        }
    }
    return name.empty() || name == "." || name == ".." ? "FILE" : name;
}

std::vector<File> SplitFiles(std::string_view input) {
    std::vector<File> files;
    std::string name = "UPDATE.INF";
    for (;;) {
        const std::size_t mark = input.find(kFileMark);
        files.push_back({name, input.substr(0, mark)});
        if (mark == std::string_view::npos) {
            return files;
        }
        input.remove_prefix(mark + kFileMark.size());
        const std::size_t end = input.find('\n');
        name = PlainName(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
}

std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

bool Inside(const fs::path& path, const std::string& folder) {
    const std::string normal = path.lexically_normal().string();
    return normal == folder || normal.starts_with(folder + "/");
}

// Whether installing the entry stays inside the scratch folder and starts no program.
bool Harmless(const updater::ComponentEntry& entry, const updater::FolderTokens& tokens,
              const std::string& scratch) {
    const fs::path file(entry.file);
    if (file.is_absolute() || !Inside(fs::path(scratch + "/src") / file, scratch + "/src")) {
        return false;
    }
    const std::string upper = Upper(entry.file);
    if (!upper.ends_with("_NEW") && (upper.ends_with(".EXE") || upper.ends_with(".PAT"))) {
        return false;
    }
    const fs::path target(updater::ExpandPath(entry.target, tokens));
    return Inside(target.is_absolute() ? target : fs::path(scratch + "/app") / target, scratch);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const t4200::fuzz::ScratchFolder scratch;
    const std::string root = scratch.Path();
    scratch.Clear({"src", "app", "win", "sys", "tmp", "pf"});
    const updater::FolderTokens tokens{.win = root + "/win",
                                       .app = root + "/app",
                                       .sys = root + "/sys",
                                       .tmp = root + "/tmp",
                                       .pf = root + "/pf"};
    const std::vector<File> files =
        SplitFiles(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const File& file : files) {
        scratch.Write("src/" + file.name, file.bytes);
    }
    for (const File& file : files) {
        if (!Upper(file.name).ends_with(".INF")) {
            continue;
        }
        for (const auto& entry : updater::ReadComponentList(root + "/src/" + file.name)) {
            if (!Harmless(entry, tokens, root)) {
                return -1;
            }
        }
    }

    const std::string previous = fs::current_path().string();
    fs::current_path(root + "/app");
    const t4200::fuzz::WriteGuard guard(root);
    const updater::UpdateLog log(root + "/tmp/WUPDATE.LOG", true);
    updater::DoExpand("UPDATE.INF", root + "/src/", root + "/app/", {log, tokens});
    fs::current_path(previous);
    t4200::fuzz::CheckExtractedFolder(
        root, guard,
        {.max_entry_bytes = std::uint64_t{1} << 40, .max_total_bytes = std::uint64_t{1} << 40});
    return 0;
}
