/*
 * Stands in for the system calls that change files, checks their paths against the guarded folder,
 * and then passes them on to the real calls. A __wrap_ function resolves its path through Check,
 * which aborts on a path outside, and the two open calls also note files created as new. The
 * folder and that list are globals, since the C functions have no object to ask; WriteGuard sets
 * them, and LeftBehind reads the list.
 */
#include "write_guard.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace t4200::fuzz {
namespace {

// One guard at a time: a second would replace the folder, and the first to end would switch the
// checks off for both.
std::string g_folder;  // empty: no guard
std::vector<std::string> g_created_new;

// On failure the result is empty, which leaves the caller's path relative; Check then aborts, as
// such a path cannot match an absolute folder.
std::string FolderOf(int dirfd) {
    if (dirfd == AT_FDCWD) {
        std::error_code error;
        return std::filesystem::current_path(error).string();
    }
    std::error_code error;
    // Linux shows the folder behind a descriptor as a link under /proc/self/fd.
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(dirfd), error).string();
}

std::string FullPath(int dirfd, const char* path) {
    std::filesystem::path full(path);
    if (full.is_relative()) {
        full = std::filesystem::path(FolderOf(dirfd)) / full;
    }
    // Folds ".." without touching the disk, so it also works for a path that does not exist yet:
    // "/s/out/../in/a" becomes "/s/in/a", outside "/s/out".
    return full.lexically_normal().string();
}

// Aborts when path, taken relative to dirfd, leaves the guarded folder. The folder holds no
// symbolic links (the code under test cannot make one), so the lexical form is the real one.
void Check(const char* call, int dirfd, const char* path) {
    if (g_folder.empty()) {
        return;
    }
    const std::string normal = FullPath(dirfd, path);
    // The slash keeps out siblings that share the prefix: "/s/out2" does not lie in "/s/out".
    if (normal == g_folder || normal.starts_with(g_folder + "/")) {
        return;
    }
    std::fprintf(stderr, "%s outside the scratch folder %s: %s\n", call, g_folder.c_str(),
                 normal.c_str());
    std::abort();
}

bool Writes(int flags) {
    // A read-only open can still create or empty a file. O_TMPFILE is made of several bits, one
    // shared with O_DIRECTORY, so all of them must be set; a plain non-zero test would take
    // opening a folder for a write.
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0 ||
           (flags & O_TMPFILE) == O_TMPFILE;
}

void NoteCreated(int fd, int dirfd, const char* path, int flags) {
    // Only a successful call counts, and both flags are needed: O_CREAT alone may have opened a
    // file that was already there.
    if (fd >= 0 && !g_folder.empty() && (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) {
        g_created_new.push_back(FullPath(dirfd, path));
    }
}

mode_t ModeArgument(int flags, va_list& args) {
    // The caller passes a mode only with these flags; reading an argument that was not passed is
    // undefined behaviour.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
               ? static_cast<mode_t>(va_arg(args, unsigned int))
               : 0;
}

}  // namespace

WriteGuard::WriteGuard(const std::string& folder) {
    g_folder = folder;
    g_created_new.clear();
}

WriteGuard::~WriteGuard() {
    // The list of created files stays until the next guard clears it.
    g_folder.clear();
}

std::vector<std::string> WriteGuard::LeftBehind() const {
    std::vector<std::string> left;
    for (const std::string& path : g_created_new) {
        std::error_code error;
        // symlink_status does not follow links, so the name itself counts, even as a link to
        // nothing. A file renamed or removed since is gone from its first name and drops out.
        if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
            left.push_back(path);
        }
    }
    return left;
}

}  // namespace t4200::fuzz

using t4200::fuzz::Check;

extern "C" {

int __real_open(const char* path, int flags, ...);
int __real_openat(int dirfd, const char* path, int flags, ...);
int __real_mkdir(const char* path, mode_t mode);
int __real_mkdirat(int dirfd, const char* path, mode_t mode);
int __real_renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath);
int __real_unlinkat(int dirfd, const char* path, int flags);
int __real_chmod(const char* path, mode_t mode);

int __wrap_open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = t4200::fuzz::ModeArgument(flags, args);
    va_end(args);
    if (t4200::fuzz::Writes(flags)) {
        Check("open", AT_FDCWD, path);
    }
    // Passing the mode on is harmless without O_CREAT or O_TMPFILE: it is 0 then, and the system
    // ignores it.
    const int fd = __real_open(path, flags, mode);
    t4200::fuzz::NoteCreated(fd, AT_FDCWD, path, flags);
    return fd;
}

int __wrap_openat(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = t4200::fuzz::ModeArgument(flags, args);
    va_end(args);
    if (t4200::fuzz::Writes(flags)) {
        Check("openat", dirfd, path);
    }
    const int fd = __real_openat(dirfd, path, flags, mode);
    t4200::fuzz::NoteCreated(fd, dirfd, path, flags);
    return fd;
}

int __wrap_mkdir(const char* path, mode_t mode) {
    Check("mkdir", AT_FDCWD, path);
    return __real_mkdir(path, mode);
}

int __wrap_mkdirat(int dirfd, const char* path, mode_t mode) {
    Check("mkdirat", dirfd, path);
    return __real_mkdirat(dirfd, path, mode);
}

int __wrap_renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) {
    // Both ends are checked, since a rename removes a name from one folder and writes one in the
    // other.
    Check("renameat (from)", olddirfd, oldpath);
    Check("renameat (to)", newdirfd, newpath);
    return __real_renameat(olddirfd, oldpath, newdirfd, newpath);
}

int __wrap_unlinkat(int dirfd, const char* path, int flags) {
    Check("unlinkat", dirfd, path);
    return __real_unlinkat(dirfd, path, flags);
}

int __wrap_chmod(const char* path, mode_t mode) {
    Check("chmod", AT_FDCWD, path);
    return __real_chmod(path, mode);
}

// Starting a program is the updater's job for programs an update brings; an input under test
// must never get that far.
int __wrap_posix_spawnp(pid_t*, const char* file, const posix_spawn_file_actions_t*,
                        const posix_spawnattr_t*, char* const[], char* const[]) {
    // No folder is asked for here, so this aborts even while no guard lives.
    std::fprintf(stderr, "an input made the code under test start %s\n", file);
    std::abort();
}

}  // extern "C"
