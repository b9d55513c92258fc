/*
 * Checks ZIPExtract on archives built by the zip tool for ordinary trees and by a Python writer
 * for entries with chosen names, links and sizes. Tests extract into temporary folders and compare
 * the return code and the list of files found there afterwards. A refused entry makes the whole
 * call return -1, but files written before it stay, and several tests rely on exactly that.
 */
#include "archive/zip_extract.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archive_tools.h"

namespace t4200::archive {
namespace {

namespace fs = std::filesystem;
using testing::FilesBelow;
using testing::ReadFile;
using testing::WriteFile;

class ZIPExtractTest : public ::testing::Test {
protected:
    // ZIP files of the given entries ("file", "link" or "zeros", a name and a value each, in
    // order); one run of the writer makes them all.
    std::vector<std::string> WriteZips(const std::vector<std::vector<std::string>>& zips) {
        std::vector<std::string> args;
        std::vector<std::string> paths;
        for (const auto& entries : zips) {
            paths.push_back(temp_.Sub("in/made" + std::to_string(paths.size()) + ".zip"));
            args.push_back(paths.back());
            args.insert(args.end(), entries.begin(), entries.end());
            // Separates the archives in the writer's argument list, each being a path followed by
            // its entries in groups of three.
            args.push_back("--next");
        }
        EXPECT_TRUE(RunWriter("write_zip.py", args));
        return paths;
    }
    std::string WriteZip(const std::vector<std::string>& entries) {
        return WriteZips({entries}).front();
    }

