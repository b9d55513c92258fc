/*
 * Sends register reads and writes through HandleRequest to a powered simulator and checks the
 * answered words, the exception code and the parameter values afterwards. Small builders make the
 * requests and the expected answers, so a case table holds little more than input and result. Each
 * test gets its own simulator from the fixture, but the cases of one table share it and run in
 * order, so a stored value carries over to the next case. A change of a switch or setting is
 * followed by Advance before the status word or the running state is checked.
 */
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

// GoogleTest finds this by argument-dependent lookup, so it stands in t4200 and not in the unnamed
// namespace below. The cast to int matters because a std::uint8_t would be streamed as a
// character. Written is not printed.
void PrintTo(const FieldbusAnswer& answer, std::ostream* out) {
    *out << "exception " << int(answer.Exception) << ", registers {";
    for (const std::uint16_t word : answer.Registers) {
        *out << ' ' << word;
    }
    *out << " }";
}

namespace {

// All requests here carry this one unit number, so the cases differ in function, range and values
// alone.
constexpr std::uint8_t kUnit = 31;

FieldbusRequest ReadOf(std::uint16_t start, std::uint16_t count) {
    return {kUnit, function_code::kReadHolding, start, count, {}};
}

// The function code follows from the number of values: one value gives a single write, any other
// number a multiple write. Count and values agree by construction, so a case in which they differ
// has to spell out the request itself.
FieldbusRequest WriteOf(std::uint16_t start, std::vector<std::uint16_t> values) {
    // Taken before the vector is moved from in the return statement.
    const auto count = static_cast<std::uint16_t>(values.size());
    const std::uint8_t function =
        count == 1 ? function_code::kWriteSingle : function_code::kWriteMultiple;
    return {kUnit, function, start, count, std::move(values)};
}

// Exception code 0 stands for success.
FieldbusAnswer Answer(std::vector<std::uint16_t> registers) {
    return {0, std::move(registers)};
}

FieldbusAnswer Exception(std::uint8_t code) {
    return {code, {}};
}

class RequestHandlingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Start returns an error text on failure, so an empty optional means it worked. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_EQ(simulator_.Start("/usr/bin/t4200sim"), std::nullopt);
        ASSERT_TRUE(simulator_.Apply(MainPowerSwitch{true}).Done());
        simulator_.Advance(500);
    }

    // The assertion returns from this helper only; the calling test goes on after a failure. The
    // number has to parse, since the result is dereferenced unchecked.
    void Set(std::string_view number, float value) {
        ASSERT_TRUE(simulator_.WriteParameterBypassingKeypad(*ParseParameterNumber(number), value));
    }

    float Value(std::string_view number) const {
        return FetchParameter(simulator_.Drive(), *ParseParameterNumber(number))->Value;
    }

    Simulator simulator_;
};

