/*
 * Paints the seven-segment digits, LEDs and captions that the instrument widgets share. The
 * functions keep no state between calls except the segment outlines, which are built once;
 * position, colour and lit state come in as arguments. Digits are laid out in a fixed unit cell
 * that is scaled to fit the given box, while lamps are drawn as a glow with a shaded body over it.
 * Each painter function saves the caller's painter and restores it at the end, so no pen, font or
 * transform leaks into the next drawing.
 */
#include "shell/widgets/drawing.h"

#include <QFont>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <array>

namespace t4200::shell {
namespace {

// Segment outlines in a unit cell 10 wide and 18 high, before the slant.
QPolygonF HorizontalSegment(qreal y) {
    // `y` is the segment's centre line. The hexagon is 2 units thick with pointed ends at x 1.6
    // and 8.4, so y = 1.2 fills 0.2 to 2.2.
    return QPolygonF({{1.6, y}, {2.6, y - 1.0}, {7.4, y - 1.0}, {8.4, y}, {7.4, y + 1.0},
                      {2.6, y + 1.0}});
}

// `x` is the centre line; `top` and `bottom` are the pointed tips. The upper pair ends at 8.6 and
// the lower starts at 9.4, which leaves a gap of 0.8 around the middle segment's line at 9.0.
QPolygonF VerticalSegment(qreal x, qreal top, qreal bottom) {
    return QPolygonF({{x, top}, {x + 1.0, top + 1.0}, {x + 1.0, bottom - 1.0}, {x, bottom},
                      {x - 1.0, bottom - 1.0}, {x - 1.0, top + 1.0}});
}

const std::array<QPolygonF, 7>& SegmentShapes() {
    // The order is the bit order of the pattern: the index of a shape is the number of the bit
    // that lights it.
    static const std::array<QPolygonF, 7> shapes = {
        HorizontalSegment(1.2),            // A
        VerticalSegment(8.8, 1.6, 8.6),    // B
        VerticalSegment(8.8, 9.4, 16.4),   // C
        HorizontalSegment(16.8),           // D
        VerticalSegment(1.2, 9.4, 16.4),   // E
        VerticalSegment(1.2, 1.6, 8.6),    // F
        HorizontalSegment(9.0),            // G
    };
    return shapes;
}

// A soft halo around a lit lamp, kept within a little more than its smaller side.
void PaintGlow(QPainter& painter, const QRectF& box, const QColor& colour) {
    // A lamp of 20 x 10 grows by 6 on each side, giving a halo of 32 x 22. The halo thus reaches
    // outside `box`, and the caller's widget needs room for it.
    const qreal grow = std::min(box.width(), box.height()) * 0.6;
    const QRectF halo = box.adjusted(-grow, -grow, grow, grow);
    QRadialGradient glow(QPointF(0, 0), 1.0);
    QColor inner = colour;
    inner.setAlpha(110);
    QColor outer = colour;
    outer.setAlpha(0);
    glow.setColorAt(0.0, inner);
    glow.setColorAt(1.0, outer);
    // The gradient is drawn in a unit circle stretched over the halo, so it follows the lamp's
    // shape.
    painter.save();
    painter.translate(halo.center());
    painter.scale(halo.width() / 2, halo.height() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    painter.restore();
}

}  // namespace

void PaintSevenSegments(QPainter& painter, const QRectF& box, std::uint8_t pattern, bool lit,
                        bool point_lit) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The glyph takes 10 x 18 units plus room for the point; a slight slant as on real LEDs.
    const qreal scale = std::min(box.width() / 12.5, box.height() / 18.0);
    // Centres 12 x 18 units in the box. A box of 25 x 36 gives scale 2 and an offset of 0.5 across
    // and 0 down.
    painter.translate(box.center().x() - 6.0 * scale, box.center().y() - 9.0 * scale);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    QTransform slant;
    // The shear moves a point left by 0.08 of its y, so the foot of the cell shifts by 1.44 units
    // and the top stays. The 0.7 added to x spreads that shift about evenly over both sides.
    slant.shear(-0.08, 0.0);
    slant.translate(0.7, 0.0);
    for (int segment = 0; segment < 7; ++segment) {
        // The shift binds tighter than the mask, so this tests one bit. Pattern 0x06 lights
        // segments 1 and 2, B and C, which shows a 1. Bit 7 is not looked at.
        const bool on = lit && (pattern >> segment & 1U) != 0;
        painter.setBrush(on ? colours::kSegmentLit : colours::kSegmentUnlit);
        painter.drawPolygon(slant.map(SegmentShapes()[static_cast<std::size_t>(segment)]));
    }
    // The point depends on its own flag and not on `lit`, so it can show in a dark digit. It is
    // drawn without the slant.
    painter.setBrush(point_lit ? colours::kSegmentLit : colours::kSegmentUnlit);
    painter.drawEllipse(QPointF(10.9, 16.9), 0.95, 0.95);
    painter.restore();
}

void PaintRoundLed(QPainter& painter, const QRectF& box, const QColor& lit_colour, bool lit) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (lit) {
        // The glow goes first so that the lamp's body covers its middle.
        PaintGlow(painter, box, lit_colour);
    }
    // The gradient starts up and left of the centre, which makes the lamp look domed and lit from
    // above.
    QRadialGradient body(box.center() - QPointF(box.width() * 0.15, box.height() * 0.2),
                         box.width() * 0.6);
    const QColor base = lit ? lit_colour : colours::kLampOff;
    body.setColorAt(0.0, lit ? base.lighter(160) : base.lighter(170));
    body.setColorAt(1.0, base);
    // The rim scales with the lamp but stays at least 1 wide: a lamp 30 wide gets 1.8, one 10 wide
    // gets 1.
    painter.setPen(QPen(QColor(20, 20, 22), std::max(1.0, box.width() * 0.06)));
    painter.setBrush(body);
    painter.drawEllipse(box);
    painter.restore();
}

void PaintRectLed(QPainter& painter, const QRectF& box, const QColor& lit_colour, bool lit) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (lit) {
        PaintGlow(painter, box, lit_colour);
    }
    const QColor base = lit ? lit_colour : colours::kLampOff;
    QLinearGradient body(box.topLeft(), box.bottomLeft());
    body.setColorAt(0.0, base.lighter(150));
    body.setColorAt(1.0, base);
    painter.setPen(QPen(QColor(20, 20, 22), 1.0));
    painter.setBrush(body);
    painter.drawRoundedRect(box, box.height() * 0.25, box.height() * 0.25);
    painter.restore();
}

void PaintCaption(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
                  qreal point_size, bool bold) {
    painter.save();
    // Starts from the painter's own font, so the family stays the caller's choice and just size
    // and weight change.
    QFont font = painter.font();
    font.setPointSizeF(point_size);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace t4200::shell
