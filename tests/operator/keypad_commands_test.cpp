/*
 * Drives the keypad through the text commands of a script session and checks both the reply and
 * the simulator state. A rejected command line returns the usage text from Execute. A key clicked
 * with the power off is still accepted, and its complaint goes to the output stream instead.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "session/script_session.h"

namespace t4200 {
namespace {

TEST(KeypadCommands, ClickOneKeyAndRefuseOthers) {
    Simulator sim;
    ASSERT_EQ(sim.Start("/usr/bin/t4200sim-cli"), std::nullopt);
    std::ostringstream out;
    ScriptSession session(sim, out);
    EXPECT_EQ(session.Execute("key up"), std::nullopt);
    EXPECT_EQ(out.str(),
              "message: To use the digital operator the Main Power Switch has to be in the ON "
              "position\n");
    const std::string usage = "usage: key up|down|enter|esc|reset|lore|run|stop";
    EXPECT_EQ(session.Execute("key"), usage);
    EXPECT_EQ(session.Execute("key shift"), usage);
    // Exactly one key word is accepted, so two valid names fail just like none.
    EXPECT_EQ(session.Execute("key up down"), usage);

    EXPECT_EQ(session.Execute("power on"), std::nullopt);
    EXPECT_EQ(session.Execute("key lore"), std::nullopt);
    EXPECT_TRUE(sim.Drive().LocalMode);
    EXPECT_EQ(session.Execute("key run"), std::nullopt);
    EXPECT_TRUE(sim.Drive().ForwardRun);
    EXPECT_EQ(session.Execute("key stop"), std::nullopt);
    EXPECT_FALSE(sim.Drive().ForwardRun);
}

}  // namespace
}  // namespace t4200
