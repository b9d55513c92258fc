#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/input.h"

namespace t4200 {

class Simulator;

// The function codes the drive answers.
namespace function_code {
inline constexpr std::uint8_t kReadHolding = 3;
inline constexpr std::uint8_t kReadInput = 4;
inline constexpr std::uint8_t kWriteSingle = 6;
inline constexpr std::uint8_t kWriteMultiple = 16;
}  // namespace function_code

// The exception codes it answers with.
namespace exception_code {
inline constexpr std::uint8_t kIllegalFunction = 1;
inline constexpr std::uint8_t kIllegalAddress = 2;
inline constexpr std::uint8_t kIllegalValue = 3;
inline constexpr std::uint8_t kBusy = 6;
}  // namespace exception_code

// The most registers one request may read or write, as the protocol bounds a frame.
inline constexpr std::uint16_t kMostRegistersRead = 125;
inline constexpr std::uint16_t kMostRegistersWritten = 123;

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
    // The write carried out, for the front end to record as the input it was.
    std::optional<NetworkWrite> Written;

    bool Failed() const { return Exception != 0; }
    friend bool operator==(const FieldbusAnswer&, const FieldbusAnswer&) = default;
};

// Carries out a request against the drive: a read from its const views, a write of parameters
// through its one way in, checked as the keypad checks a store: all of a multiple write or
// nothing. Writes act at once while H5-11 = 1; with H5-11 = 0 a write waits for the ENTER
// register, which this drive does not offer yet, so such a write is refused (illegal function).
FieldbusAnswer HandleRequest(Simulator& simulator, const FieldbusRequest& request);

}  // namespace t4200
