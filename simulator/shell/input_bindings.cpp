/*
 * Ties keypad keys and error groups to the simulator's actions and to their script words. One
 * table row per key supplies its legend, keyboard keys, script word and handler, so what the
 * window shows, accepts and records for a key comes from the same place. The error functions sort
 * the groups into two kinds: those that act on a click, and those that last from press to release.
 */
#include "shell/input_bindings.h"

#include <Qt>

#include "core/error_simulation.h"
#include "drive/error_lists.h"
#include "operator/operator_keys.h"
#include "operator/run_keys.h"
#include "shell/fault_page.h"

namespace t4200::shell {
namespace {

using Handler = void (*)(Simulator&);

struct KeyBinding {
    KeypadKey Key;
    const char* Legend;
    const char* KeyboardName;
    const char* ScriptWord;
    int QtKey;
    int OtherQtKey;  // a second keyboard key for the same key, or 0
    Handler OnClick;
};

// BindingOf uses the key's enum value as the index, so the rows must stay in the order of
// KeypadKey; a new key needs its row at the matching position.
constexpr std::array<KeyBinding, 8> kBindings = {{
    {KeypadKey::Up, "UP", "Up arrow", "up", Qt::Key_Up, 0, &PressUpKey},
    {KeypadKey::Down, "DOWN", "Down arrow", "down", Qt::Key_Down, 0, &PressDownKey},
    {KeypadKey::Enter, "ENTER", "Return", "enter", Qt::Key_Return, Qt::Key_Enter, &PressEnterKey},
    {KeypadKey::Esc, "ESC", "Escape", "esc", Qt::Key_Escape, 0, &PressEscKey},
    {KeypadKey::Reset, "RESET", "Left arrow", "reset", Qt::Key_Left, 0, &PressResetKey},
    {KeypadKey::LoRe, "LO/RE", "L", "lore", Qt::Key_L, 0, &PressLocalRemoteKey},
    {KeypadKey::Run, "RUN", "R", "run", Qt::Key_R, 0, &PressRunKey},
    {KeypadKey::Stop, "STOP", "S", "stop", Qt::Key_S, 0, &PressStopKey},
}};

const KeyBinding& BindingOf(KeypadKey key) {
    return kBindings[static_cast<std::size_t>(key)];
}

}  // namespace

QString KeyLegend(KeypadKey key) {
    return QString::fromLatin1(BindingOf(key).Legend);
}

QString KeyToolTip(KeypadKey key) {
    const KeyBinding& binding = BindingOf(key);
    return QStringLiteral("%1 key (keyboard: %2)")
        .arg(QString::fromLatin1(binding.Legend), QString::fromLatin1(binding.KeyboardName));
}

// The test for 0 keeps a row without a second key from matching a key code of 0. Return and the
// numeric pad's Enter both give KeypadKey::Enter.
std::optional<KeypadKey> KeypadKeyFor(int qt_key) {
    for (const KeyBinding& binding : kBindings) {
        if (qt_key == binding.QtKey || (binding.OtherQtKey != 0 && qt_key == binding.OtherQtKey)) {
            return binding.Key;
        }
    }
    return std::nullopt;
}

const char* KeyScriptWord(KeypadKey key) {
    return BindingOf(key).ScriptWord;
}

void PressKeypadKey(Simulator& simulator, KeypadKey key) {
    BindingOf(key).OnClick(simulator);
}

void SelectError(Simulator& simulator, ErrorGroup group, int index) {
    PickError(simulator.Controls(), simulator.Indications(), ErrorListOf(group), index);
}

// Acts for Fault and AutoTuning; the other groups are left to HoldErrorButton, so a button can be
// wired to both functions without acting twice.
void ClickErrorButton(Simulator& simulator, ErrorGroup group) {
    if (group == ErrorGroup::Fault) {
        SimulateFault(simulator);
    } else if (group == ErrorGroup::AutoTuning) {
        SimulateAutoTuningError(simulator);
    }
}

void HoldErrorButton(Simulator& simulator, ErrorGroup group, bool down) {
    if (group == ErrorGroup::Alarm) {
        down ? HoldAlarm(simulator) : ReleaseAlarm(simulator);
    } else if (group == ErrorGroup::OperatorError) {
        down ? HoldOperatorError(simulator) : ReleaseOperatorError(simulator);
    }
}

}  // namespace t4200::shell

namespace t4200::shell {

// Gives the script line for a button event. With code 12 selected, Fault gives "fault 12", and
// Alarm gives "alarm press 12" when pressed and "alarm release" when let go. The table is indexed
// by ErrorGroup and must keep its order.
std::string ErrorButtonCommand(const Simulator& simulator, ErrorGroup group, bool down) {
    static constexpr std::array<std::pair<const char*, ErrorList>, 4> kCommands = {{
        {"fault", ErrorList::Fault},
        {"autotune", ErrorList::AutoTuning},
        {"alarm", ErrorList::Alarm},
        {"operr", ErrorList::OperatorError},
    }};
    const auto& [command, list] = kCommands[static_cast<std::size_t>(group)];
    const bool held = group == ErrorGroup::Alarm || group == ErrorGroup::OperatorError;
    // Settled before the selection is looked up, because a release carries no code and must be
    // given even if nothing is selected.
    if (held && !down) {
        return std::string(command) + " release";
    }
    const ErrorRecord* selected = SelectedError(PickedIn(simulator.Controls(), list), list);
    // With no error selected there is nothing to name, and the empty string stands for no command.
    if (selected == nullptr) {
        return {};
    }
    return std::string(command) + (held ? " press " : " ") + std::to_string(selected->Code);
}

}  // namespace t4200::shell
