#include "shell/widgets/seven_segment_cell.h"

#include <QPainter>

#include "shell/widgets/drawing.h"

namespace t4200::shell {

// Not marked opaque: zoomed, the keypad behind would be left out along edges that the scale puts
// between pixels, and those rows show as light seams between the cells.
SevenSegmentCell::SevenSegmentCell(QWidget* parent) : QWidget(parent) {}

void SevenSegmentCell::SetPattern(std::uint8_t pattern) {
    if (pattern != pattern_) {
        pattern_ = pattern;
        update();
    }
}

void SevenSegmentCell::SetDark(bool dark) {
    if (dark != dark_) {
        dark_ = dark;
        update();
    }
}

void SevenSegmentCell::SetPointLit(bool lit) {
    if (lit != point_lit_) {
        point_lit_ = lit;
        update();
    }
}

void SevenSegmentCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colours::kDisplayGlass);
    PaintSevenSegments(painter, QRectF(rect()).adjusted(3, 4, -2, -4), pattern_, !dark_,
                       point_lit_);
}

}  // namespace t4200::shell
