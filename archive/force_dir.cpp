/*
 * Creates a folder path by recursing up to the nearest existing parent and making the missing
 * levels on the way back.
 */
#include "archive/force_dir.h"

#include <sys/stat.h>

namespace t4200::archive {

namespace {

bool DirectoryExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool ForceDir(std::string dir) {
    if (!dir.empty() && dir.back() == '/') {
        dir.pop_back();
    }
    if (dir.empty() || DirectoryExists(dir)) {
        return true;
    }
    const std::size_t slash = dir.rfind('/');
    if (slash != std::string::npos && slash > 0 && !ForceDir(dir.substr(0, slash))) {
        return false;
    }
    // A failed mkdir still succeeds overall if the folder exists by now, for instance because
    // another process made it first.
    return ::mkdir(dir.c_str(), 0755) == 0 || DirectoryExists(dir);
}

}  // namespace t4200::archive
