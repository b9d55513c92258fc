#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace t4200::updater {

// Called again and again while a wait lasts, so that the caller's window stays painted.
using IdleCallback = std::function<void()>;

// Starts args[0] (looked up on PATH when it has no folder) with the given arguments, never
// through a shell, its output hidden, and waits for its end. True when it started and ended with
// exit code 0.
bool ExecAndWait(const std::vector<std::string>& args);

// Starts args[0] with the given arguments in the current folder and does not wait for it. The
// program runs in its own session, so it lives on after the updater ends. False when it could
// not be started.
bool StartProgram(const std::vector<std::string>& args);

// Waits without time limit until the process with that number has ended, calling idle about
// every 50 ms. Returns at once when there is no such process.
void WaitForProcessEnd(std::int64_t pid, const IdleCallback& idle);

// Waits the given time, calling idle about every 50 ms.
void Pause(int milliseconds, const IdleCallback& idle);

}  // namespace t4200::updater
