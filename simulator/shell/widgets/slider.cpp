/*
 * Paints a vertical scale with its track, thumb and texts, and turns vertical pointer movement
 * into scale units. The base class owns the value and the input handling; it calls DragDistance
 * during a drag and repaints after a change. Both directions use TrackTop and TrackBottom, which
 * keeps the thumb under the pointer while it is dragged.
 */
#include "shell/widgets/slider.h"

#include <QPainter>

#include "shell/widgets/drawing.h"

namespace t4200::shell {

double Slider::DragDistance(QPointF moved) const {
    // Widget y grows downwards, so the sign is turned to make an upward drag raise the value. On a
    // track of 100 pixels with a scale from 0 to 10, moving up 10 pixels gives +1.
    return -moved.y() / (TrackBottom() - TrackTop()) * (scale_.Maximum - scale_.Minimum);
}

void Slider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(50, 54, 62);
    PaintCaption(painter, QRectF(0, 0, width(), 15), title_, ink, 8.5, true);

    const qreal track_x = width() * 0.62;
    const qreal top = TrackTop();
    const qreal bottom = TrackBottom();
    QFont scale_font = font();
    scale_font.setPointSizeF(scale_font_size_);
    painter.setFont(scale_font);
    // A minor tick lies halfway between two labelled ones, so even ticks are major. Five intervals
    // make 10 steps and 11 ticks, labelled 0, 2, 4, 6, 8 and 10 on a scale from 0 to 10.
    const int ticks = scale_.MajorTicks * 2;
    for (int tick = 0; tick <= ticks; ++tick) {
        const qreal y = bottom - (bottom - top) * tick / ticks;
        const bool major = tick % 2 == 0;
        painter.setPen(QPen(ink, major ? 1.2 : 0.8));
        painter.drawLine(QPointF(track_x - 9, y), QPointF(track_x - (major ? 16 : 13), y));
        if (major) {
            const double label = scale_.Minimum + (scale_.Maximum - scale_.Minimum) * tick / ticks;
            painter.drawText(QRectF(0, y - 7, track_x - 18, 14), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(label, 'g', 4));
        }
    }

    const QRectF track(track_x - 3, top, 6, bottom - top);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(210, 214, 220));
    painter.drawRoundedRect(track, 3, 3);
    // The filled part reaches from the thumb's centre down to the minimum.
    const qreal thumb_y = bottom - (bottom - top) * Fraction();
    painter.setBrush(colours::kAccent);
    painter.drawRoundedRect(QRectF(track.left(), thumb_y, track.width(), bottom - thumb_y), 3, 3);

    const QRectF thumb(track_x - 11, thumb_y - 6, 22, 12);
    QLinearGradient cap(thumb.topLeft(), thumb.bottomLeft());
    cap.setColorAt(0.0, QColor(96, 102, 114));
    cap.setColorAt(1.0, QColor(36, 38, 44));
    painter.setPen(QPen(QColor(20, 20, 24), 1.0));
    painter.setBrush(cap);
    painter.drawRoundedRect(thumb, 3, 3);
    painter.setPen(QPen(Qt::white, 1.2));
    painter.drawLine(QPointF(thumb.left() + 4, thumb_y), QPointF(thumb.right() - 4, thumb_y));

    PaintCaption(painter, QRectF(0, height() - 18, width(), 16), ValueText(), ink,
                 scale_font_size_ + 1, true);
}

}  // namespace t4200::shell