TEST_F(RequestHandlingTest, ReadsParametersMonitorsAndStatus) {
    Set("B5-07", -1.5F);
    Set("C5-03", 300.0F);
    ASSERT_TRUE(simulator_.Apply(ControlTurn{AnalogControl::A1, 5.0}).Done());
    simulator_.Advance(100);
    // The expected word is worked out from the live monitor value, in hundredths: 30.00 Hz becomes
    // 3000. The assertion below pins that number, so the monitor case cannot pass on a reading of
    // zero.
    const auto u1_01 = static_cast<std::uint16_t>(
        std::lround(*GetMonitorValue(simulator_.Drive(), *ParseParameterNumber("U1-01")) * 100));
    ASSERT_EQ(u1_01, 3000);
    struct Case {
        std::string What;
        FieldbusRequest Request;
        FieldbusAnswer Expected;
    };
    // Words hold scaled integers. -1.5 in tenths is -15, in two's complement 0xFFF1. 300.0 in
    // thousandths is 300000, split high word first: 4 * 65536 + 0x93E0. The range from 0xFFFF with
    // two registers passes the end of 16-bit addresses, where a wrapped sum would look like a low
    // address. Modbus allows 125 registers in a read, so 126 is the first count refused.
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
    // An exception answer would give an empty vector here and so fail the comparison with one
    // expected word.
    const auto status = [&] {
        return HandleRequest(simulator_, ReadOf(kStatusRegister, 1)).Registers;
    };
    // S1 runs forward from the terminals (B1-02 = 1).
    ASSERT_TRUE(simulator_.Apply(TerminalSwitch{Terminal::S1, true}).Done());
    simulator_.Advance(100);
    // The braces choose the initializer-list constructor: this is one word with three bits set,
    // not a vector of that many elements.
    EXPECT_EQ(status(), std::vector<std::uint16_t>{status_bit::kRun | status_bit::kReady |
                                                   status_bit::kRemote});
    // The run command is taken away first, so the run bit has to be gone from the next status
    // word.
    ASSERT_TRUE(simulator_.Apply(TerminalSwitch{Terminal::S1, false}).Done());
    // A base frequency above the maximum breaks a setting check: oPE, shown as an alarm.
    Set("E1-06", 70.0F);
    simulator_.Advance(100);
    // FaultActive is set for an operator error too, yet the status word reports it with the alarm
    // bit and keeps the ready bit.
    ASSERT_TRUE(simulator_.Drive().FaultActive);
    EXPECT_EQ(status(), std::vector<std::uint16_t>{status_bit::kReady | status_bit::kAlarm |
                                                   status_bit::kRemote});
}

TEST_F(RequestHandlingTest, WritesAllOrNothingAsTheKeypadStores) {
    // With H5-11 at 0 each of these writes could be refused for that reason alone, as the last
    // test shows.
    Set("H5-11", 1.0F);
    struct Case {
        std::string What;
        FieldbusRequest Request;
        std::uint8_t Exception;
        float C1_01;  // C1-01 and C1-02 after the request
        float C1_02;
    };
    // The two right-hand columns are the state after each case, so 30.0 and 40.0 from the second
    // write have to survive all the refused ones. In the case {70, 60001} the first value is valid
    // by itself; C1-01 staying at 30.0 instead of 7.0 proves that nothing is stored before the
    // whole request is checked. Modbus allows 123 registers in a write, so 124 is one too many.
    const std::vector<Case> cases = {
        {"a single write", WriteOf(512, {50}), 0, 5.0F, 10.0F},
        {"a multiple write", WriteOf(512, {300, 400}), 0, 30.0F, 40.0F},
        {"above the maximum", WriteOf(512, {60001}), exception_code::kIllegalValue, 30.0F, 40.0F},
        {"one value of two out of range", WriteOf(512, {70, 60001}), exception_code::kIllegalValue,
         30.0F, 40.0F},
        {"the reference register, not wired yet", WriteOf(17, {70}),
         exception_code::kIllegalAddress, 30.0F, 40.0F},
        {"fewer values than registers",
         {kUnit, function_code::kWriteMultiple, 512, 2, {70}},
         exception_code::kIllegalValue,
         30.0F,
         40.0F},
        {"more than a frame holds", WriteOf(512, std::vector<std::uint16_t>(124, 70)),
         exception_code::kIllegalValue, 30.0F, 40.0F},
        {"the status register", WriteOf(kStatusRegister, {1}), exception_code::kIllegalAddress,
         30.0F, 40.0F},
        {"half of a wide value", WriteOf(kFirstWideRegister + 1, {1}),
         exception_code::kIllegalAddress, 30.0F, 40.0F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HandleRequest(simulator_, c.Request).Exception, c.Exception) << c.What;
        EXPECT_EQ(Value("C1-01"), c.C1_01) << c.What;
        EXPECT_EQ(Value("C1-02"), c.C1_02) << c.What;
    }
    // A negative value; a wide value of a parameter the control method (V/f) lacks.
    EXPECT_FALSE(HandleRequest(simulator_, WriteOf(427, {0xFFF1})).Failed());
    EXPECT_EQ(Value("B5-07"), -1.5F);
    // The value before the write is kept, because the refused request must leave it as it was.
    // Both words of the pair are sent, so the refusal does not come from a half-written wide
    // value.
    const float c5_03 = Value("C5-03");
    EXPECT_EQ(HandleRequest(simulator_, WriteOf(kFirstWideRegister, {4, 0x93E0})).Exception,
              exception_code::kIllegalValue);
    EXPECT_EQ(Value("C5-03"), c5_03);
}

