#pragma once

#include <QPushButton>

#include "shell/rich_text_dialog.h"

namespace t4200::shell {

// TRevisionHistory, "Revision History": the program's revision history from T4200SIM_REV.RTF in a
// resizable window centred on the screen.
class TRevisionHistory : public RichTextDialog {
    Q_OBJECT
public:
    TRevisionHistory(const QString& program_folder, QWidget* parent);

    QPushButton& CloseButton() { return *close_; }

protected:
    void PrepareToShow() override;

private:
    QPushButton* close_;
};

}  // namespace t4200::shell
