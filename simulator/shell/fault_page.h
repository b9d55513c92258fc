#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "core/panel_controls.h"
#include "core/panel_indications.h"
#include "drive/error_lists.h"
#include "shell/input_bindings.h"

namespace t4200::shell {

// The "Fault and Alarms" page: four groups, each a drop-down list of errors and the button that
// simulates the selected one. Faults and auto-tuning errors are clicked; alarms and operator errors
// last while their button is held.
class FaultPage : public QWidget {
    Q_OBJECT
public:
    explicit FaultPage(QWidget* parent = nullptr);

    void Show(const PanelControls& controls, const PanelIndications& shown);

    QComboBox& List(ErrorGroup group) { return *lists_[static_cast<std::size_t>(group)]; }
    QPushButton& Button(ErrorGroup group) { return *buttons_[static_cast<std::size_t>(group)]; }

Q_SIGNALS:
    void SelectionChanged(ErrorGroup group, int index);
    void Clicked(ErrorGroup group);
    void Held(ErrorGroup group, bool down);

private:
    static void Fill(QComboBox& list, const std::vector<std::string>& items);

    std::array<QComboBox*, 4> lists_{};
    std::array<QPushButton*, 4> buttons_{};
};

// The error list a group shows.
ErrorList ErrorListOf(ErrorGroup group);

}  // namespace t4200::shell
