// The updater as the simulator uses it: a child process stands in for the simulator, swaprun
// (offscreen) waits for it to end, installs the downloads, logs and starts the new version.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/test_files.h"

// posix_spawnp takes the environment as an argument. Handing it this one gives the child the HOME,
// XDG_CONFIG_HOME and QT_QPA_PLATFORM values that the tests set beforehand.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using t4200::testing::ReadFile;
using t4200::testing::RunProgram;
using t4200::testing::WriteFile;

// Starts args[0], looked up on PATH when it holds no slash, with cwd as its current folder, and
// returns while it runs. The caller has to collect the process with WaitFor.
pid_t Spawn(const std::vector<std::string>& args, const std::string& cwd) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        // argv borrows the strings of args, so args must stay unchanged until the spawn is done.
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder changes in the child alone; the test process keeps its own, so two children can
    // be started in turn without restoring anything.
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = -1;
    EXPECT_EQ(posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status of the child, or -1 when it has not ended within the time.
int WaitFor(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs, so the loop can look at the clock
    // between polls.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal has no exit status and gives -1, just as one that ran out of time.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Polls for a file whose writer is not a child of the test, which waitpid could not wait for. The
// last look decides, so a file that turns up during the final sleep still counts.
bool AppearsWithin(const fs::path& path, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(path) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return fs::exists(path);
}

// A program that writes its version, folder and arguments to ran.txt in its current folder.
std::string RecordingProgram(const std::string& version) {
    // printf repeats its format for each argument, which puts them on separate lines. The shell
    // creates ran.txt before the first echo runs, so the file can exist while it is still
    // incomplete.
    return "#!/bin/sh\n{ echo " + version + "; pwd; printf '%s\\n' \"$@\"; } > ran.txt\n";
}

TEST(Swaprun, WaitsInstallsLogsAndRestarts) {
    t4200::testing::TempFolder temp;
    const std::string documents = temp.Dir("home/Documents");
    // The space in the folder name makes the test fail if a path is split at spaces on its way
    // through the arguments, the installation or the restart.
    const std::string app = temp.Dir("app sim");
    const std::string downloads = temp.Dir("downloads");
    // These must be set before Spawn, as a child gets its environment when it starts. HOME moves
    // the Documents folder into the temporary folder; XDG_CONFIG_HOME keeps the user's own folder
    // settings from moving it elsewhere.
    setenv("HOME", (temp.Path() / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (temp.Path() / "config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    WriteFile(documents + "WUPDATE.INI", "[CONFIG]\nLOGFILENAME=UPDATE.LOG\n");
    WriteFile(app + "t4200sim", RecordingProgram("old"));
    fs::permissions(app + "t4200sim", fs::perms(0755));
    WriteFile(downloads + "t4200sim_NEW", RecordingProgram("new"));
    WriteFile(temp.Path() / "pack/help/index.html", "<p>help</p>");
    // The file is named relative to the pack folder, so the cabinet stores help/index.html and
    // unpacks to that path below the application folder.
    ASSERT_EQ(RunProgram({"gcab", "-c", "-z", downloads + "help.cab", "help/index.html"},
                         temp.Dir("pack")),
              0);
    WriteFile(temp.Path() / "pack/guide.txt", "guide");
    ASSERT_EQ(RunProgram({"zip", "-q", downloads + "docs.zip", "guide.txt"}, temp.Dir("pack")), 0);
    WriteFile(downloads + "readme.txt_NEW", "read me");
    // The list brings in two components that are not on the command line. TARGET1 uses a backslash
    // and a token, and must end up as the docs folder below the application folder.
    WriteFile(downloads + "list.inf",
              "[FILES]\nCOUNT=2\nFILE1=docs.zip\nTARGET1={APP}\\docs\n"
              "FILE2=readme.txt_NEW\nTARGET2={APP}\n");

    // The stand-in notes at its end whether files were installed while it still ran.
    const pid_t simulator =
        Spawn({"sh", "-c",
               "sleep 2; if [ -e readme.txt ]; then echo early; else echo waited; fi > verdict"},
              app);
    // The program's arguments travel as one text. Splitting it gives --lesson 3 and --quiet, the
    // two lines expected at the end of ran.txt.
    const pid_t swaprun = Spawn(
        {SWAPRUN_PATH, std::to_string(simulator), "L", app + "t4200sim", "\"--lesson 3\" --quiet",
         downloads.substr(0, downloads.size() - 1), "t4200sim_NEW", "help.cab", "list.inf"},
        app);
    // An ended child keeps its process number until its parent collects it. The simulator is
    // therefore collected first, as swaprun is waiting for that number to go away.
    EXPECT_EQ(WaitFor(simulator, std::chrono::seconds(30)), 0);
    ASSERT_EQ(WaitFor(swaprun, std::chrono::seconds(60)), 0);
    EXPECT_EQ(ReadFile(app + "verdict"), "waited\n");

    // The new version is started by swaprun and may still be starting when swaprun has ended.
    ASSERT_TRUE(AppearsWithin(app + "ran.txt", std::chrono::seconds(10)));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let it finish writing
    EXPECT_EQ(ReadFile(app + "ran.txt"),
              "new\n" + app.substr(0, app.size() - 1) + "\n--lesson 3\n--quiet\n");
    EXPECT_EQ(ReadFile(app + "help/index.html"), "<p>help</p>");
    EXPECT_EQ(ReadFile(app + "docs/guide.txt"), "guide");
    EXPECT_EQ(ReadFile(app + "readme.txt"), "read me");
    // The cabinet and the ZIP file are removed once unpacked; the list and the copied _NEW files
    // stay in the download folder.
    EXPECT_EQ(t4200::testing::FilesBelow(downloads),
              (std::vector<std::string>{"list.inf", "readme.txt_NEW", "t4200sim_NEW"}));
    EXPECT_FALSE(fs::exists(documents + "WUPDATE.INI"));

    std::vector<std::string> messages;
    std::istringstream log(ReadFile(documents + "UPDATE.LOG"));
    for (std::string line; std::getline(log, line);) {
        // The separator is nine characters long, so adding 9 to its position skips the time stamp
        // and leaves the message.
        messages.push_back(line.substr(line.find(" : [000] ") + 9));
    }
    // Five messages keep the three checked from the front apart from the two checked from the
    // back, and the indexes below in range.
    ASSERT_GE(messages.size(), 5u);
    EXPECT_EQ(messages.front(), "Update v2.0.4.1 started");
    EXPECT_EQ(messages[1], "Update current directory: " + app.substr(0, app.size() - 1));
    EXPECT_EQ(messages[messages.size() - 2],
              "Update restart " + app + "t4200sim \"--lesson 3\" --quiet");
    EXPECT_EQ(messages.back(), "Update has EXE restarted");

    // The waiting time differs from run to run, so only the fixed start and end of the message are
    // compared.
    EXPECT_TRUE(messages[2].starts_with("Update waited from ")) << messages[2];
    EXPECT_TRUE(messages[2].ends_with(" for application close")) << messages[2];
}

// The word "simulator" stands where the process number belongs. swaprun must then end with status
// 0 and leave WUPDATE.INI in place, unlike the full run above, after which it is gone.
TEST(Swaprun, EndsAtOnceWithoutAProcessNumber) {
    t4200::testing::TempFolder temp;
    setenv("HOME", (temp.Path() / "home").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    WriteFile(temp.Path() / "home/Documents/WUPDATE.INI", "[CONFIG]\nLOGFILENAME=U.LOG\n");
    const pid_t swaprun =
        Spawn({SWAPRUN_PATH, "simulator", "L", "null", " ", "/tmp"}, temp.Path().string());
    EXPECT_EQ(WaitFor(swaprun, std::chrono::seconds(30)), 0);
    EXPECT_TRUE(fs::exists(temp.Path() / "home/Documents/WUPDATE.INI"));
}

}  // namespace
