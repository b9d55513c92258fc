#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "core/error_groups.h"
#include "state/panel_controls.h"
#include "state/panel_indications.h"

namespace t4200::shell {

// The "Fault and Alarms" page: four groups, each a drop-down list of errors and the button that
// simulates the selected one. Faults and auto-tuning errors are clicked; alarms and operator errors
// last while their button is held.
class FaultPage : public QWidget {
    Q_OBJECT
public:
    explicit FaultPage(QWidget* parent = nullptr);

    void Show(const PanelControls& controls, const PanelIndications& shown);

    QComboBox& List(ErrorList group) { return *lists_[static_cast<std::size_t>(group)]; }
    QPushButton& Button(ErrorList group) { return *buttons_[static_cast<std::size_t>(group)]; }

Q_SIGNALS:
    void SelectionChanged(ErrorList group, int index);
    void Clicked(ErrorList group);
    void Held(ErrorList group, bool down);

private:
    static void Fill(QComboBox& list, const std::vector<std::string>& items);

    std::array<QComboBox*, 4> lists_{};
    std::array<QPushButton*, 4> buttons_{};
};

}  // namespace t4200::shell
