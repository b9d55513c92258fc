/*
 * Checks CabExtract against real cabinet files in a temporary folder: what it writes, what it
 * returns and what it leaves alone. Ordinary cabinets come from gcab, while entry names that gcab
 * might not store as given come from a Python writer. Sources lie in src, cabinets in in, and each
 * test picks its own target folder. Most checks compare the full list of files below a folder, so
 * a stray file fails a test just as a missing one does.
 */
#include "archive/cab_extract.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "archive_tools.h"

namespace t4200::archive {
namespace {

namespace fs = std::filesystem;
using testing::FilesBelow;
using testing::ReadFile;
using testing::WriteFile;

// Whole seconds, so the result compares directly with values from mktime and time.
std::time_t LastWrite(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mtime;
}

class CabExtractTest : public ::testing::Test {
protected:
    // A cabinet made by gcab from files below src; the names keep their sub-folders.
    std::string MakeCab(const std::vector<std::string>& names, bool compress = true) {
        std::vector<std::string> args = {"gcab", "-c"};
        if (compress) {
            args.push_back("-z");
        }
        const std::string cab = temp_.Sub("in/made.cab");
        args.push_back(cab);
        args.insert(args.end(), names.begin(), names.end());
        // gcab runs inside src so that the relative names are both found and stored as they are. A
        // failure is only an EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(testing::RunProgram(args, temp_.Dir("src")), 0);
        return cab;
    }

    // Cabinets with the entry names taken as given, each a list of names and texts; one run of
    // the writer makes them all.
    std::vector<std::string> HostileCabs(const std::vector<std::vector<std::string>>& cabs) {
        std::vector<std::string> args;
        std::vector<std::string> paths;
        for (const auto& namesAndTexts : cabs) {
            paths.push_back(temp_.Sub("in/hostile" + std::to_string(paths.size()) + ".cab"));
            args.push_back(paths.back());
            args.insert(args.end(), namesAndTexts.begin(), namesAndTexts.end());
            // Ends the argument group of one cabinet, which is its path followed by pairs of name
            // and text.
            args.push_back("--next");
        }
        EXPECT_TRUE(RunWriter("write_cab.py", args));
        return paths;
    }

    testing::TempFolder temp_;
};

TEST_F(CabExtractTest, PutsEntriesWithTheirSubFoldersAndTimeStamps) {
    // A cabinet data block holds at most 32768 bytes of plain data, so 200000 bytes spread over
    // seven blocks and the extractor has to join them.
    const std::string big(200000, 'z');
    WriteFile(temp_.Path() / "src/top.txt", "top");
    WriteFile(temp_.Path() / "src/sub/deeper/inner.bin", big);
    // 15 March 2021 10:20:30 local time; the cabinet keeps it in local time
    std::tm stamp{.tm_sec = 30,
                  .tm_min = 20,
                  .tm_hour = 10,
                  .tm_mday = 15,
                  .tm_mon = 2,
                  .tm_year = 121,
                  .tm_isdst = -1};
    // The seconds are even because DOS time counts in steps of two; 31 would not come back
    // unchanged. With tm_isdst at -1, mktime works out itself whether summer time applies.
    const std::time_t when = std::mktime(&stamp);
    fs::last_write_time(
        temp_.Path() / "src/top.txt",
        fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(when)));
    for (const bool compress : {false, true}) {
        // The second pass makes the same cabinet path again, but extracts to a target of its own,
        // so files from the first pass cannot satisfy its checks.
        const std::string cab = MakeCab({"top.txt", "sub/deeper/inner.bin"}, compress);
        const std::string target = temp_.Dir(compress ? "zipped" : "stored");

        ASSERT_EQ(CabExtract(cab, target), 0);
        EXPECT_EQ(ReadFile(target + "top.txt"), "top");
        EXPECT_EQ(ReadFile(target + "sub/deeper/inner.bin"), big);
        EXPECT_EQ(LastWrite(target + "top.txt"), when);
        EXPECT_EQ(FilesBelow(target),
                  (std::vector<std::string>{"sub/deeper/inner.bin", "top.txt"}));
    }
}

TEST_F(CabExtractTest, ReplacesAnExistingFileAndKeepsItsPermissions) {
    WriteFile(temp_.Path() / "src/prog", "new version");
    const std::string cab = MakeCab({"prog"});
    const std::string target = temp_.Dir("app");
    WriteFile(target + "prog", "old version");
    // The executable bits belong to the old file in the target, not to the cabinet's source, so
    // finding them afterwards shows that they were carried over.
    fs::permissions(target + "prog", fs::perms(0755));

    ASSERT_EQ(CabExtract(cab, target), 0);
    EXPECT_EQ(ReadFile(target + "prog"), "new version");
    EXPECT_EQ(fs::status(target + "prog").permissions(), fs::perms(0755));
    // A temporary file left beside the replaced one would show up here.
    EXPECT_EQ(FilesBelow(target), std::vector<std::string>{"prog"});
}

TEST_F(CabExtractTest, WithoutATargetPutsEntriesBelowTheCurrentFolder) {
    WriteFile(temp_.Path() / "src/sub/a.txt", "a");
    const std::string cab = MakeCab({"sub/a.txt"});
    const fs::path before = fs::current_path();
    fs::current_path(temp_.Dir("cwd"));
    const int result = CabExtract(cab, "");
    // The current folder belongs to the whole process, so it is put back before any check. The
    // relative result is then read by its full path.
    fs::current_path(before);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(temp_.Path() / "cwd/sub/a.txt"), "a");
}

