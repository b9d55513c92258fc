#include "fieldbus/request_handling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/simulator.h"
#include "fieldbus/register_map.h"
#include "parameters/monitor_table.h"
#include "parameters/parameter_table.h"

namespace t4200 {

void PrintTo(const FieldbusAnswer& answer, std::ostream* out) {
    *out << "exception " << int(answer.Exception) << ", registers {";
    for (const std::uint16_t word : answer.Registers) {
        *out << ' ' << word;
    }
    *out << " }";
}

namespace {

constexpr std::uint8_t kUnit = 31;

FieldbusRequest ReadOf(std::uint16_t start, std::uint16_t count) {
    return {kUnit, function_code::kReadHolding, start, count, {}};
}

FieldbusAnswer Answer(std::vector<std::uint16_t> registers) {
    return {0, std::move(registers)};
}

FieldbusAnswer Exception(std::uint8_t code) {
    return {code, {}};
}

class RequestHandlingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(simulator_.Start("/usr/bin/t4200sim"), std::nullopt);
        ASSERT_TRUE(simulator_.Apply(MainPowerSwitch{true}).Done());
        simulator_.Advance(500);
    }

    void Set(std::string_view number, float value) {
        ASSERT_TRUE(simulator_.WriteParameterBypassingKeypad(*ParseParameterNumber(number), value));
    }

    Simulator simulator_;
};

TEST_F(RequestHandlingTest, ReadsParametersMonitorsAndStatus) {
    Set("B5-07", -1.5F);
    Set("C5-03", 300.0F);
    ASSERT_TRUE(simulator_.Apply(ControlTurn{AnalogControl::A1, 5.0}).Done());
    simulator_.Advance(100);
    const auto u1_01 = static_cast<std::uint16_t>(
        std::lround(*GetMonitorValue(simulator_.Drive(), *ParseParameterNumber("U1-01")) * 100));
    ASSERT_EQ(u1_01, 3000);
    struct Case {
        std::string What;
        FieldbusRequest Request;
        FieldbusAnswer Expected;
    };
    const std::vector<Case> cases = {
        {"A1-01 and A1-02, holding", ReadOf(257, 2), Answer({2, 0})},
        {"the same as input registers",
         {kUnit, function_code::kReadInput, 257, 2, {}},
         Answer({2, 0})},
        {"a negative value", ReadOf(427, 1), Answer({0xFFF1})},
        {"a two-register value", ReadOf(kFirstWideRegister, 2), Answer({0x0004, 0x93E0})},
        {"its low word alone", ReadOf(kFirstWideRegister + 1, 1), Answer({0x93E0})},
        {"not at its catalogue address", ReadOf(541, 1),
         Exception(exception_code::kIllegalAddress)},
        {"a monitor", ReadOf(kFirstMonitorRegister, 1), Answer({u1_01})},
        {"the status: ready, remote", ReadOf(kStatusRegister, 1),
         Answer({status_bit::kReady | status_bit::kRemote})},
        {"a range with a gap", ReadOf(kStatusRegister, 2),
         Exception(exception_code::kIllegalAddress)},
        {"below the map", ReadOf(0, 1), Exception(exception_code::kIllegalAddress)},
        {"beyond the last register", ReadOf(0xFFFF, 2), Exception(exception_code::kIllegalAddress)},
        {"no register", ReadOf(257, 0), Exception(exception_code::kIllegalValue)},
        {"more than a frame holds", ReadOf(257, 126), Exception(exception_code::kIllegalValue)},
        {"an unknown function",
         {kUnit, 43, 257, 1, {}},
         Exception(exception_code::kIllegalFunction)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HandleRequest(simulator_, c.Request), c.Expected) << c.What;
    }
}

TEST_F(RequestHandlingTest, StatusFollowsRunFaultAndOperatorError) {
    const auto status = [&] {
        return HandleRequest(simulator_, ReadOf(kStatusRegister, 1)).Registers;
    };
    // S1 runs forward from the terminals (B1-02 = 1).
    ASSERT_TRUE(simulator_.Apply(TerminalSwitch{Terminal::S1, true}).Done());
    simulator_.Advance(100);
    EXPECT_EQ(status(), std::vector<std::uint16_t>{status_bit::kRun | status_bit::kReady |
                                                   status_bit::kRemote});
    ASSERT_TRUE(simulator_.Apply(TerminalSwitch{Terminal::S1, false}).Done());
    // A base frequency above the maximum breaks a setting check: oPE, shown as an alarm.
    Set("E1-06", 70.0F);
    simulator_.Advance(100);
    ASSERT_TRUE(simulator_.Drive().FaultActive);
    EXPECT_EQ(status(), std::vector<std::uint16_t>{status_bit::kReady | status_bit::kAlarm |
                                                   status_bit::kRemote});
}

}  // namespace
}  // namespace t4200
