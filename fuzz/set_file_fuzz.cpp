// Parameter-set files as the window and t4200sim-cli read them. Besides memory errors and
// undefined behaviour: a set the drive takes, saved again with only its modified parameters,
// reloads into a fresh drive to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/simulator.h"
#include "core/simulator_sets.h"
#include "parameter_sets/set_check.h"

namespace {

void StartOrAbort(t4200::Simulator& simulator) {
    if (const auto error = simulator.Start("/usr/bin/t4200sim")) {
        std::fprintf(stderr, "start failed: %s\n", error->c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    t4200::Simulator loaded(1);
    StartOrAbort(loaded);
    const t4200::LoadResult result =
        *loaded.Apply(t4200::ParameterSetLoad{"fuzz", std::string(text)}).SetLoad;
    if (!result.Problems.empty()) {
        t4200::RefusalHeadline(result.Problems, result.NotASet);
        return 0;
    }
    const std::string saved =
        t4200::WriteSetFile(loaded.Drive(), t4200::ModifiedSet(loaded),
                            t4200::SetContents::Modified, {"0.0.0", "2026-12-18 00:00:00 UTC"});
    t4200::Simulator copy(1);
    StartOrAbort(copy);
    const t4200::LoadResult reloaded = *copy.Apply(t4200::ParameterSetLoad{"fuzz", saved}).SetLoad;
    if (!reloaded.Problems.empty() ||
        t4200::DriveSet(copy.Drive()) != t4200::DriveSet(loaded.Drive())) {
        std::fprintf(stderr, "saved as modified, reloaded otherwise:\n%s\n", saved.c_str());
        std::abort();
    }
    return 0;
}
