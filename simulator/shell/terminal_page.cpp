/*
 * Builds the terminal page at fixed pixel positions and keeps it in step with the simulation.
 * Clicks leave the page only as signals; the page changes no simulation state itself. The new
 * state comes back through Show, which sets the board picture, switches, lamps, displays and check
 * box from the controls and indications. Child widgets belong to the page or to the board widget,
 * so the stored pointers need no deletion.
 */
#include "shell/terminal_page.h"

#include <QEvent>
#include <QMouseEvent>

#include "shell/artwork.h"
#include "shell/board_layout.h"
#include "shell/widget_sync.h"
#include "shell/widgets/drawing.h"

namespace t4200::shell {
namespace {

constexpr QPoint kBoardAt{10, 30};
// The update notice ends at the same margin: 470 + 220 = 690.
constexpr int kLinksRight = 690;

QRect Place(const QRectF& on_board) { return on_board.toRect(); }

// A link as wide as its caption, its right edge on the page's right margin.
void PlaceRight(LinkLabel& link, int y) {
    // The size must be fitted before the move, which uses the new width: a link 250 wide lands at
    // x = 440. Call it again after each change of caption, or the right edge drifts off the
    // margin.
    link.adjustSize();
    link.move(kLinksRight - link.width(), y);
}

}  // namespace

TerminalPage::TerminalPage(QWidget* parent) : QWidget(parent) {
    auto* intro = new QLabel(
        QStringLiteral("Move mouse over terminals for additional information or click to program. "),
        this);
    intro->setGeometry(12, 6, 520, 20);
    intro->setStyleSheet(QStringLiteral("color: #323640;"));

    update_notice_ = new QLabel(QStringLiteral("Update Available"), this);
    update_notice_->setObjectName(QStringLiteral("STATUSPANEL4"));
    update_notice_->setGeometry(470, 6, 220, 20);
    update_notice_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    update_notice_->setStyleSheet(QStringLiteral("color: #d01010; font-weight: bold;"));
    update_notice_->setToolTip(QStringLiteral("Click here to update software"));
    update_notice_->setCursor(Qt::PointingHandCursor);
    // A plain label has no click signal, so eventFilter watches the notice and turns its mouse
    // events into UpdateNoticeClicked.
    update_notice_->installEventFilter(this);
    // Starts hidden; whoever finds an update makes it visible.
    update_notice_->hide();

    board_ = new QWidget(this);
    board_->setGeometry(QRect(kBoardAt, board::kBoard.size().toSize()));
    // Both pictures fill the same rectangle, and Show leaves one of them visible. They are made
    // before the titles, switches and lamps because later siblings are stacked on top; made
    // afterwards, they would cover them.
    standard_board_ = new Picture(&artwork::StandardBoard, board_);
    standard_board_->setObjectName(QStringLiteral("USA_Term"));
    standard_board_->setGeometry(Place(board::kBoard));
    alternate_board_ = new Picture(&artwork::AlternateBoard, board_);
    alternate_board_->setObjectName(QStringLiteral("EuroTerminal"));
    alternate_board_->setGeometry(Place(board::kBoard));

    SectionTitle(QStringLiteral("Multi-function Digital Inputs"), board::kInputs);
    SectionTitle(QStringLiteral("Analog / Pulse Inputs"), board::kAnalogInputs);
    SectionTitle(QStringLiteral("Relay Output"), board::kRelay);
    photocoupler_label_ = SectionTitle(QStringLiteral("Photocoupler Output"), board::kPhotocoupler);
    photocoupler_label_->setObjectName(QStringLiteral("Label38"));
    SectionTitle(QStringLiteral("Analog Output AM"), board::kAnalogOutput);
    SectionTitle(QStringLiteral("Pulse Output MP"), board::kPulseOutput);

    // The index is captured by value, so each switch reports its own number: the one captioned S1
    // sends 0 and S7 sends 6. The same index finds the switch in inputs_ and its state in the
    // controls in Show.
    for (int i = 0; i < 7; ++i) {
        auto* input = new TerminalSwitch(QStringLiteral("S%1").arg(i + 1), board_);
        input->setObjectName(QStringLiteral("S%1").arg(i + 1));
        input->setGeometry(Place(board::InputSwitch(i)));
        connect(input, &TerminalSwitch::clicked, this,
                [this, i](bool on) { Q_EMIT InputSwitched(i, on); });
        inputs_[static_cast<std::size_t>(i)] = input;
    }
    // Takes the eighth switch place, after 0 to 6, but stays out of inputs_ and has a signal of
    // its own.
    baseblock_ = new TerminalSwitch(QStringLiteral("BB"), board_);
    baseblock_->setObjectName(QStringLiteral("BASEBLOCK_EXT"));
    baseblock_->setGeometry(Place(board::InputSwitch(7)));
    connect(baseblock_, &TerminalSwitch::clicked, this, &TerminalPage::BaseblockSwitched);

    // Places a lamp in its output frame. Slot 0 begins 18 from the frame's left edge and slot 1 at
    // 18 + 62 = 80; with lamps 50 wide that leaves a gap of 12. The index must agree with the
    // order of the outputs array in Show, or a lamp would display another terminal's state.
    const auto make_output = [this](int index, const char* name, const QRectF& frame, int slot) {
        auto* lamp = new Lamp(Lamp::Shape::Round, colours::kLampRed, QString::fromLatin1(name),
                              board_);
        lamp->setObjectName(QString::fromLatin1(name));
        lamp->setGeometry(QRectF(frame.left() + 18 + slot * 62, frame.top() + 30, 50, 56).toRect());
        outputs_[static_cast<std::size_t>(index)] = lamp;
    };
    make_output(0, "MA", board::kRelay, 0);
    make_output(1, "MB", board::kRelay, 1);
    make_output(2, "P1", board::kPhotocoupler, 0);
    make_output(3, "P2", board::kPhotocoupler, 1);

    am_ = new NumberDisplay({.Digits = 4, .Decimals = 2, .Unit = QStringLiteral("V"), .UnitColour = Qt::white}, board_);
    am_->setObjectName(QStringLiteral("AMOUTPUT"));
    // Inset by 14 on both sides, hence the width less 28. The pulse display below does the same
    // with 10 and 20.
    am_->setGeometry(QRectF(board::kAnalogOutput.left() + 14, board::kAnalogOutput.top() + 36,
                            board::kAnalogOutput.width() - 28, 50)
                         .toRect());
    mp_ = new NumberDisplay({.Digits = 5, .Decimals = 0, .Unit = QStringLiteral("Hz"), .UnitColour = Qt::white}, board_);
    mp_->setObjectName(QStringLiteral("MPOUTPUT"));
    mp_->setGeometry(QRectF(board::kPulseOutput.left() + 10, board::kPulseOutput.top() + 36,
                            board::kPulseOutput.width() - 20, 50)
                         .toRect());

    terminal_version_ = new QCheckBox(QStringLiteral("Alternate Terminal Board"), this);
    terminal_version_->setObjectName(QStringLiteral("TerminalVersion"));
    // A click must not leave it holding Space and the arrows; Tab still reaches it.
    terminal_version_->setFocusPolicy(Qt::TabFocus);
    terminal_version_->setGeometry(12, kBoardAt.y() + static_cast<int>(board::kBoard.height()) + 8,
                                   220, 22);
    // clicked comes from the user's action and not from setChecked, so when Show updates the box
    // no signal is sent back as if the user had chosen a board.
    connect(terminal_version_, &QCheckBox::clicked, this, &TerminalPage::TerminalVersionClicked);

    // Both links sit bottom right, below the board: the top right carries the update notice.
    const int below_board = kBoardAt.y() + static_cast<int>(board::kBoard.height());
    dummy_link_ = new LinkLabel(QStringLiteral("Submit Comments, Suggestions or Bugs"), this);
    dummy_link_->setObjectName(QStringLiteral("DummyLink"));
    dummy_link_->setToolTip(QStringLiteral("Click here to e-mail comments, suggestions or bugs"));
    PlaceRight(*dummy_link_, below_board + 6);
    // Has no caption and no place on the page, and stays hidden.
    feedback_link_ = new LinkLabel(QString(), this);
    feedback_link_->setObjectName(QStringLiteral("FeedbackLink1"));
    feedback_link_->hide();
    website_link_ = new LinkLabel(QString(), this);
    website_link_->setObjectName(QStringLiteral("URL"));
    website_link_->setToolTip(QStringLiteral("Click here to visit our website"));
    // The caption is still empty here. This call fixes the height on the page that SetWebsite
    // later keeps.
    PlaceRight(*website_link_, below_board + 26);
}

void TerminalPage::SetWebsite(const QString& address) {
    website_link_->setText(address);
    website_link_->SetURL(address);
    website_link_->setVisible(!address.isEmpty());
    // The new caption has another width, so the link is aligned again at its old y.
    PlaceRight(*website_link_, website_link_->y());
}

// The title lies 4 below the frame's top and is 18 high, so it ends at 22, clear of the lamps that
// begin at 30.
QLabel* TerminalPage::SectionTitle(const QString& text, const QRectF& frame) {
    auto* title = new QLabel(text, board_);
    title->setGeometry(QRectF(frame.left() + 8, frame.top() + 4, frame.width() - 16, 18).toRect());
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #ecf4ee; font-weight: bold;"));
    // Lets the mouse through to whatever lies beneath the title.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    return title;
}

bool TerminalPage::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, since only mouse events may be read as QMouseEvent.
    // Returning true keeps the event from the label; other buttons and other events pass on as
    // usual.
    if (watched == update_notice_ &&
        (event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The press is taken too: a label leaves it, and the zoom view then sends the release
        // elsewhere.
        if (event->type() == QEvent::MouseButtonRelease) {
            Q_EMIT UpdateNoticeClicked();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Brings every shown state up to date from the two structures and keeps no copy of them, so it can
// be called again at any time with newer ones.
void TerminalPage::Show(const PanelControls& controls, const PanelIndications& shown) {
    SyncVisible(*standard_board_, !controls.AlternateBoard);
    SyncVisible(*alternate_board_, controls.AlternateBoard);
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        SyncChecked(*inputs_[i], controls.Terminals[i]);
        SyncHint(*inputs_[i], shown.TerminalHints[i]);
    }
    SyncChecked(*baseblock_, controls.BaseblockConnected);
    SyncHint(*baseblock_, shown.BaseblockHint);
    // Pointers to the caller's indications, valid for this call only. The order MA, MB, P1, P2 is
    // that of the indexes given to make_output.
    const std::array<const OutputTerminalLed*, 4> outputs = {&shown.MA, &shown.MB, &shown.P1,
                                                             &shown.P2};
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        outputs_[i]->SetLit(outputs[i]->Lit);
        SyncHint(*outputs_[i], outputs[i]->Hint);
    }
    am_->SetValue(shown.AnalogOutput.Value);
    am_->SetPowerOff(shown.AnalogOutput.PowerOff);
    mp_->SetValue(shown.PulseOutput.Value);
    mp_->SetPowerOff(shown.PulseOutput.PowerOff);
    // The box follows the controls and not the last click, so it agrees with the picture chosen
    // above.
    SyncChecked(*terminal_version_, controls.AlternateBoard);
}

}  // namespace t4200::shell
