/*
 * Draws a checkable button as a two-part rocker with a lamp strip below it. The base class holds
 * the checked state and handles clicks and keys; paintEvent reads that state once and derives the
 * colours, the lamp and the word from it, so they agree within a repaint.
 */
#include "shell/widgets/rocker_switch.h"

#include <QPainter>

#include "shell/widgets/drawing.h"

namespace t4200::shell {

RockerSwitch::RockerSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    // Tab reaches it and Space switches it; a click leaves the keys with the keypad.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void RockerSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    const qreal pilot_height = 22;
    // The lamp strip takes the bottom 22 pixels and the rocker gets the rest. At a height of 100
    // the bezel runs from 4 to 74, the rocker from 9 to 69, and its halves meet at 39.
    const QRectF bezel = QRectF(0, 0, width(), height() - pilot_height).adjusted(4, 4, -4, -4);
    painter.setPen(QPen(QColor(20, 20, 22), 1.5));
    painter.setBrush(QColor(40, 42, 46));
    painter.drawRoundedRect(bezel, 6, 6);

    // The half that names the state is the bright one: I when on, O when off.
    const QRectF rocker = bezel.adjusted(5, 5, -5, -5);
    const QColor red = on ? QColor(235, 40, 36) : QColor(120, 24, 22);
    const QRectF upper(rocker.left(), rocker.top(), rocker.width(), rocker.height() / 2);
    const QRectF lower(rocker.left(), rocker.center().y(), rocker.width(), rocker.height() / 2);
    QLinearGradient top_shade(upper.topLeft(), upper.bottomLeft());
    // The two gradients swap roles with the state: the half that is on show gets the lighter
    // shades and the other the darker ones. While off the base red is itself dim, so the lower
    // half stands out without seeming to glow.
    top_shade.setColorAt(0.0, on ? red.lighter(120) : red.darker(130));
    top_shade.setColorAt(1.0, on ? red : red.darker(160));
    QLinearGradient bottom_shade(lower.topLeft(), lower.bottomLeft());
    bottom_shade.setColorAt(0.0, on ? red.darker(140) : red.lighter(130));
    bottom_shade.setColorAt(1.0, on ? red.darker(110) : red);
    painter.setPen(Qt::NoPen);
    painter.setBrush(top_shade);
    painter.drawRoundedRect(upper, 4, 4);
    painter.setBrush(bottom_shade);
    painter.drawRoundedRect(lower, 4, 4);
    PaintCaption(painter, upper, QStringLiteral("I"), Qt::white, 12, true);
    PaintCaption(painter, lower, QStringLiteral("O"), Qt::white, 11, true);

    const QRectF pilot(0, height() - pilot_height, width(), pilot_height);
    const qreal lamp = 10;
    PaintRoundLed(painter, QRectF(pilot.left() + 6, pilot.center().y() - lamp / 2, lamp, lamp),
                  colours::kLampGreen, on);
    PaintCaption(painter, pilot.adjusted(lamp + 8, 0, 0, 0),
                 on ? QStringLiteral("ON") : QStringLiteral("OFF"),
                 on ? QColor(20, 120, 50) : QColor(90, 94, 102), 9, true);
}

}  // namespace t4200::shell
