// The parameter reads of one control tick: a hundred reads of the parameters the drive's timers
// use, by the positions they were resolved to, and the same reads by number for comparison.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "drive/parameter_reads.h"
#include "parameters/parameter_model.h"

namespace {

using namespace t4200;

constexpr std::size_t kReads = 100;
volatile float g_sink = 0.0F;

bool Start(benchmark::State& bench, DriveState& state) {
    if (const auto error = StartParameterModel(state, "/usr/bin/t4200sim")) {
        bench.SkipWithError(error->c_str());
        return false;
    }
    return true;
}

// The way a tick reads: by position, the list of the timers' parameters from its start.
void HundredParameterReads(benchmark::State& bench) {
    DriveState state;
    if (!Start(bench, state)) {
        return;
    }
    for (auto _ : bench) {
        float sum = 0.0F;
        for (std::size_t i = 0; i < kReads; ++i) {
            const TickParameter parameter{
                static_cast<std::uint8_t>(i % kTickParameterNumbers.size())};
            sum += GetParameterValue(state, parameter).value_or(0.0F);
        }
        // Kept through a volatile store: DoNotOptimize(sum) would keep the sum in memory.
        g_sink = sum;
    }
    bench.counters["reads"] = static_cast<double>(kReads);
}
BENCHMARK(HundredParameterReads);

// The same parameters looked up by number on every read, as the keypad and the CLI read.
void HundredParameterReadsByNumber(benchmark::State& bench) {
    DriveState state;
    if (!Start(bench, state)) {
        return;
    }
    for (auto _ : bench) {
        float sum = 0.0F;
        for (std::size_t i = 0; i < kReads; ++i) {
            sum += GetParameterValue(state, kTickParameterNumbers[i % kTickParameterNumbers.size()])
                       .value_or(0.0F);
        }
        // Kept through a volatile store: DoNotOptimize(sum) would keep the sum in memory.
        g_sink = sum;
    }
    bench.counters["reads"] = static_cast<double>(kReads);
}
BENCHMARK(HundredParameterReadsByNumber);

}  // namespace
