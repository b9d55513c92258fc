/*
 * Lays out the help page as a column of entries, each with an icon, a link and a description, all
 * taken from one table. Clicking an entry's icon or its link emits Activated with the same action;
 * opening the document or help is left to the receiver. The constructor builds the icons without
 * pictures, and showEvent adds them when the page is first shown.
 */
#include "shell/help_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "shell/tlink.h"

namespace t4200::shell {
namespace {

struct Entry {
    const char* Link;
    const char* LinkHint;
    const char* IconHint;
    const char* Description;
    HelpPageAction LinkAction;
    // Each icon opens what its own link opens (the two procedure and manual icons once opened the
    // quick start guide instead).
    QStyle::StandardPixmap Picture;
};

// The table order is the order on the page. The row number also ties an entry to its widgets in
// icons_, links_ and descriptions_, and showEvent relies on it to find each picture.
const Entry kEntries[HelpPage::kEntryCount] = {
    {"T4200 Quick Start Guide", "Click here to open Quick Start Guide",
     "Click here to open Quick Start Guide",
     "T4200 Quick Start Guide shows mechanical installation, parameters and basic programming.",
     HelpPageAction::QuickStartGuide, QStyle::SP_FileIcon},
    {"Program Help", "Click here to view program help", "Click here to activate",
     "Detailed document explaining on how to use this program.", HelpPageAction::ProgramHelp,
     QStyle::SP_DialogHelpButton},
    {"Check for Updates", "Click here to check for program updates", "Click here to activate",
     "Check if an update of this software is available. (Requires internet connection).",
     HelpPageAction::CheckForUpdates, QStyle::SP_BrowserReload},
    {"T4200 Quick Start Procedure", "Click here to open Quick Start Procedure",
     "Click here to open Quick Start Procedure",
     "T4200 Quick Start Procedure shows a step by step basic setup of the T4200.",
     HelpPageAction::QuickStartProcedure, QStyle::SP_FileIcon},
    {"T4200 Technical Manual", "Click here to open Technical Manual",
     "Click here to open Technical Manual",
     "T4200 Technical Manual shows detailed parameter descriptions, keypad operations, wiring "
     "diagrams and more.",
     HelpPageAction::TechnicalManual, QStyle::SP_FileIcon},
    {"T4200 Flyer", "Click here to open flyer", "Click here to open flyer",
     "Flyer T4200 Current Vector Drive 1/8 to 25 HP", HelpPageAction::Flyer, QStyle::SP_FileIcon},
    {"T4200 Flyer (NEMA 4X)", "Click here to open flyer", "Click here to open flyer",
     "Flyer T4200-4X Current MicroDrive, 1/8 to 25 HP", HelpPageAction::Flyer4X,
     QStyle::SP_FileIcon},
};

}  // namespace

HelpPage::HelpPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HelpPage"));
    setAutoFillBackground(true);
    // A plain widget paints its palette's window colour only with autoFillBackground on, so the
    // white needs both settings.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 18, 24, 18);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(2);
    for (int row = 0; row < kEntryCount; ++row) {
        const Entry& entry = kEntries[row];
        // The lambdas below capture this copy by value, as they run long after the loop has ended.
        const HelpPageAction action = entry.LinkAction;

        auto* icon = new QToolButton(this);
        icon->setIconSize(QSize(28, 28));
        icon->setAutoRaise(true);
        icon->setCursor(Qt::PointingHandCursor);
        icon->setToolTip(QString::fromUtf8(entry.IconHint));
        // A click on the icon does not move the keyboard focus to it.
        icon->setFocusPolicy(Qt::NoFocus);
        connect(icon, &QToolButton::clicked, this, [this, action] { Q_EMIT Activated(action); });

        auto* link = new LinkLabel(QString::fromUtf8(entry.Link), this);
        link->setToolTip(QString::fromUtf8(entry.LinkHint));
        QFont bold = link->font();
        bold.setBold(true);
        link->setFont(bold);
        // Bold text is wider, so the link is fitted again after the font change.
        link->adjustSize();
        connect(link, &LinkLabel::Clicked, this, [this, action] { Q_EMIT Activated(action); });

        auto* description = new QLabel(QString::fromUtf8(entry.Description), this);
        description->setWordWrap(true);
        description->setStyleSheet(QStringLiteral("color: #404040;"));

        // Each entry takes two grid rows, the link above its description, with the icon spanning
        // both: entry 3 lies in rows 6 and 7.
        grid->addWidget(icon, row * 2, 0, 2, 1, Qt::AlignTop);
        grid->addWidget(link, row * 2, 1);
        grid->addWidget(description, row * 2 + 1, 1);
        grid->setRowMinimumHeight(row * 2 + 1, 30);
        icons_[row] = icon;
        links_[row] = link;
        descriptions_[row] = description;
    }
    grid->setColumnStretch(1, 1);
    // The row below the last entry takes all spare height, which keeps the entries together at the
    // top; with seven entries that is row 14.
    grid->setRowStretch(kEntryCount * 2, 1);
}

void HelpPage::showEvent(QShowEvent* event) {
    // The pictures come from the desktop's icon theme, whose first look-ups cost more than the
    // rest of the page; the page is not the one shown at start. The icon size, not the picture,
    // sizes the buttons, so the layout does not move.
    if (!pictures_shown_) {
        // The flag limits the look-ups to the first show; later shows go straight to the base
        // class.
        pictures_shown_ = true;
        for (int row = 0; row < kEntryCount; ++row) {
            icons_[row]->setIcon(style()->standardIcon(kEntries[row].Picture));
        }
    }
    QWidget::showEvent(event);
}

}  // namespace t4200::shell
