/*
 * Tests the path rules below the extractors: splitting an entry name into parts, opening the
 * entry's folder below a target, and making a folder with its parents. A name that could lead
 * outside is refused while it is split, and links already on disk are refused when the folder is
 * opened.
 */
#include "archive/entry_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "archive/force_dir.h"
#include "support/test_files.h"

namespace t4200::archive {
namespace {

using Parts = std::vector<std::string>;

TEST(SplitEntryName, KeepsNamesInsideTheTarget) {
    const struct {
        std::string_view name;
        Parts parts;
    } cases[] = {
        {"a.txt", {"a.txt"}},
        {"sub/a.txt", {"sub", "a.txt"}},
        {"sub\\deeper\\a.txt", {"sub", "deeper", "a.txt"}},
        {"./sub//a.txt", {"sub", "a.txt"}},
        {"dir/", {"dir"}},
        {"a..b", {"a..b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitEntryName(c.name), c.parts) << c.name;
    }
}

TEST(SplitEntryName, RefusesNamesThatLeaveTheTarget) {
    // "sub\.." is refused although it would only lead back to the target, and "./" because no part
    // is left after dropping the dot.
    for (std::string_view name : {"", "/etc/passwd", "\\evil", "C:\\evil", "c:evil", "..",
                                  "../evil", "sub/../../evil", "..\\..\\evil", "sub\\..", "./"}) {
        EXPECT_FALSE(SplitEntryName(name)) << name;
    }
}

TEST(OpenEntryFolder, CreatesMissingFoldersButNeverFollowsALink) {
    testing::TempFolder temp;
    const std::string target = temp.Dir("target");
    EXPECT_TRUE(OpenEntryFolder(target, {"a", "b"}).Valid());
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "target/a/b"));

    std::filesystem::create_directory_symlink(temp.Dir("outside"), temp.Path() / "target/link");
    EXPECT_FALSE(OpenEntryFolder(target, {"link"}).Valid());
    // The link is refused as a middle part too, and the next check shows that nothing was created
    // behind it.
    EXPECT_FALSE(OpenEntryFolder(target, {"link", "c"}).Valid());
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "outside/c"));

    testing::WriteFile(temp.Path() / "target/file", "x");
    EXPECT_FALSE(OpenEntryFolder(target, {"file", "c"}).Valid());
}

TEST(ForceDir, MakesTheFolderWithItsParents) {
    testing::TempFolder temp;
    EXPECT_TRUE(ForceDir((temp.Path() / "x/y/z/").string()));
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "x/y/z"));
    EXPECT_TRUE(ForceDir((temp.Path() / "x/y/z").string()));  // already there
    // An empty path counts as success, with nothing to make.
    EXPECT_TRUE(ForceDir(""));

    testing::WriteFile(temp.Path() / "file", "x");
    EXPECT_FALSE(ForceDir((temp.Path() / "file/sub").string()));
}

}  // namespace
}  // namespace t4200::archive
