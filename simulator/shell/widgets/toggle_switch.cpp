/*
 * Draws a checkable button as a slide in an upright slot, with its name and first label above and
 * the second label below. The base class holds the checked state and the name; paintEvent puts the
 * slide at the end nearest the label that applies.
 */
#include "shell/widgets/toggle_switch.h"

#include <QPainter>
#include <utility>

#include "shell/widgets/drawing.h"

namespace t4200::shell {

ToggleSwitch::ToggleSwitch(QString name, QString first, QString second, QWidget* parent)
    : QAbstractButton(parent), first_(std::move(first)), second_(std::move(second)) {
    setText(std::move(name));
    setCheckable(true);
    // Neither Tab nor a click moves the keyboard here, so it is switched with the mouse.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    const QColor ink(60, 64, 72);
    PaintCaption(painter, QRectF(0, 0, w, 14), text(), ink, 8, true);
    PaintCaption(painter, QRectF(0, 15, w, 13), first_, ink, 7);
    const QRectF slot(w / 2 - 8, 30, 16, 40);
    painter.setPen(QPen(QColor(30, 30, 34), 1.0));
    painter.setBrush(QColor(48, 50, 56));
    painter.drawRoundedRect(slot, 3, 3);
    // The slot runs from 30 to 70: the slide spans 32 to 49 unchecked and 51 to 68 checked.
    const QRectF slide(slot.left() + 2, isChecked() ? slot.center().y() + 1 : slot.top() + 2,
                       slot.width() - 4, slot.height() / 2 - 3);
    painter.setBrush(QColor(236, 238, 242));
    painter.drawRoundedRect(slide, 2, 2);
    PaintCaption(painter, QRectF(0, slot.bottom() + 1, w, 13), second_, ink, 7);
}

}  // namespace t4200::shell
