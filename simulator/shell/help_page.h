#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace t4200::shell {

class LinkLabel;

// What an entry of the "Help" page does.
enum class HelpPageAction {
    QuickStartGuide,
    ProgramHelp,
    CheckForUpdates,
    QuickStartProcedure,
    TechnicalManual,
    Flyer,
    Flyer4X,
};

// The "Help" page of the main window: one row per entry with an icon, a link and a description.
class HelpPage : public QWidget {
    Q_OBJECT
public:
    explicit HelpPage(QWidget* parent = nullptr);

    static constexpr int kEntryCount = 7;
    LinkLabel& Link(int row) { return *links_[row]; }
    QToolButton& Icon(int row) { return *icons_[row]; }
    QLabel& Description(int row) { return *descriptions_[row]; }

Q_SIGNALS:
    void Activated(t4200::shell::HelpPageAction action);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool pictures_shown_ = false;
    LinkLabel* links_[kEntryCount] = {};
    QToolButton* icons_[kEntryCount] = {};
    QLabel* descriptions_[kEntryCount] = {};
};

}  // namespace t4200::shell
