/*
 * Hands each repaint to the stored drawing function with the widget's full rectangle, and emits
 * Clicked when the left button is released inside it, so dragging off before the release cancels.
 */
#include "shell/widgets/picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace t4200::shell {

Picture::Picture(Artwork artwork, QWidget* parent) : QWidget(parent), artwork_(std::move(artwork)) {}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    artwork_(painter, QRectF(rect()));
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT Clicked();
    }
}

}  // namespace t4200::shell
