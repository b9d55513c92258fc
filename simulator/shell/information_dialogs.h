#pragma once

#include <QString>

#include "shell/about_box.h"
#include "shell/information_links.h"
#include "shell/revision_history.h"
#include "shell/sim_advert.h"
#include "shell/sim_information.h"

namespace t4200::shell {

// The main window's four information dialogs, made once and shown on demand, and the order in
// which the start-up ones come.
class InformationDialogs {
public:
    struct StartupOption {
        bool& ShowAtStart;                 // the run-time variable
        StartupDialog::OptionStore Store;  // writes it to the settings
    };

    // Dialogs are owned by `parent`, the main window, and centred on it.
    InformationDialogs(const QString& program_folder, const InformationLinks& links,
                       StartupOption sim_information, StartupOption announcement, QWidget& parent);

    TREVHIS1& RevisionHistory() { return *revision_history_; }
    TSimInformation& SimInformation() { return *sim_information_; }
    TSimAdvert& SimAdvert() { return *sim_advert_; }
    TAboutBox& AboutBox() { return *about_box_; }

    // The start-up dialogs, each modal, in this order: the announcement when its option is on,
    // then the simulator information when its option is on.
    void ShowAtStart();

    void SetMessagePresenter(const RichTextDialog::MessagePresenter& presenter);

private:
    bool& show_sim_information_;
    bool& show_announcement_;
    TREVHIS1* revision_history_;
    TSimInformation* sim_information_;
    TSimAdvert* sim_advert_;
    TAboutBox* about_box_;
};

}  // namespace t4200::shell
