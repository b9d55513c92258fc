/*
 * Paints product pictures with QPainter out of gradients, rectangles and captions. DriveFront lays
 * itself out directly in the caller's box, while Kb800Drive and BrochureCover draw at a fixed
 * design size that DrawScaled fits into the box. The brochure contains the KB800 picture, so that
 * one is scaled twice there. Housing and DisplayWindow are the parts the two drives share. The
 * painter's pen, brush and render hint are not put back by DriveFront.
 */
#include "shell/information_artwork.h"

#include <QLinearGradient>
#include <algorithm>

#include "shell/widgets/drawing.h"

namespace t4200::shell::artwork {
namespace {

// A drive's housing in a box of the picture: body, heat-sink ribs and a display window.
QRectF Housing(QPainter& painter, const QRectF& box, const QColor& body) {
    // The width is capped at 0.62 of the height, so a wide box gets a centred housing instead of a
    // stretched one. A box of 150 by 230 gives 142.6 wide, and 222 high after the margins of 4 at
    // top and bottom.
    const qreal width = std::min(box.width(), box.height() * 0.62);
    const QRectF housing(box.center().x() - width / 2, box.top() + 4, width, box.height() - 8);
    QLinearGradient shade(housing.topLeft(), housing.topRight());
    shade.setColorAt(0.0, body.lighter(125));
    shade.setColorAt(1.0, body.darker(120));
    painter.setPen(QPen(body.darker(160), 1.5));
    painter.setBrush(shade);
    painter.drawRoundedRect(housing, 8, 8);
    painter.setPen(QPen(body.darker(140), 1.0));
    // Five ribs, 3.5 % of the housing's height apart and counted from the bottom, so they stay
    // within its lowest 17.5 %.
    for (int rib = 1; rib < 6; ++rib) {
        const qreal y = housing.bottom() - rib * housing.height() * 0.035;
        painter.drawLine(QPointF(housing.left() + 10, y), QPointF(housing.right() - 10, y));
    }
    return housing;
}

void DisplayWindow(QPainter& painter, const QRectF& window, const char* text) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours::kDisplayGlass);
    painter.drawRoundedRect(window, 3, 3);
    PaintCaption(painter, window, QString::fromLatin1(text), colours::kSegmentLit,
                 window.height() * 0.45, true);
}

// Draws a picture laid out for `design` into `box`, scaled alike in both directions and centred,
// so that its parts keep their places towards each other at any size.
template <typename Draw>
void DrawScaled(QPainter& painter, const QRectF& box, QSizeF design, Draw draw) {
    // The smaller ratio wins, so the whole design fits. A 110 by 150 design in a box of 220 by 200
    // gets min(2, 1.33) = 1.33 and is about 147 wide, with some 37 left free on either side.
    const qreal scale = std::min(box.width() / design.width(), box.height() / design.height());
    painter.save();
    // The move comes before the scaling because it is measured in the caller's units; the design's
    // size is therefore multiplied by the scale by hand.
    painter.translate(box.center() - QPointF(design.width(), design.height()) * scale / 2);
    painter.scale(scale, scale);
    draw(QRectF(QPointF(0, 0), design));
    painter.restore();
}

// The sizes the announcement shows them at.
constexpr QSizeF kKb800Design(150, 230);
constexpr QSizeF kBrochureDesign(110, 150);

// The fixed offsets fit because the box is the design size whatever the caller's box is. With a
// housing 222 high starting at 4, the display ends near 49, the disc runs from about 71 to 107 and
// the caption starts at 115.
void Kb800DriveAtDesign(QPainter& painter, const QRectF& box) {
    const QRectF housing = Housing(painter, box, QColor(216, 220, 226));
    DisplayWindow(painter,
                  QRectF(housing.left() + housing.width() * 0.18, housing.top() + 18,
                         housing.width() * 0.64, housing.height() * 0.12),
                  "rdy");
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours::kAccent);
    painter.drawEllipse(
        QRectF(housing.center().x() - 18, housing.top() + housing.height() * 0.3, 36, 36));
    PaintCaption(
        painter,
        QRectF(housing.left(), housing.top() + housing.height() * 0.5, housing.width(), 30),
        QStringLiteral("KB800"), colours::kAccent, 16, true);
}

void BrochureCoverAtDesign(QPainter& painter, const QRectF& box) {
    const QRectF page = box.adjusted(4, 4, -4, -4);
    painter.setPen(QPen(QColor(150, 156, 166), 1.0));
    painter.setBrush(Qt::white);
    painter.drawRect(page);
    painter.fillRect(QRectF(page.left(), page.top(), page.width(), page.height() * 0.22),
                     colours::kAccent);
    PaintCaption(painter, QRectF(page.left(), page.top(), page.width(), page.height() * 0.22),
                 QStringLiteral("KB800"), Qt::white, 11, true);
    // The public function is used so that the drive is fitted into this smaller area: about 90 by
    // 71 on a page of 102 by 142, which gives a scale of 0.31. It ends near 112, above the topmost
    // text line at 122.
    Kb800Drive(painter, QRectF(page.left() + 6, page.top() + page.height() * 0.26,
                               page.width() - 12, page.height() * 0.5));
    painter.setPen(QPen(QColor(190, 194, 202), 2.0));
    for (int line = 0; line < 3; ++line) {
        const qreal y = page.bottom() - 10 - line * 7;
        painter.drawLine(QPointF(page.left() + 8, y), QPointF(page.right() - 8, y));
    }
}

}  // namespace

void DriveFront(QPainter& painter, const QRectF& box) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF housing = Housing(painter, box, QColor(70, 76, 88));
    const QRectF keypad = housing.adjusted(housing.width() * 0.12, housing.height() * 0.08,
                                           -housing.width() * 0.12, -housing.height() * 0.42);
    painter.setPen(QPen(QColor(20, 22, 26), 1.0));
    painter.setBrush(colours::kKeypadBody);
    painter.drawRoundedRect(keypad, 5, 5);
    DisplayWindow(
        painter,
        QRectF(keypad.left() + 8, keypad.top() + 8, keypad.width() - 16, keypad.height() * 0.24),
        "60.00");
    // The keypad's width is five key widths: three keys, two gaps of half a key and a margin of
    // half a key at each side. Columns thus start at 0.5, 2 and 3.5 keys, and the last ends at
    // 4.5.
    const qreal key = keypad.width() / 5;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF face(keypad.left() + key * (0.5 + column * 1.5),
                              keypad.top() + keypad.height() * (0.45 + row * 0.26), key, key * 0.7);
            // The bottom right key is the red one.
            painter.setBrush(row == 1 && column == 2 ? QColor(200, 40, 34) : colours::kKeyFace);
            painter.drawRoundedRect(face, 3, 3);
        }
    }
    PaintCaption(
        painter,
        QRectF(housing.left(), housing.bottom() - housing.height() * 0.32, housing.width(), 24),
        QStringLiteral("T4200"), colours::kLegend, 14, true);
}

void Kb800Drive(QPainter& painter, const QRectF& box) {
    painter.setRenderHint(QPainter::Antialiasing);
    DrawScaled(painter, box, kKb800Design,
               [&painter](const QRectF& design) { Kb800DriveAtDesign(painter, design); });
}

void BrochureCover(QPainter& painter, const QRectF& box) {
    painter.setRenderHint(QPainter::Antialiasing);
    DrawScaled(painter, box, kBrochureDesign,
               [&painter](const QRectF& design) { BrochureCoverAtDesign(painter, design); });
}

}  // namespace t4200::shell::artwork
