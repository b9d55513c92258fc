#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QWidget>

#include "state/panel_controls.h"

namespace t4200::shell {

// The "Machine" group beside the load knobs: which drive model runs and what it drives (the kind
// of load, the load's inertia, a braking resistor). The model is greyed while main power is on,
// because it changes only with the power off.
class MachineGroup : public QWidget {
    Q_OBJECT
public:
    explicit MachineGroup(QWidget* parent = nullptr);

    // What the user has set; emits nothing.
    void Show(const PanelControls& controls);

    QComboBox& Model() { return *model_; }
    QComboBox& Load() { return *load_; }
    QDoubleSpinBox& Inertia() { return *inertia_; }
    QCheckBox& Resistor() { return *resistor_; }

Q_SIGNALS:
    void ModelChosen(DriveModel model);
    void LoadChosen(LoadType load);
    void InertiaSet(double ratio);
    void ResistorFitted(bool fitted);

private:
    QComboBox* model_ = nullptr;
    QComboBox* load_ = nullptr;
    QDoubleSpinBox* inertia_ = nullptr;
    QCheckBox* resistor_ = nullptr;
    double shown_inertia_ = -1.0;
};

}  // namespace t4200::shell
