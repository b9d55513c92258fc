/*
 * Creates the information dialogs on demand and keeps them for reuse. The text dialogs are made
 * through Made, which hands them the current message presenter; SetMessagePresenter updates those
 * that already exist, so it may be called before or after they are made.
 */
#include "shell/information_dialogs.h"

#include <utility>

namespace t4200::shell {

InformationDialogs::InformationDialogs(const QString& program_folder, const InformationLinks& links,
                                       StartupOption sim_information, StartupOption announcement,
                                       QWidget& parent)
    : program_folder_(program_folder),
      links_(links),
      sim_information_option_(std::move(sim_information)),
      announcement_option_(std::move(announcement)),
      parent_(parent) {}

// Takes the pointer member by reference, so the new dialog is stored in it and later calls return
// the same one. The parent is passed as the last constructor argument.
template <typename Dialog, typename... Arguments>
Dialog& InformationDialogs::Made(Dialog*& dialog, Arguments&&... arguments) {
    if (dialog == nullptr) {
        dialog = new Dialog(std::forward<Arguments>(arguments)..., &parent_);
        if (presenter_) {
            dialog->SetMessagePresenter(presenter_);
        }
    }
    return *dialog;
}

TRevisionHistory& InformationDialogs::RevisionHistory() {
    return Made(revision_history_, program_folder_);
}

TSimInformation& InformationDialogs::SimInformation() {
    return Made(sim_information_, program_folder_, sim_information_option_.ShowAtStart,
                sim_information_option_.Store);
}

TSimAdvert& InformationDialogs::SimAdvert() {
    return Made(sim_advert_, program_folder_, links_, announcement_option_.ShowAtStart,
                announcement_option_.Store);
}

// Also makes the revision history if it does not exist yet, since the box is built with a
// reference to it.
AboutDialog& InformationDialogs::AboutBox() {
    if (about_box_ == nullptr) {
        about_box_ = new AboutDialog(links_, RevisionHistory(), &parent_);
    }
    return *about_box_;
}

void InformationDialogs::ShowAtStart() {
    if (announcement_option_.ShowAtStart) {
        SimAdvert().exec();
    }
    // Read after the first exec() has returned; the option refers to the live variable, so a
    // change made meanwhile counts.
    if (sim_information_option_.ShowAtStart) {
        SimInformation().exec();
    }
}

void InformationDialogs::SetMessagePresenter(const RichTextDialog::MessagePresenter& presenter) {
    presenter_ = presenter;
    for (RichTextDialog* dialog :
         std::initializer_list<RichTextDialog*>{revision_history_, sim_information_, sim_advert_}) {
        if (dialog != nullptr) {
            dialog->SetMessagePresenter(presenter);
        }
    }
}

}  // namespace t4200::shell
