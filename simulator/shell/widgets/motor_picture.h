#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "state/panel_indications.h"

namespace t4200::shell {

// The motor: a finned body seen from its fan end. While the fan is on its blades turn one step
// per fan interval of simulated time, so the window's clock moves them and they need no timer of
// their own; their colours follow the model. The blades repeat every 120 degrees, so each of the
// few positions is drawn once and kept; a step of the fan is then one copy of a picture, and as
// the widget paints all of its area nothing behind it is repainted.
class MotorPictureWidget : public QWidget {
    Q_OBJECT
public:
    explicit MotorPictureWidget(QWidget* parent = nullptr);

    // The model at virtual time `now_ms`.
    void Show(const MotorPicture& motor, std::int64_t now_ms);
    int AngleDegrees() const { return angle_degrees_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintBody(QPainter& painter) const;
    void PaintFan(QPainter& painter) const;
    QPointF FanCentre() const;
    qreal FanRadius() const;

    QPixmap& Frame();

    // Pictures per blade colours and fan position, at the device pixel ratio last drawn for.
    std::array<std::array<QPixmap, 10>, 2> frames_;
    qreal frames_ratio_ = 0.0;
    // The moment of the fan's last step while it turns.
    std::optional<std::int64_t> stepped_ms_;
    int angle_degrees_ = 0;
    BladeColours blades_ = BladeColours::RedBlack;
};

}  // namespace t4200::shell
