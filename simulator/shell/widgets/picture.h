#pragma once

#include <QWidget>
#include <functional>

namespace t4200::shell {

// A picture of the window drawn by a function, for artwork that has no state of its own. A left
// click on it emits Clicked.
class Picture : public QWidget {
    Q_OBJECT
public:
    using Artwork = std::function<void(QPainter&, const QRectF&)>;

    explicit Picture(Artwork artwork, QWidget* parent = nullptr);

Q_SIGNALS:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Artwork artwork_;
};

}  // namespace t4200::shell
