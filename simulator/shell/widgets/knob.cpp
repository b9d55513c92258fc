/*
 * Draws a rotary knob and converts a drag into a change of value; the scale, the current fraction
 * and the texts come from the base class. Angles are in degrees counterclockwise from three
 * o'clock, as QPainter counts them, so a rising value means a falling angle. Arc, ticks and
 * pointer share one mapping from fraction to angle and must change together, or the pointer would
 * miss its tick.
 */
#include "shell/widgets/knob.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/widgets/drawing.h"

namespace t4200::shell {
namespace {

// The scale sweeps 270 degrees clockwise from lower left to lower right.
constexpr double kStartDegrees = 225.0;
// Fraction 0 stands at 225 degrees, 0.5 at 90, straight up, and 1 at -45.
constexpr double kSweepDegrees = 270.0;
// A drag this long turns the knob over its whole scale.
constexpr double kDragPixelsPerScale = 200.0;

// The sine is subtracted because screen y grows downwards; 90 degrees thus lies above the centre.
QPointF OnCircle(QPointF centre, double radius, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {centre.x() + radius * std::cos(radians), centre.y() - radius * std::sin(radians)};
}

}  // namespace

// The largest square between the title above and the value below. A widget of 130 x 134 gives a
// dial of side 100 at (15, 16).
QRectF Knob::DialRect() const {
    const qreal top = 16;
    const qreal bottom = height() - 18;
    // Room for the scale labels around the dial.
    const qreal side = std::min<qreal>(width() - 30, bottom - top);
    return {(width() - side) / 2, top, side, side};
}

// Upward movement has a negative y, so subtracting it makes up and right add together. On a scale
// of 0 to 60, a move of 10 right and 40 up gives 50 / 200 * 60 = 15.
double Knob::DragDistance(QPointF moved) const {
    return (moved.x() - moved.y()) / kDragPixelsPerScale * (scale_.Maximum - scale_.Minimum);
}

void Knob::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Greyed when it has no meaning, as a disabled control is.
    painter.setOpacity(isEnabled() ? 1.0 : 0.4);
    const QColor ink(50, 54, 62);
    PaintCaption(painter, QRectF(0, 0, width(), 15), title_, ink, 8.5, true);

    const QRectF dial = DialRect();
    const QPointF centre = dial.center();
    const double radius = dial.width() / 2;
    const double span = scale_.Maximum - scale_.Minimum;
    const double fraction = Fraction();

    // Scale: the travelled part of the arc in the accent colour, ticks and labels.
    const QRectF arc_box = dial.adjusted(radius * 0.3, radius * 0.3, -radius * 0.3, -radius * 0.3);
    painter.setPen(QPen(QColor(210, 214, 220), 3.0, Qt::SolidLine, Qt::FlatCap));
    // drawArc takes sixteenths of a degree, and a negative sweep runs clockwise.
    painter.drawArc(arc_box, static_cast<int>(kStartDegrees * 16),
                    static_cast<int>(-kSweepDegrees * 16));
    painter.setPen(QPen(colours::kAccent, 3.0, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(arc_box, static_cast<int>(kStartDegrees * 16),
                    static_cast<int>(-kSweepDegrees * fraction * 16));
    QFont scale_font = font();
    scale_font.setPointSizeF(scale_font_size_);
    painter.setFont(scale_font);
    const int minor_per_major = 5;
    // MajorTicks counts intervals, not marks: 6 gives 30 steps, hence 31 ticks with 7 labels. It
    // must be above zero, since `ticks` is a divisor below.
    const int ticks = scale_.MajorTicks * minor_per_major;
    for (int tick = 0; tick <= ticks; ++tick) {
        const double degrees = kStartDegrees - kSweepDegrees * tick / ticks;
        const bool major = tick % minor_per_major == 0;
        painter.setPen(QPen(ink, major ? 1.4 : 0.8));
        painter.drawLine(OnCircle(centre, radius * 0.72, degrees),
                         OnCircle(centre, radius * (major ? 0.86 : 0.8), degrees));
        if (major) {
            const double label = scale_.Minimum + span * tick / ticks;
            // Labels are centred just outside the dial, in the margin that DialRect leaves free.
            const QPointF at = OnCircle(centre, radius * 1.08, degrees);
            painter.drawText(QRectF(at.x() - 14, at.y() - 7, 28, 14), Qt::AlignCenter,
                             QString::number(label, 'g', 4));
        }
    }

    // The knob cap with its pointer.
    const double cap_radius = radius * 0.52;
    QRadialGradient cap(centre - QPointF(cap_radius * 0.3, cap_radius * 0.4), cap_radius * 1.4);
    cap.setColorAt(0.0, QColor(92, 98, 110));
    cap.setColorAt(1.0, QColor(34, 36, 42));
    painter.setPen(QPen(QColor(20, 20, 24), 1.0));
    painter.setBrush(cap);
    painter.drawEllipse(centre, cap_radius, cap_radius);
    // The pointer ends at the same angle as the accent arc, since both use the fraction read once
    // above.
    const double pointer = kStartDegrees - kSweepDegrees * fraction;
    painter.setPen(QPen(QColor(255, 255, 255), 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(OnCircle(centre, cap_radius * 0.25, pointer),
                     OnCircle(centre, cap_radius * 0.9, pointer));

    PaintCaption(painter, QRectF(0, height() - 17, width(), 16), ValueText(), ink,
                 scale_font_size_ + 1, true);
}

}  // namespace t4200::shell
