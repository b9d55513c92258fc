/*
 * Copies the results of a control tick from DriveState, the panel controls and the indications
 * into the monitor table. Most values are passed on as they are; a few are scaled, and bus voltage
 * and power depend on the chosen drive model. A group of constants is written only when the table
 * has lost them.
 */
#include "drive/drive_monitors.h"

#include <utility>

#include "drive/motor_model.h"
#include "drive/parameter_reads.h"
#include "parameters/drive_state.h"
#include "parameters/monitor_table.h"
#include "state/panel_controls.h"
#include "state/panel_indications.h"

namespace t4200 {

// With PID on, U1-01 turns the PID output, a percentage, into a frequency: 50 with a maximum of 60
// gives 30. U1-24 scales the pulse input likewise: 50 percent of 1000 gives 500.
void WriteDriveMonitors(DriveState& drive, const PanelControls& controls,
                        const PanelIndications& shown, std::mt19937& random) {
    const auto set = [&drive](TickMonitor number, float value) {
        SetMonitorValue(drive, number, value);
    };
    set(Tm("U1-01"), drive.PidMode > 0 ? drive.PidOutput * drive.MaxFrequency / 100.0F
                                       : drive.FrequencyReference);
    set(Tm("U1-02"), drive.MotorFrequency);
    set(Tm("U1-03"), drive.OutputCurrent);
    set(Tm("U1-04"), static_cast<float>(drive.ControlMethodColumn));
    set(Tm("U1-05"), static_cast<float>(shown.MotorRpm));
    set(Tm("U1-06"), drive.OutputVoltage);
    // The realistic model has worked out both values itself. Otherwise the power is estimated with
    // 1.73 for the square root of three: 10 A at 200 V gives 3.46 kW.
    if (controls.Model == DriveModel::kRealistic) {
        set(Tm("U1-07"), static_cast<float>(drive.Realistic.BusVolts));
        set(Tm("U1-08"), static_cast<float>(drive.Realistic.InputPowerKw));
    } else {
        set(Tm("U1-07"), DcBusVoltage(drive, random));
        set(Tm("U1-08"), drive.OutputCurrent * drive.OutputVoltage * 1.73F / 1000.0F);
    }
    set(Tm("U1-09"), drive.OutputTorque);
    set(Tm("U1-10"), static_cast<float>(drive.InputTerminalStatus));
    set(Tm("U1-11"), static_cast<float>(drive.OutputTerminalStatus));
    set(Tm("U1-12"), 0.0F);
    set(Tm("U1-13"), drive.AnalogA1 / 10.0F);
    set(Tm("U1-14"), drive.AnalogA2 / 10.0F);
    set(Tm("U1-16"), drive.OutputFrequency);
    set(Tm("U1-24"),
        static_cast<float>(controls.PulseInputPercent) * drive.PulseInputScaling / 100.0F);

    // The fixed values only need writing again after an initialization has reset the monitors;
    // U4-01 tells.
    static constexpr std::pair<TickMonitor, float> kFixed[] = {
        {Tm("U4-01"), 521.0F}, {Tm("U4-03"), 702.0F}, {Tm("U4-05"), 11.0F}, {Tm("U4-07"), 5.0F},
        {Tm("U4-10"), 55.0F},  {Tm("U4-11"), 0.0F},   {Tm("U4-13"), 3.2F},  {Tm("U4-14"), 15.2F},
        {Tm("U4-16"), 78.0F},  {Tm("U4-18"), 78.0F},  {Tm("U4-19"), 0.0F},  {Tm("U4-20"), 0.0F},
        {Tm("U4-21"), 0.0F},   {Tm("U4-22"), 0.0F},   {Tm("U4-23"), 0.0F}};
    // The first entry serves as the marker for the whole block, U1-25 and U1-26 included. Its
    // value must therefore differ from what a reset leaves in U4-01, or the others would not be
    // restored.
    if (GetMonitorValue(drive, kFixed[0].first) != kFixed[0].second) {
        for (const auto& [number, value] : kFixed) {
            set(number, value);
        }
        set(Tm("U1-25"), 5010.0F);
        set(Tm("U1-26"), 10.0F);
    }
    set(Tm("U4-02"), static_cast<float>(drive.RunCommandCount));

    set(Tm("U5-01"), drive.PidFeedback);
    set(Tm("U5-02"), drive.PidInput);
    set(Tm("U5-03"), drive.PidOutput);
    set(Tm("U5-04"), drive.PidSetpoint);
}

}  // namespace t4200
