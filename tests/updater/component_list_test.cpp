/*
 * Writes small list files to a temporary folder and compares what ReadComponentList makes of them.
 * COUNT sets how many numbered FILE and TARGET pairs may be returned, and an unusable count or a
 * missing file gives an empty list.
 */
#include "updater/component_list.h"

#include <gtest/gtest.h>

#include "support/test_files.h"

namespace t4200::updater {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ComponentEntry, outside the unnamed one.
void PrintTo(const ComponentEntry& entry, std::ostream* out) {
    *out << "{" << entry.file << ", " << entry.target << "}";
}

namespace {

using Entries = std::vector<ComponentEntry>;

TEST(ReadComponentList, ReadsTheCountedEntries) {
    // 150 characters, above the limit of 128 that the last case expects.
    const std::string longName(150, 'n');
    const struct {
        const char* what;
        std::string text;
        Entries entries;
    } cases[] = {
        {"two entries",
         "[FILES]\nCOUNT=2\nFILE1=a.txt_NEW\nTARGET1={APP}\\data\nFILE2=b.cab\nTARGET2=\n",
         {{"a.txt_NEW", "{APP}/data"}, {"b.cab", ""}}},
        {"keys in any case, a missing target",
         "[files]\ncount=2\nfile1=a\nFile2=b\ntarget1=t\n",
         {{"a", "t"}, {"b", ""}}},
        {"count below the entries", "[FILES]\nCOUNT=1\nFILE1=a\nFILE2=b\n", {{"a", ""}}},
        {"a gap in the numbers",
         "[FILES]\nCOUNT=3\nFILE1=a\nFILE3=c\n",
         {{"a", ""}, {"", ""}, {"c", ""}}},
        {"no count", "[FILES]\nFILE1=a\n", {}},
        {"count not a number", "[FILES]\nCOUNT=two\nFILE1=a\n", {}},
        {"negative count", "[FILES]\nCOUNT=-3\nFILE1=a\n", {}},
        {"other sections", "[OTHER]\nCOUNT=1\nFILE1=x\n[FILES]\nCOUNT=1\nFILE1=a\n", {{"a", ""}}},
        {"numbers spelled otherwise", "[FILES]\nCOUNT=1\nFILE01=x\nFILE1=a\n", {{"a", ""}}},
        {"huge count", "[FILES]\nCOUNT=2000000000\nFILE2=b\n", {{"", ""}, {"b", ""}}},
        {"values cut to 128 characters",
         "[FILES]\nCOUNT=1\nFILE1=" + longName + "\n",
         {{longName.substr(0, 128), ""}}},
    };
    testing::TempFolder temp;
    // A count of 2000000000 with just FILE2 gives two entries, so the numbers present bound the
    // result.
    for (const auto& c : cases) {
        const std::string path = temp.Sub("list.inf");
        testing::WriteFile(path, c.text);
        EXPECT_EQ(ReadComponentList(path), c.entries) << c.what;
    }
    EXPECT_EQ(ReadComponentList(temp.Sub("missing.inf")), Entries{});
}

}  // namespace
}  // namespace t4200::updater
