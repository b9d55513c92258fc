/*
 * Judges a simulator's present state against a fixed set of rules and puts the first breach into
 * words. AfterLine watches the command lines and opens or ends a watch on the output after a STOP;
 * Broken reads the drive, the monitors and the display, then applies that watch. The two share the
 * latched flag, the highest output still allowed and the moment of the STOP. Broken also moves
 * that limit, so it has to run on every tick for the watch to work.
 */
#include "invariants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "drive/error_lists.h"
#include "operator/seven_segment.h"
#include "parameters/monitor_table.h"
#include "parameters/parameter_number.h"
#include "parameters/parameter_table.h"

namespace t4200::soak {

namespace {

// Pairs a member pointer with the name to print, so one loop can test the fields and still say
// which one failed.
struct FloatField {
    std::string_view Name;
    float DriveState::*Field;
};

// The size has to match the rows: a larger number would leave null member pointers at the end,
// which NotFinite would then dereference.
constexpr std::array<FloatField, 31> kDriveFloats = {{
    {"FrequencyReference", &DriveState::FrequencyReference},
    {"OutputFrequency", &DriveState::OutputFrequency},
    {"MotorFrequency", &DriveState::MotorFrequency},
    {"OutputTorque", &DriveState::OutputTorque},
    {"OutputVoltage", &DriveState::OutputVoltage},
    {"OutputCurrent", &DriveState::OutputCurrent},
    {"RunCommandSourceValue", &DriveState::RunCommandSourceValue},
    {"MaxFrequency", &DriveState::MaxFrequency},
    {"AccelStep", &DriveState::AccelStep},
    {"DecelStep", &DriveState::DecelStep},
    {"MinOutputFrequency", &DriveState::MinOutputFrequency},
    {"SpeedAgreeWidth", &DriveState::SpeedAgreeWidth},
    {"AnalogA1", &DriveState::AnalogA1},
    {"AnalogA2", &DriveState::AnalogA2},
    {"PulseInputPercent", &DriveState::PulseInputPercent},
    {"A1Gain", &DriveState::A1Gain},
    {"A2Gain", &DriveState::A2Gain},
    {"A1Bias", &DriveState::A1Bias},
    {"A2Bias", &DriveState::A2Bias},
    {"PidSetpoint", &DriveState::PidSetpoint},
    {"PidOutput", &DriveState::PidOutput},
    {"PidFeedback", &DriveState::PidFeedback},
    {"PidInput", &DriveState::PidInput},
    {"PidIntegral", &DriveState::PidIntegral},
    {"PidGain", &DriveState::PidGain},
    {"PidOutputLevel", &DriveState::PidOutputLevel},
    {"PulseInputScaling", &DriveState::PulseInputScaling},
    {"MotorRatedCurrent", &DriveState::MotorRatedCurrent},
    {"OverloadAccumulator", &DriveState::OverloadAccumulator},
    {"OverloadRise", &DriveState::OverloadRise},
    {"OverloadFall", &DriveState::OverloadFall},
}};

// Lines after which a stopped drive may rightly run again.
bool KeepsAStopStanding(std::string_view line) {
    return line.starts_with("knob ") || line.starts_with("slider ");
}

// Kinds 2 and 3 share one list. A kind outside 0 to 3 gives nothing, which Broken reports as a
// fault without text.
std::optional<ErrorList> ListOfKind(int kind) {
    switch (kind) {
        case 0:
            return ErrorList::Fault;
        case 1:
            return ErrorList::AutoTuning;
        case 2:
        case 3:
            return ErrorList::OperatorError;
        default:
            return std::nullopt;
    }
}

std::optional<std::string> NotFinite(const Simulator& simulator) {
    const DriveState& drive = simulator.Drive();
    for (const FloatField& field : kDriveFloats) {
        if (!std::isfinite(drive.*field.Field)) {
            return std::string(field.Name) + " is " + std::to_string(drive.*field.Field);
        }
    }
    if (!std::isfinite(drive.RoundedReference) || !std::isfinite(drive.RoundedOutputFrequency)) {
        return "a rounded frequency is not finite";
    }
    // A monitor that yields no value is passed over; one that yields NaN or infinity is a breach.
    for (const MonitorEntry& monitor : drive.MonitorTable) {
        const auto value = GetMonitorValue(drive, monitor.Number());
        if (value && !std::isfinite(*value)) {
            return "monitor " + FormatParameterNumber(monitor.Number()) + " is " +
                   std::to_string(*value);
        }
    }
    const PanelIndications& shown = simulator.Indications();
    if (!std::isfinite(shown.AnalogOutput.Value) || !std::isfinite(shown.PulseOutput.Value) ||
        !std::isfinite(simulator.Operator().EditValue)) {
        return "an analog output or the edited value is not finite";
    }
    return std::nullopt;
}

std::optional<std::string> UnreadableCell(const Simulator& simulator) {
    const PanelIndications& shown = simulator.Indications();
    for (std::size_t i = 0; i < shown.Cells.size(); ++i) {
        const DisplayCell& cell = shown.Cells[i];
        // Raw segments may use the low seven bits, so 0x7F passes and 0x80 fails. A character
        // needs a pattern other than 0, except the blank, which rightly lights nothing.
        if (cell.UseSegmentBits ? cell.SegmentBits > 0x7F
                                : cell.Character != ' ' && GlyphPattern(cell.Character) == 0) {
            return "display cell " + std::to_string(i + 1) + " shows what no cell can draw";
        }
    }
    return std::nullopt;
}

}  // namespace

void Invariants::AfterLine(const Simulator& simulator, const std::string& line) {
    // A further STOP while latched restarts the watch from the present output and time. A STOP
    // that leaves the latch unset falls through to the other branch and ends it.
    if (line == "key stop" && simulator.Drive().StopLatched) {
        stopped_ = true;
        stopped_output_hz_ = std::fabs(simulator.Drive().OutputFrequency);
        stopped_at_ms_ = simulator.Timers().NowMs();
    } else if (!KeepsAStopStanding(line)) {
        stopped_ = false;
    }
}

std::optional<std::string> Invariants::Broken(const Simulator& simulator) {
    // Runs first because the comparisons below are false for NaN and would let it pass.
    if (auto why = NotFinite(simulator)) {
        return why;
    }
    const DriveState& drive = simulator.Drive();
    // The drive takes E1-04 as its maximum whenever the motor stands, so a maximum set while
    // running holds from the next stop on; the output never goes past the maximum in force.
    const float output_hz = std::fabs(drive.OutputFrequency);
    // The sign is dropped, so reverse running is held to the same limit. With a maximum of 60 Hz,
    // 60.005 passes and 60.02 fails, as does -60.02.
    if (output_hz > drive.MaxFrequency + 0.01F) {
        // Read for the message alone; the test above uses the maximum in force.
        const auto e1_04 = FetchParameter(drive, *ParseParameterNumber("E1-04"));
        return "output frequency " + std::to_string(drive.OutputFrequency) +
               " Hz beyond the maximum frequency in force, " + std::to_string(drive.MaxFrequency) +
               " Hz (E1-04 = " + (e1_04 ? std::to_string(e1_04->Value) : "?") + " Hz)";
    }
    if (auto why = UnreadableCell(simulator)) {
        return why;
    }
    if (drive.FaultActive) {
        const auto list = ListOfKind(drive.ErrorKind);
        if (!list || !LookUpError(*list, drive.ErrorCode).Found) {
            return "active fault of kind " + std::to_string(drive.ErrorKind) + ", code " +
                   std::to_string(drive.ErrorCode) + " has no text";
        }
    }
    // The ramp may take one more step before the control loop sees the STOP: the timers of a
    // tick run in no fixed order, and every rule allows one tick of lag.
    constexpr std::int64_t kOneTickMs = 10;
    // For a STOP at 1000 ms and 20.0 Hz, an output of 20.1 at 1010 ms lifts the limit to 20.1;
    // from 1020 ms on it can't be lifted this way.
    if (stopped_ && simulator.Timers().NowMs() - stopped_at_ms_ <= kOneTickMs) {
        stopped_output_hz_ = std::max(stopped_output_hz_, output_hz);
    }
    if (stopped_) {
        if (output_hz > stopped_output_hz_ + 1e-3F) {
            return "the output rose from " + std::to_string(stopped_output_hz_) + " to " +
                   std::to_string(output_hz) + " Hz " +
                   std::to_string(simulator.Timers().NowMs() - stopped_at_ms_) + " ms after STOP";
        }
        // The limit follows the output down: after a fall from 20.1 to 15.0 Hz, a rise to 15.5 is
        // a breach although it is below the starting value.
        stopped_output_hz_ = output_hz;
    }
    return std::nullopt;
}

}  // namespace t4200::soak
