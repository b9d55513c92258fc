#include "shell/input_bindings.h"

#include <Qt>
#include <array>

namespace t4200::shell {
namespace {

struct KeyBinding {
    KeypadKey Key;
    const char* Legend;
    const char* KeyboardName;
    int QtKey;
    int OtherQtKey;  // a second keyboard key for the same key, or 0
};

constexpr std::array<KeyBinding, kKeypadKeys.size()> kBindings = {{
    {KeypadKey::Up, "UP", "Up arrow", Qt::Key_Up, 0},
    {KeypadKey::Down, "DOWN", "Down arrow", Qt::Key_Down, 0},
    {KeypadKey::Enter, "ENTER", "Return", Qt::Key_Return, Qt::Key_Enter},
    {KeypadKey::Esc, "ESC", "Escape", Qt::Key_Escape, 0},
    {KeypadKey::Reset, "RESET", "Left arrow", Qt::Key_Left, 0},
    {KeypadKey::LoRe, "LO/RE", "L", Qt::Key_L, 0},
    {KeypadKey::Run, "RUN", "R", Qt::Key_R, 0},
    {KeypadKey::Stop, "STOP", "S", Qt::Key_S, 0},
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

std::optional<KeypadKey> KeypadKeyFor(int qt_key) {
    for (const KeyBinding& binding : kBindings) {
        if (qt_key == binding.QtKey || (binding.OtherQtKey != 0 && qt_key == binding.OtherQtKey)) {
            return binding.Key;
        }
    }
    return std::nullopt;
}

}  // namespace t4200::shell
