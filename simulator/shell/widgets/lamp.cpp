/*
 * Draws an indicator lamp centred in the widget, above its caption if it has one. Lit state and
 * colours are kept here, and the LED painting itself is left to the shared drawing functions.
 */
#include "shell/widgets/lamp.h"

#include <QPainter>
#include <utility>

#include "shell/widgets/drawing.h"

namespace t4200::shell {

Lamp::Lamp(Shape shape, QColor lit_colour, QString caption, QWidget* parent)
    : QWidget(parent), shape_(shape), lit_colour_(lit_colour), caption_(std::move(caption)) {}

// Repaints on a change alone, so it can be called repeatedly with the same state at no drawing
// cost.
void Lamp::SetLit(bool lit) {
    if (lit != lit_) {
        lit_ = lit;
        update();
    }
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal caption_height = caption_.isEmpty() ? 0.0 : 14.0;
    const QRectF area = QRectF(rect()).adjusted(0, 0, 0, -caption_height);
    if (shape_ == Shape::Round) {
        // The unused 30 percent leaves the glow some room around the lamp.
        const qreal side = std::min(area.width(), area.height()) * 0.7;
        PaintRoundLed(painter, QRectF(0, 0, side, side).translated(area.center() -
                                                                   QPointF(side, side) / 2),
                      lit_colour_, lit_);
    } else {
        const qreal width = area.width() * 0.7;
        // Limited by both the area and the lamp's own width: an area of 100 x 40 gives a lamp of
        // 70 x 24.
        const qreal height = std::min(area.height() * 0.6, width * 0.45);
        PaintRectLed(painter, QRectF(0, 0, width, height).translated(
                                  area.center() - QPointF(width, height) / 2),
                     lit_colour_, lit_);
    }
    if (!caption_.isEmpty()) {
        PaintCaption(painter, QRectF(0, area.bottom(), width(), caption_height), caption_,
                     caption_colour_, 7.5, true);
    }
}

}  // namespace t4200::shell
