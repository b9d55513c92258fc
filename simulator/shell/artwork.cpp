/*
 * Paints the simulator's pictures of the drive from vector shapes, straight onto the caller's
 * painter and into the box it gives. The two terminal boards share Board, which draws in the fixed
 * coordinates of the board layout and scales them to the box. The other pictures measure from the
 * edges or centre of the box, mostly in fixed distances, so they need a box large enough for their
 * parts. Board saves and restores the painter; the others leave their changes to its pen and brush
 * behind.
 */
#include "shell/artwork.h"

#include <QFont>
#include <QPainterPath>
#include <initializer_list>

#include "shell/board_layout.h"
#include "shell/widgets/drawing.h"

namespace t4200::shell::artwork {
namespace {

// Silk is the colour of the boards' lettering and frames, copper that of traces, hole rims and
// connector contacts.
const QColor kSilk{236, 244, 238};
const QColor kCopper{206, 170, 84};

void Screw(QPainter& painter, const QRectF& box) {
    painter.setPen(QPen(QColor(30, 30, 30), 1.0));
    painter.setBrush(QColor(20, 110, 190));
    painter.drawRoundedRect(box, 2, 2);
    // Taken from the shorter side, so the head stays round in an oblong box: 30 by 20 gives a
    // radius of 6.
    const qreal radius = std::min(box.width(), box.height()) * 0.3;
    // The centre of the gradient lies a third of the radius up and to the left, which puts the
    // highlight there and the shade at the lower right.
    QRadialGradient head(box.center() - QPointF(radius / 3, radius / 3), radius * 1.5);
    head.setColorAt(0.0, QColor(240, 240, 240));
    head.setColorAt(1.0, QColor(130, 134, 140));
    painter.setBrush(head);
    painter.drawEllipse(box.center(), radius, radius);
    painter.setPen(QPen(QColor(60, 60, 64), 1.2));
    painter.drawLine(box.center() - QPointF(radius * 0.7, 0), box.center() + QPointF(radius * 0.7, 0));
}

void Frame(QPainter& painter, const QRectF& box) {
    painter.setPen(QPen(kSilk, 1.0));
    // Without this the brush left by the shape drawn before would fill the frame and cover what
    // lies under it.
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 6, 6);
}

// Paints in layers, from the surface up to the screws and captions, so the order of the steps
// decides what covers what. The strip argument holds the terminal names from left to right.
void Board(QPainter& painter, const QRectF& box, const QColor& pcb, const QString& title,
           const QStringList& strip) {
    painter.save();
    painter.translate(box.topLeft());
    // The translation comes first, so that it is in the caller's units; from here on all
    // coordinates are board units. Width and height scale separately, so a box of other
    // proportions stretches the picture.
    painter.scale(box.width() / board::kBoard.width(), box.height() / board::kBoard.height());
    QLinearGradient surface(0, 0, 0, board::kBoard.height());
    surface.setColorAt(0.0, pcb.lighter(112));
    surface.setColorAt(1.0, pcb.darker(112));
    painter.setPen(QPen(pcb.darker(150), 2.0));
    painter.setBrush(surface);
    // Moved in by 1 so that the border, 2 wide and centred on the outline, stays within the board.
    painter.drawRoundedRect(board::kBoard.adjusted(1, 1, -1, -1), 12, 12);

    // Copper traces and mounting holes, for the look of a real board.
    painter.setPen(QPen(QColor(kCopper.red(), kCopper.green(), kCopper.blue(), 60), 2.0));
    for (int trace = 0; trace < 8; ++trace) {
        // The x comes from the layout's input screws, so each trace stays in line with its screw
        // if the layout moves.
        const qreal x = board::InputScrew(trace).center().x();
        painter.drawLine(QPointF(x, 172), QPointF(x, 186));
    }
    for (const QPointF& hole : {QPointF(12, 12), QPointF(668, 12), QPointF(12, 360),
                                QPointF(668, 360)}) {
        painter.setPen(QPen(kCopper, 2.0));
        painter.setBrush(QColor(240, 240, 240));
        painter.drawEllipse(hole, 5, 5);
    }
    PaintCaption(painter, QRectF(24, 8, 400, 20), title, kSilk, 9, true);
    for (const QRectF& frame : {board::kInputs, board::kAnalogInputs, board::kRelay,
                                board::kPhotocoupler, board::kAnalogOutput, board::kPulseOutput}) {
        Frame(painter, frame);
    }
    for (int input = 0; input < 8; ++input) {
        Screw(painter, board::InputScrew(input));
    }
    const QStringList analog = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("RP"),
                                QStringLiteral("+V"), QStringLiteral("AC")};
    for (int i = 0; i < analog.size(); ++i) {
        // One row every 24 units: the first screw starts at y 60, the fifth at 156. The caption
        // uses the same rectangle moved 40 to the right, clear of the 30 wide screw.
        const QRectF screw(540, 60.0 + i * 24, 30, 20);
        Screw(painter, screw);
        PaintCaption(painter, screw.translated(40, 0), analog[i], kSilk, 8, true);
    }

