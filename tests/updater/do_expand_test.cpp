/*
 * Runs DoExpand on real files and checks what it installs, what it leaves in the downloads and
 * what it logs. Components are put into src_ with Download, installed with Expand or a direct
 * DoExpand call, and then looked up in the target folders. The name of a component picks its
 * treatment: a _NEW ending is copied, archives are extracted, programs and patches are run, an
 * .inf list sends its entries through the same handling, and other names are expanded as single
 * files. Tests that need a silent log or several calls in one run build the InstallContext
 * themselves.
 */
#include "updater/do_expand.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "updater_fixture.h"

namespace t4200::updater {
namespace {

namespace fs = std::filesystem;
using testing::FilesBelow;
using testing::ReadFile;
using testing::RunProgram;
using testing::WriteFile;
using Messages = std::vector<std::string>;

class DoExpandTest : public UpdaterFixture {};

TEST_F(DoExpandTest, ANewVersionReplacesTheFileAndStays) {
    Download("t4200sim_NEW", "new program");
    WriteFile(app_ + "t4200sim", "old program");
    // The replaced program must keep this mode, or it could not be started after the update.
    fs::permissions(app_ + "t4200sim", fs::perms(0755));
    Download("manual.pdf_new", "new manual");  // the marker in any case

    Expand("t4200sim_NEW", app_);
    // The download is stored as manual.pdf_new. The lookup ignores the case, and the installed
    // file and the log take the requested spelling.
    Expand("MANUAL.PDF_NEW", app_);
    // An absent component is passed over without a log message.
    Expand("absent_NEW", app_);

    EXPECT_EQ(ReadFile(app_ + "t4200sim"), "new program");
    EXPECT_EQ(fs::status(app_ + "t4200sim").permissions(), fs::perms(0755));
    EXPECT_EQ(ReadFile(app_ + "MANUAL.PDF"), "new manual");
    EXPECT_EQ(FilesBelow(src_), (std::vector<std::string>{"manual.pdf_new", "t4200sim_NEW"}));
    EXPECT_EQ(
        LogMessages(),
        (Messages{"Upd copying file : " + src_ + "t4200sim_NEW to " + app_ + "t4200sim",
                  "Upd copying file : " + src_ + "MANUAL.PDF_NEW to " + app_ + "MANUAL.PDF"}));
}

// A copy does not create its target folder. The attempt is logged before the copy and the error
// after it, so a failure leaves two messages.
TEST_F(DoExpandTest, ACopyThatFailsIsLogged) {
    Download("data_NEW", "x");
    Expand("data_NEW", app_ + "missing/");
    EXPECT_EQ(LogMessages(),
              (Messages{"Upd copying file : " + src_ + "data_NEW to " + app_ + "missing/data",
                        "Upd copy error " + src_ + "data_NEW to " + app_ + "missing/data"}));
}

// Only what the feed's digests covered, the files in the download folder, is ever installed.
TEST_F(DoExpandTest, ComponentsOutsideTheDownloadFolderAreRefused) {
    WriteFile(temp_.Path() / "outside_NEW", "unverified");
    const std::string absolute = (temp_.Path() / "outside_NEW").string();
    Download("list.inf",
             "[FILES]\nCOUNT=3\nFILE1=..\\outside_NEW\nFILE2=sub/../../outside_NEW\n"
             "FILE3=" +
                 absolute + "\n");
    // The names climb out with a slash, with a backslash and by an absolute path. The list repeats
    // this from its entries, with one path that goes through a subfolder first.
    for (const std::string& name : {std::string("../outside_NEW"), std::string("..\\outside_NEW"),
                                    absolute, std::string("list.inf")}) {
        Expand(name, app_);
    }
    EXPECT_TRUE(FilesBelow(app_).empty());
    EXPECT_FALSE(fs::exists(temp_.Path() / "outside"));
    const Messages messages = LogMessages();
    // Six refusals: three names passed directly and three entries of list.inf.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) {
                                return m.starts_with("Upd refused, not in the download folder: ");
                            }),
              6)
        << ::testing::PrintToString(messages);
}

TEST_F(DoExpandTest, OnlyAMarkerThatEndsTheNameMakesANewVersion) {
    // The first "_NEW" does not end the name: a plain single file, copied under its own name.
    Download("a_NEW_NEW", "twice");
    Expand("a_NEW_NEW", app_);
    // The lzexpand messages show that the single-file branch handled the name; the copy branch
    // would have installed it as a_NEW.
    EXPECT_EQ(FilesBelow(app_), std::vector<std::string>{"a_NEW_NEW"});
    EXPECT_EQ(LogMessages(), (Messages{"Upd lzexpand a_NEW_NEW " + app_,
                                       "Upd lzexpand dest. filename a_NEW_NEW"}));
}

