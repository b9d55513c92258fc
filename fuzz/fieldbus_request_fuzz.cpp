// Requests of a network peer, decoded as the transport decodes them, one after another on one
// drive. Besides memory errors and undefined behaviour: an answer is registers or an exception
// the protocol knows, a read answers every register asked for, and a refused request changes no
// parameter.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/simulator.h"
#include "fieldbus/request_handling.h"
#include "parameter_sets/set_values.h"
#include "parameters/parameter_number.h"

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// Reads the input front to back; past its end every read gives 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return next_ >= size_; }
    std::size_t Left() const { return Empty() ? 0 : size_ - next_; }
    std::uint8_t Byte() { return Empty() ? 0 : data_[next_++]; }
    std::uint16_t Word() {
        const std::uint8_t high = Byte();
        return static_cast<std::uint16_t>((high << 8U) | Byte());
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    t4200::Simulator simulator(1);
    Require(!simulator.Start("/usr/bin/t4200sim"), "start failed");
    simulator.WriteParameterBypassingKeypad({'H', '5', 11}, 1.0F);  // writes act at once
    simulator.Apply(t4200::MainPowerSwitch{true});
    simulator.Advance(100);
    bool running = false;
    Bytes bytes(data, size);
    while (!bytes.Empty()) {
        const std::uint8_t first = bytes.Byte();
        if ((first & 0x80U) != 0) {  // the drive starts or stops between requests
            running = !running;
            simulator.Apply(t4200::TerminalSwitch{t4200::Terminal::S1, running});
            simulator.Advance(50);
            continue;
        }
        t4200::FieldbusRequest request;
        request.Unit = 31;
        request.Function = first;
        request.Start = bytes.Word();
        request.Count = bytes.Word();
        const bool write = first == t4200::function_code::kWriteSingle ||
                           first == t4200::function_code::kWriteMultiple;
        for (std::size_t i = 0; write && i < request.Count && bytes.Left() >= 2; ++i) {
            request.Values.push_back(bytes.Word());
        }
        const t4200::ParameterSet before = t4200::DriveSet(simulator.Drive());
        const t4200::FieldbusAnswer answer = t4200::HandleRequest(simulator, request);
        if (answer.Failed()) {
            const std::uint8_t code = answer.Exception;
            Require(code == 1 || code == 2 || code == 3 || code == 6, "an unknown exception");
            Require(answer.Registers.empty() && !answer.Written, "a refusal with an answer");
            Require(t4200::DriveSet(simulator.Drive()) == before, "a refused request wrote");
        } else if (!write) {
            Require(answer.Registers.size() == request.Count, "a read answered short");
        } else {
            Require(answer.Written.has_value(), "a write not handed back to record");
        }
    }
    return 0;
}
