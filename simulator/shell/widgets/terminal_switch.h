#pragma once

#include <QAbstractButton>
#include <QString>

namespace t4200::shell {

// A terminal input: a slide switch with its LED and the terminal's name; checked = closed.
class TerminalSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit TerminalSwitch(QString terminal, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace t4200::shell
