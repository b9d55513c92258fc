#pragma once

#include <QTimer>
#include <QWidget>

#include "core/panel.h"

namespace t4200::shell {

// The motor: a finned body seen from its fan end. While the fan is on its blades turn one step
// per fan interval; their colours follow the model.
class MotorPictureWidget : public QWidget {
    Q_OBJECT
public:
    explicit MotorPictureWidget(QWidget* parent = nullptr);

    void Show(const MotorPicture& motor);
    bool Turning() const { return turn_timer_.isActive(); }
    int AngleDegrees() const { return angle_degrees_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer turn_timer_;
    int angle_degrees_ = 0;
    BladeColours blades_ = BladeColours::RedBlack;
};

}  // namespace t4200::shell
