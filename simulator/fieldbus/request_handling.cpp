#include "fieldbus/request_handling.h"

#include "core/simulator.h"
#include "fieldbus/register_map.h"
#include "parameters/monitor_table.h"
#include "parameters/parameter_table.h"

namespace t4200 {

namespace {

FieldbusAnswer Refused(std::uint8_t exception) {
    return {exception, {}};
}

std::uint16_t StatusWord(const Simulator& simulator) {
    constexpr int kCheckedOperatorError = 2;  // the ErrorKind of an error the setting checks hold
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
    if (request.Start + request.Count - 1 > 0xFFFF) {
        return Refused(exception_code::kIllegalAddress);
    }
    const RegisterMap map = BuildRegisterMap(simulator.Drive());
    FieldbusAnswer answer;
    for (std::uint32_t address = request.Start; address < request.Start + request.Count;) {
        const RegisterField* field = map.FieldAt(static_cast<std::uint16_t>(address));
        if (field == nullptr) {
            return Refused(exception_code::kIllegalAddress);
        }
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

}  // namespace

FieldbusAnswer HandleRequest(Simulator& simulator, const FieldbusRequest& request) {
    switch (request.Function) {
        case function_code::kReadHolding:
        case function_code::kReadInput:
            return Read(simulator, request);
        default:
            return Refused(exception_code::kIllegalFunction);
    }
}

}  // namespace t4200
