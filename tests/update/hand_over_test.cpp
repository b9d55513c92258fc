/*
 * Compares the whole command line that HandOverCommandLine builds with a fixed text. Each case
 * fills the request's fields in their declared order.
 */
#include "update/hand_over.h"

#include <gtest/gtest.h>

namespace t4200::update {
namespace {

TEST(HandOverCommandLine, FollowsTheUpdatersFieldOrder) {
    struct Case {
        const char* name;
        HandOverRequest request;
        const char* expected;
    };
    // The second field picks the letter after the process number: false gives X, true gives L. The
    // download folder gets one closing slash whether it came as /tmp/u or /tmp/u/, and it is
    // quoted even without spaces. The components come last and unquoted, so "a b" stays two words.
    const Case cases[] = {
        {"an absolute program path is passed unchanged",
         {4711, false, "/opt/t4200/bin/t4200sim", "--lab", "t4200sim_NEW", "/home/ann",
          "/tmp/t4200sim-update-ab12"},
         "4711 X /opt/t4200/bin/t4200sim --lab \"/tmp/t4200sim-update-ab12/\" t4200sim_NEW"},
        {"a bare name is taken from the program's folder",
         {12, false, "t4200sim", "--lab", "a b", "/opt/t4200/bin", "/tmp/u/"},
         "12 X /opt/t4200/bin/t4200sim --lab \"/tmp/u/\" a b"},
        {"empty arguments become a quoted single space",
         {12, false, "t4200sim", "", "t4200sim_NEW", "/opt/t4200/bin", "/tmp/u"},
         "12 X /opt/t4200/bin/t4200sim \" \" \"/tmp/u/\" t4200sim_NEW"},
        {"spaces in paths and arguments are quoted",
         {12, true, "t4200 sim", "--scenario my lab", "t4200sim_NEW", "/home/ann/T4200 Simulator",
          "/tmp/dir with space"},
         "12 L \"/home/ann/T4200 Simulator/t4200 sim\" \"--scenario my lab\" \"/tmp/dir with "
         "space/\" t4200sim_NEW"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(HandOverCommandLine(test.request), QString::fromUtf8(test.expected)) << test.name;
    }
}

}  // namespace
}  // namespace t4200::update
