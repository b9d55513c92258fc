#pragma once

namespace t4200 {

struct DriveState;
struct PanelIndications;
struct PanelControls;

// H1-01 ... H1-07 into TerminalFunction and H2-01 ... H2-03 into OutputFunction; each terminal's
// hint names its function.
void ReadTerminalSettings(DriveState& drive, const PanelControls& controls,
                          PanelIndications& shown);

// The analog inputs after gain and bias, in tenths of a percent: 0 V gives bias × 10, 10 V
// gives gain × 10, limited to 0 ... 1000; gain 0 with bias 100 inverts the input.
float ScaleAnalogInput(double volts, float gain, float bias);
void ReadAnalogInputs(DriveState& drive, const PanelControls& controls);

// A monitor's value in percent of its 100 % level; the code is group digit × 100 + number
// (102 is U1-02).
float MonitorPercent(DriveState& drive, int code);

// Analog output AM and pulse output MP.
void UpdateAnalogOutputs(DriveState& drive, PanelIndications& shown);

// Evaluates the three output functions into OutputTerminalStatus and lights MA/MB, P1, P2.
void UpdateOutputTerminals(DriveState& drive, PanelIndications& shown);

// The "Alternate Terminal Board" choice: S7 follows it and becomes the second safe-disable input,
// closed, on the alternate board.
void ChooseBoard(PanelControls& controls, bool alternate);

}  // namespace t4200
