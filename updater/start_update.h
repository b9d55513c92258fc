#pragma once

#include <string>
#include <vector>

#include "updater/processes.h"

namespace t4200::updater {

// The whole update run, with the updater's arguments (without the program name), one position
// per argument: the process to wait for, "L" for a log, the program to start at the end or
// "null", that program's arguments as one text (a single space for none), the source folder,
// then the component files. Waits for the process, reads and deletes the hand-over file in the
// Documents folder, installs every component into the current folder and starts the program.
// Returns at once, touching nothing, when the first argument is not a whole number.
void StartUpdate(const std::vector<std::string>& args, const IdleCallback& idle);

// The updater's own version, as its log and --version show it.
inline constexpr const char* kUpdaterVersion = "2.0.4.1";

// The hand-over file that names the log.
inline constexpr const char* kHandOverFileName = "WUPDATE.INI";

}  // namespace t4200::updater
