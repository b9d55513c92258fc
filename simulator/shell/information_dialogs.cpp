#include "shell/information_dialogs.h"

namespace t4200::shell {

InformationDialogs::InformationDialogs(const QString& program_folder, const InformationLinks& links,
                                       StartupOption sim_information, StartupOption announcement,
                                       QWidget& parent)
    : show_sim_information_(sim_information.ShowAtStart),
      show_announcement_(announcement.ShowAtStart),
      revision_history_(new TREVHIS1(program_folder, &parent)),
      sim_information_(new TSimInformation(program_folder, sim_information.ShowAtStart,
                                           std::move(sim_information.Store), &parent)),
      sim_advert_(new TSimAdvert(program_folder, links, announcement.ShowAtStart,
                                 std::move(announcement.Store), &parent)),
      about_box_(new TAboutBox(links, *revision_history_, &parent)) {}

void InformationDialogs::ShowAtStart() {
    if (show_announcement_) {
        sim_advert_->exec();
    }
    if (show_sim_information_) {
        sim_information_->exec();
    }
}

void InformationDialogs::SetMessagePresenter(const RichTextDialog::MessagePresenter& presenter) {
    revision_history_->SetMessagePresenter(presenter);
    sim_information_->SetMessagePresenter(presenter);
    sim_advert_->SetMessagePresenter(presenter);
}

}  // namespace t4200::shell
