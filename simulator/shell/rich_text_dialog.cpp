#include "shell/rich_text_dialog.h"

#include <QMessageBox>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextCursor>

#include "shell/rich_text_file.h"

namespace t4200::shell {

RichTextDialog::RichTextDialog(QString file_path, QString unavailable_message, QWidget* parent)
    : QDialog(parent),
      file_path_(std::move(file_path)),
      unavailable_message_(std::move(unavailable_message)),
      revedit_(new QTextEdit(this)) {
    revedit_->setObjectName(QStringLiteral("REVEDIT"));
    revedit_->setReadOnly(true);
    // Read-only, yet the cursor keys scroll, as the dialogs' own hint says.
    revedit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    present_ = [](QWidget& parent_widget, const QString& text) {
        QMessageBox::information(&parent_widget, parent_widget.windowTitle(), text);
    };
}

void RichTextDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return;  // the window system showing it again after a minimise
    }
    PrepareToShow();
    LoadText();
}

void RichTextDialog::LoadText() {
    if (!LoadRichTextFile(file_path_, *revedit_->document())) {
        revedit_->clear();
        // The message and the close wait for the dialog's own event loop to run, so the close
        // ends it whether the dialog was opened with exec() or open().
        QMetaObject::invokeMethod(
            this,
            [this] {
                present_(*this, unavailable_message_);
                reject();
            },
            Qt::QueuedConnection);
        return;
    }
    revedit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    revedit_->moveCursor(QTextCursor::Start);
    revedit_->verticalScrollBar()->setValue(0);
}

}  // namespace t4200::shell
