/*
 * Checks the helpers that turn a target such as {APP}/data into a folder path. AsTokenFolder
 * brings a folder into the form that may stand in for a token, TokenFolder picks the folder for a
 * token name, and ExpandPath replaces tokens in a target and closes it with a slash.
 */
#include "updater/paths.h"

#include <gtest/gtest.h>

namespace t4200::updater {
namespace {

TEST(WithTrailingSlash, AddsOneSeparatorToAFolder) {
    EXPECT_EQ(WithTrailingSlash(""), "");
    EXPECT_EQ(WithTrailingSlash("/opt/sim"), "/opt/sim/");
    EXPECT_EQ(WithTrailingSlash("/opt/sim/"), "/opt/sim/");
}

// A closing slash is dropped because the text behind the token brings its own. The root and
// relative folders get "/." instead, so "/" does not shrink to nothing.
TEST(AsTokenFolder, GivesTheFormPutInPlaceOfAToken) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"/opt/sim", "/opt/sim"}, {"/opt/sim/", "/opt/sim"}, {"/", "/."}, {"", "."},
        {"data", "data/."},       {"data/", "data/."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AsTokenFolder(c.in), c.out) << c.in;
    }
}

// Some folders end in a slash and some do not; the results must not depend on it.
const FolderTokens kFolders{
    .win = "/usr/share", .app = "/home/ann/sim", .sys = "/usr/lib/", .tmp = "/tmp/", .pf = "/opt"};

TEST(TokenFolder, KnowsTheFiveTokens) {
    EXPECT_EQ(TokenFolder("WIN", kFolders), "/usr/share");
    EXPECT_EQ(TokenFolder("APP", kFolders), "/home/ann/sim");
    EXPECT_EQ(TokenFolder("SYS", kFolders), "/usr/lib");
    EXPECT_EQ(TokenFolder("TMP", kFolders), "/tmp");
    EXPECT_EQ(TokenFolder("PF", kFolders), "/opt");
    EXPECT_EQ(TokenFolder("app", kFolders), std::nullopt);  // callers pass upper case
    EXPECT_EQ(TokenFolder("HOME", kFolders), std::nullopt);
}

TEST(ExpandPath, ReplacesTokensAndEndsWithASeparator) {
    const struct {
        std::string target;
        std::string expanded;
    } cases[] = {
        {"", ""},
        {"{APP}", "/home/ann/sim/"},
        {"{app}/data", "/home/ann/sim/data/"},
        {"{WIN}", "/usr/share/"},
        {"{Sys}/t4200/", "/usr/lib/t4200/"},
        {"{PF}/t4200/{TMP}", "/opt/t4200//tmp/"},
        {"{FOO}/a", "{FOO}/a/"},
        {"{{APP}", "{{APP}/"},  // a "{" after an open one is text, so the token is not closed
        {"{APP", "{APP/"},
        {"APP}", "APP}/"},
        {"/srv/plain", "/srv/plain/"},
    };
    // Replacement is purely textual: {PF}/t4200/{TMP} keeps the double slash in /opt/t4200//tmp/.
    // Unknown or unclosed tokens stay as they are, and an empty target stays empty and gets no
    // slash.
    for (const auto& c : cases) {
        EXPECT_EQ(ExpandPath(c.target, kFolders), c.expanded) << c.target;
    }
}

TEST(ExpandPath, ExpandsTokensInsideAReplacedFolderAndEndsOnASelfReference) {
    FolderTokens folders = kFolders;
    folders.app = "{PF}/sim";
    // "{PF}/sim" does not begin with a slash, so it counts as relative and becomes "{PF}/sim/.".
    // Replacing {PF} then gives /opt/sim/./x, plus the closing slash.
    EXPECT_EQ(ExpandPath("{APP}/x", folders), "/opt/sim/./x/");  // a relative folder gets "/."

    folders.win = "/";
    EXPECT_EQ(ExpandPath("{WIN}", folders), "/./");

    folders.app = "/home/{APP}";
    const std::string expanded = ExpandPath("{APP}", folders);
    // Each replacement brings in {APP} again, so the expansion has to stop by itself. Just the
    // start and the closing slash are checked, which leaves the number of rounds open.
    EXPECT_EQ(expanded.substr(0, 12), "/home//home/");
    EXPECT_EQ(expanded.back(), '/');
}

}  // namespace
}  // namespace t4200::updater
