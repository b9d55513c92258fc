#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace t4200::shell {

struct NumberFormat {
    int Digits = 4;      // cells, the sign included
    int Decimals = 0;
    bool Signed = false;
    QString Unit;        // written after the digits
    QColor UnitColour{50, 54, 62};
};

// A seven-segment number display: the terminal board's AM and MP outputs and the RPM readout.
// Blank while powered off; a value too wide for the cells shows dashes.
class NumberDisplay : public QWidget {
    Q_OBJECT
public:
    explicit NumberDisplay(NumberFormat format, QWidget* parent = nullptr);

    void SetValue(double value);
    void SetPowerOff(bool power_off);
    void SetUnitFontSize(qreal point_size);
    // The text the cells show now, blanks included.
    QString Shown() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString Format(double value) const;
    void Refresh();

    NumberFormat format_;
    double value_ = 0.0;
    bool power_off_ = false;
    qreal unit_font_size_ = 8.0;
    QString text_;
};

}  // namespace t4200::shell
