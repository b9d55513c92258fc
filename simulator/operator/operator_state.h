#pragma once

#include <array>
#include <cstdint>

namespace t4200 {

// The keypad's own state: its mode and what the display cycle blinks.
struct OperatorState {
    std::int32_t Mode = 0;
    std::array<bool, 5> BlinkFlags{};  // per cell DIS1 ... DIS5: the display cycle blinks it
};

}  // namespace t4200
