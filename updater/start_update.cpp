/*
 * Carries out one update run from the argument list, in a fixed sequence. StartUpdate waits for
 * the given process, takes the log's path from the hand-over file, passes each component to
 * DoExpand, starts the closing program and then removes the run's folder. Later arguments may be
 * missing, so each step checks the count before it reads its position.
 */
#include "updater/start_update.h"

#include <ini.h>
#include <strings.h>

#include <charconv>
#include <filesystem>

#include "updater/command_line.h"
#include "updater/do_expand.h"
#include "updater/paths.h"
#include "updater/update_log.h"

namespace t4200::updater {

namespace {

namespace fs = std::filesystem;

constexpr int kPauseBeforeWorkMs = 500;

// The whole text must be a number: "12" gives 12, "12a" gives none. from_chars does not accept a
// leading plus, so "+12" is read from its second character.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    std::int64_t number = 0;
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+') {
        ++begin;
    }
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || begin == end) {
        return std::nullopt;
    }
    return number;
}

// The ini parser calls this for each key. The first LOGFILENAME under CONFIG wins, and returning 1
// reports the key as handled.
int OnHandOverKey(void* user, const char* section, const char* name, const char* value) {
    auto& logName = *static_cast<std::optional<std::string>*>(user);
    if (!logName && ::strcasecmp(section, "CONFIG") == 0 &&
        ::strcasecmp(name, "LOGFILENAME") == 0) {
        logName = value;
    }
    return 1;
}

// The log's path from the hand-over file, which is deleted; a bare name goes to the Documents
// folder.
std::string TakeLogFileName() {
    // When no Documents folder is known this stays empty, and both files are then looked for in
    // the current folder.
    const std::string documents = WithTrailingSlash(UserDocumentsFolder());
    const std::string handOver = documents + kHandOverFileName;
    std::optional<std::string> logName;
    // A negative result means the file could not be read. A positive one marks a faulty line, and
    // a name found elsewhere in the file still counts.
    if (ini_parse(handOver.c_str(), OnHandOverKey, &logName) < 0 || !logName) {
        logName = "WUPDATE.LOG";
    }
    std::error_code ignored;
    fs::remove(handOver, ignored);
    if (logName->find_first_of("\\/:") == std::string::npos) {
        return documents + *logName;
    }
    return *logName;
}

std::string CurrentFolder() {
    std::error_code error;
    return fs::current_path(error).string();
}

// The run's folder, updater and downloads, once nothing more is taken from it; only a folder
// the simulator made for the run, so that no other folder named as the source is ever removed.
void RemoveRunFolder(const std::string& source) {
    std::string path = source;
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    std::error_code error;
    // Links and dots are resolved before comparing. With /tmp as the temporary folder,
    // /tmp/t4200sim-update-7 is removed, but /tmp/t4200sim-update-7/sub has another parent and
    // stays.
    const fs::path folder = fs::weakly_canonical(fs::path(path), error);
    const fs::path temporary = fs::weakly_canonical(fs::path(UserTempFolder()), error);
    const std::string name = folder.filename().string();
    if (!error && folder.parent_path() == temporary && name.size() > kRunFolderPrefix.size() &&
        name.starts_with(kRunFolderPrefix) && fs::is_directory(fs::symlink_status(folder, error))) {
        fs::remove_all(folder, error);
    }
}

}  // namespace

void StartUpdate(const std::vector<std::string>& args, const IdleCallback& idle) {
    const auto pid = args.empty() ? std::nullopt : WholeNumber(args[0]);
    if (!pid) {
        return;
    }
    const QDateTime waitStart = QDateTime::currentDateTime();
    WaitForProcessEnd(*pid, idle);
    const QDateTime waitEnd = QDateTime::currentDateTime();

    const std::string logFileName = TakeLogFileName();
    Pause(kPauseBeforeWorkMs, idle);
    const UpdateLog log(logFileName, args.size() > 1 && args[1] == "L");
    log.Log(std::string("Update v") + kUpdaterVersion + " started");
    log.Log("Update current directory: " + CurrentFolder());
    log.Log("Update waited from " + UpdateLog::FormatTime(waitStart) + " to " +
            UpdateLog::FormatTime(waitEnd) + " for application close");

    if (args.size() > 5) {
        const InstallContext context{log, FolderTokens::OfThisSystem()};
        // Positions 0 to 4 have fixed meanings, so with seven arguments the components are at 5
        // and 6.
        for (std::size_t i = 5; i < args.size(); ++i) {
            DoExpand(args[i], WithTrailingSlash(args[4]), WithTrailingSlash(CurrentFolder()),
                     context);
            idle();
        }
    }

    const std::string program = args.size() > 2 ? args[2] : "null";
    if (program != "null") {
        const std::string programArgs = args.size() > 3 ? args[3] : " ";
        log.Log("Update restart " + program + " " + programArgs);
        // A bare name means the program in the current folder, as it does for the simulator.
        const bool bare = program.find('/') == std::string::npos;
        // Spawning looks up a name without a slash on PATH, so "sim" becomes "./sim" when it
        // exists here and is left to PATH otherwise.
        std::vector<std::string> command = {bare && fs::exists(program) ? "./" + program : program};
        if (programArgs != " ") {
            for (std::string& arg : SplitCommandLine(programArgs)) {
                command.push_back(std::move(arg));
            }
        }
        if (StartProgram(command)) {
            log.Log("Update has EXE restarted");
        } else {
            log.Log("Update could not start " + program);
        }
    }
    // This comes last because the components are taken from this folder, and it runs even when the
    // program did not start.
    if (args.size() > 4) {
        RemoveRunFolder(args[4]);
    }
}

}  // namespace t4200::updater
