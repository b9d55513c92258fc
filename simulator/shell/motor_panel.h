#pragma once

#include <QFrame>
#include <QLabel>
#include <array>
#include <cstdint>

#include "shell/machine_group.h"
#include "shell/widgets/knob.h"
#include "shell/widgets/motor_picture.h"
#include "shell/widgets/number_display.h"
#include "shell/widgets/rocker_switch.h"
#include "shell/widgets/slider.h"
#include "shell/widgets/toggle_switch.h"
#include "state/panel_controls.h"
#include "state/panel_indications.h"

namespace t4200::shell {

// Panel2, the control strip under the pages: main power, the DIP switches, the analog and pulse
// inputs, the motor load knobs, the machine the drive is connected to, the motor with its speed
// and current.
class MotorPanel : public QFrame {
    Q_OBJECT
public:
    explicit MotorPanel(QWidget* parent = nullptr);

    // The controls and what the drive shows, at virtual time `now_ms`.
    void Show(const PanelControls& controls, const PanelIndications& shown, std::int64_t now_ms);
    // The scale fonts follow the layout's label font sizes.
    void FollowFontSizes(qreal scale_point_size, qreal rpm_point_size);

    RockerSwitch& MainPower() { return *main_power_; }
    Knob& A1POT() { return *a1_; }
    Knob& A2POT() { return *a2_; }
    Slider& RPINPUT() { return *rp_; }
    Knob& MotorCurrent() { return *current_; }
    Knob& MotorTorque() { return *torque_; }
    MachineGroup& Machine() { return *machine_; }
    MotorPictureWidget& MOTOR() { return *motor_; }
    NumberDisplay& RPM() { return *rpm_; }
    QLabel& Label22() { return *torque_label_; }
    QLabel& Output_current2() { return *output_current_; }

Q_SIGNALS:
    void MainPowerSwitched(bool on);
    void A1Moved(double volts);
    void A2Moved(double volts);
    void RpMoved(double percent);
    void CurrentMoved(double percent);
    void TorqueMoved(double percent);

private:
    QLabel* Heading(const QString& text, int x, int width);

    RockerSwitch* main_power_ = nullptr;
    std::array<ToggleSwitch*, 3> dip_switches_{};
    Knob* a1_ = nullptr;
    Knob* a2_ = nullptr;
    Slider* rp_ = nullptr;
    Knob* current_ = nullptr;
    Knob* torque_ = nullptr;
    MachineGroup* machine_ = nullptr;
    MotorPictureWidget* motor_ = nullptr;
    NumberDisplay* rpm_ = nullptr;
    QLabel* torque_label_ = nullptr;
    QLabel* output_current_ = nullptr;
};

}  // namespace t4200::shell
