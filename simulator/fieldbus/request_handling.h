#pragma once

#include <cstdint>
#include <vector>

namespace t4200 {

class Simulator;

// The function codes the drive answers.
namespace function_code {
inline constexpr std::uint8_t kReadHolding = 3;
inline constexpr std::uint8_t kReadInput = 4;
}  // namespace function_code

// The exception codes it answers with.
namespace exception_code {
inline constexpr std::uint8_t kIllegalFunction = 1;
inline constexpr std::uint8_t kIllegalAddress = 2;
inline constexpr std::uint8_t kIllegalValue = 3;
}  // namespace exception_code

// The most registers one request may read, as the protocol bounds a frame.
inline constexpr std::uint16_t kMostRegistersRead = 125;

// A request as the transport decoded it. The transport answers only its own unit id; the unit
// is kept for the record.
struct FieldbusRequest {
    std::uint8_t Unit = 0;
    std::uint8_t Function = 0;
    std::uint16_t Start = 0;            // the first register, 0-based
    std::uint16_t Count = 0;            // the registers read or written
    std::vector<std::uint16_t> Values;  // a write's values, one per register

    friend bool operator==(const FieldbusRequest&, const FieldbusRequest&) = default;
};

// The answer: the registers read (empty for a write) or an exception code.
struct FieldbusAnswer {
    std::uint8_t Exception = 0;  // 0: none
    std::vector<std::uint16_t> Registers;

    bool Failed() const { return Exception != 0; }
    friend bool operator==(const FieldbusAnswer&, const FieldbusAnswer&) = default;
};

// Carries out a request against the drive: a read from its const views, a write through its one
// way in, so a write is recorded and checked as the keypad checks it.
FieldbusAnswer HandleRequest(Simulator& simulator, const FieldbusRequest& request);

}  // namespace t4200