TEST_F(RequestHandlingTest, AWriteIsTheInputARecordingHolds) {
    Set("H5-11", 1.0F);
    const FieldbusAnswer answer = HandleRequest(simulator_, WriteOf(512, {300, 400}));
    // Must be fatal, since the next check dereferences the optional.
    ASSERT_TRUE(answer.Written.has_value());
    // Written holds parameter numbers with scaled values in register order, not raw words: 300 is
    // recorded as 30.0.
    EXPECT_EQ(answer.Written->Values, (std::vector<std::pair<ParameterNumber, float>>{
                                          {*ParseParameterNumber("C1-01"), 30.0F},
                                          {*ParseParameterNumber("C1-02"), 40.0F}}));
    // A refused write leaves Written empty, so there is no input to record.
    EXPECT_FALSE(HandleRequest(simulator_, WriteOf(512, {60001})).Written.has_value());
}

TEST_F(RequestHandlingTest, WhileRunningALockedParameterAnswersBusy) {
    Set("H5-11", 1.0F);
    ASSERT_TRUE(simulator_.Apply(TerminalSwitch{Terminal::S1, true}).Done());
    simulator_.Advance(100);
    ASSERT_TRUE(simulator_.Drive().ForwardRun);
    // B1-01 is locked while the drive runs; C1-01 is not. Both in one write change nothing.
    EXPECT_EQ(HandleRequest(simulator_, WriteOf(384, {0})).Exception, exception_code::kBusy);
    EXPECT_EQ(Value("B1-01"), 1.0F);
    // The lock concerns changes: writing the stored value 1 is accepted even while the drive runs.
    EXPECT_EQ(HandleRequest(simulator_, WriteOf(384, {1})).Exception, 0) << "an unchanged value";
    EXPECT_EQ(HandleRequest(simulator_, WriteOf(512, {50})).Exception, 0);
    EXPECT_EQ(Value("C1-01"), 5.0F);
    ASSERT_TRUE(simulator_.Apply(TerminalSwitch{Terminal::S1, false}).Done());
    simulator_.Advance(100);
    // The request that was answered busy above succeeds once the drive has stopped.
    EXPECT_EQ(HandleRequest(simulator_, WriteOf(384, {0})).Exception, 0);
    EXPECT_EQ(Value("B1-01"), 0.0F);
}

TEST_F(RequestHandlingTest, AStoreThatBreaksASettingCheckShowsAnAlarmAndH5_11HoldsWrites) {
    EXPECT_EQ(HandleRequest(simulator_, WriteOf(512, {50})).Exception,
              exception_code::kIllegalFunction)
        << "H5-11 = 0: a write waits for ENTER";
    EXPECT_EQ(Value("C1-01"), 10.0F);
    Set("H5-11", 1.0F);
    // The write succeeds although 70.0 breaks a setting check. The answer tells only that the
    // value was stored; the alarm shows up in the status word read afterwards.
    EXPECT_EQ(HandleRequest(simulator_, WriteOf(773, {700})).Exception, 0);  // E1-06 70 Hz
    simulator_.Advance(100);
    EXPECT_EQ(
        HandleRequest(simulator_, ReadOf(kStatusRegister, 1)).Registers,
        std::vector<std::uint16_t>{status_bit::kReady | status_bit::kAlarm | status_bit::kRemote});
}

}  // namespace
}  // namespace t4200
