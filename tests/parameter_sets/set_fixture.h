#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/simulator.h"
#include "core/simulator_sets.h"
#include "parameter_sets/set_file.h"

namespace t4200 {

inline void StartDrive(Simulator& simulator) {
    ASSERT_EQ(simulator.Start("/usr/bin/t4200sim"), std::nullopt);
}

inline std::string SaveSet(const Simulator& simulator, SetContents contents) {
    const DriveState& drive = simulator.Drive();
    return WriteSetFile(drive,
                        contents == SetContents::All ? DriveSet(drive) : ModifiedSet(simulator),
                        contents, {"0.1.0", "2026-12-15 22:00 UTC"});
}

// Loads a set file's text as the File menu's load does, and reports what it did.
inline LoadResult LoadSet(Simulator& simulator, std::string_view text) {
    return *simulator.Apply(ParameterSetLoad{"test.txt", std::string(text)}).SetLoad;
}

// A set file of the form the program writes, around the given lines.
inline std::string SetText(std::string_view lines) {
    return "format = 1\nprogram = 0.1.0\nsaved = 2026-12-15 22:00 UTC\n" + std::string(lines);
}

inline float ValueOf(const Simulator& simulator, std::string_view number) {
    return FetchParameter(simulator.Drive(), *ParseParameterNumber(number))->Value;
}

}  // namespace t4200
