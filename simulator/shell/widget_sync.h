#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <string>

// Showing a model value on a widget only when it differs from what the widget shows, so the
// display cycle's hundred updates a second cost no repaint when nothing changed.
namespace t4200::shell {

void SyncHint(QWidget& widget, const std::string& hint);
void SyncVisible(QWidget& widget, bool visible);
void SyncChecked(QAbstractButton& button, bool checked);  // emits no click
void SyncText(QLabel& label, const std::string& text);

}  // namespace t4200::shell
