#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "shell/input_bindings.h"

namespace t4200::shell {

// Gives the keypad's keyboard keys to the keypad whenever one of the window's widgets would
// receive them, whatever has the focus. The one exception is a control the user reached with Tab
// (it shows its focus frame): it keeps the keys it uses, the others still reach the keypad, and
// Escape hands the keyboard back to the keypad.
class KeypadKeyboard : public QObject {
    Q_OBJECT
public:
    // `keypad` takes the focus when the keyboard is handed back.
    KeypadKeyboard(QWidget& window, QWidget& keypad);
    ~KeypadKeyboard() override;

    // Another top-level widget whose keys count as the window's (content shown through a view).
    void AddRoot(QWidget& root);
    // The control being operated from the keyboard, if any.
    QWidget* OperatedControl() const;
    // Hands the keyboard back to the keypad.
    void GiveBack();

Q_SIGNALS:
    void KeyPressed(KeypadKey key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Belongs(const QWidget& widget) const;
    void FocusArrived(QWidget& widget, Qt::FocusReason reason);
    bool KeyPress(QWidget& receiver, QKeyEvent& event);

    QList<QPointer<QWidget>> roots_;
    QPointer<QWidget> keypad_;
    QPointer<QWidget> operated_;
    bool forwarding_ = false;
};

}  // namespace t4200::shell
