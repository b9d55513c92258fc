#pragma once

#include "shell/widgets/value_control.h"

namespace t4200::shell {

// A rotary knob with a labelled 270 degree scale and its value written below. Dragging up or to
// the right turns it clockwise.
class Knob : public ValueControl {
    Q_OBJECT
public:
    using ValueControl::ValueControl;

protected:
    double DragDistance(QPointF moved) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF DialRect() const;
};

}  // namespace t4200::shell
