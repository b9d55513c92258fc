/*
 * Installs one component in the way its name calls for. DoExpand refuses names that lead out of
 * the source folder, then picks a helper by the "_NEW" ending or the extension. A list file leads
 * back into DoExpand for its entries, with a context one level deeper that draws on the same
 * allowance of entries. Archives are removed after a successful extraction, patches and programs
 * after their run; the code here leaves other downloads in place.
 */
#include "updater/do_expand.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "archive/cab_extract.h"
#include "archive/file_copy.h"
#include "archive/szdd_expand.h"
#include "archive/zip_extract.h"
#include "text/letter_case.h"
#include "updater/component_list.h"
#include "updater/processes.h"

namespace t4200::updater {

namespace {

namespace fs = std::filesystem;

constexpr int kPauseAfterProgramMs = 500;

// The extension of the file-name part, from its last "." on; empty when it has none.
std::string Extension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    // A dot before the last slash belongs to a folder name, so "v1.2/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return "";
    }
    return name.substr(dot);
}

// The path of name in folder, found without regard to case when it is not there as written.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
    const fs::path exact = folder + name;
    std::error_code error;
    if (fs::is_regular_file(exact, error)) {
        return exact.string();
    }
    // A plain name with an empty folder has no parent path, and "." stands in for the search. The
    // result is built from the original parent, so no "./" appears in it.
    const fs::path parent = exact.parent_path().empty() ? fs::path(".") : exact.parent_path();
    const std::string wanted = UpperCase(exact.filename().string());
    // With the error code, a folder that cannot be opened yields no entries instead of an
    // exception, and the file counts as not found.
    for (const auto& entry : fs::directory_iterator(parent, error)) {
        if (UpperCase(entry.path().filename().string()) == wanted && entry.is_regular_file(error)) {
            return (exact.parent_path() / entry.path().filename()).string();
        }
    }
    return std::nullopt;
}

// Only a file inside the source folder is installed: that is what the feed's digests covered.
// List entries come here with their backslashes already read as separators.
bool InsideSourceFolder(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) {
        return false;
    }
    const fs::path path(name);
    // Whole path parts are compared, so "a/../b" is refused while "v1..2/b" passes.
    return std::none_of(path.begin(), path.end(),
                        [](const fs::path& part) { return part == ".."; });
}

