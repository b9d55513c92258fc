/*
 * Builds the four error groups from one table and turns their widgets' events into the page's
 * signals. The user's choices and presses leave as SelectionChanged, Clicked or Held; the page
 * changes no simulator state itself. Show brings the state back in, filling the lists and setting
 * the selection with signals blocked, so that a refresh is not mistaken for a choice by the user.
 */
#include "shell/fault_page.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/widget_sync.h"

namespace t4200::shell {
namespace {

// One row of the table below. Hold decides which signals the button gives: Held on press and
// release, or a single Clicked.
struct GroupText {
    ErrorList Group;
    const char* Title;
    const char* ListName;
    const char* ButtonName;
    const char* ButtonCaption;
    const char* ButtonHint;
    bool Hold;
};

// The row order matters: the constructor stores the widgets by row number, while List and Button
// look them up by the value of the ErrorList. Row i must therefore be the group whose value is i,
// and the number of rows must fit the arrays in the class.
constexpr std::array<GroupText, 4> kGroups = {{
    {ErrorList::Fault, "Simulate Fault", "Fault_List", "FaultButton", "Simulate Fault",
     "Select fault and click to simulate", false},
    {ErrorList::AutoTuning, "Simulate Auto-Tuning Errors", "Autotune_Fault", "AutotuneButton",
     "Simulate Auto-Tuning Error", "Select auto-tuning error and click to simulate", false},
    {ErrorList::Alarm, "Simulate Alarm", "Alarm_List", "AlarmButton", "Hold to Simulate Alarm",
     "Hold button to simulate alarm", true},
    {ErrorList::OperatorError, "Simulate Operator Errors", "Opr_Alarm_List", "OprAlarmButton",
     "Hold to Simulate Operator Error", "Hold button to simulate operator error", true},
}};

}  // namespace

FaultPage::FaultPage(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    for (std::size_t i = 0; i < kGroups.size(); ++i) {
        const GroupText& text = kGroups[i];
        auto* box = new QGroupBox(QString::fromLatin1(text.Title), this);
        auto* row = new QHBoxLayout(box);
        auto* list = new QComboBox(box);
        list->setObjectName(QString::fromLatin1(text.ListName));
        // A click opens the list without taking the keypad's keys; Tab still reaches it.
        list->setFocusPolicy(Qt::TabFocus);
        // The closed box is sized for a fixed number of characters rather than its longest entry,
        // so long descriptions do not widen the page.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(24);
        // A list that drops down under the box and scrolls, rather than one that covers the screen.
        list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        list->setMaxVisibleItems(20);
        auto* button = new QPushButton(QString::fromLatin1(text.ButtonCaption), box);
        button->setObjectName(QString::fromLatin1(text.ButtonName));
        button->setToolTip(QString::fromLatin1(text.ButtonHint));
        // Tab reaches it and Space presses it (and holds it while held); a click leaves the keys
        // with the keypad.
        button->setFocusPolicy(Qt::TabFocus);
        button->setMinimumWidth(200);
        row->addWidget(list, 1);
        row->addWidget(button);
        column->addWidget(box);
        lists_[i] = list;
        buttons_[i] = button;

        const ErrorList group = text.Group;
        // This signal also fires for changes made in code, which is why Show and Fill block it
        // while they work.
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, group](int index) { Q_EMIT SelectionChanged(group, index); });
        // A held button reports both edges, so the receiver can end the error on release; a
        // clicked one reports once, after the release.
        if (text.Hold) {
            connect(button, &QPushButton::pressed, this,
                    [this, group] { Q_EMIT Held(group, true); });
            connect(button, &QPushButton::released, this,
                    [this, group] { Q_EMIT Held(group, false); });
        } else {
            connect(button, &QPushButton::clicked, this, [this, group] { Q_EMIT Clicked(group); });
        }
    }
    column->addStretch(1);
}

void FaultPage::Show(const PanelControls& controls, const PanelIndications& shown) {
    for (const GroupText& text : kGroups) {
        const ErrorList errors = text.Group;
        const ErrorListTexts& texts = TextsOf(shown, errors);
        const int picked = PickedIn(controls, errors);
        // The order of the steps counts: filling resets the selection, so the picked entry is
        // compared and set only afterwards.
        QComboBox& list = List(text.Group);
        // The lists are filled once at start; rebuild only when their length differs.
        if (list.count() != static_cast<int>(texts.Items.size())) {
            Fill(list, texts.Items);
        }
        // Setting the index only when it differs avoids needless work on repeated calls; an index
        // of -1 leaves the list with nothing selected.
        if (list.currentIndex() != picked) {
            const QSignalBlocker quiet(list);
            list.setCurrentIndex(picked);
        }
        SyncHint(list, texts.Hint);
    }
}

void FaultPage::Fill(QComboBox& list, const std::vector<std::string>& items) {
    // Clearing the list and adding the first item both move the current index, which would
    // otherwise go out as selections.
    const QSignalBlocker quiet(list);
    list.clear();
    QAbstractItemView& view = *list.view();
    int widest = 0;
    for (const std::string& item : items) {
        const QString shown = QString::fromStdString(item);
        list.addItem(shown);
        // The tool tip repeats the entry's full text for each row of the open list.
        list.setItemData(list.count() - 1, shown, Qt::ToolTipRole);
        widest = std::max(widest, view.fontMetrics().horizontalAdvance(shown));
    }
    // The open list is as wide as its longest text, so every description reads whole.
    constexpr int kItemPadding = 24;
    const int scroll_bar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The width adds up all that surrounds the text: a widest text of 300 pixels with a scroll bar
    // of 16 and a frame of 1 gives 300 + 24 + 16 + 2 = 342.
    view.setMinimumWidth(widest + kItemPadding + scroll_bar + 2 * view.frameWidth());
}

}  // namespace t4200::shell
