#pragma once

#include <string>
#include <vector>

namespace t4200::updater {

// One entry of a component list file: a component in the source folder and its target folder
// (may hold folder tokens; empty is the current folder). Backslashes read as separators.
struct ComponentEntry {
    std::string file;
    std::string target;

    bool operator==(const ComponentEntry&) const = default;
};

// The entries 1 … COUNT of the [FILES] section of a list file, FILEn and TARGETn each cut to 128
// characters, a missing key read as empty. A missing file or a COUNT that is not a number gives
// no entries; numbers past the last FILEn key in the file are not listed, so a huge COUNT
// cannot keep the updater busy.
std::vector<ComponentEntry> ReadComponentList(const std::string& path);

}  // namespace t4200::updater
