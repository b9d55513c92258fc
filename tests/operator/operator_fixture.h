#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "core/simulator.h"
#include "operator/browse_lists.h"
#include "session/state_json.h"

namespace t4200 {

// gtest shows a mode by its number.
inline void PrintTo(OperatorMode mode, std::ostream* out) {
    *out << ModeNumber(mode);
}

inline ParameterNumber Number(std::string_view text) {
    return ParseParameterNumber(text).value();
}

// A started simulator with the main power on and one display tick done.
class PoweredOperator : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sim.Start("/usr/bin/t4200sim"), std::nullopt);
        sim.Apply(MainPowerSwitch{true});
        Tick();
    }

    void Tick(int ticks = 1) { sim.Advance(10 * ticks); }

    // Clicks the keys named by the words, one display tick after each.
    void Keys(std::string_view words) {
        std::istringstream stream{std::string(words)};
        for (std::string key; stream >> key;) {
            Click(key);
            Tick();
        }
    }

    static void Click(Simulator& simulator, const std::string& key) {
        if (key == "up")
            simulator.Apply(KeyPress{KeypadKey::Up});
        else if (key == "down")
            simulator.Apply(KeyPress{KeypadKey::Down});
        else if (key == "enter")
            simulator.Apply(KeyPress{KeypadKey::Enter});
        else if (key == "esc")
            simulator.Apply(KeyPress{KeypadKey::Esc});
        else if (key == "reset")
            simulator.Apply(KeyPress{KeypadKey::Reset});
        else if (key == "lore")
            simulator.Apply(KeyPress{KeypadKey::LoRe});
        else if (key == "run")
            simulator.Apply(KeyPress{KeypadKey::Run});
        else if (key == "stop")
            simulator.Apply(KeyPress{KeypadKey::Stop});
        else
            ADD_FAILURE() << "no key " << key;
    }
    void Click(const std::string& key) { Click(sim, key); }

    // The cells as text, a '.' after a cell whose point is lit.
    std::string Display() const { return DisplayText(sim.Indications()); }
    std::string Status() const { return sim.Indications().StatusText; }
    std::string Info() const { return sim.Indications().InformationText; }
    float Value(std::string_view number) const {
        return FetchParameter(sim.Drive(), Number(number))->Value;
    }

    // Opens the parameter list on a parameter: letter, digit and number moved with the keys.
    void BrowseToParameter(std::string_view number) {
        const ParameterNumber target = Number(number);
        const BrowseLists& lists = op().ParameterBrowse;
        setup().Operator.Mode = OperatorMode::kParameterMenu;
        Keys("enter");  // on the letter
        for (int i = 0; i < 20 && CurrentLetter(lists) != target.Letter; ++i) Keys("up");
        Keys("reset");  // on the digit
        for (int i = 0; i < 20 && CurrentDigit(lists) != target.Digit; ++i) Keys("up");
        Keys("reset");  // on the number
        for (int i = 0; i < 99 && CurrentNumber(lists) != target.Number; ++i) Keys("up");
        ASSERT_EQ(CurrentItem(lists), target) << number;
    }

    // Opens a monitor value (mode 13) with the keys of the monitor list.
    void ViewMonitor(std::string_view number) {
        const ParameterNumber target = Number(number);
        const BrowseLists& lists = op().MonitorBrowse;
        setup().Operator.Mode = OperatorMode::kMonitorMenu;
        Keys("enter esc");  // on the group
        for (int i = 0; i < 20 && CurrentDigit(lists) != target.Digit; ++i) Keys("up");
        Keys("enter");  // on the number
        for (int i = 0; i < 99 && CurrentNumber(lists) != target.Number; ++i) Keys("up");
        Keys("enter");
        ASSERT_EQ(op().Mode, OperatorMode::kMonitorValue);
        ASSERT_EQ(CurrentItem(lists), target) << number;
    }

    void Set(std::string_view number, float value) {
        ASSERT_TRUE(sim.WriteParameterBypassingKeypad(Number(number), value)) << number;
    }
    void Terminal(int n, bool on) {
        sim.Apply(TerminalSwitch{static_cast<t4200::Terminal>(n - 1), on});
    }

    const OperatorState& op() const { return sim.Operator(); }
    const DriveState& drive() const { return sim.Drive(); }
    // A state no key reaches in one step, set up directly: a mode to start from, a drive flag.
    Simulator::ScenarioSetup setup() { return sim.SetUpScenario(); }

    Simulator sim;
};

}  // namespace t4200
