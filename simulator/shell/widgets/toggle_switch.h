#pragma once

#include <QAbstractButton>
#include <QString>

namespace t4200::shell {

// A DIP switch of the board: a slider between two positions with their labels and its name;
// checked = the second position.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    ToggleSwitch(QString name, QString first, QString second, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString first_;
    QString second_;
};

}  // namespace t4200::shell
