#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace t4200 {

// Every widget property the simulation reads or writes. The window draws from it and writes the
// user's input into it; the names are those of the window's components.

// A seven-segment character cell of the keypad display.
struct DisplayCell {
    char Character = ' ';         // drawn from the cell's own glyphs unless UseSegmentBits
    bool UseSegmentBits = false;  // draw SegmentBits instead of Character
    std::uint8_t SegmentBits = 0;  // bit 0 = segment A (top) ... bit 6 = G (middle)
    bool PowerOff = false;         // dark; blinking toggles it
};

struct Lamp {
    bool Active = false;  // lit
    bool Enabled = true;
};

// A terminal switch with its LED, or the main power rocker; Active = on (closed).
struct Switch {
    bool Active = false;
    std::string Hint;
};

// A round output LED of the terminal board.
struct OutputLamp {
    bool Active = false;
    std::string Hint;
};

struct Knob {
    double Position = 0.0;
};

// A seven-segment number display of the terminal board; blank while PowerOff.
struct NumberDisplay {
    double Value = 0.0;
    bool PowerOff = true;
};

struct Label {
    std::string Caption;
    bool Visible = true;
};

struct Picture {
    bool Visible = true;
    std::string Hint;
};

struct CheckBox {
    bool Checked = false;
};

enum class BladeColours : std::uint8_t { RedBlack, BlackBlue };

struct MotorPicture {
    bool FanOn = false;
    int FanInterval = 50;
    BladeColours Blades = BladeColours::RedBlack;
};

struct ListBox {
    std::vector<std::string> Items;
    int ItemIndex = -1;
    std::string Hint;
};

struct Panel {
    // --- digital operator ---
    std::array<DisplayCell, 5> DIS{};  // DIS1 ... DIS5, left to right
    std::array<Lamp, 5> DSP{{{true}, {true}, {true}, {true}, {true}}};  // points behind DIS1..5
    Lamp DRVLED{true};
    Lamp ALMLED;
    Lamp REVLED;
    Lamp FOUTLED{true};
    Lamp RUNLED;
    Lamp LOCAL_REMOTE_LED;
    Label StatusLabel;
    Label InfoMainLabel{"Information:"};
    Label InfoLabel;
    Picture RJ45_CLOSED{true, "Click to open"};
    Picture RJ45_OPEN{false, "Click to close"};
    Picture Connector{false, ""};
    Picture FacePlate{false, ""};
    Picture Shape8{true, ""};  // the two info frames of the normal view
    Picture Shape9{true, ""};

    // --- terminal board ---
    Picture USA_Term{true, ""};
    Picture EuroTerminal{false, ""};
    std::array<Switch, 7> S{{{false, "Multi-function Input Terminal"}}};  // S1 ... S7
    Switch BASEBLOCK_EXT{true, "Click here to connect/disconnect"};
    OutputLamp MA;
    OutputLamp MB{true, ""};
    OutputLamp P1;
    OutputLamp P2;
    NumberDisplay AMOUTPUT;  // volts
    NumberDisplay MPOUTPUT;  // hertz
    CheckBox TerminalVersion;  // "Alternate Terminal Board"

    // --- motor and inputs ---
    Switch MainPower{false, "Press switch to turn main power ON or OFF"};
    Knob A1POT;          // 0 ... 10 V
    Knob A2POT;          // 0 ... 10 V
    Knob RPINPUT;        // slider, 0 ... 100 %
    Knob MotorCurrent{40.0};  // 0 ... 200 %
    Knob MotorTorque;    // 0 ... 200 %
    MotorPicture MOTOR;
    double RPM = 0.0;
    Label Output_current2;

    // --- fault and alarm page ---
    ListBox Fault_List;
    ListBox Autotune_Fault;
    ListBox Alarm_List;
    ListBox Opr_Alarm_List;
};

}  // namespace t4200
