#include "shell/widget_sync.h"

#include <QAnyStringView>
#include <QUtf8StringView>

namespace t4200::shell {
namespace {

// The core's captions break lines with a carriage return alone, which a label draws as a space.
QString Shown(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Compares in place where it can: the display cycle's steady state builds no QString for a
// caption of one line.
bool Same(const QString& shown, const std::string& text) {
    if (text.find('\r') != std::string::npos) {
        return shown == Shown(text);
    }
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
        label.setText(Shown(text));
    }
}

}  // namespace t4200::shell
