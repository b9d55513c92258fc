// The display cycle runs a hundred times a virtual second: while nothing but the values on show
// changes, no tick may take memory from the heap. Every allocation of this program is counted.
#include <atomic>
#include <cstdlib>
#include <new>

#include "operator_fixture.h"

// The replaced operator new below takes its memory from malloc, so free is the matching release;
// GCC cannot see that where it inlines a delete into the test's code.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace t4200 {
namespace {

struct SteadyCase {
    const char* Name;
    const char* Keys;  // from the power-on display to what is shown
    OperatorMode Mode;
};

class SteadyTickAllocations : public PoweredOperator,
                              public ::testing::WithParamInterface<SteadyCase> {};

TEST_P(SteadyTickAllocations, NoneWhileTheMotorRamps) {
    const SteadyCase& shown = GetParam();
    Keys(shown.Keys);
    ASSERT_EQ(op().Mode, shown.Mode);
    // Running from the terminals and ramping, so the values on show change on every tick.
    sim.Apply(ControlTurn{AnalogControl::A1, 8.0});
    sim.Apply(TerminalSwitch{t4200::Terminal::S1, true});
    sim.Advance(2000);
    const float before = sim.Drive().OutputFrequency;
    const long allocated_before = allocations.load();
    sim.Advance(3000);
    EXPECT_EQ(allocations.load() - allocated_before, 0) << Display() << " | " << Info();
    EXPECT_GT(sim.Drive().OutputFrequency, before) << "the motor must ramp while measured";
    EXPECT_EQ(op().Mode, shown.Mode);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SteadyTickAllocations,
    ::testing::Values(
        SteadyCase{"FrequencyReference", "", OperatorMode::kFrequencyReference},
        SteadyCase{"OutputFrequency", "up up", OperatorMode::kOutputFrequency},
        SteadyCase{"OutputCurrent", "up up up", OperatorMode::kOutputCurrent},
        SteadyCase{"OutputVoltage", "up up up up", OperatorMode::kOutputVoltage},
        SteadyCase{"MonitorList", "up up up up up enter", OperatorMode::kMonitorList},
        SteadyCase{"MonitorFrequency", "up up up up up enter enter", OperatorMode::kMonitorValue},
        SteadyCase{"MonitorCurrent", "up up up up up enter up up enter",
                   OperatorMode::kMonitorValue},
        SteadyCase{"MonitorInputTerminals", "up up up up up enter up up up up up up up up up enter",
                   OperatorMode::kMonitorValue},
        SteadyCase{"ParameterList", "up up up up up up up enter", OperatorMode::kParameterList}),
    [](const ::testing::TestParamInfo<SteadyCase>& case_info) { return case_info.param.Name; });

}  // namespace
}  // namespace t4200
