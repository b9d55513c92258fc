#pragma once

#include <QString>
#include <QWidget>

namespace t4200::shell {

struct InstrumentScale {
    double Minimum = 0.0;
    double Maximum = 10.0;
    double Resolution = 0.005;  // positions snap to multiples of it
    int Decimals = 2;           // of the value written beside the control
    int MajorTicks = 5;         // labelled intervals of the scale
    QString Unit;
};

// What knobs and sliders share: a position on a scale that the user moves by dragging, with the
// wheel, or with the keys once reached with Tab. Arrow keys and one wheel notch move 1 % of the
// range, Page Up/Down 10 %. A drag moves the position from where it was, so a click alone
// changes nothing.
class ValueControl : public QWidget {
    Q_OBJECT
public:
    ValueControl(QString title, InstrumentScale scale, QWidget* parent = nullptr);

    double Value() const { return value_; }
    // Shows a position the model holds; emits nothing.
    void SetValue(double value);
    void SetScaleFontSize(qreal point_size);

Q_SIGNALS:
    // The user moved the control.
    void ValueChanged(double value);

protected:
    // How far a drag by `moved` pixels turns the position, in scale units.
    virtual double DragDistance(QPointF moved) const = 0;

    double Fraction() const;
    QString ValueText() const;

    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    QString title_;
    InstrumentScale scale_;
    qreal scale_font_size_ = 7.0;

private:
    double Notch() const { return (scale_.Maximum - scale_.Minimum) / 100.0; }
    void MoveTo(double value);

    double value_ = 0.0;
    int wheel_remainder_ = 0;
    QPointF drag_from_;
    double drag_start_value_ = 0.0;
    bool dragging_ = false;
};

}  // namespace t4200::shell
