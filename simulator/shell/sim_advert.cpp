/*
 * Shows the KB800 announcement as a start-up dialog. The base class is given the text file, the
 * message for when that text is unavailable and the start-up flag; this class arranges pictures
 * and links around the base's own widgets. The picture, the link and the label beside it lead to
 * the brochure, a further link to the product page, and both actions go out through the functions
 * in the links passed in.
 */
#include "shell/sim_advert.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "shell/information_artwork.h"
#include "shell/pdf_documents.h"

namespace t4200::shell {
namespace {

// The label beside the brochure link opens the brochure too.
class ClickableLabel : public QLabel {
public:
    ClickableLabel(const QString& text, std::function<void()> clicked)
        : QLabel(text), clicked_(std::move(clicked)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // The rectangle test lets the user drag off the label to cancel: on a label 200 pixels wide, a
    // release at x = 250 does nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            clicked_();
        }
    }

private:
    std::function<void()> clicked_;
};

}  // namespace

// The label's function captures this while the object is still being built, which is fine because
// it runs on a click, when the constructor is long done.
TSimAdvert::TSimAdvert(const QString& program_folder, InformationLinks links, bool& show_at_start,
                       OptionStore store, QWidget* parent)
    : StartupDialog(program_folder + QStringLiteral("/DRIVE_INFO.RTF"),
                    QStringLiteral("Drive Information Unavailable!"), show_at_start,
                    std::move(store), parent),
      links_(std::move(links)),
      brochure_picture_(new Picture(artwork::BrochureCover)),
      brochure_link_(new LinkLabel(QStringLiteral("KB800 Brochure"))),
      brochure_label_(new ClickableLabel(QStringLiteral("Click here to view KB800 Brochure"),
                                         [this] { OpenBrochure(); })),
      website_link_(new LinkLabel(QStringLiteral("View KB800 on Website"))) {
    setObjectName(QStringLiteral("TSimAdvert"));
    setWindowTitle(QStringLiteral("Product Announcement"));
    setFixedSize(1014, 628);

    auto* title = new QLabel(QStringLiteral("KB800 Industrial AC Microdrive"));
    QFont title_font = title->font();
    title_font.setPointSize(16);
    title_font.setBold(true);
    title->setFont(title_font);
    auto* drive = new Picture(artwork::Kb800Drive);
    drive->setFixedSize(150, 230);
    brochure_picture_->setFixedSize(110, 150);
    brochure_picture_->setToolTip(QStringLiteral("Click here to open flyer"));
    brochure_picture_->setCursor(Qt::PointingHandCursor);
    connect(brochure_picture_, &Picture::Clicked, this, &TSimAdvert::OpenBrochure);
    connect(brochure_link_, &LinkLabel::Clicked, this, &TSimAdvert::OpenBrochure);
    connect(website_link_, &LinkLabel::Clicked, this, &TSimAdvert::OpenWebsite);

    auto* side = new QVBoxLayout;
    side->addWidget(drive, 0, Qt::AlignHCenter);
    side->addSpacing(12);
    side->addWidget(brochure_picture_, 0, Qt::AlignHCenter);
    side->addWidget(brochure_link_, 0, Qt::AlignHCenter);
    side->addWidget(brochure_label_, 0, Qt::AlignHCenter);
    side->addSpacing(12);
    side->addWidget(website_link_, 0, Qt::AlignHCenter);
    side->addStretch();

    auto* body = new QHBoxLayout;
    body->addLayout(side);
    body->addWidget(&REVEDIT(), 1);
    // The widgets above are created without a parent. Adding them to a layout that belongs to the
    // dialog makes the dialog their owner, so it deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(body, 1);
    layout->addWidget(&BottomRow());
}

void TSimAdvert::PrepareToShow() {
    // Read anew at each preparation, and before the link's visibility is decided from it;
    // OpenWebsite later opens this same address.
    product_page_ = QUrl(links_.ProductPage);
    // An installation without a product page has no such link.
    website_link_->setVisible(!product_page_.isEmpty());
    StartupDialog::PrepareToShow();
}

void TSimAdvert::OpenBrochure() {
    links_.OpenDocument(kBrochureKB800);
}

void TSimAdvert::OpenWebsite() {
    links_.OpenUrl(product_page_);
}

}  // namespace t4200::shell
