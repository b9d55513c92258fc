#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace t4200::shell {

// An indicator lamp, round or rectangular, with an optional caption beneath it.
class Lamp : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Round, Rectangle };

    Lamp(Shape shape, QColor lit_colour, QString caption = {}, QWidget* parent = nullptr);

    void SetLit(bool lit);
    bool Lit() const { return lit_; }
    void SetCaptionColour(QColor colour) { caption_colour_ = colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_ = Shape::Round;
    QColor lit_colour_;
    QColor caption_colour_{Qt::white};
    QString caption_;
    bool lit_ = false;
};

}  // namespace t4200::shell
