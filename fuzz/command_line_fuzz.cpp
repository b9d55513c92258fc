// Any text as the command line of the program the updater starts at the end. Besides memory
// errors: every argument is non-empty and free of quotes, and quoting each argument and joining
// them with spaces gives a text that splits into the same arguments.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "updater/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> args = t4200::updater::SplitCommandLine(text);
    std::string quoted;
    for (const std::string& arg : args) {
        if (arg.empty() || arg.find('"') != std::string::npos || arg.size() > size) {
            std::fprintf(stderr, "argument '%s' cannot come out of a split\n", arg.c_str());
            std::abort();
        }
        quoted += (quoted.empty() ? "\"" : " \"") + arg + "\"";
    }
    if (t4200::updater::SplitCommandLine(quoted) != args) {
        std::fprintf(stderr, "quoted arguments split differently: %s\n", quoted.c_str());
        std::abort();
    }
    return 0;
}
