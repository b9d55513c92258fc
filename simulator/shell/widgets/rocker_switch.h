#pragma once

#include <QAbstractButton>

namespace t4200::shell {

// The main power rocker: a lit red rocker marked I and O; checked = on.
class RockerSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit RockerSwitch(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace t4200::shell
