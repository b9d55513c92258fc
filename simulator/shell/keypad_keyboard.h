#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "shell/input_bindings.h"
#include "shell/widgets/focus_mark.h"

namespace t4200::shell {

// Gives the keypad's keyboard keys to the keypad whenever one of the window's widgets would
// receive them, whatever has the focus. The one exception is a control the user reached with Tab
// (a focus mark rings it): a knob, the slider or a list keeps the keys it uses, the others still
// reach the keypad, and Escape hands the keyboard back to the keypad. A switch or a button takes
// Space only, and Left stays RESET whatever has the focus.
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
    void SetOperated(QWidget* control);
    bool KeyPress(QWidget& receiver, QKeyEvent& event);

    QList<QPointer<QWidget>> roots_;
    QPointer<QWidget> keypad_;
    QPointer<QWidget> operated_;
    // Lives among the operated control's siblings, so it goes when they go.
    QPointer<FocusMark> mark_;
    bool forwarding_ = false;
};

}  // namespace t4200::shell
