/*
 * Runs StartUpdate as a whole and checks the installed files, the log, the restarted program and
 * the cleanup. The arguments go by position: process number, log switch, program to restart or
 * "null", its arguments, source folder, then the components. The fixture first points the
 * environment and the current folder into a temporary folder, because StartUpdate takes its
 * install, document and temporary folders from there. A hand-over file in Documents may name the
 * log; a run that accepts its first argument removes that file.
 */
#include "updater/start_update.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/test_files.h"

namespace t4200::updater {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

// No process has this number, so nothing is waited for.
constexpr const char* kGoneProcess = "2147483647";

// A home with a Documents folder, an application folder as the current folder, downloads.
class StartUpdateTest : public ::testing::Test {
protected:
    StartUpdateTest() : documents_(temp_.Dir("home/Documents")), src_(temp_.Dir("downloads")) {
        setenv("HOME", (temp_.Path() / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (temp_.Path() / "config").c_str(), 1);
        setenv("TMPDIR", temp_.Dir("tmp").c_str(), 1);
        previous_folder_ = fs::current_path();
        fs::current_path(temp_.Dir("app"));
        WriteFile(src_ + "notes.txt_NEW", "new notes");
    }
    // Moves back before the members are destroyed, so that the next test does not start in this
    // test's application folder.
    ~StartUpdateTest() override { fs::current_path(previous_folder_); }

    void HandOver(const std::string& logName) {
        WriteFile(documents_ + kHandOverFileName, "[CONFIG]\nLOGFILENAME=" + logName + "\n");
    }

    void Run(std::vector<std::string> args) {
        StartUpdate(args, [] {});
    }

    // Has to stay declared before documents_ and src_: members are initialized in declaration
    // order, and both are made from it.
    testing::TempFolder temp_;
    std::string documents_;
    std::string src_;
    fs::path previous_folder_;
};

TEST_F(StartUpdateTest, AFirstArgumentThatIsNoNumberEndsTheRunAtOnce) {
    HandOver("UPDATE.LOG");
    // The whole text must be digits, so a leading blank or a trailing letter is enough to stop the
    // run.
    for (const char* pid : {"", "abc", "12x", "1.5", " 12"}) {
        Run({pid, "L", "null", " ", src_, "notes.txt_NEW"});
    }
    Run({});
    // The hand-over file is still there, so the check comes before anything is read or removed.
    EXPECT_TRUE(fs::exists(documents_ + kHandOverFileName));
    EXPECT_FALSE(fs::exists("notes.txt"));
    EXPECT_FALSE(fs::exists(documents_ + "UPDATE.LOG"));
}

TEST_F(StartUpdateTest, InstallsIntoTheCurrentFolderAndLogsToTheNamedLog) {
    HandOver("UPDATE.LOG");
    // The source folder is passed without its closing slash; the copy message below shows that it
    // is added.
    Run({kGoneProcess, "L", "null", " ", src_.substr(0, src_.size() - 1), "notes.txt_NEW"});

    EXPECT_EQ(ReadFile("notes.txt"), "new notes");
    EXPECT_FALSE(fs::exists(documents_ + kHandOverFileName));
    const std::string log = ReadFile(documents_ + "UPDATE.LOG");
    for (const std::string& message : {std::string("Update v2.0.4.1 started"),
                                       "Update current directory: " + fs::current_path().string(),
                                       std::string(" for application close"),
                                       "Upd copying file : " + src_ + "notes.txt_NEW to " +
                                           fs::current_path().string() + "/notes.txt"}) {
        EXPECT_NE(log.find(message), std::string::npos) << message << "\n" << log;
    }
    // "null" as the program means that nothing is restarted.
    EXPECT_EQ(log.find("Update restart"), std::string::npos);
}

// A bare log name goes to Documents, while a name with a folder in it is used as given, so
// sub/mine.log is relative to the current folder. Without a hand-over file the name is
// WUPDATE.LOG. The switch is case-sensitive: "l" writes no log.
TEST_F(StartUpdateTest, WhereTheLogGoes) {
    const struct {
        const char* switchText;
        std::string handOver;  // "" for no hand-over file
        std::string logPath;   // "" when no log is written
    } cases[] = {
        {"L", "", documents_ + "WUPDATE.LOG"},
        {"L", "mine.log", documents_ + "mine.log"},
        {"L", (temp_.Path() / "logs/mine.log").string(), (temp_.Path() / "logs/mine.log").string()},
        {"L", "sub/mine.log", "sub/mine.log"},
        {"l", "mine.log", ""},
        {"X", "mine.log", ""},
    };
    fs::create_directories(temp_.Path() / "logs");
    fs::create_directories("sub");
    for (const auto& c : cases) {
        if (!c.handOver.empty()) {
            HandOver(c.handOver);
        }
        Run({kGoneProcess, c.switchText, "null", " ", src_});
        // Holds for the cases without a log too, so the file is removed whatever the switch says.
        EXPECT_FALSE(fs::exists(documents_ + kHandOverFileName)) << c.handOver;
        // Looking at all four places also catches a log written to the wrong one. Each is deleted
        // so that it cannot count for the next case.
        for (const std::string& candidate :
             {documents_ + "WUPDATE.LOG", documents_ + "mine.log",
              (temp_.Path() / "logs/mine.log").string(), std::string("sub/mine.log")}) {
            EXPECT_EQ(fs::exists(candidate), candidate == c.logPath)
                << c.switchText << " " << c.handOver << ": " << candidate;
            fs::remove(candidate);
        }
    }
}

// A lone blank stands for no arguments, but a blank in quotes is split like other text and reaches
// the program as one argument, recorded as a line with a single blank.
TEST_F(StartUpdateTest, RestartsTheProgramWithItsArguments) {
    const struct {
        std::string program;
        std::string args;
        std::string recorded;
    } cases[] = {
        {"restart-me", " ", "ran\n"},  // a bare name is the program in the current folder
        {(fs::current_path() / "restart-me").string(), "\"--lesson 3\" --quiet",
         "ran\n--lesson 3\n--quiet\n"},
        {"restart-me", "\" \"", "ran\n \n"},  // only a single space means none
    };
    // The script writes to ran.tmp and renames it at the end, so the waiting loop cannot read a
    // half-written ran.txt.
    WriteFile("restart-me",
              "#!/bin/sh\n{ echo ran; for a in \"$@\"; do echo \"$a\"; done; } > ran.tmp\n"
              "mv ran.tmp ran.txt\n");
    fs::permissions("restart-me", fs::perms(0755));
    for (const auto& c : cases) {
        // A record left from the previous case would end the wait at once.
        fs::remove("ran.txt");
        Run({kGoneProcess, "X", c.program, c.args, src_});
        // The program may still be running when StartUpdate returns, so the test polls for up to
        // 500 * 20 ms, which is ten seconds.
        for (int i = 0; i < 500 && !fs::exists("ran.txt"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(ReadFile("ran.txt"), c.recorded) << c.program << " " << c.args;
    }
}

TEST_F(StartUpdateTest, ARestartThatFailsIsLoggedAsFailed) {
    HandOver("UPDATE.LOG");
    Run({kGoneProcess, "L", (fs::current_path() / "no-such-program").string(), " ", src_});
    const std::string log = ReadFile(documents_ + "UPDATE.LOG");
    // The log must tell a failed start from a successful one, so the success message may not
    // appear beside the error.
    EXPECT_NE(log.find("Update could not start "), std::string::npos) << log;
    EXPECT_EQ(log.find("Update has EXE restarted"), std::string::npos) << log;
}

// A source folder is removed when it lies directly in TMPDIR and carries the run folder's name
// prefix. The cases break one of these conditions or both, so a folder that belongs to the user
// stays.
TEST_F(StartUpdateTest, OnlyTheRunFolderInTheTemporaryFolderIsRemovedAtTheEnd) {
    const struct {
        std::string folder;
        bool removed;
    } cases[] = {
        {temp_.Dir("tmp/t4200sim-update-Ab12Cd"), true},
        {temp_.Dir("tmp/t4200sim-update-Ab12Cd/t4200sim-update-x"), false},  // not directly in it
        {temp_.Dir("tmp/mine"), false},
        {temp_.Dir("t4200sim-update-Ab12Cd"), false},  // not in the temporary folder
        {src_, false},
    };
    for (const auto& c : cases) {
        // Removing the first folder takes the nested one of the second case with it, so WriteFile
        // has to create the missing folders again.
        WriteFile(c.folder + "notes.txt_NEW", "new notes");
        Run({kGoneProcess, "X", "null", " ", c.folder, "notes.txt_NEW"});
        EXPECT_EQ(!fs::exists(c.folder), c.removed) << c.folder;
        // The component is installed even where its folder is gone afterwards, so the removal
        // comes last.
        EXPECT_EQ(ReadFile("notes.txt"), "new notes");
        // Makes the next case prove its own installation.
        fs::remove("notes.txt");
    }
}

}  // namespace
}  // namespace t4200::updater