    testing::TempFolder temp_;
};

TEST_F(ZIPExtractTest, PutsEntriesWithTheirSubFolders) {
    WriteFile(temp_.Path() / "src/readme.txt", "read me");
    WriteFile(temp_.Path() / "src/bin/tool", "#!/bin/sh\n");
    WriteFile(temp_.Path() / "src/data/sets/one.csv", std::string(100000, '1'));
    fs::create_directories(temp_.Path() / "src/empty");
    // Set before packing, so that the archive records the executable bit.
    fs::permissions(temp_.Path() / "src/bin/tool", fs::perms(0755));
    const std::string zip = temp_.Sub("in/made.zip");
    ASSERT_EQ(testing::RunProgram({"zip", "-q", "-r", zip, "."}, temp_.Dir("src")), 0);

    const std::string target = temp_.Dir("target");
    ASSERT_EQ(ZIPExtract(zip, target), 0);
    EXPECT_EQ(FilesBelow(target),
              (std::vector<std::string>{"bin/tool", "data/sets/one.csv", "readme.txt"}));
    EXPECT_EQ(ReadFile(target + "data/sets/one.csv"), std::string(100000, '1'));
    // FilesBelow lists files only, so the empty folder needs its own check.
    EXPECT_TRUE(fs::is_directory(target + "empty"));
    // Only the owner's execute bit is compared; the remaining permission bits are left open.
    EXPECT_EQ(fs::status(target + "bin/tool").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
}

TEST_F(ZIPExtractTest, WithoutATargetPutsEntriesBelowTheCurrentFolder) {
    const std::string zip = WriteZip({"file", "sub/a.txt", "a"});
    const fs::path before = fs::current_path();
    fs::current_path(temp_.Dir("cwd"));
    const int result = ZIPExtract(zip, "");
    // Restored before the checks because the current folder is shared by the whole process.
    fs::current_path(before);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(temp_.Path() / "cwd/sub/a.txt"), "a");
}

TEST_F(ZIPExtractTest, FailsOnWhatIsNotAReadableZip) {
    WriteFile(temp_.Path() / "in/text.zip", "not a zip at all");
    std::string damaged = ReadFile(WriteZip({"file", "a.txt", std::string(5000, 'x')}));
    // The local header takes 30 bytes and the name "a.txt" 5 more, so without an extra field the
    // data starts at byte 35 and byte 40 lies within it.
    damaged[40] = static_cast<char>(damaged[40] ^ 0x55);  // inside the compressed data
    WriteFile(temp_.Path() / "in/damaged.zip", damaged);

    for (const char* name : {"in/text.zip", "in/missing.zip", "in/damaged.zip"}) {
        EXPECT_EQ(ZIPExtract((temp_.Path() / name).string(), temp_.Dir("out")), -1) << name;
    }
    // The damaged entry must not leave a partly written a.txt behind.
    EXPECT_TRUE(FilesBelow(temp_.Path() / "out").empty());
}

// Each hostile archive starts with a good entry, which stays; nothing lands outside the target.
TEST_F(ZIPExtractTest, HostileEntriesLandNowhereOutsideTheTarget) {
    // The link cases matter in two ways: a link that points outside is refused itself, and a later
    // entry must not get out through one.
    const struct {
        const char* what;
        std::vector<std::string> entries;
    } cases[] = {
        {"zip-slip", {"file", "../escaped", "evil"}},
        {"deep zip-slip", {"file", "sub/../../escaped", "evil"}},
        {"absolute", {"file", "/tmp/t4200-zip-escaped", "evil"}},
        {"backslashes", {"file", "..\\escaped", "evil"}},
        {"drive", {"file", "C:\\escaped", "evil"}},
        {"link entry", {"link", "sub", "../.."}},
        {"link then through it", {"link", "up", "..", "file", "up/escaped", "evil"}},
        {"bomb", {"zeros", "bomb", "67108864"}},
    };
    std::vector<std::vector<std::string>> zips;
    for (const auto& c : cases) {
        // The good entry comes first to show that extraction had begun, so an archive rejected as
        // a whole would fail the list check below.
        zips.push_back({"file", "first.txt", "1"});
        zips.back().insert(zips.back().end(), c.entries.begin(), c.entries.end());
    }
    const std::vector<std::string> paths = WriteZips(zips);
    // The bomb expands to 64 MiB from a small archive and breaks the 1 MiB entry bound. The other
    // entries are a few bytes long, so the limits play no part in their refusal.
    const ExtractLimits limits{.max_entry_bytes = 1 << 20, .max_total_bytes = 2 << 20};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const std::string& zip = paths[i];
        // With the target inside box, an entry that climbs one level out is still seen by the list
        // check.
        const std::string target = temp_.Dir("box/target");

        EXPECT_EQ(ZIPExtract(zip, target, limits), -1) << c.what;
        EXPECT_EQ(FilesBelow(temp_.Path() / "box"), std::vector<std::string>{"target/first.txt"})
            << c.what;
        fs::remove_all(temp_.Path() / "box");
    }
    // The absolute entry would land outside box, where the list cannot see it.
    EXPECT_FALSE(fs::exists("/tmp/t4200-zip-escaped"));
}

TEST_F(ZIPExtractTest, NeverWritesThroughALinkAlreadyInTheTarget) {
    const std::string target = temp_.Dir("target");
    const std::string outside = temp_.Dir("outside");
    fs::create_directory_symlink(outside, target + "linkdir");

    // The entry name itself is harmless here; it is the link already on disk that leads outside.
    EXPECT_EQ(ZIPExtract(WriteZip({"file", "linkdir/escaped", "evil"}), target), -1);
    EXPECT_TRUE(FilesBelow(outside).empty());
}

TEST_F(ZIPExtractTest, TheTotalBoundCountsEveryEntry) {
    // Each entry is exactly at the entry bound of 1000, so only the sum can refuse it. A total of
    // 2000 fits, while 1999 stops at b and keeps a.
    const std::string zip = WriteZip({"zeros", "a", "1000", "zeros", "b", "1000"});
    EXPECT_EQ(
        ZIPExtract(zip, temp_.Dir("fits"), {.max_entry_bytes = 1000, .max_total_bytes = 2000}), 0);
    EXPECT_EQ(
        ZIPExtract(zip, temp_.Dir("over"), {.max_entry_bytes = 1000, .max_total_bytes = 1999}), -1);
    EXPECT_EQ(FilesBelow(temp_.Path() / "over"), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace t4200::archive
