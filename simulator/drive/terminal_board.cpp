/*
 * Moves terminal signals between the simulated panel, the parameters and the drive state. Analog
 * volts come in as scaled percent values, monitor values go out as volts or a pulse rate, and
 * three output functions become status bits and lamps. ReadTerminalSettings caches the function
 * numbers that UpdateOutputTerminals evaluates later, so it has to run first after a parameter
 * change. Both analog outputs get their level from MonitorPercent, which turns a monitor code into
 * a share of that monitor's full scale.
 */
#include "drive/terminal_board.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "drive/output_functions.h"
#include "drive/parameter_reads.h"
#include "drive/terminal_inputs.h"
#include "parameters/drive_state.h"
#include "state/panel_indications.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {

constexpr std::string_view kSafeDisableHint = "Click here to connect/disconnect";

// A monitor code (group digit × 100 + number) -> its slot among the timers' monitors.
constexpr std::uint8_t kNoSlot = 0xFF;
constexpr auto kTickMonitorSlotOfCode = [] {
    std::array<std::uint8_t, 1000> slots{};
    // Slot 0 is a real monitor, so unused codes need a marker of their own. A slot number must
    // stay below 0xFF to be told from it.
    slots.fill(kNoSlot);
    for (std::size_t i = 0; i < kTickMonitorNumbers.size(); ++i) {
        const ParameterNumber number = kTickMonitorNumbers[i];
        // U1-02 lands at 1 × 100 + 2 = 102. A number beyond 999 would stop the build, because the
        // table is computed as a constant.
        slots[static_cast<std::size_t>(number.Digit - '0') * 100 + number.Number] =
            static_cast<std::uint8_t>(i);
    }
    return slots;
}();

// A terminal's function; its hint is the function's selection text.
std::int16_t ReadFunction(const DriveState& drive, TickParameter parameter, std::string* hint) {
    const auto value = GetParameterValue(drive, parameter);
    // A parameter without a value gives function -1 and leaves the previous hint standing.
    if (!value) {
        return -1;
    }
    const ParameterEntry& entry = *TickEntry(drive, parameter);
    const std::string_view text =
        entry.EditType == edit_type::kSelection ? SelectionTextOf(entry, *value) : "";
    if (*hint != text) {
        *hint = text;
    }
    return TruncatedTo<std::int16_t>(*value);
}

}  // namespace

void ReadTerminalSettings(DriveState& drive, const PanelControls& controls,
                          PanelIndications& shown) {
    // The functions and hints follow the settings and the board alone.
    const SettingsStamp settings = StampOf(drive);
    const bool alternate = controls.AlternateBoard;
    // Both must match: the board choice lives in the panel controls, so switching it does not show
    // up in the settings stamp.
    if (settings == drive.TerminalSettingsRead &&
        alternate == drive.TerminalSettingsReadAlternate) {
        return;
    }
    drive.TerminalSettingsRead = settings;
    drive.TerminalSettingsReadAlternate = alternate;
    static constexpr std::array<TickParameter, kTerminalCount> kInputs = {
        Tp("H1-01"), Tp("H1-02"), Tp("H1-03"), Tp("H1-04"), Tp("H1-05"), Tp("H1-06"), Tp("H1-07")};
    for (std::size_t i = 0; i < kTerminalCount; ++i) {
        drive.TerminalFunction[i] = ReadFunction(drive, kInputs[i], &shown.TerminalHints[i]);
    }
    // This has to follow the loop, which has just written the H1-07 hint for S7. Only the hint is
    // replaced; TerminalFunction still holds the H1-07 value.
    if (alternate) {
        shown.TerminalHints[kTerminalCount - 1] = kSafeDisableHint;
    }
    // The index here is the bit number in OutputTerminalStatus: 0 for MA/MB, 1 for P1, 2 for P2.
    // MB shares MA's hint because it shows the same function inverted.
    drive.OutputFunction[0] = ReadFunction(drive, Tp("H2-01"), &shown.MA.Hint);
    shown.MB.Hint = shown.MA.Hint;
    drive.OutputFunction[1] = ReadFunction(drive, Tp("H2-02"), &shown.P1.Hint);
    drive.OutputFunction[2] = ReadFunction(drive, Tp("H2-03"), &shown.P2.Hint);
}

float ScaleAnalogInput(double volts, float gain, float bias) {
    const auto v = static_cast<float>(std::clamp(volts, 0.0, 10.0));
    if (gain == 0.0F && bias == 100.0F) {
        return (10.0F - v) * 100.0F;
    }
    // A straight line from bias at 0 V to gain at 10 V. With gain 50 and bias 20, 10 V gives 10 ×
    // 0.3 + 2 = 5, returned as 500, which is 50.0 %.
    const float u = v * (gain - bias) / 100.0F + bias / 10.0F;
    return std::clamp(u, 0.0F, 10.0F) * 100.0F;
}