TEST_F(CabExtractTest, AnEntryWithoutADateGetsThePresentTime) {
    WriteFile(temp_.Path() / "src/a.txt", "a");
    const std::string cab = MakeCab({"a.txt"});
    // Zero the first entry's DOS date and time; the entry table starts at the header's offset.
    std::string bytes = ReadFile(cab);
    // Bytes 16 and 17 are the low half of the little-endian table offset, which is enough for a
    // cabinet this small. Values 0x2C and 0x00 give 44, for example, and the entry's date and time
    // then fill bytes 54 to 57.
    const auto files = static_cast<unsigned char>(bytes[16]) | static_cast<unsigned char>(bytes[17])
                                                                   << 8;
    bytes.replace(files + 10, 4, 4, '\0');
    WriteFile(cab, bytes);

    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(CabExtract(cab, temp_.Dir("out")), 0);
    // The comparison is "not before" since the clock may move on to the next second during the
    // extraction.
    EXPECT_GE(LastWrite(temp_.Path() / "out/a.txt"), before);
}

TEST_F(CabExtractTest, FailsOnWhatIsNotAReadableCabinet) {
    WriteFile(temp_.Path() / "src/a.txt", "a");
    ASSERT_EQ(testing::RunProgram({"zip", "-q", temp_.Sub("in/a.zip"), "a.txt"}, temp_.Dir("src")),
              0);
    std::string damaged = ReadFile(MakeCab({"a.txt"}));
    // One missing byte at the end is enough to make the cabinet unreadable.
    damaged.resize(damaged.size() - 1);
    WriteFile(temp_.Path() / "in/damaged.cab", damaged);

    for (const char* name : {"in/a.zip", "in/missing.cab", "in/damaged.cab", "src/a.txt"}) {
        EXPECT_EQ(CabExtract((temp_.Path() / name).string(), temp_.Dir("out")), -1) << name;
    }
    EXPECT_TRUE(FilesBelow(temp_.Path() / "out").empty());
}

TEST_F(CabExtractTest, RefusesEntriesThatWouldLeaveTheTarget) {
    // Parent steps with either slash, absolute paths with either slash, a drive letter, and a path
    // that climbs out only after entering a sub-folder.
    const std::vector<std::string> names = {"..\\escaped", "../escaped",  "/tmp/t4200-cab-escaped",
                                            "\\escaped",   "C:\\escaped", "sub\\..\\..\\escaped"};
    std::vector<std::vector<std::string>> cabs;
    for (const std::string& name : names) {
        cabs.push_back({"first.txt", "1", name, "evil", "last.txt", "3"});
    }
    const std::vector<std::string> paths = HostileCabs(cabs);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The target sits one level down in box, so a file that climbs one step out lands in box
        // and appears in the list below.
        const std::string target = temp_.Dir("box/target");

        EXPECT_EQ(CabExtract(paths[i], target), -1) << names[i];
        // Extraction stops at the bad entry: first.txt was already written and stays, and last.txt
        // is never reached.
        EXPECT_EQ(FilesBelow(temp_.Path() / "box"), (std::vector<std::string>{"target/first.txt"}))
            << names[i];
        fs::remove_all(temp_.Path() / "box");
    }
    // An absolute path would miss box altogether and needs a check of its own.
    EXPECT_FALSE(fs::exists("/tmp/t4200-cab-escaped"));
}

TEST_F(CabExtractTest, NeverWritesThroughASymbolicLink) {
    const std::string target = temp_.Dir("target");
    const std::string outside = temp_.Dir("outside");
    WriteFile(outside + "kept.txt", "untouched");
    fs::create_directory_symlink(outside, target + "linkdir");
    fs::create_symlink(outside + "kept.txt", target + "linkfile");

    const auto cabs = HostileCabs({{"linkdir\\kept.txt", "evil"}, {"linkfile", "replaced"}});
    // A link in the place of a folder makes the extraction fail, because writing below it would
    // land in outside.
    EXPECT_EQ(CabExtract(cabs[0], target), -1);
    // A link in the place of the file itself is no failure: the link is replaced by a regular file
    // and what it pointed to stays as it was.
    EXPECT_EQ(CabExtract(cabs[1], target), 0);
    EXPECT_EQ(ReadFile(outside + "kept.txt"), "untouched");
    EXPECT_EQ(ReadFile(target + "linkfile"), "replaced");
    EXPECT_FALSE(fs::is_symlink(target + "linkfile"));
}

TEST_F(CabExtractTest, StopsAtTheSizeBounds) {
    const std::string cab =
        HostileCabs({{"a", std::string(1000, 'a'), "b", std::string(1000, 'b')}}).front();
    // The bounds are inclusive. Two entries of 1000 bytes pass with a total of 2000; with 1999 the
    // first is kept and the second refused. An entry over its own bound leaves no partial file.
    const struct {
        ExtractLimits limits;
        int result;
        std::vector<std::string> files;
    } cases[] = {
        {{.max_entry_bytes = 1000, .max_total_bytes = 2000, .max_entries = 2}, 0, {"a", "b"}},
        {{.max_entry_bytes = 999, .max_total_bytes = 2000, .max_entries = 2}, -1, {}},
        {{.max_entry_bytes = 1000, .max_total_bytes = 1999, .max_entries = 2}, -1, {"a"}},
        {{.max_entry_bytes = 1000, .max_total_bytes = 2000, .max_entries = 1}, -1, {"a"}},
    };
    for (const auto& c : cases) {
        const std::string target = temp_.Dir("bounded");
        EXPECT_EQ(CabExtract(cab, target, c.limits), c.result);
        EXPECT_EQ(FilesBelow(target), c.files);
        // Files from one case would otherwise be counted in the next.
        fs::remove_all(target);
    }
}

}  // namespace
}  // namespace t4200::archive
