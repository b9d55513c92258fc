#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "shell/information_links.h"
#include "shell/revision_history.h"
#include "shell/tlink.h"

namespace t4200::shell {

// AboutDialog, "About...": the program's version, the maker's web site and notice, and the way to
// the revision history.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(InformationLinks links, TRevisionHistory& revision_history, QWidget* parent);

    QLabel& VersionLabel() { return *version_; }
    LinkLabel& WebsiteLink() { return *website_; }
    QToolButton& RevisionButton() { return *revision_button_; }
    QPushButton& CloseButton() { return *close_; }

    // The simulator's version, as the About box and the settings show it.
    static QString Version();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PrepareToShow();
    void ShowRevisionHistory();

    InformationLinks links_;
    TRevisionHistory& revision_history_;
    QLabel* version_;
    LinkLabel* website_;
    QToolButton* revision_button_;
    QPushButton* close_;
};

}  // namespace t4200::shell
