#pragma once

#include <QAbstractButton>

namespace t4200::shell {

// The main power rocker: a red rocker marked I and O that glows while on, with a pilot lamp and
// the word ON or OFF under it so the state reads at a glance; checked = on.
class RockerSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit RockerSwitch(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace t4200::shell
