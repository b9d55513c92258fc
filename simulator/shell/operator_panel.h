#pragma once

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <array>
#include <map>

#include "shell/input_bindings.h"
#include "shell/widgets/key_area.h"
#include "shell/widgets/lamp.h"
#include "shell/widgets/picture.h"
#include "shell/widgets/seven_segment_cell.h"
#include "state/panel_controls.h"
#include "state/panel_indications.h"

namespace t4200::shell {

// Panel1: the picture of the digital operator with its display, lamps and keys, the status and
// information labels beside it, the connector cover and the view button.
class OperatorPanel : public QFrame {
    Q_OBJECT
public:
    explicit OperatorPanel(QWidget* parent = nullptr);

    // Draws the controls and what the drive shows.
    void Show(const PanelControls& controls, const PanelIndications& shown);

    SevenSegmentCell& Cell(int index) { return *cells_[static_cast<std::size_t>(index)]; }
    KeyArea& Key(KeypadKey key) { return *keys_.at(key); }
    Lamp& DRVLED() { return *drv_; }
    Lamp& ALMLED() { return *alm_; }
    Lamp& REVLED() { return *rev_; }
    Lamp& FOUTLED() { return *fout_; }
    QLabel& StatusLabel() { return *status_; }
    QLabel& InfoLabel() { return *info_; }

Q_SIGNALS:
    void KeyClicked(KeypadKey key);
    void Rj45ClosedClicked();
    void Rj45OpenClicked();
    void ViewButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildKeypad();
    void BuildInfo();

    std::array<SevenSegmentCell*, 5> cells_{};
    std::map<KeypadKey, KeyArea*> keys_;
    Lamp* drv_ = nullptr;
    Lamp* alm_ = nullptr;
    Lamp* rev_ = nullptr;
    Lamp* fout_ = nullptr;
    Picture* rj45_closed_ = nullptr;
    Picture* rj45_open_ = nullptr;
    Picture* connector_ = nullptr;
    Picture* face_plate_ = nullptr;
    QFrame* status_frame_ = nullptr;  // Shape8
    QFrame* info_frame_ = nullptr;    // Shape9
    QLabel* status_ = nullptr;
    QLabel* info_main_ = nullptr;
    QLabel* info_ = nullptr;
    QToolButton* view_button_ = nullptr;
};

}  // namespace t4200::shell
