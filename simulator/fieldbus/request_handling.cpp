/*
 * Answers one fieldbus request by checking it and then reading or writing the simulator through a
 * register map built afresh from the current drive state. HandleRequest picks the path by function
 * code. A read walks the map field by field and cuts the encoded words to the range asked for. A
 * write decodes the whole request into one NetworkWrite before the simulator is touched, so a
 * refusal by the checks before that leaves the drive as it was. Refusals carry an exception code,
 * no registers and no recorded write.
 */
#include "fieldbus/request_handling.h"
#include "drive/setting_checks.h"

#include <span>

#include "core/simulator.h"
#include "fieldbus/register_map.h"
#include "parameters/monitor_table.h"
#include "parameters/parameter_table.h"

namespace t4200 {

namespace {

FieldbusAnswer Refused(std::uint8_t exception) {
    return {exception, {}, std::nullopt};
}

// An active fault of the operator-error kind is reported as an alarm, not as a fault, so with main
// power on the ready bit stays set beside the alarm bit. Any other active fault sets the fault bit
// and clears ready.
std::uint16_t StatusWord(const Simulator& simulator) {
    const DriveState& drive = simulator.Drive();
    const bool operator_error = drive.FaultActive && drive.ErrorKind == kCheckedOperatorError;
    const bool fault = drive.FaultActive && !operator_error;
    std::uint16_t status = 0;
    const auto set = [&](bool on, std::uint16_t bit) {
        if (on) {
            status |= bit;
        }
    };
    set(drive.ForwardRun || drive.ReverseRun, status_bit::kRun);
    set(drive.ReverseRun, status_bit::kReverse);
    set(simulator.Controls().MainPower && !fault, status_bit::kReady);
    set(fault, status_bit::kFault);
    set(drive.AlarmCondition || operator_error, status_bit::kAlarm);
    set(!drive.LocalMode, status_bit::kRemote);
    return status;
}

// A number without a value reads as 0 and does not fail the request. Status fields do not come
// here, since Read takes them from StatusWord.
float ValueOf(const Simulator& simulator, const RegisterField& field) {
    const DriveState& drive = simulator.Drive();
    if (field.Kind == RegisterKind::Monitor) {
        return GetMonitorValue(drive, field.Number).value_or(0.0F);
    }
    const auto fetched = FetchParameter(drive, field.Number);
    return fetched ? fetched->Value : 0.0F;
}

FieldbusAnswer Read(const Simulator& simulator, const FieldbusRequest& request) {
    if (request.Count == 0 || request.Count > kMostRegistersRead) {
        return Refused(exception_code::kIllegalValue);
    }
    // The sum is formed in int and cannot wrap at 16 bits: start 65535 with count 1 gives 65535
    // and passes, with count 2 it gives 65536 and is refused.
    if (request.Start + request.Count - 1 > 0xFFFF) {
        return Refused(exception_code::kIllegalAddress);
    }
    const RegisterMap map = BuildRegisterMap(simulator.Drive());
    FieldbusAnswer answer;
    for (std::uint32_t address = request.Start; address < request.Start + request.Count;) {
        const RegisterField* field = map.FieldAt(static_cast<std::uint16_t>(address));
        // One address without a field refuses the entire read, and the registers gathered so far
        // are dropped.
        if (field == nullptr) {
            return Refused(exception_code::kIllegalAddress);
        }
        // For a two-register field at 100, a read of one register from 101 starts at word 1 and
        // returns just the second half. The inner loop advances the address, so the next pass
        // begins at the following field.
        const std::vector<std::uint16_t> words =
            field->Kind == RegisterKind::Status
                ? std::vector<std::uint16_t>{StatusWord(simulator)}
                : EncodeRegisters(*field, ValueOf(simulator, *field));
        // A read may begin or end inside a two-register value.
        for (std::uint32_t word = address - field->Address;
             word < words.size() && address < request.Start + request.Count; ++word, ++address) {
            answer.Registers.push_back(words[word]);
        }
    }
    return answer;
}

// H5-11: 1, a write acts at once; 0, only after a write to the ENTER register.
constexpr ParameterNumber kEnterFunction{'H', '5', 11};

bool WritesActAtOnce(const DriveState& drive) {
    const auto fetched = FetchParameter(drive, kEnterFunction);
    return fetched && fetched->Value == 1.0F;
}

std::uint8_t ExceptionOf(const InputOutcome& outcome) {
    return outcome.Write == WriteRefusal::Running ? exception_code::kBusy
                                                  : exception_code::kIllegalValue;
}

FieldbusAnswer Write(Simulator& simulator, const FieldbusRequest& request) {
    // Values must match Count exactly, because the spans below are cut from Values by offsets that
    // are checked against Count alone.
    if (request.Count == 0 || request.Count > kMostRegistersWritten ||
        request.Values.size() != request.Count) {
        return Refused(exception_code::kIllegalValue);
    }
    if (request.Start + request.Count - 1 > 0xFFFF) {
        return Refused(exception_code::kIllegalAddress);
    }
    // Every register a writable parameter's, and no wide value cut in half.
    const RegisterMap map = BuildRegisterMap(simulator.Drive());
    NetworkWrite write;
    for (std::uint32_t offset = 0; offset < request.Count;) {
        const RegisterField* field =
            map.FieldAt(static_cast<std::uint16_t>(request.Start + offset));
        // The address test refuses a write that starts at the second half of a wide value, the
        // last test one that ends after its first half: with Count 3, a two-register field at
        // offset 2 needs 4 registers.
        if (field == nullptr || !field->Writable() || field->Address != request.Start + offset ||
            offset + field->Words > request.Count) {
            return Refused(exception_code::kIllegalAddress);
        }
        const std::span<const std::uint16_t> words(request.Values.data() + offset, field->Words);
        write.Values.emplace_back(field->Number, DecodeRegisters(*field, words));
        offset += field->Words;
    }
    // Tested after the addresses, so a bad address is reported as such even while writes do not
    // act at once.
    if (!WritesActAtOnce(simulator.Drive())) {
        return Refused(exception_code::kIllegalFunction);
    }
    const InputOutcome outcome = simulator.Apply(write);
    if (!outcome.Done()) {
        return Refused(ExceptionOf(outcome));
    }
    return {0, {}, std::move(write)};
}

}  // namespace

FieldbusAnswer HandleRequest(Simulator& simulator, const FieldbusRequest& request) {
    switch (request.Function) {
        case function_code::kReadHolding:
        case function_code::kReadInput:
            return Read(simulator, request);
        case function_code::kWriteSingle:
        case function_code::kWriteMultiple:
            return Write(simulator, request);
        default:
            return Refused(exception_code::kIllegalFunction);
    }
}

}  // namespace t4200
