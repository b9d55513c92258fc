#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>

namespace t4200::shell {

// A menu entry whose status tip and tool tip repeat its caption, as every entry of the window's
// menus has them.
inline QAction* AddMenuAction(QMenu& menu, const QString& caption, const QKeySequence& shortcut) {
    QAction* action = menu.addAction(caption);
    action->setShortcut(shortcut);
    action->setStatusTip(caption);
    action->setToolTip(caption);
    return action;
}

}  // namespace t4200::shell
