/*
 * Runs a dialog whose check box mirrors a start-up option held elsewhere. PrepareToShow copies the
 * option into the box; done() copies the box back and passes it to the store function before the
 * base class closes the dialog. The option is held by reference, so its owner must outlive the
 * dialog.
 */
#include "shell/startup_dialog.h"

#include <QHBoxLayout>
#include <QLabel>

namespace t4200::shell {

StartupDialog::StartupDialog(QString file_path, QString unavailable_message, bool& option,
                             OptionStore store, QWidget* parent)
    : RichTextDialog(std::move(file_path), std::move(unavailable_message), parent),
      option_(option),
      store_(std::move(store)),
      bottom_(new QWidget(this)),
      show_dialog_(new QCheckBox(QStringLiteral("Show dialog on start of simulator"), bottom_)),
      close_(new QPushButton(QStringLiteral("&Close"), bottom_)) {
    // Made without a parent; adding it to the row below hands it to bottom_, which then owns it.
    auto* hint = new QLabel(QStringLiteral("Use cursor keys or scrollbars to scroll down."));
    show_dialog_->setObjectName(QStringLiteral("ShowDialog"));
    show_dialog_->setToolTip(QStringLiteral("Uncheck to hide dialog next time."));
    close_->setToolTip(QStringLiteral("Close window"));
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout(bottom_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(hint);
    row->addStretch();
    row->addWidget(show_dialog_);
    row->addSpacing(16);
    row->addWidget(close_);
}

void StartupDialog::PrepareToShow() {
    show_dialog_->setChecked(option_);
}

void StartupDialog::done(int result) {
    // Asked before the base class hides the dialog. A dialog that is not on screen keeps the
    // option as it is, since its box may never have been filled from it.
    if (isVisible()) {
        KeepChoice();
    }
    RichTextDialog::done(result);
}

void StartupDialog::KeepChoice() {
    option_ = show_dialog_->isChecked();
    store_(option_);
}

}  // namespace t4200::shell
