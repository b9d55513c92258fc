#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/panel_controls.h"

namespace t4200 {

// A seven-segment character cell of the keypad display.
struct DisplayCell {
    char Character = ' ';          // drawn from the cell's own glyphs unless UseSegmentBits
    bool UseSegmentBits = false;   // draw SegmentBits instead of Character
    std::uint8_t SegmentBits = 0;  // bit 0 = segment A (top) ... bit 6 = G (middle)
    bool PowerOff = false;         // dark; blinking toggles it
};

// The keypad's lamps, each named by its label; true = lit.
struct KeypadLamps {
    bool Drive = true;            // DRV
    bool Alarm = false;           // ALM
    bool Reverse = false;         // REV
    bool OutputFrequency = true;  // FOUT
    bool Run = false;             // the lamp in RUN
    bool LocalRemote = false;     // the lamp in LO/RE
};

// The LED of an output terminal and the hint naming its function.
struct OutputTerminalLed {
    bool Lit = false;
    std::string Hint;
};

// A seven-segment number display of the terminal board; blank while PowerOff.
struct NumberDisplay {
    double Value = 0.0;
    bool PowerOff = true;
};

enum class BladeColours : std::uint8_t { RedBlack, BlackBlue };

struct MotorPicture {
    bool FanOn = false;
    int FanInterval = 50;
    BladeColours Blades = BladeColours::RedBlack;
};

// An error list of the fault page: the text of each entry and the hint of the picked one.
struct ErrorListTexts {
    std::vector<std::string> Items;
    std::string Hint;
};

// What the drive shows: written by the simulation, read by the front ends.
struct PanelIndications {
    // --- keypad ---
    std::array<DisplayCell, 5> Cells{};                        // left to right
    std::array<bool, 5> Points{true, true, true, true, true};  // the decimal point after each cell
    KeypadLamps Lamps;
    std::string StatusText;
    std::string InformationText;
    bool InformationHeadingShown = true;  // "Information:" above InformationText

    // --- terminal board ---
    std::array<std::string, kTerminalCount> TerminalHints{
        {"Multi-function Input Terminal"}};  // S1 ... S7: the function of each input
    std::string BaseblockHint = "Click here to connect/disconnect";
    OutputTerminalLed MA;
    OutputTerminalLed MB{true, ""};
    OutputTerminalLed P1;
    OutputTerminalLed P2;
    NumberDisplay AnalogOutput;  // AM, volts
    NumberDisplay PulseOutput;   // MP, hertz

    // --- motor ---
    MotorPicture Motor;
    double MotorRpm = 0.0;
    std::string OutputCurrentText;

    // --- fault page ---
    ErrorListTexts FaultList;
    ErrorListTexts AutoTuningErrorList;
    ErrorListTexts AlarmList;
    ErrorListTexts OperatorErrorList;
};

}  // namespace t4200