    // The terminal strip along the bottom edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(14, 70, 130));
    painter.drawRoundedRect(board::kStrip, 4, 4);
    // The strip is divided by the number of names, so the 21 terminals of the standard board and
    // the 22 of the alternate one both fill it.
    const qreal pitch = board::kStrip.width() / static_cast<qreal>(strip.size());
    for (int i = 0; i < strip.size(); ++i) {
        const QRectF cell(board::kStrip.left() + i * pitch, board::kStrip.top(), pitch,
                          board::kStrip.height());
        // The screw is 20 wide whatever the pitch, so a pitch below 20 would make neighbours
        // overlap. It ends 21 below the top of the strip, and the name starts at 22.
        Screw(painter, QRectF(cell.center().x() - 10, cell.top() + 3, 20, 18));
        PaintCaption(painter, QRectF(cell.left(), cell.top() + 22, pitch, 14), strip[i], kSilk,
                     6.5, true);
    }
    // Takes back the translation, the scale and the last pen and brush.
    painter.restore();
}

}  // namespace

void StandardBoard(QPainter& painter, const QRectF& box) {
    Board(painter, box, colours::kBoard, QStringLiteral("T4200 CONTROL CIRCUIT TERMINALS"),
          {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4"),
           QStringLiteral("S5"), QStringLiteral("S6"), QStringLiteral("S7"), QStringLiteral("SC"),
           QStringLiteral("BB"), QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("AC"),
           QStringLiteral("RP"), QStringLiteral("MA"), QStringLiteral("MB"), QStringLiteral("MC"),
           QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("PC"), QStringLiteral("AM"),
           QStringLiteral("MP")});
}

// Differs from the standard board in colour, title and strip: H2 stands in the place of S7, and H1
// and HC in that of BB. The input and analog screws above the strip are the same on both.
void AlternateBoard(QPainter& painter, const QRectF& box) {
    Board(painter, box, QColor(24, 70, 96),
          QStringLiteral("T4200 CONTROL CIRCUIT TERMINALS (SAFE DISABLE)"),
          {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4"),
           QStringLiteral("S5"), QStringLiteral("S6"), QStringLiteral("H2"), QStringLiteral("SC"),
           QStringLiteral("H1"), QStringLiteral("HC"), QStringLiteral("A1"), QStringLiteral("A2"),
           QStringLiteral("AC"), QStringLiteral("RP"), QStringLiteral("MA"), QStringLiteral("MB"),
           QStringLiteral("MC"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("PC"),
           QStringLiteral("AM"), QStringLiteral("MP")});
}

void Rj45Closed(QPainter& painter, const QRectF& box) {
    QLinearGradient cover(box.topLeft(), box.bottomLeft());
    cover.setColorAt(0.0, QColor(92, 98, 110));
    cover.setColorAt(1.0, QColor(56, 60, 68));
    painter.setPen(QPen(QColor(24, 26, 30), 1.0));
    painter.setBrush(cover);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 5, 5);
    painter.setPen(QPen(QColor(120, 126, 138), 1.0));
    for (int groove = 1; groove <= 3; ++groove) {
        // The three grooves divide the height into quarters: a box 40 high has them at 10, 20 and
        // 30.
        const qreal y = box.top() + box.height() * groove / 4;
        painter.drawLine(QPointF(box.left() + 10, y), QPointF(box.right() - 10, y));
    }
}

