/*
 * Paints a keypad housing and places live widgets over it: display cells, lamps, keys and
 * pictures, with two information frames below. Clicks leave as signals and change nothing here by
 * themselves; the display, the lamps and what is visible follow when Show is called with the new
 * state. The painted shapes and the child widgets share one set of fixed coordinates, so they have
 * to be moved together. The order in which the children are created matters too, because later
 * siblings lie on top of earlier ones.
 */
#include "shell/operator_panel.h"

#include <QPainter>
#include <QVBoxLayout>

#include "operator/seven_segment.h"
#include "shell/artwork.h"
#include "shell/widget_sync.h"
#include "shell/widgets/drawing.h"

namespace t4200::shell {
namespace {

// The glass is inset by 16 on both sides of the body: 30 - 14 on the left and 299 - 283 on the
// right.
constexpr QRectF kBody{14, 10, 285, 330};
constexpr QRectF kGlass{30, 34, 253, 76};
constexpr int kCellWidth = 47;
constexpr int kKeyWidth = 76;
constexpr int kKeyHeight = 42;

// Column and Row are positions in the key grid; BuildKeypad turns them into pixels.
struct KeyPlace {
    KeypadKey Key;
    int Column;
    int Row;
    KeyArea::Legend Legend;
    bool WithLamp;
};

// Eight keys in a grid of three by three; the place at column 0, row 2 stays empty. A key listed
// here gets its widget, but BuildKeypad also looks up all eight by name, so removing an entry
// means removing that lookup, and for Run and LoRe the ones in Show.
constexpr std::array<KeyPlace, 8> kKeyPlaces = {{
    {KeypadKey::Esc, 0, 0, KeyArea::Legend::Text, false},
    {KeypadKey::Reset, 1, 0, KeyArea::Legend::Text, false},
    {KeypadKey::Enter, 2, 0, KeyArea::Legend::Text, false},
    {KeypadKey::LoRe, 0, 1, KeyArea::Legend::Text, true},
    {KeypadKey::Up, 1, 1, KeyArea::Legend::UpArrow, false},
    {KeypadKey::Run, 2, 1, KeyArea::Legend::Text, true},
    {KeypadKey::Down, 1, 2, KeyArea::Legend::DownArrow, false},
    {KeypadKey::Stop, 2, 2, KeyArea::Legend::Text, false},
}};

QColor LegendColour(KeypadKey key) {
    if (key == KeypadKey::Run) {
        return {110, 235, 130};
    }
    if (key == KeypadKey::Stop) {
        return {255, 96, 86};
    }
    return colours::kLegend;
}

}  // namespace

OperatorPanel::OperatorPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel1"));
    // A click on the picture takes the focus from a knob, so the keyboard drives the keypad again.
    setFocusPolicy(Qt::ClickFocus);
    // The keypad comes first so that the View button made by BuildInfo ends up above the pictures.
    BuildKeypad();
    BuildInfo();
}

