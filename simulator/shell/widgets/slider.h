#pragma once

#include "shell/widgets/value_control.h"

namespace t4200::shell {

// A vertical slider with a scale on its left and its value written below. A drag moves the
// thumb with the pointer.
class Slider : public ValueControl {
    Q_OBJECT
public:
    using ValueControl::ValueControl;

protected:
    double DragDistance(QPointF moved) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    qreal TrackTop() const { return 24; }
    qreal TrackBottom() const { return height() - 26; }
};

}  // namespace t4200::shell
