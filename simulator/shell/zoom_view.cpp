#include "shell/zoom_view.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QList>
#include <QPointer>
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

namespace {

// The widgets of a window that Tab can reach, in the order it reaches them.
QList<QPointer<QWidget>> TabOrder(QWidget& window) {
    QList<QPointer<QWidget>> order;
    for (QWidget* at = window.nextInFocusChain(); at != nullptr && at != &window;
         at = at->nextInFocusChain()) {
        if (at->focusPolicy() != Qt::NoFocus) {
            order.push_back(at);
        }
    }
    return order;
}

// A widget that changes parents joins the end of its window's tab order. Puts the widgets that
// came into the window since `before` was taken where those that left it stood, so Tab reaches
// the panels (or the view that takes their keys) in the window's order, not after the rest.
void KeepTabOrder(QWidget& window, const QList<QPointer<QWidget>>& before) {
    QList<QWidget*> arrived;
    for (const QPointer<QWidget>& widget : TabOrder(window)) {
        if (!before.contains(widget)) {
            arrived.push_back(widget);
        }
    }
    QList<QWidget*> order;
    bool placed = false;
    for (const QPointer<QWidget>& widget : before) {
        if (widget != nullptr && widget->window() == &window) {
            order.push_back(widget);
        } else if (!placed) {
            order.append(arrived);
            placed = true;
        }
    }
    if (!placed) {
        order.append(arrived);
    }
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

}  // namespace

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
    const QList<QPointer<QWidget>> tab_order = TabOrder(*window());
    if (scaled_ == nullptr) {
        Embed();
    } else {
        Unembed();
    }
    KeepTabOrder(*window(), tab_order);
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