void OperatorPanel::BuildKeypad() {
    for (int i = 0; i < 5; ++i) {
        auto* cell = new SevenSegmentCell(this);
        cell->setObjectName(QStringLiteral("DIS%1").arg(i + 1));
        // The cells start 9 pixels inside the glass and step by 47, each 45 wide: the first is at
        // x = 39 and the fifth runs from 227 to 272, with the glass ending at 283.
        cell->setGeometry(static_cast<int>(kGlass.left()) + 9 + i * kCellWidth,
                          static_cast<int>(kGlass.top()) + 6, kCellWidth - 2,
                          static_cast<int>(kGlass.height()) - 12);
        cells_[static_cast<std::size_t>(i)] = cell;
    }
    const auto make_lamp = [this](const char* name, const QString& caption, QColor colour,
                                  int column) {
        auto* lamp = new Lamp(Lamp::Shape::Rectangle, colour, caption, this);
        lamp->setObjectName(QString::fromLatin1(name));
        // The columns fall at x = 34, 96, 158 and 220. The row spans y = 118 to 152, between the
        // glass, which ends at 110, and the first keys at 162.
        lamp->setGeometry(34 + column * 62, 118, 58, 34);
        return lamp;
    };
    drv_ = make_lamp("DRVLED", QStringLiteral("DRV"), colours::kLampGreen, 0);
    alm_ = make_lamp("ALMLED", QStringLiteral("ALM"), colours::kLampRed, 1);
    rev_ = make_lamp("REVLED", QStringLiteral("REV"), colours::kLampRed, 2);
    fout_ = make_lamp("FOUTLED", QStringLiteral("FOUT"), colours::kLampRed, 3);

    for (const KeyPlace& place : kKeyPlaces) {
        auto* key = new KeyArea(KeyLegend(place.Key), place.Legend, LegendColour(place.Key),
                                place.WithLamp, this);
        key->setToolTip(KeyToolTip(place.Key));
        // Keys start at x = 34, 119 and 204 and at y = 162, 212 and 262. The last row ends at 304,
        // above the connector cover at 316.
        key->setGeometry(34 + place.Column * (kKeyWidth + 9), 162 + place.Row * (kKeyHeight + 8),
                         kKeyWidth, kKeyHeight);
        // The key is copied into the lambda, so one signal serves the whole keypad and tells the
        // receiver which key was clicked.
        connect(key, &KeyArea::clicked, this, [this, k = place.Key] { Q_EMIT KeyClicked(k); });
        keys_[place.Key] = key;
    }
    // These object names do not follow from the enumerators (Reset is LeftKey), so they are set
    // one by one. The lookups rely on the loop above having filled keys_.
    keys_.at(KeypadKey::Up)->setObjectName(QStringLiteral("UpKey"));
    keys_.at(KeypadKey::Down)->setObjectName(QStringLiteral("Downkey"));
    keys_.at(KeypadKey::Enter)->setObjectName(QStringLiteral("EnterKey"));
    keys_.at(KeypadKey::Esc)->setObjectName(QStringLiteral("EscKey"));
    keys_.at(KeypadKey::Reset)->setObjectName(QStringLiteral("LeftKey"));
    keys_.at(KeypadKey::LoRe)->setObjectName(QStringLiteral("LOREKEY"));
    keys_.at(KeypadKey::Run)->setObjectName(QStringLiteral("RunKey"));
    keys_.at(KeypadKey::Stop)->setObjectName(QStringLiteral("StopKey"));

    // The open and the closed picture share one rectangle, and Show keeps one of them visible
    // according to ConnectorCoverOpen. A click is just reported; the picture changes at the next
    // Show with the new state.
    const QRect cover(34, 316, 84, 18);
    rj45_closed_ = new Picture(&artwork::Rj45Closed, this);
    rj45_closed_->setObjectName(QStringLiteral("RJ45_CLOSED"));
    rj45_closed_->setGeometry(cover);
    rj45_closed_->setCursor(Qt::PointingHandCursor);
    rj45_closed_->setToolTip(QStringLiteral("Click to open"));
    connect(rj45_closed_, &Picture::Clicked, this, &OperatorPanel::Rj45ClosedClicked);
    rj45_open_ = new Picture(&artwork::Rj45Open, this);
    rj45_open_->setObjectName(QStringLiteral("RJ45_OPEN"));
    rj45_open_->setGeometry(cover);
    rj45_open_->setCursor(Qt::PointingHandCursor);
    rj45_open_->setToolTip(QStringLiteral("Click to close"));
    connect(rj45_open_, &Picture::Clicked, this, &OperatorPanel::Rj45OpenClicked);

    // Both pictures span the whole body and are created after the cells, lamps and keys, so a
    // visible one lies over them and Show has no need to hide those widgets individually.
    connector_ = new Picture(&artwork::ConnectorView, this);
    connector_->setObjectName(QStringLiteral("Connector"));
    connector_->setGeometry(kBody.toRect());
    face_plate_ = new Picture(&artwork::FacePlateView, this);
    face_plate_->setObjectName(QStringLiteral("FacePlate"));
    face_plate_->setGeometry(kBody.toRect());
}

