/*
 * Tests the expansion of SZDD files, both the name a packed file should get and the content
 * written to the target. The fixture packs one shared text with a Python writer and stores a
 * chosen missing character in each header. Plain files go through the same calls, since a file
 * that is not compressed keeps its name and is copied unchanged.
 */
#include "archive/szdd_expand.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archive_tools.h"

namespace t4200::archive {
namespace {

namespace fs = std::filesystem;
using testing::FilesBelow;
using testing::ReadFile;
using testing::WriteFile;

// Repeats give the compressor back-references to make, so the decoder's window is exercised.
const std::string kText = [] {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        // Each line has 37 bytes and the lines repeat after seven, so matches lie 259 bytes back.
        // The 11100 bytes in all are more than twice the 4096-byte window, which therefore wraps
        // round.
        text += "line " + std::to_string(i % 7) + " of the drive's parameter list\n";
    }
    return text;
}();

class SZDDExpandTest : public ::testing::Test {
protected:
    // Compresses kText into files of the given names in src, each with its stored character
    // ("" for none); one run of the writer makes them all.
    std::vector<std::string> Compress(
        const std::vector<std::pair<std::string, std::string>>& namesAndMissing) {
        const std::string plain = temp_.Sub("plain.txt");
        WriteFile(plain, kText);
        std::vector<std::string> args;
        std::vector<std::string> packed;
        for (const auto& [name, missing] : namesAndMissing) {
            // A numbered folder for each file lets the same name occur several times in one call.
            packed.push_back(temp_.Sub("src/" + std::to_string(packed.size()) + "/" + name));
            args.insert(args.end(), {plain, packed.back(), missing});
        }
        EXPECT_TRUE(RunWriter("write_szdd.py", args));
        for (const std::string& file : packed) {
            // Shows that the writer really used back-references; a file of literals only would not
            // shrink and would leave that part of the decoder untested.
            EXPECT_LT(fs::file_size(file), kText.size() / 2);
        }
        return packed;
    }

    testing::TempFolder temp_;
};

TEST_F(SZDDExpandTest, ExpandedNames) {
    // The stored character replaces the final underscore and follows the case of the name, so "T"
    // becomes "t" in params.txt. The input is a full path, the result only a file name.
    const struct {
        const char* name;
        const char* missing;
        const char* expanded;
    } cases[] = {
        {"PARAMS.TX_", "T", "PARAMS.TXT"},
        {"params.tx_", "T", "params.txt"},
        {"PARAMS.TX_", "", "PARAMS.TX_"},   // no stored character
        {"PARAMS.TXT", "X", "PARAMS.TXT"},  // the name was not shortened
        // A stored separator would make the name a folder: it stays as it is.
        {"PARAMS.TX_", "/", "PARAMS.TX_"},
        {"_", "/", "_"},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& c : cases) {
        files.emplace_back(c.name, c.missing);
    }
    const std::vector<std::string> packed = Compress(files);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(SZDDExpandedName(packed[i]), cases[i].expanded) << cases[i].name;
    }
    WriteFile(temp_.Path() / "src/plain.tx_", "not compressed");
    WriteFile(temp_.Path() / "src/tiny.tx_", "SZ");  // shorter than a signature
    EXPECT_EQ(SZDDExpandedName(temp_.Sub("src/plain.tx_")), "plain.tx_");
    EXPECT_EQ(SZDDExpandedName(temp_.Sub("src/tiny.tx_")), "tiny.tx_");
    // A file that cannot be read gives no name at all, unlike a plain file, which keeps its own.
    EXPECT_EQ(SZDDExpandedName(temp_.Sub("src/missing.tx_")), std::nullopt);
}

TEST_F(SZDDExpandTest, ExpandsACompressedFileAndCopiesAPlainOne) {
    const std::string target = temp_.Dir("target");
    // The longer expanded text has to replace this file completely.
    WriteFile(target + "PARAMS.TXT", "old");
    ASSERT_EQ(SZDDExpand(Compress({{"PARAMS.TX_", "T"}}).front(), target, "PARAMS.TXT"), 0);
    EXPECT_EQ(ReadFile(target + "PARAMS.TXT"), kText);

    WriteFile(temp_.Path() / "src/notes.txt", "as it is");
    ASSERT_EQ(SZDDExpand(temp_.Sub("src/notes.txt"), target, "notes.txt"), 0);
    EXPECT_EQ(ReadFile(target + "notes.txt"), "as it is");
    EXPECT_EQ(FilesBelow(target), (std::vector<std::string>{"PARAMS.TXT", "notes.txt"}));
}

TEST_F(SZDDExpandTest, FailsWithoutTouchingTheTarget) {
    const std::string packed = Compress({{"PARAMS.TX_", "T"}}).front();
    const std::string target = temp_.Dir("target");
    WriteFile(target + "PARAMS.TXT", "old");

    EXPECT_EQ(SZDDExpand(temp_.Sub("src/missing.tx_"), target, "PARAMS.TXT"), -1);
    EXPECT_EQ(SZDDExpand(packed, target, "../PARAMS.TXT"), -1);
    EXPECT_EQ(SZDDExpand(packed, target, "sub/PARAMS.TXT"), -1);
    // The packed file is less than half the size of kText, so a limit one byte below the plain
    // size can only fail if expanded bytes are counted.
    EXPECT_EQ(SZDDExpand(packed, target, "PARAMS.TXT", {.max_entry_bytes = kText.size() - 1}), -1);
    // One check after all four failures is enough, as a write by any of them would have changed
    // the old text.
    EXPECT_EQ(ReadFile(target + "PARAMS.TXT"), "old");
    EXPECT_EQ(FilesBelow(target), std::vector<std::string>{"PARAMS.TXT"});
    // This is where "../PARAMS.TXT" would have landed, one level above the target.
    EXPECT_FALSE(fs::exists(temp_.Path() / "PARAMS.TXT"));
}

}  // namespace
}  // namespace t4200::archive
