/*
 * Starts other programs and waits on processes. Both start functions go through Spawn, which
 * returns -1 on failure; one then collects the exit status, the other leaves the child running.
 * The two timed waits work in short slices and call idle between them, so idle must hold a
 * function.
 */
#include "updater/processes.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <limits>
#include <thread>

extern char** environ;

namespace t4200::updater {

namespace {

constexpr int kIdleSliceMs = 50;

// The pointers borrow the text of args, so args must stay alive and unchanged while the result is
// in use.
std::vector<char*> ArgumentVector(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

// Spawns the program; hidden sends its standard streams to /dev/null.
pid_t Spawn(const std::vector<std::string>& args, bool hidden) {
    if (args.empty() || args.front().empty()) {
        return -1;
    }
    std::vector<char*> argv = ArgumentVector(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (hidden) {
        // With /dev/null as its input, a child that reads gets end of file at once instead of
        // hanging.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    }
    pid_t pid = -1;
    // posix_spawnp returns the error number itself; pid counts only when that is 0.
    const int error = posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int OpenProcess(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

}  // namespace

bool ExecAndWait(const std::vector<std::string>& args) {
    const pid_t pid = Spawn(args, true);
    if (pid < 0) {
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait before the child ends, so EINTR waits again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    // A child killed by a signal has no exit code and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool StartProgram(const std::vector<std::string>& args) {
    return Spawn(args, false) >= 0;
}

void WaitForProcessEnd(std::int64_t pid, const IdleCallback& idle) {
    // Numbers that are no single process (0 and negatives name process groups) are not waited for.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
        return;
    }
    const auto process = static_cast<pid_t>(pid);
    const int fd = OpenProcess(process);
    if (fd >= 0) {
        // The descriptor becomes readable when the process ends. A result of 0 is a slice that ran
        // out, so idle runs and the wait goes on; an error other than EINTR ends it.
        pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
        for (;;) {
            const int result = ::poll(&ready, 1, kIdleSliceMs);
            if (result > 0 || (result < 0 && errno != EINTR)) {
                break;
            }
            idle();
        }
        ::close(fd);
        return;
    }
    if (errno == ESRCH) {
        return;
    }
    // Kernels without process descriptors: ask whether the process still exists.
    while (::kill(process, 0) == 0 || errno == EPERM) {
        idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(kIdleSliceMs));
    }
}

void Pause(int milliseconds, const IdleCallback& idle) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        idle();
        // The last sleep is cut to the time left. If idle overran the end, the difference is
        // negative and sleep_for returns at once.
        std::this_thread::sleep_for(std::min(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 end - std::chrono::steady_clock::now()),
                                             std::chrono::milliseconds(kIdleSliceMs)));
    }
}

}  // namespace t4200::updater
