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

TREVHIS1& InformationDialogs::RevisionHistory() {
    if (revision_history_ == nullptr) {
        revision_history_ = new TREVHIS1(program_folder_, &parent_);
        if (presenter_) {
            revision_history_->SetMessagePresenter(presenter_);
        }
    }
    return *revision_history_;
}

TSimInformation& InformationDialogs::SimInformation() {
    if (sim_information_ == nullptr) {
        sim_information_ = new TSimInformation(program_folder_, sim_information_option_.ShowAtStart,
                                               sim_information_option_.Store, &parent_);
        if (presenter_) {
            sim_information_->SetMessagePresenter(presenter_);
        }
    }
    return *sim_information_;
}

TSimAdvert& InformationDialogs::SimAdvert() {
    if (sim_advert_ == nullptr) {
        sim_advert_ = new TSimAdvert(program_folder_, links_, announcement_option_.ShowAtStart,
                                     announcement_option_.Store, &parent_);
        if (presenter_) {
            sim_advert_->SetMessagePresenter(presenter_);
        }
    }
    return *sim_advert_;
}

TAboutBox& InformationDialogs::AboutBox() {
    if (about_box_ == nullptr) {
        about_box_ = new TAboutBox(links_, RevisionHistory(), &parent_);
    }
    return *about_box_;
}

void InformationDialogs::ShowAtStart() {
    if (announcement_option_.ShowAtStart) {
        SimAdvert().exec();
    }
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
