#include "shell/input_bindings.h"

#include <Qt>

namespace t4200::shell {
namespace {

using Handler = void (*)(Simulator&);

struct KeyBinding {
    KeypadKey Key;
    const char* Legend;
    const char* KeyboardName;
    int QtKey;
    int OtherQtKey;  // a second keyboard key for the same key, or 0
    Handler OnClick;  // the key's click handler; none until the keypad logic provides it
};

constexpr std::array<KeyBinding, 8> kBindings = {{
    {KeypadKey::Up, "UP", "Up arrow", Qt::Key_Up, 0, nullptr},
    {KeypadKey::Down, "DOWN", "Down arrow", Qt::Key_Down, 0, nullptr},
    {KeypadKey::Enter, "ENTER", "Return", Qt::Key_Return, Qt::Key_Enter, nullptr},
    {KeypadKey::Esc, "ESC", "Escape", Qt::Key_Escape, 0, nullptr},
    {KeypadKey::Reset, "RESET", "Left arrow", Qt::Key_Left, 0, nullptr},
    {KeypadKey::LoRe, "LO/RE", "L", Qt::Key_L, 0, nullptr},
    {KeypadKey::Run, "RUN", "R", Qt::Key_R, 0, nullptr},
    {KeypadKey::Stop, "STOP", "S", Qt::Key_S, 0, nullptr},
}};

const KeyBinding& BindingOf(KeypadKey key) { return kBindings[static_cast<std::size_t>(key)]; }

void Run(Handler handler, Simulator& simulator) {
    if (handler != nullptr) {
        handler(simulator);
    }
}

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

void PressKeypadKey(Simulator& simulator, KeypadKey key) { Run(BindingOf(key).OnClick, simulator); }

void ClickErrorButton(Simulator& simulator, ErrorGroup group) {
    // FaultButtonClick and AutotuneButtonClick of the drive logic.
    constexpr std::array<Handler, 2> kClicks = {nullptr, nullptr};
    if (group == ErrorGroup::Fault || group == ErrorGroup::AutoTuning) {
        Run(kClicks[static_cast<std::size_t>(group)], simulator);
    }
}

void HoldErrorButton(Simulator& simulator, ErrorGroup group, bool down) {
    // AlarmButtonMouseDown/Up and OprAlarmButtonMouseDown/Up of the drive logic.
    constexpr std::array<Handler, 2> kDown = {nullptr, nullptr};
    constexpr std::array<Handler, 2> kUp = {nullptr, nullptr};
    if (group == ErrorGroup::Alarm || group == ErrorGroup::OperatorError) {
        const std::size_t index = group == ErrorGroup::Alarm ? 0 : 1;
        Run(down ? kDown[index] : kUp[index], simulator);
    }
}

void ClickTerminalVersion(Simulator& simulator) {
    // TerminalVersionClick of the drive logic.
    Run(nullptr, simulator);
}

void ClickRj45Closed(Simulator& simulator) {
    // RJ45_CLOSEDClick of the drive logic.
    Run(nullptr, simulator);
}

void ClickRj45Open(Simulator& simulator) {
    // RJ45_OPENClick of the drive logic.
    Run(nullptr, simulator);
}

void ClickViewButton(Simulator& simulator) {
    // BitBtn6Click of the drive logic.
    Run(nullptr, simulator);
}

}  // namespace t4200::shell
