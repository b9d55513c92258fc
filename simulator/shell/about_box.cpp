/*
 * Builds a fixed-size dialog once, in its constructor, and fills in the version and web site each
 * time the program shows it. The constructor creates the widgets, connects them and lays them out;
 * showEvent then calls PrepareToShow for the texts. The revision history is a dialog owned
 * elsewhere and only referred to, so it must outlive this one.
 */
#include "shell/about_box.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QShowEvent>
#include <QVBoxLayout>

#include "shell/information_artwork.h"
#include "shell/widgets/picture.h"

namespace t4200::shell {
namespace {

QIcon RevisionIcon() {
    QPixmap pixmap(40, 48);
    // A new pixmap has undefined contents, so it is cleared before the cover is drawn on it. Its
    // 40 by 48 size equals the icon size set on the button, so the picture needs no scaling there.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    artwork::BrochureCover(painter, QRectF(0, 0, 40, 48));
    return QIcon(pixmap);
}

}  // namespace

QString AboutDialog::Version() {
    return QStringLiteral(T4200_VERSION);
}

AboutDialog::AboutDialog(InformationLinks links, TRevisionHistory& revision_history,
                         QWidget* parent)
    : QDialog(parent),
      links_(std::move(links)),
      revision_history_(revision_history),
      version_(new QLabel),
      website_(new LinkLabel),
      revision_button_(new QToolButton),
      close_(new QPushButton(QStringLiteral("&Close"))) {
    setObjectName(QStringLiteral("TAboutBox"));
    // Only a first caption; PrepareToShow replaces it when the dialog is shown.
    setWindowTitle(QStringLiteral("About..."));
    setFixedSize(588, 425);

    auto* picture = new Picture(artwork::DriveFront);
    picture->setFixedSize(200, 320);
    auto* product = new QLabel(QStringLiteral("T4200 Programming Simulator"));
    QFont product_font = product->font();
    product_font.setPointSize(16);
    product_font.setBold(true);
    product->setFont(product_font);
    auto* notice = new QLabel(QStringLiteral(
        "A training simulator of the T4200 compact AC drive: its digital operator, its control "
        "terminals and a motor, for learning to program the drive without one.\n\n"
        "The simulated drive follows the T4200's documented behaviour; before setting up a real "
        "drive, always consult its Technical Manual.\n\n"
        "Copyright \u00a9 Morvane. All rights reserved."));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    website_->setToolTip(QStringLiteral("Click here to visit our website"));
    // The address is read from links_ at the click, from the same field that gives the label its
    // text.
    connect(website_, &LinkLabel::Clicked, this, [this] { links_.OpenUrl(QUrl(links_.Website)); });
    revision_button_->setIcon(RevisionIcon());
    revision_button_->setIconSize(QSize(40, 48));
    revision_button_->setToolTip(QStringLiteral("View Revision History"));
    revision_button_->setAutoRaise(true);
    connect(revision_button_, &QToolButton::clicked, this, &AboutDialog::ShowRevisionHistory);
    // Enter closes the dialog through this button.
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(product);
    text->addWidget(version_);
    text->addWidget(website_);
    text->addSpacing(12);
    text->addWidget(notice, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(picture);
    body->addSpacing(12);
    body->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(revision_button_);
    buttons->addStretch();
    buttons->addWidget(close_);
    // The widgets were made without a parent. Setting this outermost layout on the dialog and
    // adding the others to it makes them the dialog's children, which are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; the texts are then already in place.
    if (!event->spontaneous()) {
        PrepareToShow();
    }
}

void AboutDialog::PrepareToShow() {
    setWindowTitle(QStringLiteral("About Morvane T4200 Software"));
    version_->setText(QStringLiteral("Version ") + Version());
    website_->setText(links_.Website);
    // Without an address the label is hidden, so there is no empty link to click.
    website_->setVisible(!links_.Website.isEmpty());
}

void AboutDialog::ShowRevisionHistory() {
    revision_history_.exec();
}

}  // namespace t4200::shell