void Rj45Open(QPainter& painter, const QRectF& box) {
    painter.setPen(QPen(QColor(24, 26, 30), 1.0));
    painter.setBrush(QColor(36, 38, 44));
    // The same outline as the closed cover, so changing from one picture to the other leaves the
    // edges in place.
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 5, 5);
    // The socket with its eight contacts.
    const QRectF socket(box.center().x() - 18, box.top() + 5, 36, box.height() - 10);
    painter.setBrush(QColor(10, 10, 12));
    painter.drawRect(socket);
    painter.setPen(QPen(kCopper, 1.6));
    for (int pin = 0; pin < 8; ++pin) {
        // The eight contacts lie between 4.5 and 31.8 of the 36 wide socket, which leaves nearly
        // equal margins.
        const qreal x = socket.left() + 4.5 + pin * 3.9;
        painter.drawLine(QPointF(x, socket.top() + 2), QPointF(x, socket.top() + 9));
    }
}

void ConnectorView(QPainter& painter, const QRectF& box) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 44, 50));
    painter.drawRoundedRect(box, 14, 14);
    PaintCaption(painter, QRectF(box.left(), box.top() + 14, box.width(), 20),
                 QStringLiteral("Keypad removed: communication connector"), colours::kLegend, 9,
                 true);
    // The port keeps its 120 by 80 size in any box and is only centred in it.
    const QRectF port(box.center().x() - 60, box.center().y() - 40, 120, 80);
    painter.setBrush(QColor(18, 18, 20));
    painter.drawRoundedRect(port, 6, 6);
    painter.setPen(QPen(kCopper, 3.0));
    for (int pin = 0; pin < 8; ++pin) {
        // The first contact is 18 from the left edge and the last at 18 + 7 * 12 = 102, so 18
        // remains on the right too.
        const qreal x = port.left() + 18 + pin * 12;
        painter.drawLine(QPointF(x, port.top() + 10), QPointF(x, port.top() + 34));
    }
}

void FacePlateView(QPainter& painter, const QRectF& box) {
    QLinearGradient face(box.topLeft(), box.bottomLeft());
    face.setColorAt(0.0, QColor(226, 230, 236));
    face.setColorAt(1.0, QColor(176, 182, 192));
    painter.setPen(QPen(QColor(90, 96, 106), 1.5));
    painter.setBrush(face);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 14, 14);
    PaintCaption(painter, QRectF(box.left(), box.top() + 30, box.width(), 40),
                 QStringLiteral("T4200"), QColor(30, 34, 40), 26, true);
    PaintCaption(painter, QRectF(box.left(), box.top() + 76, box.width(), 20),
                 QStringLiteral("COMPACT AC DRIVE"), QColor(60, 64, 72), 10, true);
    painter.setPen(QPen(QColor(120, 126, 136), 1.0));
    for (int vent = 0; vent < 10; ++vent) {
        // The slots are measured from the bottom, from 120 to 30 above it, and the captions from
        // the top down to 96. In a box less than 216 high the two would meet.
        const qreal y = box.bottom() - 120 + vent * 10;
        painter.drawLine(QPointF(box.left() + 40, y), QPointF(box.right() - 40, y));
    }
}

void Splash(QPainter& painter, const QRectF& box) {
    QLinearGradient sky(box.topLeft(), box.bottomRight());
    sky.setColorAt(0.0, QColor(255, 255, 255));
    sky.setColorAt(1.0, QColor(226, 236, 246));
    // The background is filled first, over the whole box with square corners, so nothing of what
    // was there before shows through.
    painter.fillRect(box, sky);
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), 8), colours::kAccent);
    PaintCaption(painter, QRectF(box.left(), box.top() + 50, box.width(), 60),
                 QStringLiteral("T4200"), QColor(30, 34, 40), 40, true);
    PaintCaption(painter, QRectF(box.left(), box.top() + 115, box.width(), 30),
                 QStringLiteral("Programming Simulator"), QColor(50, 54, 62), 18);
    PaintCaption(painter, QRectF(box.left(), box.top() + 190, box.width(), 20),
                 QStringLiteral("Loading ..."), QColor(110, 116, 126), 10);
    // Placed from the bottom edge, unlike the captions above, which end 210 below the top. The box
    // must be at least 244 high to keep them apart.
    PaintCaption(painter, QRectF(box.left(), box.bottom() - 34, box.width(), 20),
                 QStringLiteral("Morvane"), colours::kAccent, 11, true);
}

}  // namespace t4200::shell::artwork
