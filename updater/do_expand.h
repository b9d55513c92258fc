#pragma once

#include <string>

#include "updater/paths.h"
#include "updater/update_log.h"

namespace t4200::updater {

// What the installation of the components of one update run shares.
struct InstallContext {
    const UpdateLog& log;
    FolderTokens folders;
    int depth = 0;  // how many list files lead to the component being installed
};

// List files nest at most this deep, so a list that names itself ends.
inline constexpr int kMaxListDepth = 8;

// Installs the component infile from srcdir into tgtdir (both ending in "/" or empty for the
// current folder), by its name: a new version of a file ("…_NEW"), a list of components
// (".INF"), a patch (".PAT"), a cabinet (".CAB"), a ZIP file (".ZIP"), a program to run (".EXE"),
// or else a single file, expanded when it is SZDD-compressed. Failures are at most logged.
void DoExpand(const std::string& infile, const std::string& srcdir, const std::string& tgtdir,
              const InstallContext& context);

}  // namespace t4200::updater
