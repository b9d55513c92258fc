/*
 * Lays out a strip of controls and instruments at fixed positions and links it to the simulator's
 * state in two directions. Changes to the power switch, the knobs and the slider leave as the
 * panel's own signals, while Show writes the controls and indications into the widgets. The
 * machine group's signals are not relayed here; a caller connects to them through Machine(). The
 * widgets are children of the panel, so Qt deletes them with it and the pointers kept in the
 * fields own nothing.
 */
#include "shell/motor_panel.h"

#include "shell/widget_sync.h"
#include "shell/widgets/drawing.h"

namespace t4200::shell {
namespace {

// A heading is 18 high, so it ends at 24 and leaves 2 pixels above the controls at 26.
// Neighbouring knobs are 104 apart for a width of 102.
constexpr int kHeadingY = 6;
constexpr int kControlY = 26;
constexpr int kControlHeight = 150;
constexpr int kKnobWidth = 102;

// A resolution of 0.005 divides the 10 V range into 2000 steps, each half of what two decimals can
// express.
InstrumentScale Volts() {
    return {.Minimum = 0, .Maximum = 10, .Resolution = 0.005, .Decimals = 2, .MajorTicks = 5,
            .Unit = QStringLiteral("V")};
}

// With the 0.1 that both callers pass, the range of 200 % also has 2000 steps.
InstrumentScale LoadPercent(double resolution) {
    return {.Minimum = 0, .Maximum = 200, .Resolution = resolution, .Decimals = 1,
            .MajorTicks = 4, .Unit = QStringLiteral("%")};
}

}  // namespace

MotorPanel::MotorPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel2"));
    // The selector names this object because QLabel is a QFrame too: a bare QFrame rule would give
    // the headings the same background and top border. It must match the object name set above.
    setStyleSheet(QStringLiteral("QFrame#Panel2 { background: %1; border-top: 1px solid #c8ced8; }")
                      .arg(colours::kStrip.name()));

    Heading(QStringLiteral("Main Power"), 8, 76);
    main_power_ = new RockerSwitch(this);
    main_power_->setObjectName(QStringLiteral("MainPower"));
    main_power_->setToolTip(QStringLiteral("Press switch to turn main power ON or OFF"));
    main_power_->setGeometry(16, 40, 60, 112);
    connect(main_power_, &RockerSwitch::clicked, this, &MotorPanel::MainPowerSwitched);

    Heading(QStringLiteral("DIP Switches"), 90, 138);
    // The columns are the object name, the caption and the labels of the two positions. The
    // switches are 46 wide from x = 92, so they start at 92, 138 and 184 and end at 230, just
    // before the first knob at 232.
    const std::array<std::array<const char*, 4>, 3> dips = {{
        {"iSwitchToggle1", "S3", "SINK", "SOURCE"},
        {"iSwitchToggle2", "S1", "V", "I"},
        {"iSwitchToggle3", "S2", "Off", "On"},
    }};
    for (std::size_t i = 0; i < dips.size(); ++i) {
        auto* dip = new ToggleSwitch(QString::fromLatin1(dips[i][1]),
                                     QString::fromLatin1(dips[i][2]),
                                     QString::fromLatin1(dips[i][3]), this);
        dip->setObjectName(QString::fromLatin1(dips[i][0]));
        dip->setGeometry(92 + static_cast<int>(i) * 46, 44, 46, 100);
        dip_switches_[i] = dip;
    }

    // Remembers the heading of the latest knob. The torque knob has to stay the last one made
    // before torque_label_ is set, or that field would point to another knob's heading; the slider
    // calls Heading directly and leaves this alone.
    QLabel* last_heading = nullptr;
    const auto make_knob = [this, &last_heading](const char* name, const QString& heading, int x,
                                                 InstrumentScale scale) {
        last_heading = Heading(heading, x, kKnobWidth);
        auto* knob = new Knob(QString(), std::move(scale), this);
        knob->setObjectName(QString::fromLatin1(name));
        knob->setGeometry(x, kControlY, kKnobWidth, kControlHeight);
        return knob;
    };
    a1_ = make_knob("A1POT", QStringLiteral("Analog Input A1"), 232, Volts());
    a2_ = make_knob("A2POT", QStringLiteral("Analog Input A2"), 336, Volts());
    Heading(QStringLiteral("Pulse RP"), 440, 64);
    rp_ = new Slider(QString(),
                     {.Minimum = 0, .Maximum = 100, .Resolution = 1, .Decimals = 0,
                      .MajorTicks = 5, .Unit = QStringLiteral("%")},
                     this);
    rp_->setObjectName(QStringLiteral("RPINPUT"));
    rp_->setGeometry(440, kControlY, 64, kControlHeight);
    current_ = make_knob("MotorCurrent", QStringLiteral("Output Current"), 506, LoadPercent(0.1));
    torque_ = make_knob("MotorTorque", QStringLiteral("Output Torque"), 610, LoadPercent(0.1));
    torque_label_ = last_heading;
    torque_label_->setObjectName(QStringLiteral("Label22"));

