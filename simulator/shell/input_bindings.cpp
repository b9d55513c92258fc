#include "shell/input_bindings.h"

#include <Qt>

#include "drive/error_injection.h"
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
    int QtKey;
    int OtherQtKey;  // a second keyboard key for the same key, or 0
    Handler OnClick;
};

constexpr std::array<KeyBinding, 8> kBindings = {{
    {KeypadKey::Up, "UP", "Up arrow", Qt::Key_Up, 0, &UpKeyClick},
    {KeypadKey::Down, "DOWN", "Down arrow", Qt::Key_Down, 0, &DownkeyClick},
    {KeypadKey::Enter, "ENTER", "Return", Qt::Key_Return, Qt::Key_Enter, &EnterKeyClick},
    {KeypadKey::Esc, "ESC", "Escape", Qt::Key_Escape, 0, &EscKeyClick},
    {KeypadKey::Reset, "RESET", "Left arrow", Qt::Key_Left, 0, &LeftKeyClick},
    {KeypadKey::LoRe, "LO/RE", "L", Qt::Key_L, 0, &LOREKEYClick},
    {KeypadKey::Run, "RUN", "R", Qt::Key_R, 0, &RunKeyClick},
    {KeypadKey::Stop, "STOP", "S", Qt::Key_S, 0, &StopKeyClick},
}};

const KeyBinding& BindingOf(KeypadKey key) { return kBindings[static_cast<std::size_t>(key)]; }

}  // namespace

QString KeyLegend(KeypadKey key) { return QString::fromLatin1(BindingOf(key).Legend); }

QString KeyToolTip(KeypadKey key) {
    const KeyBinding& binding = BindingOf(key);
    return QStringLiteral("%1 key (keyboard: %2)")
        .arg(QString::fromLatin1(binding.Legend), QString::fromLatin1(binding.KeyboardName));
}

std::optional<KeypadKey> KeypadKeyFor(int qt_key) {
    for (const KeyBinding& binding : kBindings) {
        if (qt_key == binding.QtKey || (binding.OtherQtKey != 0 && qt_key == binding.OtherQtKey)) {
            return binding.Key;
        }
    }
    return std::nullopt;
}

void PressKeypadKey(Simulator& simulator, KeypadKey key) { BindingOf(key).OnClick(simulator); }

void SelectError(Simulator& simulator, ErrorGroup group, int index) {
    ListOf(simulator.Panel(), group).ItemIndex = index;
    switch (group) {
        case ErrorGroup::Fault:
            Fault_ListChange(simulator);
            break;
        case ErrorGroup::AutoTuning:
            Autotune_FaultChange(simulator);
            break;
        case ErrorGroup::Alarm:
            Alarm_ListChange(simulator);
            break;
        case ErrorGroup::OperatorError:
            Opr_Alarm_ListChange(simulator);
            break;
    }
}

void ClickErrorButton(Simulator& simulator, ErrorGroup group) {
    if (group == ErrorGroup::Fault) {
        FaultButtonClick(simulator);
    } else if (group == ErrorGroup::AutoTuning) {
        AutotuneButtonClick(simulator);
    }
}

void HoldErrorButton(Simulator& simulator, ErrorGroup group, bool down) {
    if (group == ErrorGroup::Alarm) {
        down ? AlarmButtonMouseDown(simulator) : AlarmButtonMouseUp(simulator);
    } else if (group == ErrorGroup::OperatorError) {
        down ? OprAlarmButtonMouseDown(simulator) : OprAlarmButtonMouseUp(simulator);
    }
}

}  // namespace t4200::shell
