// Whole scripts into a fresh headless simulator, as t4200sim-cli runs them. Virtual time is
// capped so that a long wait is a refused line rather than a slow input. Besides memory errors
// and undefined behaviour, every JSON line printed must be JSON.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "json_check.h"
#include "session/script_runner.h"
#include "session/script_session.h"

namespace {

constexpr std::int64_t kVirtualTimeBudgetMs = 60'000;

void CheckJsonLines(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if ((line.starts_with('{') || line.starts_with('[')) &&
            !t4200::fuzz::JsonCheck::IsJson(line)) {
            std::fprintf(stderr, "not JSON: %.300s\n", line.c_str());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    t4200::Simulator simulator(1);
    if (const auto error = simulator.Start("/usr/bin/t4200sim-cli")) {
        std::fprintf(stderr, "start failed: %s\n", error->c_str());
        std::abort();
    }
    std::ostringstream out;
    std::ostringstream errors;
    t4200::ScriptSession session(simulator, out);
    session.SetLatestTime(kVirtualTimeBudgetMs);
    // Parameter sets read and write files named by the script; a fuzzer must not touch the disk.
    session.Define("params", [](t4200::CommandWords) {
        throw t4200::CommandError("no parameter set files while fuzzing");
    });
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    t4200::RunScript(session, script, errors);
    CheckJsonLines(out.str());
    return 0;
}