void OperatorPanel::BuildInfo() {
    // The name serves as object name and as style selector, so the border applies to this frame
    // and not to the labels inside it, which are QFrames as well.
    const auto make_frame = [this](const char* name, QRect geometry) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setGeometry(geometry);
        frame->setStyleSheet(
            QStringLiteral(
                "QFrame#%1 { border: 1px solid #c8ced8; border-radius: 6px; background: #f7f9fc; }")
                .arg(QString::fromLatin1(name)));
        return frame;
    };
    status_frame_ = make_frame("Shape8", QRect(14, 350, 285, 46));
    status_ = new QLabel(status_frame_);
    status_->setObjectName(QStringLiteral("StatusLabel"));
    status_->setGeometry(8, 3, 269, 40);
    status_->setWordWrap(true);
    status_->setStyleSheet(QStringLiteral("font-weight: bold; color: #005a9e; border: none;"));

    info_frame_ = make_frame("Shape9", QRect(14, 402, 285, 96));
    auto* layout = new QVBoxLayout(info_frame_);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(2);
    info_main_ = new QLabel(info_frame_);
    info_main_->setObjectName(QStringLiteral("InfoMainLabel"));
    info_main_->setText(QStringLiteral("Information:"));
    info_main_->setStyleSheet(QStringLiteral("font-weight: bold; color: #323640; border: none;"));
    // The information text stays in its place while the heading comes and goes.
    QSizePolicy keep_place = info_main_->sizePolicy();
    // A hidden widget normally gives up its space in a layout, and the text below would jump up.
    // sizePolicy returns a copy, so the changed policy has to be set again.
    keep_place.setRetainSizeWhenHidden(true);
    info_main_->setSizePolicy(keep_place);
    info_ = new QLabel(info_frame_);
    info_->setObjectName(QStringLiteral("InfoLabel"));
    info_->setWordWrap(true);
    info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info_->setStyleSheet(QStringLiteral("color: #323640; border: none;"));
    layout->addWidget(info_main_);
    // The stretch of 1 gives the text the height that the heading does not use.
    layout->addWidget(info_, 1);

    view_button_ = new QToolButton(this);
    view_button_->setObjectName(QStringLiteral("BitBtn6"));
    view_button_->setText(QStringLiteral("View"));
    view_button_->setToolTip(QStringLiteral("Show Info / Terminals / Faceplate"));
    // Keeps the button itself from taking the keyboard focus, by click or by Tab.
    view_button_->setFocusPolicy(Qt::NoFocus);
    // The button lies inside the area of the connector and face plate pictures. Being created
    // after them it stays on top, so the user can still click it to leave those views.
    view_button_->setGeometry(236, 316, 52, 18);
    connect(view_button_, &QToolButton::clicked, this, &OperatorPanel::ViewButtonClicked);
}

void OperatorPanel::Show(const PanelControls& controls, const PanelIndications& shown) {
    // Cells and Points are indexed by the panel's cell count, so both must hold at least that many
    // entries, in the same left-to-right order.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        cells_[i]->SetPattern(CellPattern(shown.Cells[i]));
        cells_[i]->SetDark(shown.Cells[i].PowerOff);
        cells_[i]->SetPointLit(shown.Points[i]);
    }
    drv_->SetLit(shown.Lamps.Drive);
    alm_->SetLit(shown.Lamps.Alarm);
    rev_->SetLit(shown.Lamps.Reverse);
    fout_->SetLit(shown.Lamps.OutputFrequency);
    // These two lamps are part of their keys, which is why the two entries in kKeyPlaces have
    // WithLamp set.
    keys_.at(KeypadKey::Run)->SetLampLit(shown.Lamps.Run);
    keys_.at(KeypadKey::LoRe)->SetLampLit(shown.Lamps.LocalRemote);
    SyncText(*status_, shown.StatusText);
    SyncVisible(*info_main_, shown.InformationHeadingShown);
    SyncText(*info_, shown.InformationText);
    SyncVisible(*rj45_closed_, !controls.ConnectorCoverOpen);
    SyncVisible(*rj45_open_, controls.ConnectorCoverOpen);
    // One view applies at a time. With FacePlate, the connector picture and both frames are hidden
    // and the plate is shown; with Normal, both pictures are hidden, which uncovers the keypad,
    // and the frames appear.
    SyncVisible(*connector_, controls.View == KeypadView::Connector);
    SyncVisible(*face_plate_, controls.View == KeypadView::FacePlate);
    // The two information frames belong to the normal view.
    SyncVisible(*status_frame_, controls.View == KeypadView::Normal);
    SyncVisible(*info_frame_, controls.View == KeypadView::Normal);
}

// Qt paints a widget before its children, so these shapes lie beneath the cells, lamps and keys.
// Within the method the order counts as well: shadow, housing, caption, glass.
void OperatorPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The keypad's housing with the display window.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    // The shadow is the body's outline moved down by 3; the housing painted next covers it except
    // for a strip along the bottom edge.
    painter.drawRoundedRect(kBody.translated(0, 3), 16, 16);
    QLinearGradient housing(kBody.topLeft(), kBody.bottomLeft());
    housing.setColorAt(0.0, colours::kKeypadBody.lighter(125));
    housing.setColorAt(1.0, colours::kKeypadBody.darker(115));
    painter.setPen(QPen(QColor(24, 26, 30), 1.0));
    painter.setBrush(housing);
    painter.drawRoundedRect(kBody, 16, 16);
    // The caption band runs from y = 14 to 34, exactly where the glass begins, so a taller band
    // would run into the display.
    PaintCaption(painter, QRectF(kBody.left(), kBody.top() + 4, kBody.width(), 20),
                 QStringLiteral("T4200   DIGITAL OPERATOR"), QColor(176, 184, 196), 8, true);
    painter.setPen(QPen(QColor(12, 12, 14), 2.0));
    painter.setBrush(colours::kDisplayGlass);
    painter.drawRoundedRect(kGlass, 6, 6);
}

}  // namespace t4200::shell
