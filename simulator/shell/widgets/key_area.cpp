/*
 * Draws a keypad key and tracks its hover highlight, leaving clicks and the pressed state to
 * QAbstractButton. Enter, leave and mouse release feed SetHovered, and the lamp is set from
 * outside; both ask for a repaint just when their value changes. paintEvent then builds the
 * picture from these flags in layers: shadow, cap, legend and lamp.
 */
#include "shell/widgets/key_area.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <utility>

#include "shell/widgets/drawing.h"

namespace t4200::shell {

KeyArea::KeyArea(QString caption, Legend legend, QColor legend_colour, bool with_lamp,
                 QWidget* parent)
    : QAbstractButton(parent),
      legend_(legend),
      legend_colour_(legend_colour),
      with_lamp_(with_lamp) {
    // The caption is stored as the button's text, where PaintLegend reads it for keys with a text
    // legend.
    setText(std::move(caption));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void KeyArea::SetLampLit(bool lit) {
    if (lit != lamp_lit_) {
        lamp_lit_ = lit;
        update();
    }
}

void KeyArea::SetHovered(bool hovered) {
    if (hovered != hovered_) {
        hovered_ = hovered;
        update();
    }
}

void KeyArea::enterEvent(QEnterEvent* event) {
    SetHovered(true);
    QAbstractButton::enterEvent(event);
}

void KeyArea::leaveEvent(QEvent* event) {
    SetHovered(false);
    QAbstractButton::leaveEvent(event);
}

void KeyArea::mouseReleaseEvent(QMouseEvent* event) {
    // The click may open a message box; the pointer's moves while it was open never reached
    // this key, so look where the pointer is now rather than keep a stale highlight.
    QPointer<KeyArea> alive(this);
    // The base class emits the click inside this call, and its handler may destroy the key. The
    // guarded pointer is then null and no member is touched.
    QAbstractButton::mouseReleaseEvent(event);
    if (alive) {
        SetHovered(rect().contains(mapFromGlobal(QCursor::pos())));
    }
}

void KeyArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool down = isDown();
    // The extra room at the bottom holds the shadow, which lies 2.5 lower than the cap.
    QRectF face = QRectF(rect()).adjusted(2, 2, -2, -4);
    // The shadow under the cap; a pressed cap sinks onto it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRoundedRect(face.translated(0, 2.5), 7, 7);
    if (down) {
        // Legend and lamp are placed from `face`, so they sink together with the cap.
        face.translate(0, 1.5);
    }
    QLinearGradient cap(face.topLeft(), face.bottomLeft());
    const QColor base = hovered_ ? colours::kKeyFace.lighter(118) : colours::kKeyFace;
    // A raised cap runs from light to dark; a pressed one is darker at the top, as if shaded by
    // the edge above it.
    cap.setColorAt(0.0, down ? base.darker(115) : base.lighter(125));
    cap.setColorAt(1.0, down ? base.darker(105) : base.darker(110));
    painter.setPen(QPen(QColor(24, 26, 30), 1.0));
    painter.setBrush(cap);
    painter.drawRoundedRect(face, 7, 7);
    PaintLegend(painter, face);
    if (with_lamp_) {
        const qreal side = 7.0;
        PaintRoundLed(painter, QRectF(face.left() + 6, face.top() + 5, side, side),
                      colours::kLampGreen, lamp_lit_);
    }
}

void KeyArea::PaintLegend(QPainter& painter, const QRectF& face) const {
    if (legend_ == Legend::Text) {
        PaintCaption(painter, face, text(), legend_colour_, 9.5, true);
        return;
    }
    const QPointF centre = face.center();
    const qreal half = std::min(face.width(), face.height()) * 0.22;
    // Screen y grows downwards, so a negative tip points up. With half = 10 the up arrow has its
    // tip 10 above the centre and its base 6 below, 20 wide; the down arrow mirrors this.
    const qreal tip = legend_ == Legend::UpArrow ? -half : half;
    QPainterPath arrow;
    arrow.moveTo(centre.x(), centre.y() + tip);
    arrow.lineTo(centre.x() - half, centre.y() - tip * 0.6);
    arrow.lineTo(centre.x() + half, centre.y() - tip * 0.6);
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(legend_colour_);
    painter.drawPath(arrow);
}

}  // namespace t4200::shell
