/*
 * Draws a motor whose fan turns in fixed steps timed by the caller's clock. Show takes over the
 * blade colours and advances the angle, asking for a repaint when either changes; paintEvent then
 * copies a finished picture from Frame. Frame paints each combination of blade colours and angle
 * when it is first needed and keeps it, so a running fan soon costs just a pixmap copy. The kept
 * pictures hold for one widget size and pixel ratio.
 */
#include "shell/widgets/motor_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "shell/widgets/drawing.h"

namespace t4200::shell {
namespace {

constexpr int kBlades = 6;
constexpr int kStepDegrees = 12;
// Six blades stand 60 degrees apart, and after 120 degrees each colour falls on itself again.
// Steps of 12 degrees therefore need ten pictures.
constexpr int kRepeatDegrees = 360 / kBlades * 2;  // two blade colours alternate
static_assert(kRepeatDegrees / kStepDegrees == 10);

}  // namespace

MotorPictureWidget::MotorPictureWidget(QWidget* parent) : QWidget(parent) {
    // Each frame is filled to its edges, so Qt need not clear the background before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MotorPictureWidget::Show(const MotorPicture& motor, std::int64_t now_ms) {
    if (motor.Blades != blades_) {
        blades_ = motor.Blades;
        update();
    }
    if (!motor.FanOn || motor.FanInterval <= 0) {
        // Forgetting the time keeps the standstill from being counted as turning when the fan
        // starts again. The angle stays, so the fan stops where it is.
        stepped_ms_.reset();
        return;
    }
    // A fan that starts, or a clock set back by a new session, steps one interval from now.
    if (!stepped_ms_ || now_ms < *stepped_ms_) {
        stepped_ms_ = now_ms;
        return;
    }
    // Only whole intervals count, and the rest carries over to the next call. With an interval of
    // 40 and 130 ms gone by, the fan takes 3 steps, or 36 degrees, the stored time moves on by 120
    // and 10 ms remain.
    const std::int64_t steps = (now_ms - *stepped_ms_) / motor.FanInterval;
    if (steps > 0) {
        *stepped_ms_ += steps * motor.FanInterval;
        angle_degrees_ = static_cast<int>((angle_degrees_ + steps * kStepDegrees) % 360);
        update();
    }
}

// The point lies on the left edge of the body drawn in PaintBody, at its middle height: 0.18 +
// 0.58 / 2 = 0.47.
QPointF MotorPictureWidget::FanCentre() const { return {width() * 0.30, height() * 0.47}; }

qreal MotorPictureWidget::FanRadius() const { return std::min(width() * 0.27, height() * 0.40); }

QPixmap& MotorPictureWidget::Frame() {
    const qreal ratio = devicePixelRatioF();
    // The frames are kept in device pixels, so they stay sharp on scaled displays.
    const QSize pixels = size() * ratio;
    if (ratio != frames_ratio_ || frames_[0][0].size() != pixels) {
        // A new size or ratio makes all kept frames useless, so they are dropped together and
        // painted again as needed.
        frames_ = {};
        frames_ratio_ = ratio;
    }
    // An angle of 132 degrees looks the same as 12 and uses picture 1. The reference points into
    // the cache, so painting it below also stores it.
    QPixmap& frame = frames_[static_cast<std::size_t>(blades_)]
                            [static_cast<std::size_t>(angle_degrees_ % kRepeatDegrees / kStepDegrees)];
    if (frame.isNull()) {
        frame = QPixmap(pixels);
        // Set before the painter opens, so that painting uses the widget's logical coordinates.
        frame.setDevicePixelRatio(ratio);
        frame.fill(colours::kStrip);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintBody(painter);
        PaintFan(painter);
    }
    return frame;
}

void MotorPictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, Frame());
}

void MotorPictureWidget::PaintBody(QPainter& painter) const {
    const qreal w = width();
    const qreal h = height();

    // Body: a finned cylinder running to the right with the shaft, on its feet.
    const QRectF body(w * 0.30, h * 0.18, w * 0.56, h * 0.58);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 74, 82));
    painter.drawRoundedRect(QRectF(body.left() + 6, body.bottom() - 2, body.width() - 12, h * 0.12),
                            3, 3);
    QLinearGradient shell(body.topLeft(), body.bottomLeft());
    shell.setColorAt(0.0, QColor(120, 128, 140));
    shell.setColorAt(0.45, QColor(196, 202, 212));
    shell.setColorAt(1.0, QColor(84, 90, 100));
    painter.setBrush(shell);
    painter.drawRoundedRect(body, 8, 8);
    painter.setPen(QPen(QColor(70, 76, 86, 150), 1.2));
    for (int fin = 1; fin < 8; ++fin) {
        const qreal y = body.top() + body.height() * fin / 8;
        painter.drawLine(QPointF(body.left() + 10, y), QPointF(body.right() - 6, y));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 156, 166));
    painter.drawRect(QRectF(body.right(), body.center().y() - h * 0.05, w * 0.1, h * 0.1));

    // The fan end's ring.
    painter.setBrush(QColor(36, 38, 44));
    painter.setPen(QPen(QColor(150, 156, 166), 3.0));
    // Drawn after the body, so that the dark disc covers its left end.
    painter.drawEllipse(FanCentre(), FanRadius(), FanRadius());
}

void MotorPictureWidget::PaintFan(QPainter& painter) const {
    const qreal radius = FanRadius();
    const bool red_black = blades_ == BladeColours::RedBlack;
    const QColor first = red_black ? QColor(220, 40, 36) : QColor(20, 20, 24);
    const QColor second = red_black ? QColor(20, 20, 24) : QColor(30, 90, 220);
    painter.save();
    painter.translate(FanCentre());
    // Reduced in the same way as the picture's index in Frame, so a stored frame fits each angle
    // that shares it.
    painter.rotate(angle_degrees_ % kRepeatDegrees);
    QPainterPath shape;
    // One blade from the hub outwards to 0.88 of the radius, which keeps it inside the ring; the
    // loop turns it into six.
    shape.moveTo(0, 0);
    shape.cubicTo(radius * 0.35, -radius * 0.25, radius * 0.8, -radius * 0.25, radius * 0.88, 0);
    shape.cubicTo(radius * 0.7, radius * 0.18, radius * 0.3, radius * 0.12, 0, 0);
    painter.setPen(QPen(QColor(0, 0, 0, 120), 0.8));
    for (int blade = 0; blade < kBlades; ++blade) {
        painter.setBrush(blade % 2 == 0 ? first : second);
        painter.drawPath(shape);
        painter.rotate(360.0 / kBlades);
    }
    painter.restore();
    painter.setPen(QPen(QColor(20, 20, 24), 1.0));
    painter.setBrush(QColor(170, 176, 186));
    // The hub comes last to cover the blade roots. The painter is restored by now, so it needs the
    // fan's centre again.
    painter.drawEllipse(FanCentre(), radius * 0.16, radius * 0.16);
}

}  // namespace t4200::shell
