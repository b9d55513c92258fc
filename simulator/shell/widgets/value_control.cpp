#include "shell/widgets/value_control.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace t4200::shell {

ValueControl::ValueControl(QString title, InstrumentScale scale, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), scale_(std::move(scale)),
      value_(scale_.Minimum) {
    setFocusPolicy(Qt::StrongFocus);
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
    const int notches = wheel_remainder_ / 120;
    wheel_remainder_ -= notches * 120;
    if (notches != 0) {
        MoveTo(value_ + notches * Notch());
    }
    event->accept();
}

bool ValueControl::event(QEvent* event) {
    // Arrow keys belong to the control while it has the focus, not to the keypad.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left ||
            key == Qt::Key_Right) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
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
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void ValueControl::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    MoveTo(ValueAt(event->position()));
}

void ValueControl::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        MoveTo(ValueAt(event->position()));
    }
}

void ValueControl::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void ValueControl::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace t4200::shell