TEST_F(DoExpandTest, ArchivesAreExtractedAndDeletedOrLoggedAndKept) {
    WriteFile(temp_.Path() / "pack/help/index.html", "<p>help</p>");
    // Both archives are packed from inside the pack folder, so they store the relative name
    // help/index.html, which has to reappear below out/.
    ASSERT_EQ(RunProgram({"gcab", "-c", src_ + "help.cab", "help/index.html"}, temp_.Dir("pack")),
              0);
    ASSERT_EQ(RunProgram({"zip", "-q", "-r", src_ + "docs.zip", "help"}, temp_.Dir("pack")), 0);
    Download("broken.cab", "not a cabinet");
    Download("broken.zip", "not a zip");

    for (const char* name : {"help.cab", "docs.zip", "broken.cab", "broken.zip"}) {
        Expand(name, app_ + "out/");
    }
    EXPECT_EQ(ReadFile(app_ + "out/help/index.html"), "<p>help</p>");
    // The two good archives hold the same file, so its content alone would not show that both were
    // handled. Their removal from the downloads and the absence of a failure message do.
    EXPECT_EQ(FilesBelow(src_), (std::vector<std::string>{"broken.cab", "broken.zip"}));
    const std::string out = app_ + "out/";
    EXPECT_EQ(LogMessages(),
              (Messages{"Upd cab extract help.cab " + out, "Upd zip extractdocs.zip " + out,
                        "Upd cab extract broken.cab " + out, "Upd cabextract failed",
                        "Upd zip extractbroken.zip " + out, "Udp zip extract failed"}));
}

TEST_F(DoExpandTest, ASingleFileIsExpandedUnderItsStoredName) {
    WriteFile(temp_.Path() / "plain.txt", "parameter table");
    // The T is stored in the compressed file as the character that the underscore replaced, which
    // is how PARAMS.TX_ becomes PARAMS.TXT.
    ASSERT_EQ(RunProgram({"python3", std::string(UPDATER_ARCHIVE_TOOLS_DIR) + "/write_szdd.py",
                          (temp_.Path() / "plain.txt").string(), src_ + "PARAMS.TX_", "T"}),
              0);
    Expand("PARAMS.TX_", app_);
    EXPECT_EQ(ReadFile(app_ + "PARAMS.TXT"), "parameter table");
    EXPECT_EQ(LogMessages(), (Messages{"Upd lzexpand PARAMS.TX_ " + app_,
                                       "Upd lzexpand dest. filename PARAMS.TXT"}));
}

TEST_F(DoExpandTest, ProgramsAndPatchesRunWithAnArgumentVector) {
    // Stand-ins record their arguments one per line; the patcher is found on PATH.
    const std::string record = temp_.Sub("record.txt");
    // Printing $0 first records which program was started, and appending keeps the three runs in
    // order in one file.
    const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" >> '" + record + "'\n";
    WriteFile(temp_.Path() / "bin/patcher.exe", script);
    fs::permissions(temp_.Path() / "bin/patcher.exe", fs::perms(0755));
    Download("setup.exe", script);  // downloaded without the execute permission
    Download("t4200sim.pat", "patch");
    const std::string path = (temp_.Path() / "bin").string() + ":" + getenv("PATH");
    // Copied into a string because setenv may invalidate the pointer that getenv returned. The
    // value is put back later, as the environment is shared by the whole test process.
    const std::string oldPath = getenv("PATH");
    setenv("PATH", path.c_str(), 1);

    Expand("setup.exe", app_);
    Expand("t4200sim.pat", app_);
    // The first run used up the patch, so it has to be downloaded again for the run without a log.
    Download("t4200sim.pat", "patch");
    UpdateLog silent;
    DoExpand("t4200sim.pat", src_, app_, InstallContext{silent, folders_});
    setenv("PATH", oldPath.c_str(), 1);

    const std::string patcher = (temp_.Path() / "bin/patcher.exe").string();
    // With logging the patcher gets -v, the patch, the target and >>WUPDATELOG; with the silent
    // log it gets just the patch and the target. The >> arrives as ordinary text because no shell
    // reads the arguments.
    EXPECT_EQ(ReadFile(record), src_ + "setup.exe\n" + patcher + "\n-v\n" + src_ +
                                    "t4200sim.pat\nt4200sim.EXE\n>>WUPDATELOG\n" + patcher + "\n" +
                                    src_ + "t4200sim.pat\nt4200sim.EXE\n");
    EXPECT_TRUE(FilesBelow(src_).empty());
    EXPECT_EQ(LogMessages(), (Messages{"Upd execute setup.exe " + app_}));
}

