/*
 * Holds a value on a scale and changes it from the wheel, the keys and the mouse. The input
 * handlers work out a target and pass it to MoveTo, which clamps, snaps, repaints and emits
 * ValueChanged. SetValue bypasses that path, so a value coming from the program is shown as given
 * and is not reported back as a user action.
 */
#include "shell/widgets/value_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace t4200::shell {

// The value reads the scale after it has been moved into the member; this relies on the scale
// being declared before the value in the class.
ValueControl::ValueControl(QString title, InstrumentScale scale, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), scale_(std::move(scale)), value_(scale_.Minimum) {
    // Only Tab gives it the keyboard; a click or a drag leaves the keys with the keypad.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void ValueControl::SetValue(double value) {
    if (value != value_) {
        value_ = value;
        update();
    }
}

void ValueControl::SetScaleFontSize(qreal point_size) {
    if (point_size != scale_font_size_) {
        scale_font_size_ = point_size;
        update();
    }
}

double ValueControl::Fraction() const {
    const double span = scale_.Maximum - scale_.Minimum;
    // The thumb or pointer stays on the scale even if SetValue gave a value outside it, and an
    // empty range yields 0 instead of dividing by zero.
    return span > 0 ? std::clamp((value_ - scale_.Minimum) / span, 0.0, 1.0) : 0.0;
}

QString ValueControl::ValueText() const {
    QString text = QString::number(value_, 'f', scale_.Decimals);
    if (!scale_.Unit.isEmpty()) {
        text += QLatin1Char(' ') + scale_.Unit;
    }
    return text;
}

void ValueControl::MoveTo(double value) {
    const double clamped = std::clamp(value, scale_.Minimum, scale_.Maximum);
    const double steps = std::round((clamped - scale_.Minimum) / scale_.Resolution);
    // Steps are counted from the minimum: with a resolution of 0.005 from 0, 3.1234 is 624.68
    // steps, rounds to 625 and gives 3.125. Rounding up can pass the end when the range is no
    // whole number of steps, hence the upper limit.
    const double snapped = std::min(scale_.Maximum, scale_.Minimum + steps * scale_.Resolution);
    if (snapped != value_) {
        value_ = snapped;
        update();
        Q_EMIT ValueChanged(value_);
    }
}

void ValueControl::wheelEvent(QWheelEvent* event) {
    // High-resolution wheels send parts of a notch; keep the remainder.
    wheel_remainder_ += event->angleDelta().y();
    // Division drops the fraction towards zero in both directions: two events of -70 add up to
    // -140, which makes one notch down and leaves -20.
    const int notches = wheel_remainder_ / 120;
    wheel_remainder_ -= notches * 120;
    if (notches != 0) {
        MoveTo(value_ + notches * Notch());
    }
    event->accept();
}

void ValueControl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right:
            MoveTo(value_ + Notch());
            break;
        case Qt::Key_Down:
        case Qt::Key_Left:
            MoveTo(value_ - Notch());
            break;
        case Qt::Key_PageUp:
            MoveTo(value_ + 10 * Notch());
            break;
        case Qt::Key_PageDown:
            MoveTo(value_ - 10 * Notch());
            break;
        case Qt::Key_Home:
            MoveTo(scale_.Minimum);
            break;
        case Qt::Key_End:
            MoveTo(scale_.Maximum);
            break;
        default:
            // Other keys go to the base class, which leaves them unaccepted so that a parent can
            // have them.
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void ValueControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        drag_from_ = event->position();
        drag_start_value_ = value_;
        dragging_ = false;
    }
    event->accept();
}

void ValueControl::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPointF moved = event->position() - drag_from_;
    // A hand that trembles while clicking does not turn the control.
    if (!dragging_ && moved.manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    dragging_ = true;
    // The distance counts from the press and not from the last event, so snapping does not swallow
    // slow movements.
    MoveTo(drag_start_value_ + DragDistance(moved));
}


}  // namespace t4200::shell
