#pragma once

// Makes test archives with real tools and the Python writers beside this file.

#include <string>
#include <vector>

#include "support/test_files.h"

namespace t4200::archive {

inline std::string ToolScript(const std::string& name) {
    return std::string(ARCHIVE_TOOLS_DIR) + "/" + name;
}

// Runs a Python writer from this folder with the given arguments; true when it succeeded.
inline bool RunWriter(const std::string& script, std::vector<std::string> args) {
    args.insert(args.begin(), {"python3", ToolScript(script)});
    return testing::RunProgram(args) == 0;
}

}  // namespace t4200::archive
