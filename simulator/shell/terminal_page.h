#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QWidget>
#include <array>

#include "shell/tlink.h"
#include "shell/widgets/lamp.h"
#include "shell/widgets/number_display.h"
#include "shell/widgets/picture.h"
#include "shell/widgets/terminal_switch.h"
#include "state/panel_controls.h"
#include "state/panel_indications.h"

namespace t4200::shell {

// The "User Terminals" page: the control terminal board with its input switches, output lamps and
// output displays, the board choice, the update notice and the two links.
class TerminalPage : public QWidget {
    Q_OBJECT
public:
    explicit TerminalPage(QWidget* parent = nullptr);

    void Show(const PanelControls& controls, const PanelIndications& shown);

    // S1 ... S7 are 0 ... 6; the baseblock input is BaseblockSwitch().
    TerminalSwitch& InputSwitch(int index) { return *inputs_[static_cast<std::size_t>(index)]; }
    TerminalSwitch& BaseblockSwitch() { return *baseblock_; }
    QCheckBox& TerminalVersion() { return *terminal_version_; }
    QLabel& Label38() { return *photocoupler_label_; }
    QLabel& STATUSPANEL4() { return *update_notice_; }
    Lamp& OutputLamp(int index) { return *outputs_[static_cast<std::size_t>(index)]; }
    NumberDisplay& AMOUTPUT() { return *am_; }
    NumberDisplay& MPOUTPUT() { return *mp_; }
    LinkLabel& URL() { return *website_link_; }
    LinkLabel& DummyLink() { return *dummy_link_; }
    LinkLabel& FeedbackLink1() { return *feedback_link_; }

    // The maker's web site as caption and target of URL; hidden when there is none.
    void SetWebsite(const QString& address);

Q_SIGNALS:
    // The user flipped input n (0 ... 6 = S1 ... S7); the state is the switch's new one.
    void InputSwitched(int index, bool on);
    void BaseblockSwitched(bool connected);
    void TerminalVersionClicked(bool checked);
    void UpdateNoticeClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* SectionTitle(const QString& text, const QRectF& frame);

    QWidget* board_ = nullptr;
    Picture* standard_board_ = nullptr;   // USA_Term
    Picture* alternate_board_ = nullptr;  // EuroTerminal
    std::array<TerminalSwitch*, 7> inputs_{};
    TerminalSwitch* baseblock_ = nullptr;
    std::array<Lamp*, 4> outputs_{};  // MA, MB, P1, P2
    NumberDisplay* am_ = nullptr;
    NumberDisplay* mp_ = nullptr;
    QLabel* photocoupler_label_ = nullptr;
    QCheckBox* terminal_version_ = nullptr;
    QLabel* update_notice_ = nullptr;
    LinkLabel* website_link_ = nullptr;
    LinkLabel* dummy_link_ = nullptr;
    LinkLabel* feedback_link_ = nullptr;  // hidden; carries the mail target
};

}  // namespace t4200::shell
