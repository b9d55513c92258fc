#include "shell/fault_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "shell/widget_sync.h"

namespace t4200::shell {
namespace {

struct GroupText {
    ErrorGroup Group;
    const char* Title;
    const char* ListName;
    const char* ButtonName;
    const char* ButtonCaption;
    const char* ButtonHint;
    bool Hold;
};

constexpr std::array<GroupText, 4> kGroups = {{
    {ErrorGroup::Fault, "Simulate Fault", "Fault_List", "FaultButton", "Simulate Fault",
     "Select fault and click to simulate", false},
    {ErrorGroup::AutoTuning, "Simulate Auto-Tuning Errors", "Autotune_Fault", "AutotuneButton",
     "Simulate Auto-Tuning Error", "Select auto-tuning error and click to simulate", false},
    {ErrorGroup::Alarm, "Simulate Alarm", "Alarm_List", "AlarmButton", "Hold to Simulate Alarm",
     "Hold button to simulate alarm", true},
    {ErrorGroup::OperatorError, "Simulate Operator Errors", "Opr_Alarm_List", "OprAlarmButton",
     "Hold to Simulate Operator Error", "Hold button to simulate operator error", true},
}};

}  // namespace

namespace {

template <typename PanelModel>
auto& SelectList(PanelModel& panel, ErrorGroup group) {
    switch (group) {
        case ErrorGroup::Fault:
            return panel.Fault_List;
        case ErrorGroup::AutoTuning:
            return panel.Autotune_Fault;
        case ErrorGroup::Alarm:
            return panel.Alarm_List;
        case ErrorGroup::OperatorError:
            break;
    }
    return panel.Opr_Alarm_List;
}

}  // namespace

ListBox& ListOf(Panel& panel, ErrorGroup group) { return SelectList(panel, group); }
const ListBox& ListOf(const Panel& panel, ErrorGroup group) { return SelectList(panel, group); }

FaultPage::FaultPage(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(12);
    for (std::size_t i = 0; i < kGroups.size(); ++i) {
        const GroupText& text = kGroups[i];
        auto* box = new QGroupBox(QString::fromLatin1(text.Title), this);
        auto* column = new QVBoxLayout(box);
        auto* list = new QListWidget(box);
        list->setObjectName(QString::fromLatin1(text.ListName));
        auto* button = new QPushButton(QString::fromLatin1(text.ButtonCaption), box);
        button->setObjectName(QString::fromLatin1(text.ButtonName));
        button->setToolTip(QString::fromLatin1(text.ButtonHint));
        button->setFocusPolicy(Qt::NoFocus);
        column->addWidget(list, 1);
        column->addWidget(button);
        grid->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
        lists_[i] = list;
        buttons_[i] = button;

        const ErrorGroup group = text.Group;
        connect(list, &QListWidget::currentRowChanged, this,
                [this, group](int row) { Q_EMIT SelectionChanged(group, row); });
        if (text.Hold) {
            connect(button, &QPushButton::pressed, this, [this, group] { Q_EMIT Held(group, true); });
            connect(button, &QPushButton::released, this,
                    [this, group] { Q_EMIT Held(group, false); });
        } else {
            connect(button, &QPushButton::clicked, this, [this, group] { Q_EMIT Clicked(group); });
        }
    }
}

void FaultPage::Show(const Panel& panel) {
    for (const GroupText& text : kGroups) {
        const ListBox& model = ListOf(panel, text.Group);
        QListWidget& list = List(text.Group);
        // The lists are filled once at start; rebuild only when their length differs.
        if (list.count() != static_cast<int>(model.Items.size())) {
            const QSignalBlocker quiet(list);
            list.clear();
            for (const std::string& item : model.Items) {
                list.addItem(QString::fromStdString(item));
            }
        }
        if (list.currentRow() != model.ItemIndex) {
            const QSignalBlocker quiet(list);
            list.setCurrentRow(model.ItemIndex);
        }
        SyncHint(list, model.Hint);
    }
}

}  // namespace t4200::shell
