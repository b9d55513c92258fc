#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "session/script_session.h"

namespace t4200 {

// A started simulator with a command session on it.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(simulator.Start("/usr/bin/t4200sim-cli"), std::nullopt); }

    // Runs the lines and returns what they printed; fails the test on a refused line.
    std::string Run(std::initializer_list<std::string_view> lines) {
        out.str("");
        for (const std::string_view line : lines) {
            const auto error = session.Execute(line);
            EXPECT_EQ(error, std::nullopt) << line;
        }
        return out.str();
    }

    Simulator simulator{5};
    std::ostringstream out;
    ScriptSession session{simulator, out};
};

}  // namespace t4200
