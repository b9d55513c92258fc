// A single file, compressed or not, expanded into a scratch folder under the name it expands to,
// as the updater installs a single component. The input's first line is the file's name (so the
// stored last character can meet any name), the rest its bytes. Every file the expansion writes
// must lie inside the target folder, and what it leaves there must be plain files within the
// bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "archive/szdd_expand.h"
#include "extraction_check.h"
#include "scratch_folder.h"
#include "write_guard.h"

namespace {

// The input's name made a plain file name, so the input file itself lands in the scratch folder.
std::string PlainName(std::string_view line) {
    std::string name;
    for (const char c : line.substr(0, 64)) {
        if (c != '/' && c != '\0') {
            name += c;
        }
    }
    if (name.empty() || name == "." || name == "..") {
        name = "SETUP.EX_";
    }
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const t4200::fuzz::ScratchFolder scratch;
    scratch.Clear({"in", "out"});
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string name = PlainName(input.substr(0, newline));
    const std::string file = scratch.Write(
        "in/" + name, newline == std::string_view::npos ? "" : input.substr(newline + 1));
    const std::string target = scratch.Path() + "/out";
    const t4200::fuzz::WriteGuard guard(target);
    if (const auto expanded = t4200::archive::SZDDExpandedName(file)) {
        if (expanded->empty() || expanded->find('/') != std::string::npos) {
            std::fprintf(stderr, "expanded name is not a plain file name: '%s'\n",
                         expanded->c_str());
            std::abort();
        }
        t4200::archive::SZDDExpand(file, target + "/", *expanded, t4200::fuzz::kFuzzLimits);
    }
    t4200::fuzz::CheckExtractedFolder(target, guard);
    return 0;
}
