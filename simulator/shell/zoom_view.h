#pragma once

#include <QGraphicsView>
#include <QSize>
#include <QWidget>
#include <span>

namespace t4200::shell {

// The window's zoom levels in percent; 100 is the layout's own size.
inline constexpr int kZoomLevels[] = {75, 90, 100, 110, 125, 150, 175, 200};
int NextZoom(int percent);
int PreviousZoom(int percent);
// The largest level up to `wanted` at which `layout` (at 100 %) plus `fixed` (what does not zoom
// around it) still fits `available`; the smallest level when none fits.
int FittingZoom(int wanted, QSize layout, QSize fixed, QSize available);

// Shows one widget at a zoom. At 100 % the widget is an ordinary child, drawn and reached
// directly. At any other level it is drawn through a graphics scene under a scaling painter, so
// every painted line and text stays sharp. The scene exists only while it is needed: every
// repaint through it prepares and renders the whole content, which about doubles its cost.
class ZoomView : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `content`.
    explicit ZoomView(QWidget& content, QWidget* parent = nullptr);

    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    QSize ZoomedSize() const;
    // What draws the content while it is scaled; none at 100 %.
    QGraphicsView* Scaled() const { return scaled_; }

private:
    // Between the direct child and the scaled view.
    void MoveContent();
    void Embed();
    void Unembed();

    QWidget& content_;
    QGraphicsView* scaled_ = nullptr;
    int zoom_ = 100;
};

}  // namespace t4200::shell
