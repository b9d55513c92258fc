/*
 * Draws a checkable button as a lamp, a lever in a switch body and a caption. The base class keeps
 * the checked state and the name, which is stored as the button's text; paintEvent reads both, so
 * this class holds no state of its own.
 */
#include "shell/widgets/terminal_switch.h"

#include <QPainter>
#include <utility>

#include "shell/widgets/drawing.h"

namespace t4200::shell {

TerminalSwitch::TerminalSwitch(QString terminal, QWidget* parent) : QAbstractButton(parent) {
    setText(std::move(terminal));
    setCheckable(true);
    // Tab reaches it and Space switches it; a click leaves the keys with the keypad.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void TerminalSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    const bool on = isChecked();
    PaintRoundLed(painter, QRectF(w / 2 - 5, 2, 10, 10), colours::kLampGreen, on);

    // Switch body with its lever up when closed.
    const QRectF body(w / 2 - 9, 16, 18, 30);
    painter.setPen(QPen(QColor(30, 30, 34), 1.0));
    painter.setBrush(QColor(58, 60, 66));
    painter.drawRoundedRect(body, 4, 4);
    // The body runs from 16 to 46 with its middle at 31. The lever is 12 high and spans 19 to 31
    // when checked, 31 to 43 when not.
    const QRectF lever(body.left() + 3, on ? body.top() + 3 : body.center().y(), body.width() - 6,
                       body.height() / 2 - 3);
    QLinearGradient cap(lever.topLeft(), lever.bottomLeft());
    cap.setColorAt(0.0, QColor(250, 250, 250));
    cap.setColorAt(1.0, QColor(200, 204, 210));
    painter.setBrush(cap);
    painter.drawRoundedRect(lever, 2, 2);

    PaintCaption(painter, QRectF(0, body.bottom() + 1, w, height() - body.bottom() - 1), text(),
                 Qt::white, 8.0, true);
}

}  // namespace t4200::shell
