#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/simulator.h"

namespace t4200::soak {

// What must hold after every tick of any session, whatever was pressed or set.
class Invariants {
public:
    // Call after each command line: a STOP that the drive took starts a watch on the output,
    // any other line but a wait or a knob ends it.
    void AfterLine(const Simulator& simulator, const std::string& line);

    // The first invariant the simulator breaks now, said in words; nothing when all hold.
    std::optional<std::string> Broken(const Simulator& simulator);

private:
    bool stopped_ = false;
    float stopped_output_hz_ = 0.0F;
    std::int64_t stopped_at_ms_ = 0;
};

}  // namespace t4200::soak
