// Any bytes as a CAB file, extracted into a scratch folder: every file the extraction
// creates, writes, renames or removes must lie inside the target folder, and what it leaves there
// must be plain files within the bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/cab_extract.h"
#include "extraction_check.h"
#include "scratch_folder.h"
#include "write_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const t4200::fuzz::ScratchFolder scratch;
    scratch.Clear({"out"});
    const std::string archive =
        scratch.Write("input.cab", std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string target = scratch.Path() + "/out";
    const t4200::fuzz::WriteGuard guard(target);
    t4200::archive::CabExtract(archive, target + "/", t4200::fuzz::kFuzzLimits);
    t4200::fuzz::CheckExtractedFolder(target, guard);
    return 0;
}
