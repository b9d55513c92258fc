#pragma once

#include <QString>

#include "shell/about_box.h"
#include "shell/information_links.h"
#include "shell/revision_history.h"
#include "shell/sim_advert.h"
#include "shell/sim_information.h"

namespace t4200::shell {

// The main window's four information dialogs, each made when first asked for and kept, and the
// order in which the start-up ones come.
class InformationDialogs {
public:
    struct StartupOption {
        bool& ShowAtStart;                 // the run-time variable
        StartupDialog::OptionStore Store;  // writes it to the settings
    };

    // Dialogs are owned by `parent`, the main window, and centred on it.
    InformationDialogs(const QString& program_folder, const InformationLinks& links,
                       StartupOption sim_information, StartupOption announcement, QWidget& parent);

    TRevisionHistory& RevisionHistory();
    TSimInformation& SimInformation();
    TSimAdvert& SimAdvert();
    AboutDialog& AboutBox();

    // The start-up dialogs, each modal, in this order: the announcement when its option is on,
    // then the simulator information when its option is on.
    void ShowAtStart();

    void SetMessagePresenter(const RichTextDialog::MessagePresenter& presenter);

private:
    // The text dialog in `dialog`, made with `arguments` and the parent at first use and given
    // the message presenter.
    template <typename Dialog, typename... Arguments>
    Dialog& Made(Dialog*& dialog, Arguments&&... arguments);

    QString program_folder_;
    InformationLinks links_;
    StartupOption sim_information_option_;
    StartupOption announcement_option_;
    QWidget& parent_;
    RichTextDialog::MessagePresenter presenter_;
    TRevisionHistory* revision_history_ = nullptr;
    TSimInformation* sim_information_ = nullptr;
    TSimAdvert* sim_advert_ = nullptr;
    AboutDialog* about_box_ = nullptr;
};

}  // namespace t4200::shell
