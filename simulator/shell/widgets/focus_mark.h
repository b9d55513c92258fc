#pragma once

#include <QPointer>
#include <QWidget>

namespace t4200::shell {

// A frame drawn around the control the keyboard operates, so a keyboard-only user sees where the
// keys go: a ring in the accent colour on a light rim, alike on every kind of control. It takes no clicks
// and no focus; it follows the control's place while it is shown.
class FocusMark : public QWidget {
    Q_OBJECT
public:
    explicit FocusMark(QWidget& parent);

    // Around `control`, among its siblings; hidden for none.
    void Mark(QWidget* control);
    QWidget* Marked() const { return control_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow();

    QPointer<QWidget> control_;
};

}  // namespace t4200::shell
