#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace t4200 {

inline constexpr std::size_t kTerminalCount = 7;  // S1 ... S7

// What the keypad picture shows around the display: the normal view with its two information
// frames, the connector behind the keypad, or the bare faceplate.
enum class KeypadView : std::uint8_t { Normal, Connector, FacePlate };

// Which drive runs: the original one, whose motor current and torque come from the two knobs, or
// the realistic one, whose motor and load follow from physics and the parameters.
enum class DriveModel : std::uint8_t { kOriginal, kRealistic };

// How the load torque behaves with speed: constant (a conveyor), rising with the square of the
// speed (a fan or pump), or one way whatever the direction (a hoist's weight).
enum class LoadType : std::uint8_t { kConstant, kFan, kHoist };

// What the user sets on the panels; the drive reads it and never writes it, except that the
// alternate board closes S7 with it.
struct PanelControls {
    bool MainPower = false;
    std::array<bool, kTerminalCount> Terminals{};  // S1 ... S7 closed
    bool BaseblockConnected = true;                // the hardwire baseblock wire (BB)
    double A1Volts = 0.0;                          // 0 ... 10 V
    double A2Volts = 0.0;                          // 0 ... 10 V
    double PulseInputPercent = 0.0;                // the RP slider, 0 ... 100 %
    double MotorCurrentPercent = 40.0;             // 0 ... 200 %
    double MotorTorquePercent = 0.0;               // 0 ... 200 %, the load torque
    bool AlternateBoard = false;                   // "Alternate Terminal Board"

    // The entry picked in each error list, -1 for none.
    int PickedFault = -1;
    int PickedAutoTuningError = -1;
    int PickedAlarm = -1;
    int PickedOperatorError = -1;

    // The drive model (changed only while main power is off) and the machine it drives: what the
    // drive is connected to, never a parameter of the drive.
    DriveModel Model = DriveModel::kOriginal;
    LoadType Load = LoadType::kConstant;
    double LoadInertiaRatio = 1.0;  // the load's inertia over the motor's, 0 ... 50
    bool BrakingResistorFitted = false;

    bool ConnectorCoverOpen = false;  // the RJ45 cover of the keypad
    KeypadView View = KeypadView::Normal;
};

}  // namespace t4200
