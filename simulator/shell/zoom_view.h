#pragma once

#include <QGraphicsView>
#include <QSize>
#include <span>

namespace t4200::shell {

// The window's zoom levels in percent; 100 is the layout's own size.
inline constexpr int kZoomLevels[] = {75, 90, 100, 110, 125, 150, 175, 200};
int NextZoom(int percent);
int PreviousZoom(int percent);
// The largest level up to `wanted` at which `layout` (at 100 %) plus `fixed` (what does not zoom
// around it) still fits `available`; the smallest level when none fits.
int FittingZoom(int wanted, QSize layout, QSize fixed, QSize available);

// Shows one widget at a zoom: the widget keeps its own size and layout and is drawn through a
// scaling painter, so every painted line and text stays sharp at any level.
class ZoomView : public QGraphicsView {
    Q_OBJECT
public:
    // Takes ownership of `content`.
    explicit ZoomView(QWidget& content, QWidget* parent = nullptr);

    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    QSize ZoomedSize() const;

private:
    QWidget& content_;
    int zoom_ = 100;
};

}  // namespace t4200::shell
