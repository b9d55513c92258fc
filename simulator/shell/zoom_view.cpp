#include "shell/zoom_view.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace t4200::shell {

int NextZoom(int percent) {
    const auto* next = std::upper_bound(std::begin(kZoomLevels), std::end(kZoomLevels), percent);
    return next == std::end(kZoomLevels) ? kZoomLevels[std::size(kZoomLevels) - 1] : *next;
}

int PreviousZoom(int percent) {
    const auto* at = std::lower_bound(std::begin(kZoomLevels), std::end(kZoomLevels), percent);
    return at == std::begin(kZoomLevels) ? kZoomLevels[0] : *std::prev(at);
}

int FittingZoom(int wanted, QSize layout, QSize fixed, QSize available) {
    int fitting = kZoomLevels[0];
    for (const int level : kZoomLevels) {
        const bool fits =
            layout.width() * level + fixed.width() * 100 <= available.width() * 100 &&
            layout.height() * level + fixed.height() * 100 <= available.height() * 100;
        if (level <= wanted && fits) {
            fitting = level;
        }
    }
    return fitting;
}

ZoomView::ZoomView(QWidget& content, QWidget* parent) : QGraphicsView(parent), content_(content) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    auto* scene = new QGraphicsScene(this);
    QGraphicsProxyWidget* proxy = scene->addWidget(&content);
    proxy->show();
    scene->setSceneRect(proxy->boundingRect());
    setScene(scene);
    SetZoom(100);
}

QSize ZoomView::ZoomedSize() const {
    return {static_cast<int>(std::lround(content_.width() * zoom_ / 100.0)),
            static_cast<int>(std::lround(content_.height() * zoom_ / 100.0))};
}

void ZoomView::SetZoom(int percent) {
    zoom_ = std::clamp(percent, kZoomLevels[0], kZoomLevels[std::size(kZoomLevels) - 1]);
    setTransform(QTransform::fromScale(zoom_ / 100.0, zoom_ / 100.0));
    setFixedSize(ZoomedSize());
}

}  // namespace t4200::shell
