#pragma once

#include <QLabel>

#include "shell/information_links.h"
#include "shell/startup_dialog.h"
#include "shell/tlink.h"
#include "shell/widgets/picture.h"

namespace t4200::shell {

// TSimAdvert, "Product Announcement": the KB800 micro drive, from DRIVE_INFO.RTF, with its
// brochure and its web page; its check box is the start-up option L31.
class TSimAdvert : public StartupDialog {
    Q_OBJECT
public:
    TSimAdvert(const QString& program_folder, InformationLinks links, bool& show_at_start,
               OptionStore store, QWidget* parent);

    Picture& BrochurePicture() { return *brochure_picture_; }
    LinkLabel& BrochureLink() { return *brochure_link_; }
    QLabel& BrochureLabel() { return *brochure_label_; }
    LinkLabel& WebsiteLink() { return *website_link_; }

protected:
    void PrepareToShow() override;

private:
    void OpenBrochure();
    void OpenWebsite();

    InformationLinks links_;
    QUrl product_page_;
    Picture* brochure_picture_;
    LinkLabel* brochure_link_;
    QLabel* brochure_label_;
    LinkLabel* website_link_;
};

}  // namespace t4200::shell
