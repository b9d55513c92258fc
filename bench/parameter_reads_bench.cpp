// The parameter reads of one control tick: about a hundred GetParameterValue calls spread over
// the whole table, selection parameters among them.
#include <benchmark/benchmark.h>

#include <vector>

#include "parameters/parameter_model.h"

namespace {

using namespace t4200;

void HundredParameterReads(benchmark::State& bench) {
    DriveState state;
    if (const auto error = StartParameterModel(state, "/usr/bin/t4200sim")) {
        bench.SkipWithError(error->c_str());
        return;
    }
    // Ninety entries evenly over the table, then the ten terminal functions.
    std::vector<ParameterNumber> numbers;
    const std::size_t count = state.ParameterTable.Count();
    for (std::size_t i = 0; i < 90; ++i) {
        numbers.push_back(state.ParameterTable[1 + i * (count - 1) / 90].Number());
    }
    for (const char* terminal : {"H1-01", "H1-02", "H1-03", "H1-04", "H1-05", "H1-06", "H1-07",
                                 "H2-01", "H2-02", "H2-03"}) {
        numbers.push_back(ParseParameterNumber(terminal).value());
    }

    for (auto _ : bench) {
        float sum = 0.0F;
        for (const ParameterNumber number : numbers) {
            sum += GetParameterValue(state, number).value_or(0.0F);
        }
        benchmark::DoNotOptimize(sum);
    }
    bench.counters["reads"] = static_cast<double>(numbers.size());
}
BENCHMARK(HundredParameterReads);

}  // namespace
