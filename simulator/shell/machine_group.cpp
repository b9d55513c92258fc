/*
 * Builds a small column of controls for the drive model, the load type, the load inertia and the
 * braking resistor, and keeps it in step with a PanelControls state. A user's change leaves as a
 * signal, and Show writes the state into the widgets without emitting. The combo boxes and the
 * inertia box are written under a QSignalBlocker, because their change signals also fire for
 * changes made by code; the check box is connected through clicked, which setChecked does not
 * emit. The inertia handler and Show share shown_inertia_.
 */
#include "shell/machine_group.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

#include "core/input.h"
#include "shell/widget_sync.h"

namespace t4200::shell {
namespace {

// Rows are 24 high and 28 apart, so 4 pixels separate them: from the first at 22 they follow at
// 50, 78 and 106, the last being the check box.
constexpr int kLabelWidth = 50;
constexpr int kRowHeight = 24;
constexpr int kRowStep = 28;

// Return sets the typed ratio and stops there: unaccepted, it would go on to the keypad as ENTER.
class RatioBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The order matters: on Return the base class takes over the typed text and then leaves
        // the event ignored, so an accept made before this call would be undone.
        QDoubleSpinBox::keyPressEvent(event);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
        }
    }
};

QString ModelHint(bool power_on) {
    return power_on ? QStringLiteral("The drive model changes only while main power is off")
                    : QStringLiteral(
                          "Original: the motor's current and torque come from the "
                          "knobs. Realistic: from the motor, its load and the "
                          "parameters.");
}

// Shows the model's choice; emits nothing.
void SyncIndex(QComboBox& box, int index) {
    if (box.currentIndex() != index) {
        const QSignalBlocker quiet(box);
        box.setCurrentIndex(index);
    }
}

}  // namespace

MachineGroup::MachineGroup(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MachineGroup"));
    auto* heading = new QLabel(QStringLiteral("Machine"), this);
    heading->setGeometry(0, 0, 146, 18);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; color: #323640;"));

    int row_y = 22;
    // Takes row_y by reference and advances it, so the order of the calls is the order on screen.
    // The buddy makes the label's Alt mnemonic move the focus to the control, with the shortcut
    // focus reason.
    const auto labelled = [this, &row_y](const QString& text, QWidget* control) {
        auto* label = new QLabel(text, this);
        label->setGeometry(0, row_y, kLabelWidth, kRowHeight);
        label->setBuddy(control);
        control->setGeometry(kLabelWidth, row_y, 146 - kLabelWidth, kRowHeight);
        row_y += kRowStep;
    };

    model_ = new QComboBox(this);
    model_->setObjectName(QStringLiteral("DriveModel"));
    // The signal handlers and Show cast between index and enum value, so the entries must stay in
    // the order of the DriveModel values; the same holds for the load box and LoadType.
    model_->addItems({QStringLiteral("Original"), QStringLiteral("Realistic")});
    model_->setToolTip(ModelHint(false));
    labelled(QStringLiteral("Mo&del"), model_);

    load_ = new QComboBox(this);
    load_->setObjectName(QStringLiteral("LoadType"));
    load_->addItems({QStringLiteral("Constant"), QStringLiteral("Fan"), QStringLiteral("Hoist")});
    load_->setToolTip(
        QStringLiteral("Constant: a conveyor. Fan: the torque rises with the "
                       "square of the speed. Hoist: the weight pulls one way."));
    labelled(QStringLiteral("&Load"), load_);

    inertia_ = new RatioBox(this);
    inertia_->setObjectName(QStringLiteral("LoadInertia"));
    inertia_->setRange(0.0, kMostLoadInertiaRatio);
    inertia_->setDecimals(1);
    inertia_->setSingleStep(0.5);
    inertia_->setSuffix(QStringLiteral(" \u00D7"));
    // A typed ratio is one input when it is complete, not one per digit.
    inertia_->setKeyboardTracking(false);
    inertia_->setToolTip(QStringLiteral("The load's inertia as a multiple of the motor's"));
    labelled(QStringLiteral("&Inertia"), inertia_);

    resistor_ = new QCheckBox(QStringLiteral("&Braking resistor"), this);
    resistor_->setObjectName(QStringLiteral("BrakingResistor"));
    resistor_->setGeometry(0, row_y, 146, kRowHeight);

    // Only the user changes them: Show moves them without a signal.
    connect(model_, &QComboBox::currentIndexChanged, this,
            [this](int index) { Q_EMIT ModelChosen(static_cast<DriveModel>(index)); });
    connect(load_, &QComboBox::currentIndexChanged, this,
            [this](int index) { Q_EMIT LoadChosen(static_cast<LoadType>(index)); });
    connect(inertia_, &QDoubleSpinBox::valueChanged, this, [this](double ratio) {
        // Recorded before the signal goes out, so a Show called with this same ratio, even from
        // inside the signal, finds nothing to write.
        shown_inertia_ = ratio;
        Q_EMIT InertiaSet(ratio);
    });
    connect(resistor_, &QCheckBox::clicked, this, &MachineGroup::ResistorFitted);
}

void MachineGroup::Show(const PanelControls& controls) {
    SyncIndex(*model_, static_cast<int>(controls.Model));
    // Enabled should be the opposite of MainPower, so equal values mean the box is out of step:
    // power on (true) with the box still enabled (true) disables it and changes the hint.
    if (model_->isEnabled() == controls.MainPower) {
        model_->setEnabled(!controls.MainPower);
        model_->setToolTip(ModelHint(controls.MainPower));
    }
    SyncIndex(*load_, static_cast<int>(controls.Load));
    // The box rounds to its decimals, so it is compared with what it was last given.
    if (shown_inertia_ != controls.LoadInertiaRatio) {
        // The field starts at -1, below the box's minimum of 0, so a first ratio of 0 is written
        // too. A ratio of 1.25 cannot be held with one decimal; compared with the box's own value
        // it would count as new at every call.
        shown_inertia_ = controls.LoadInertiaRatio;
        const QSignalBlocker quiet(inertia_);
        inertia_->setValue(controls.LoadInertiaRatio);
    }
    SyncChecked(*resistor_, controls.BrakingResistorFitted);
}

}  // namespace t4200::shell
