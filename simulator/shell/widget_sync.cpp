#include "shell/widget_sync.h"

namespace t4200::shell {

void SyncHint(QWidget& widget, const std::string& hint) {
    const QString text = QString::fromStdString(hint);
    if (widget.toolTip() != text) {
        widget.setToolTip(text);
    }
}

void SyncVisible(QWidget& widget, bool visible) {
    if (widget.isVisibleTo(widget.parentWidget()) != visible) {
        widget.setVisible(visible);
    }
}

void SyncChecked(QAbstractButton& button, bool checked) {
    if (button.isChecked() != checked) {
        button.setChecked(checked);
    }
}

void SyncText(QLabel& label, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (label.text() != shown) {
        label.setText(shown);
    }
}

}  // namespace t4200::shell