    // What the drive is connected to, beside the load knobs.
    machine_ = new MachineGroup(this);
    // The width of 146 is the one MachineGroup lays its rows out for. It ends at 862, 4 pixels
    // before the motor column.
    machine_->setGeometry(716, kHeadingY, 146, kControlHeight);

    // The motor column is centred on x = 937: the heading spans 866 to 1008, the picture 883 to
    // 991 and the two readouts 882 to 992. Moving one means moving the others.
    Heading(QStringLiteral("Motor"), 866, 142);
    motor_ = new MotorPictureWidget(this);
    motor_->setObjectName(QStringLiteral("MOTOR"));
    motor_->setGeometry(883, kControlY - 2, 108, 74);
    rpm_ = new NumberDisplay({.Digits = 5, .Decimals = 0, .Signed = true,
                              .Unit = QStringLiteral("RPM")},
                             this);
    rpm_->setObjectName(QStringLiteral("RPM"));
    rpm_->setGeometry(882, 100, 110, 32);
    output_current_ = new QLabel(QStringLiteral("0.0 A"), this);
    output_current_->setObjectName(QStringLiteral("Output_current2"));
    output_current_->setGeometry(882, 138, 110, 22);
    output_current_->setAlignment(Qt::AlignCenter);
    output_current_->setStyleSheet(QStringLiteral(
        "font-weight: bold; color: #f0f4f8; background: #1c2026; border-radius: 4px;"));

    // Signals joined to signals pass the value on unchanged, so the units are those of the scales:
    // volts for A1 and A2, percent for the rest.
    connect(a1_, &Knob::ValueChanged, this, &MotorPanel::A1Moved);
    connect(a2_, &Knob::ValueChanged, this, &MotorPanel::A2Moved);
    connect(rp_, &Slider::ValueChanged, this, &MotorPanel::RpMoved);
    connect(current_, &Knob::ValueChanged, this, &MotorPanel::CurrentMoved);
    connect(torque_, &Knob::ValueChanged, this, &MotorPanel::TorqueMoved);
}

// The label belongs to the panel, so a caller that needs no later access can drop the returned
// pointer.
QLabel* MotorPanel::Heading(const QString& text, int x, int width) {
    auto* heading = new QLabel(text, this);
    heading->setGeometry(x, kHeadingY, width, 18);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; color: #323640;"));
    return heading;
}

void MotorPanel::FollowFontSizes(qreal scale_point_size, qreal rpm_point_size) {
    // The casts are needed because a braced list of Knob and Slider pointers has no single element
    // type for the loop to deduce.
    for (ValueControl* control : {static_cast<ValueControl*>(a1_), static_cast<ValueControl*>(a2_),
                                  static_cast<ValueControl*>(rp_),
                                  static_cast<ValueControl*>(current_),
                                  static_cast<ValueControl*>(torque_)}) {
        control->SetScaleFontSize(scale_point_size);
    }
    rpm_->SetUnitFontSize(rpm_point_size);
}

// Writes the complete state on each call, so it can be repeated with unchanged values. The time is
// passed on to the motor picture alone.
void MotorPanel::Show(const PanelControls& controls, const PanelIndications& shown,
                      std::int64_t now_ms) {
    SyncChecked(*main_power_, controls.MainPower);
    a1_->SetValue(controls.A1Volts);
    a2_->SetValue(controls.A2Volts);
    rp_->SetValue(controls.PulseInputPercent);
    current_->SetValue(controls.MotorCurrentPercent);
    // The realistic drive's current follows from its motor and load, not from a knob.
    const bool realistic = controls.Model == DriveModel::kRealistic;
    // Equal values mean the knob is out of step, so the block runs on a change of model and not on
    // each call. Enabled and realistic both true disables the knob and explains why; going back
    // enables it and clears the tool tip. The knob's value is written above in either model.
    if (current_->isEnabled() == realistic) {
        current_->setEnabled(!realistic);
        current_->setToolTip(realistic ? QStringLiteral("In the realistic drive model the motor "
                                                        "current follows from the motor and its "
                                                        "load")
                                       : QString());
    }
    torque_->SetValue(controls.MotorTorquePercent);
    machine_->Show(controls);
    motor_->Show(shown.Motor, now_ms);
    rpm_->SetValue(shown.MotorRpm);
    SyncText(*output_current_, shown.OutputCurrentText);
}

}  // namespace t4200::shell