TEST_F(DoExpandTest, AListInstallsEachEntryIntoItsTargetInOrder) {
    Download("a.txt_NEW", "first");
    Download("b.txt_NEW", "second");
    Download("list.inf",
             "[FILES]\nCOUNT=3\nFILE1=a.txt_NEW\nTARGET1={APP}\\data\n"
             "FILE2=b.txt_NEW\nTARGET2={pf}\nFILE3=a.txt_NEW\nTARGET3=\n");
    // Needed before the first entry, since a copy into a missing folder fails.
    fs::create_directories(app_ + "data");

    const fs::path before = fs::current_path();
    // The third entry has an empty target and lands in the current folder, so the test moves to a
    // scratch folder and goes back afterwards.
    fs::current_path(temp_.Dir("cwd"));
    Expand("list.inf", app_);
    fs::current_path(before);

    EXPECT_EQ(ReadFile(app_ + "data/a.txt"), "first");
    EXPECT_EQ(ReadFile(folders_.pf + "b.txt"), "second");
    EXPECT_EQ(ReadFile(temp_.Path() / "cwd/a.txt"), "first");  // an empty target: current folder
    EXPECT_TRUE(fs::exists(src_ + "list.inf"));
    // A token is replaced by the folder without its closing slash, and the slash is added again
    // behind it. The log shows the path built that way.
    const std::string pf = AsTokenFolder(folders_.pf);
    EXPECT_EQ(
        LogMessages(),
        (Messages{"Upd inf file: " + src_ + "list.inf", "upd inf 1 : a.txt_NEW {APP}/data",
                  "Upd copying file : " + src_ + "a.txt_NEW to " + app_ + "data/a.txt",
                  "upd inf 2 : b.txt_NEW {pf}",
                  "Upd copying file : " + src_ + "b.txt_NEW to " + pf + "/b.txt",
                  "upd inf 3 : a.txt_NEW ", "Upd copying file : " + src_ + "a.txt_NEW to a.txt"}));
}

TEST_F(DoExpandTest, ListsNestAtMostEightDeep) {
    // A list that names itself, and a chain of two that name each other.
    Download("self.inf", "[FILES]\nCOUNT=1\nFILE1=self.inf\n");
    Download("ping.inf", "[FILES]\nCOUNT=1\nFILE1=pong.inf\n");
    Download("pong.inf", "[FILES]\nCOUNT=1\nFILE1=ping.inf\n");
    for (const char* list : {"self.inf", "ping.inf"}) {
        // Starts the second list with an empty log, so that the counts below belong to one list.
        fs::remove(temp_.Path() / "update.log");
        Expand(list, app_);
        const Messages messages = LogMessages();
        // With a limit of eight, nine lists are announced, eight entries are logged and one
        // message reports the depth: 9 + 8 + 1 = 18, which is 2 * 8 + 2. The ninth list is
        // announced before it is turned down.
        ASSERT_EQ(messages.size(), 2u * kMaxListDepth + 2) << list;
        EXPECT_EQ(
            std::count_if(messages.begin(), messages.end(),
                          [](const std::string& m) { return m.starts_with("Upd inf file: "); }),
            kMaxListDepth + 1);
        EXPECT_TRUE(messages.back().starts_with("Upd inf nested too deep: ")) << list;
    }
}

TEST_F(DoExpandTest, ListsThatFanOutEndAfterABoundedNumberOfComponents) {
    // Ten entries that name the list itself: eight levels deep that would be 10^8 lists.
    std::string list = "[FILES]\nCOUNT=10\n";
    for (int entry = 1; entry <= 10; ++entry) {
        list += "FILE" + std::to_string(entry) + "=fan.inf\n";
    }
    Download("fan.inf", list);
    Download("late_NEW", "installed");
    Expand("fan.inf", app_);
    const Messages messages = LogMessages();
    // The lower-case "upd inf " marks an entry. The comparison heeds case, so the "Upd inf file: "
    // lines are not counted.
    const auto entries = std::count_if(messages.begin(), messages.end(), [](const std::string& m) {
        return m.starts_with("upd inf ");
    });
    EXPECT_EQ(entries, kMaxListEntries);
    EXPECT_EQ(messages.back(), "Upd inf too many components: " + src_ + "fan.inf");

    // The bound holds for the whole run: a later component is still installed, a later list
    // installs nothing more.
    Download("late.inf", "[FILES]\nCOUNT=1\nFILE1=late_NEW\n");
    // The three calls share one context, which makes them one run. The first uses up the entries,
    // the second names its component directly and needs none, and the third is a list and finds
    // none left.
    const InstallContext context{log_, folders_};
    DoExpand("fan.inf", src_, app_, context);
    DoExpand("late_NEW", src_, app_, context);
    // A folder of its own, because app_ already holds the file "late" from the direct call.
    DoExpand("late.inf", src_, temp_.Dir("late"), context);
    EXPECT_EQ(ReadFile(app_ + "late"), "installed");
    EXPECT_FALSE(fs::exists(temp_.Path() / "late/late"));
}

TEST_F(DoExpandTest, WithoutLoggingNothingIsWritten) {
    Download("a_NEW", "a");
    // The log has a usable path but is switched off, so the path alone must not create the file.
    UpdateLog silent(temp_.Sub("update.log"), false);
    DoExpand("a_NEW", src_, app_, InstallContext{silent, folders_});
    EXPECT_EQ(ReadFile(app_ + "a"), "a");
    EXPECT_FALSE(fs::exists(temp_.Path() / "update.log"));
}

}  // namespace
}  // namespace t4200::updater
