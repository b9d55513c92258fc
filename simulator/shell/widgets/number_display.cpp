/*
 * Turns a number into text for a row of seven-segment cells and paints that text. The value and
 * power setters go through Refresh, which builds the text with Format and asks for a repaint when
 * it differs from the text on show. paintEvent takes the digits from the stored text and does not
 * look at the number, so the rules for rounding, sign and width stay in Format.
 */
#include "shell/widgets/number_display.h"

#include <QPainter>
#include <cmath>
#include <utility>

#include "operator/seven_segment.h"
#include "shell/widgets/drawing.h"

namespace t4200::shell {

NumberDisplay::NumberDisplay(NumberFormat format, QWidget* parent)
    : QWidget(parent), format_(std::move(format)) {
    Refresh();
}

void NumberDisplay::SetValue(double value) {
    if (value != value_) {
        value_ = value;
        Refresh();
    }
}

void NumberDisplay::SetPowerOff(bool power_off) {
    if (power_off != power_off_) {
        power_off_ = power_off;
        Refresh();
    }
}

void NumberDisplay::SetUnitFontSize(qreal point_size) {
    if (point_size != unit_font_size_) {
        unit_font_size_ = point_size;
        // The text is unchanged, but the unit's width follows its font size and the glass gets
        // what is left, so a repaint is needed.
        update();
    }
}

QString NumberDisplay::Format(double value) const {
    double shown = format_.Signed ? value : std::fabs(value);
    // The limit is half of the last shown place: with one decimal it is 0.05, so -0.04 shows as
    // 0.0.
    if (std::fabs(shown) < 0.5 * std::pow(10.0, -format_.Decimals)) {
        shown = 0.0;  // no minus sign in front of a zero
    }
    const QString text = QString::number(shown, 'f', format_.Decimals);
    // The decimal point shares a cell with the digit before it and is not counted; a minus sign
    // is. With 4 digits and 1 decimal, 12.34 gives "12.3", which takes 3 cells and is padded to 5
    // characters with one blank in front.
    const qsizetype cells = text.size() - (format_.Decimals > 0 ? 1 : 0);
    if (cells > format_.Digits) {
        return QString(format_.Digits, QLatin1Char('-'));
    }
    return text.rightJustified(format_.Digits + (format_.Decimals > 0 ? 1 : 0), QLatin1Char(' '));
}

void NumberDisplay::Refresh() {
    QString text = power_off_ ? QString() : Format(value_);
    // Values that round to the same text, such as 12.31 and 12.34 at one decimal, cause no
    // repaint.
    if (text != text_) {
        text_ = std::move(text);
        update();
    }
}

void NumberDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit_width = format_.Unit.isEmpty() ? 0.0 : unit_font_size_ * 4.2;
    const QRectF glass = QRectF(rect()).adjusted(0, 0, -unit_width, 0);
    painter.setPen(QPen(QColor(30, 30, 34), 1.0));
    painter.setBrush(colours::kDisplayGlass);
    painter.drawRoundedRect(glass.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

    // Each cell takes one character; a '.' lights the point of the cell before it.
    const qreal cell_width = (glass.width() - 8) / format_.Digits;
    int cell = 0;
    for (qsizetype i = 0; i < text_.size() && cell < format_.Digits; ++i) {
        const char character = text_[i].toLatin1();
        const bool point = i + 1 < text_.size() && text_[i + 1] == QLatin1Char('.');
        const std::uint8_t pattern =
            character == '-' ? SegmentsForLetter('-') : GlyphPattern(character);
        PaintSevenSegments(painter,
                           QRectF(glass.left() + 4 + cell * cell_width, glass.top() + 4,
                                  cell_width, glass.height() - 8),
                           pattern, true, point);
        ++cell;
        // The point was painted with this cell, so its character is stepped over.
        if (point) {
            ++i;
        }
    }
    // With the power off the text is empty, and this loop paints the whole row as blank cells.
    for (; cell < format_.Digits; ++cell) {
        PaintSevenSegments(painter,
                           QRectF(glass.left() + 4 + cell * cell_width, glass.top() + 4,
                                  cell_width, glass.height() - 8),
                           0, true, false);
    }
    if (!format_.Unit.isEmpty()) {
        PaintCaption(painter, QRectF(glass.right() + 2, 0, unit_width - 2, height()),
                     format_.Unit, format_.UnitColour, unit_font_size_, true);
    }
}

}  // namespace t4200::shell