void ReadAnalogInputs(DriveState& drive, const PanelControls& controls) {
    drive.AnalogA1 = ScaleAnalogInput(controls.A1Volts, drive.A1Gain, drive.A1Bias);
    drive.AnalogA2 = ScaleAnalogInput(controls.A2Volts, drive.A2Gain, drive.A2Bias);
    drive.PulseInputPercent = static_cast<float>(controls.PulseInputPercent);
}

float MonitorPercent(DriveState& drive, int code) {
    // The limit keeps the code inside the slot table and its group a single digit.
    if (code < 0 || code > 999) {
        return 0.0F;
    }
    const ParameterNumber number{'U', static_cast<char>('0' + code / 100),
                                 static_cast<std::uint16_t>(code % 100)};
    // The analog outputs ask every tick, mostly for a monitor the timers write themselves.
    const std::uint8_t slot = kTickMonitorSlotOfCode[static_cast<std::size_t>(code)];
    const MonitorEntry* entry =
        slot != kNoSlot ? TickEntry(drive, TickMonitor{slot}) : drive.MonitorTable.Find(number);
    if (entry == nullptr) {
        return 0.0F;
    }
    // The monitor's own maximum counts as 100 % unless a setting defines the level: E1-04 for the
    // two frequencies, E1-05 for U1-06. If that setting has no value, the maximum stays.
    float level = entry->MaxValue;
    if (number == Pn("U1-01") || number == Pn("U1-02")) {
        level = GetParameterValue(drive, Tp("E1-04")).value_or(level);
    } else if (number == Pn("U1-06")) {
        level = GetParameterValue(drive, Tp("E1-05")).value_or(level);
    }
    return level == 0.0F ? 0.0F : ActiveValue(drive, *entry) / level * 100.0F;
}

void UpdateAnalogOutputs(DriveState& drive, PanelIndications& shown) {
    const auto am_monitor = GetParameterValue(drive, Tp("H4-01"));
    const auto am_gain = GetParameterValue(drive, Tp("H4-02"));
    const auto am_bias = GetParameterValue(drive, Tp("H4-03"));
    // If one of the three settings has no value, the AM output keeps its last voltage, whereas the
    // pulse output below falls to 0.
    if (am_monitor && am_gain && am_bias) {
        const float volts =
            std::fabs(MonitorPercent(drive, TruncatedTo<int>(*am_monitor))) * 10.0F / 100.0F;
        float gain = *am_gain / 100.0F;
        // The gain shrinks by the bias so that 100 % still ends at 10 V. With gain 100 and bias
        // 20, a 50 % monitor gives 5 × 0.8 + 2 = 6 V.
        if (*am_bias != 0.0F) {
            gain *= (100.0F - *am_bias) / 100.0F;
        }
        shown.AnalogOutput.Value = std::clamp(volts * gain + *am_bias / 10.0F, 0.0F, 10.0F);
    }

    const auto mp_monitor = GetParameterValue(drive, Tp("H6-06"));
    const auto mp_scale = GetParameterValue(drive, Tp("H6-07"));
    // The pulse output has no sign: a reverse frequency gives the same pulse rate.
    shown.PulseOutput.Value =
        mp_monitor && mp_scale
            ? std::fabs(MonitorPercent(drive, TruncatedTo<int>(*mp_monitor)) * *mp_scale / 100.0F)
            : 0.0;
}

void UpdateOutputTerminals(DriveState& drive, PanelIndications& shown) {
    // Collected locally, so each function evaluated in the loop still sees the previous
    // OutputTerminalStatus. Functions 0 and 2 active give 1 + 4 = 5: MA and P2 lit, MB dark.
    std::uint16_t status = 0;
    for (std::size_t i = 0; i < drive.OutputFunction.size(); ++i) {
        if (EvaluateOutputFunction(drive, shown, drive.OutputFunction[i])) {
            status = static_cast<std::uint16_t>(status | (1U << i));
        }
    }
    drive.OutputTerminalStatus = status;
    shown.MA.Lit = (status & 1U) != 0;
    shown.MB.Lit = !shown.MA.Lit;
    shown.P1.Lit = (status & 2U) != 0;
    shown.P2.Lit = (status & 4U) != 0;
}

void ChooseBoard(PanelControls& controls, bool alternate) {
    controls.AlternateBoard = alternate;
    // On the alternate board an open S7 counts as an open hardwire baseblock, so S7 is closed
    // together with the switch. Going back opens it, so it does not stay on as a multi-function
    // input.
    controls.Terminals[kTerminalCount - 1] = alternate;
}

}  // namespace t4200
