#include "shell/widget_sync.h"

#include <QAnyStringView>
#include <QUtf8StringView>

namespace t4200::shell {
namespace {

// Compares in place: the display cycle's steady state builds no QString.
bool Same(const QString& shown, const std::string& text) {
    return QAnyStringView::equal(shown, QUtf8StringView(text.data(), qsizetype(text.size())));
}

}  // namespace

void SyncHint(QWidget& widget, const std::string& hint) {
    if (!Same(widget.toolTip(), hint)) {
        widget.setToolTip(QString::fromStdString(hint));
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
    if (!Same(label.text(), text)) {
        label.setText(QString::fromStdString(text));
    }
}

}  // namespace t4200::shell
