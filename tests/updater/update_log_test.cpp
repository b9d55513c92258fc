/*
 * Checks the text of log lines against a fixed time, and the writing of them against real files in
 * a temporary folder. Each line there is logged through a new UpdateLog, so the lines have to add
 * up in the file itself.
 */
#include "updater/update_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_files.h"

namespace t4200::updater {
namespace {

TEST(UpdateLog, LinesCarryDateTimeAndCode) {
    // The small numbers show the zero padding and the day-first order: 7 March gives 07/03, and 32
    // milliseconds give 032.
    const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 4, 32));
    EXPECT_EQ(UpdateLog::FormatLine(when, "Update v2.0.4.1 started"),
              "07/03/2026 09:05:04 : [000] Update v2.0.4.1 started");
    EXPECT_EQ(UpdateLog::FormatTime(when), "07/03/2026 09:05:04:032");
}

TEST(UpdateLog, AppendsWhileOnAndLosesLinesItCannotWrite) {
    testing::TempFolder temp;
    const std::string path = temp.Sub("update.log");
    testing::WriteFile(path, "earlier run\n");
    UpdateLog(path, true).Log("one");
    UpdateLog(path, true).Log("two");
    UpdateLog(path, false).Log("not written");
    const std::string text = testing::ReadFile(path);
    EXPECT_TRUE(text.starts_with("earlier run\n")) << text;
    EXPECT_NE(text.find(" : [000] one\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with(" : [000] two\n")) << text;
    EXPECT_EQ(text.find("not written"), std::string::npos);

    // Logging to a missing folder must neither throw nor create the folder.
    UpdateLog((temp.Path() / "no/such/folder/update.log").string(), true).Log("lost");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "no/such/folder"));
}

}  // namespace
}  // namespace t4200::updater
