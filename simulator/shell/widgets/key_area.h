#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

namespace t4200::shell {

// One key of the keypad picture: a rubber key cap with its legend and, for RUN and LO/RE, a small
// lamp in the cap. A click is one key press; keys never take the keyboard focus.
class KeyArea : public QAbstractButton {
    Q_OBJECT
public:
    enum class Legend { Text, UpArrow, DownArrow };

    KeyArea(QString caption, Legend legend, QColor legend_colour, bool with_lamp,
            QWidget* parent = nullptr);

    void SetLampLit(bool lit);
    bool LampLit() const { return lamp_lit_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintLegend(QPainter& painter, const QRectF& face) const;
    void SetHovered(bool hovered);

    Legend legend_ = Legend::Text;
    QColor legend_colour_;
    bool with_lamp_ = false;
    bool lamp_lit_ = false;
    bool hovered_ = false;
};

}  // namespace t4200::shell