void RemoveDownload(const std::string& path) {
    // The error code keeps remove from throwing, so a file that is missing or cannot be deleted
    // does not stop the update.
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Copies the download to its name without the marker: "readme.txt_NEW" becomes "readme.txt" in
// tgtdir. The source may be found in another case, but the target keeps the spelling of base. When
// there is no such download, nothing is copied or logged.
void InstallNewVersion(const std::string& base, const std::string& srcdir,
                       const std::string& tgtdir, const UpdateLog& log) {
    const auto source = FindIgnoringCase(srcdir, base + "_NEW");
    if (!source) {
        return;
    }
    const std::string what = srcdir + base + "_NEW to " + tgtdir + base;
    log.Log("Upd copying file : " + what);
    if (!archive::CopyFileReplacing(*source, tgtdir + base)) {
        log.Log("Upd copy error " + what);
    }
}

void InstallList(const std::string& infile, const std::string& srcdir,
                 const InstallContext& context) {
    context.log.Log("Upd inf file: " + srcdir + infile);
    // A list named directly has depth 0, so lists at depths 0 to 7 are read and one at depth 8 is
    // logged and skipped.
    if (context.depth >= kMaxListDepth) {
        context.log.Log("Upd inf nested too deep: " + srcdir + infile);
        return;
    }
    // Copying the pointer, not the number, makes entries used up by an inner list count for the
    // outer ones too.
    const InstallContext inner{context.log, context.folders, context.depth + 1,
                               context.list_entries_left};
    int number = 0;
    for (const ComponentEntry& entry : ReadComponentList(srcdir + infile)) {
        if (*context.list_entries_left <= 0) {
            context.log.Log("Upd inf too many components: " + srcdir + infile);
            return;
        }
        // Taken off before the entry is installed, so a nested list already sees the smaller
        // number. Entries that are then refused or fail count as well.
        --*context.list_entries_left;
        context.log.Log("upd inf " + std::to_string(++number) + " : " + entry.file + " " +
                        entry.target);
        // The target has its tokens expanded here, as DoExpand takes a finished folder. The file
        // stays relative to the same srcdir, even when the list itself lies in a subfolder.
        DoExpand(entry.file, srcdir, ExpandPath(entry.target, context.folders), inner);
    }
}

void ApplyPatch(const std::string& infile, const std::string& srcdir, const UpdateLog& log) {
    // The file to patch has the patch's name with another extension, "sim.pat" giving "sim.EXE".
    // It is a relative path, with neither srcdir nor a target folder in front.
    const std::string target = fs::path(infile).replace_extension(".EXE").string();
    if (log.Enabled()) {
        ExecAndWait({"patcher.exe", "-v", srcdir + infile, target, ">>WUPDATELOG"});
    } else {
        ExecAndWait({"patcher.exe", srcdir + infile, target});
    }
    RemoveDownload(srcdir + infile);
}

// Runs the component from the source folder, waits for it and removes it. tgtdir appears in the
// log but is not passed to the program.
void RunProgram(const std::string& infile, const std::string& srcdir, const std::string& tgtdir,
                const UpdateLog& log) {
    log.Log("Upd execute " + infile + " " + tgtdir);
    const std::string program = srcdir + infile;
    // Downloads arrive without the execute permission that running them needs here.
    struct stat info {};
    // Adds the owner's execute bit and keeps the others, so 0644 becomes 0744. The change is
    // skipped when the file cannot be looked up.
    if (::stat(program.c_str(), &info) == 0) {
        ::chmod(program.c_str(), (info.st_mode & 07777) | S_IXUSR);
    }
    // A bare name would be looked up on PATH; the component is meant.
    ExecAndWait({program.find('/') == std::string::npos ? "./" + program : program});
    Pause(kPauseAfterProgramMs, [] {});
    RemoveDownload(program);
}

// The name of the result comes from SZDDExpandedName, not from the caller. When it gives none, the
// function ends after its first log line and writes nothing.
void ExpandSingleFile(const std::string& infile, const std::string& srcdir,
                      const std::string& tgtdir, const UpdateLog& log) {
    log.Log("Upd lzexpand " + infile + " " + tgtdir);
    const auto name = archive::SZDDExpandedName(srcdir + infile);
    if (!name) {
        return;
    }
    log.Log("Upd lzexpand dest. filename " + *name);
    archive::SZDDExpand(srcdir + infile, tgtdir, *name);
}

}  // namespace

void DoExpand(const std::string& infile, const std::string& srcdir, const std::string& tgtdir,
              const InstallContext& context) {
    const UpdateLog& log = context.log;
    // List entries pass through this check too, since InstallList calls this function for each of
    // them.
    if (!InsideSourceFolder(infile)) {
        log.Log("Upd refused, not in the download folder: " + infile);
        return;
    }
    const std::string upper = UpperCase(infile);
    const std::size_t marker = upper.find("_NEW");
    // The marker counts at the very end of the name: "help_NEW.cab" goes on to the extensions and
    // is unpacked as a cabinet. The position comes from the upper-case copy but cuts infile, so
    // UpperCase must keep the length.
    if (marker != std::string::npos && marker + 4 == upper.size()) {
        InstallNewVersion(infile.substr(0, marker), srcdir, tgtdir, log);
        return;
    }
    const std::string extension = UpperCase(Extension(infile));
    if (extension == ".INF") {
        InstallList(infile, srcdir, context);
    } else if (extension == ".PAT") {
        ApplyPatch(infile, srcdir, log);
    } else if (extension == ".CAB") {
        log.Log("Upd cab extract " + infile + " " + tgtdir);
        // Zero means success. After a failure the archive stays in the source folder, and the
        // update goes on with the next component.
        if (archive::CabExtract(srcdir + infile, tgtdir) == 0) {
            RemoveDownload(srcdir + infile);
        } else {
            log.Log("Upd cabextract failed");
        }
    } else if (extension == ".ZIP") {
        log.Log("Upd zip extract" + infile + " " + tgtdir);
        if (archive::ZIPExtract(srcdir + infile, tgtdir) == 0) {
            RemoveDownload(srcdir + infile);
        } else {
            log.Log("Udp zip extract failed");
        }
    } else if (extension == ".EXE") {
        RunProgram(infile, srcdir, tgtdir, log);
    } else {
        ExpandSingleFile(infile, srcdir, tgtdir, log);
    }
}

}  // namespace t4200::updater
