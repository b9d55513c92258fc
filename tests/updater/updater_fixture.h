/*
 * Lets tests install components between real folders that vanish with the test. A test puts files
 * into src_ with Download, installs them with Expand, and reads what was logged with LogMessages.
 * The folders that tokens stand for lie in the same temporary folder, so a target such as {WIN}
 * does not reach the system's own.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/test_files.h"
#include "updater/do_expand.h"

namespace t4200::updater {

// A source folder of downloads, an application folder as the target, and a log.
class UpdaterFixture : public ::testing::Test {
protected:
    UpdaterFixture()
        : src_(temp_.Dir("src")),
          app_(temp_.Dir("app")),
          log_(temp_.Sub("update.log"), true),
          folders_{.win = temp_.Dir("win"),
                   .app = app_,
                   .sys = temp_.Dir("sys"),
                   .tmp = temp_.Dir("tmp"),
                   .pf = temp_.Dir("pf")} {}

    void Expand(const std::string& infile, const std::string& tgtdir) {
        // The context is new for each call, so the nesting depth and the allowance of list entries
        // start afresh.
        DoExpand(infile, src_, tgtdir, InstallContext{log_, folders_});
    }

    void Download(const std::string& name, const std::string& content) {
        testing::WriteFile(src_ + name, content);
    }

    // The log's messages without their time stamps; every line must carry one.
    std::vector<std::string> LogMessages() const {
        static const std::regex line(R"((\d\d/\d\d/\d{4} \d\d:\d\d:\d\d) : \[000\] (.*))");
        std::vector<std::string> messages;
        std::istringstream in(testing::ReadFile(temp_.Path() / "update.log"));
        for (std::string text; std::getline(in, text);) {
            std::smatch match;
            EXPECT_TRUE(std::regex_match(text, match, line)) << text;
            messages.push_back(match[2]);
        }
        return messages;
    }

    // Must stay the first member: the initialisers of the others ask it for their paths, and
    // members are set up in the order declared.
    testing::TempFolder temp_;
    std::string src_;
    std::string app_;
    UpdateLog log_;
    FolderTokens folders_;
};

}  // namespace t4200::updater
