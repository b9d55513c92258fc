#pragma once

#include <memory>
#include <string>

#include "updater/paths.h"
#include "updater/update_log.h"

namespace t4200::updater {

// List files nest at most this deep, so a list that names itself ends.
inline constexpr int kMaxListDepth = 8;
// Lists name at most this many components in all during one update run, so that lists naming
// each other many times over (ten entries eight levels deep are 10^8) end soon as well.
inline constexpr int kMaxListEntries = 1000;

// What the installation of the components of one update run shares.
struct InstallContext {
    const UpdateLog& log;
    FolderTokens folders;
    int depth = 0;  // how many list files lead to the component being installed
    // List entries the run may still install; shared by every copy made for nested lists.
    std::shared_ptr<int> list_entries_left = std::make_shared<int>(kMaxListEntries);
};

// Installs the component infile from srcdir into tgtdir (both ending in "/" or empty for the
// current folder), by its name: a new version of a file ("…_NEW"), a list of components
// (".INF"), a patch (".PAT"), a cabinet (".CAB"), a ZIP file (".ZIP"), a program to run (".EXE"),
// or else a single file, expanded when it is SZDD-compressed. Failures are at most logged.
void DoExpand(const std::string& infile, const std::string& srcdir, const std::string& tgtdir,
              const InstallContext& context);

}  // namespace t4200::updater
