/*
 * Checks the CSV listing of a started drive's register map: the header, some sample rows and the
 * order of the addresses. The text is split into lines once, and the checks then work on those
 * rows.
 */
#include "fieldbus/register_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/simulator.h"

namespace t4200 {
namespace {

TEST(RegisterCsv, HasTheHeaderAndOneRowPerRegister) {
    Simulator simulator;
    ASSERT_EQ(simulator.Start("/usr/bin/t4200sim"), std::nullopt);
    std::istringstream csv(RegisterMapCsv(simulator.Drive()));
    std::vector<std::string> rows;
    for (std::string row; std::getline(csv, row);) {
        rows.push_back(row);
    }
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "address,number,name,access,unit,scale");
    // Covers a name with commas, which has to be quoted, and a two-register parameter, which takes
    // one row per word, high word first.
    const std::vector<std::string> expected = {
        "18,status,\"Status (bits: 0 run, 1 reverse, 2 ready, 3 fault, 4 alarm, 5 "
        "remote)\",read,,1",
        "24,C5-03,ASR Proportional Gain 2)(for Simple PG V/f Control (high word),read/write,,1000",
        "25,C5-03,ASR Proportional Gain 2)(for Simple PG V/f Control (low word),read/write,,1000",
        "32,U1-01,Frequency Reference,read,Hz,100",
        "257,A1-01,Access Level Selection,read/write,,1",
        "512,C1-01,Acceleration Time 1,read/write,sec.,10",
    };
    // Each sample must match a complete row, wherever it stands.
    for (const std::string& row : expected) {
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
    }
    // Ascending addresses, each once.
    int last = -1;
    // Starts at 1 to skip the header, whose text std::stoi could not convert.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // std::stoi stops at the first comma, so a row starting "257,A1-01" gives 257.
        const int address = std::stoi(rows[i]);
        EXPECT_GT(address, last) << rows[i];
        last = address;
    }
}

}  // namespace
}  // namespace t4200
