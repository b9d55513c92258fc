#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <functional>

#include "shell/rich_text_dialog.h"

namespace t4200::shell {

// A rich-text dialog that may also come at start: its bottom row carries the scrolling hint, the
// check box ShowDialog for its own start-up option and "&Close". At show the box takes the
// option; at every close, by any means, the option takes the box and is stored.
class StartupDialog : public RichTextDialog {
    Q_OBJECT
public:
    using OptionStore = std::function<void(bool)>;

    QCheckBox& ShowDialog() { return *show_dialog_; }
    QPushButton& CloseButton() { return *close_; }

    void done(int result) override;

protected:
    // `option` is the run-time variable of the option; `store` writes it to the settings.
    StartupDialog(QString file_path, QString unavailable_message, bool& option, OptionStore store,
                  QWidget* parent);

    void PrepareToShow() override;
    // The row to place at the bottom of the dialog's layout.
    QWidget& BottomRow() { return *bottom_; }

private:
    void KeepChoice();

    bool& option_;
    OptionStore store_;
    QWidget* bottom_;
    QCheckBox* show_dialog_;
    QPushButton* close_;
};

}  // namespace t4200::shell
