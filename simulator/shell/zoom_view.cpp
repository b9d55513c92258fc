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

ZoomView::ZoomView(QWidget& content, QWidget* parent) : QWidget(parent), content_(content) {
    content_.setParent(this);
    content_.move(0, 0);
    SetZoom(100);
}

QSize ZoomView::ZoomedSize() const {
    return {static_cast<int>(std::lround(content_.width() * zoom_ / 100.0)),
            static_cast<int>(std::lround(content_.height() * zoom_ / 100.0))};
}

void ZoomView::SetZoom(int percent) {
    zoom_ = std::clamp(percent, kZoomLevels[0], kZoomLevels[std::size(kZoomLevels) - 1]);
    if ((zoom_ == 100) == (scaled_ != nullptr)) {
        MoveContent();
    }
    if (scaled_ != nullptr) {
        scaled_->setTransform(QTransform::fromScale(zoom_ / 100.0, zoom_ / 100.0));
        scaled_->setFixedSize(ZoomedSize());
    }
    setFixedSize(ZoomedSize());
}

void ZoomView::MoveContent() {
    // The control with the keyboard keeps it across the move. The focus is taken away first, or
    // it would wander on to the next control while the content is hidden, and given back as focus
    // that comes back, which tells the keyboard's users that nothing was chosen anew.
    QWidget* focus = content_.focusWidget();
    QWidget* holder = window()->focusWidget();
    const bool focused =
        focus != nullptr && holder != nullptr && (holder == focus || holder == scaled_);
    if (focused) {
        holder->clearFocus();
    }
    if (scaled_ == nullptr) {
        Embed();
    } else {
        Unembed();
    }
    if (focused) {
        if (scaled_ != nullptr) {
            scaled_->setFocus(Qt::ActiveWindowFocusReason);
        }
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void ZoomView::Embed() {
    scaled_ = new QGraphicsView(this);
    scaled_->setFrameShape(QFrame::NoFrame);
    scaled_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scaled_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scaled_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scaled_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
    // Keys given to this widget go on to the content through the view.
    setFocusProxy(scaled_);
    auto* scene = new QGraphicsScene(scaled_);
    content_.setParent(nullptr);
    QGraphicsProxyWidget* proxy = scene->addWidget(&content_);
    proxy->show();
    scene->setSceneRect(proxy->boundingRect());
    scaled_->setScene(scene);
    scaled_->show();
}

void ZoomView::Unembed() {
    // Out of the scene first: the scene would delete the content with it.
    content_.hide();
    content_.graphicsProxyWidget()->setWidget(nullptr);
    content_.setParent(this);
    content_.move(0, 0);
    content_.show();
    setFocusProxy(nullptr);
    delete scaled_;
    scaled_ = nullptr;
}

}  // namespace t4200::shell
