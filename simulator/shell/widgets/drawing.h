#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <cstdint>

// Drawing shared by the instrument widgets: the palette of the drive picture, seven segments and
// LEDs. Everything is drawn as vectors so it stays sharp at any device pixel ratio.
namespace t4200::shell {

namespace colours {
inline const QColor kSegmentLit{255, 38, 30};
inline const QColor kSegmentUnlit{58, 14, 14};
inline const QColor kDisplayGlass{14, 8, 8};
inline const QColor kLampRed{255, 40, 32};
inline const QColor kLampGreen{60, 230, 90};
inline const QColor kLampOff{42, 42, 46};
inline const QColor kKeypadBody{46, 50, 58};
inline const QColor kKeyFace{70, 76, 88};
inline const QColor kLegend{232, 236, 242};
inline const QColor kBoard{22, 92, 60};
inline const QColor kAccent{0, 110, 190};
inline const QColor kStrip{236, 239, 244};  // the control strip under the pages
}  // namespace colours

// Lights the segments of `pattern` (bit 0 = A ... bit 6 = G) in a cell occupying `box`, with a
// decimal point at its lower right when `point` is given.
void PaintSevenSegments(QPainter& painter, const QRectF& box, std::uint8_t pattern, bool lit,
                        bool point_lit);

// A round or rectangular LED with a soft glow while lit.
void PaintRoundLed(QPainter& painter, const QRectF& box, const QColor& lit_colour, bool lit);
void PaintRectLed(QPainter& painter, const QRectF& box, const QColor& lit_colour, bool lit);

// A small caption centred in `box`.
void PaintCaption(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
                  qreal point_size, bool bold = false);

}  // namespace t4200::shell
