// The pages of the update dialog: captions, controls and buttons.
#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

#include "update/update_dialog.h"

namespace t4200::update {
namespace {

// Appends a word-wrapped label to the layout and returns it, so that a caller can keep the pointer
// and change the text later, as is done for the status label. Ownership passes to the widget that
// carries the layout.
QLabel* Text(QVBoxLayout* layout, const QString& text, bool bold = false) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        // Headings scale with the default font, for example from 10 to 13 points. This relies on a
        // font whose size is given in points.
        font.setPointSizeF(font.pointSizeF() * 1.3);
        label->setFont(font);
    }
    layout->addWidget(label);
    return label;
}

}  // namespace

// Builds the frame shared by the pages: an outer layout with the body as item 0 and the button row
// below it. BuildPages finds the body by that position, so nothing may be placed before it. The
// buttons are recorded in buttons_ but not connected here.
QWidget* UpdateDialog::AddPage(Page page, const QString& title, const QStringList& buttons) {
    auto* widget = new QWidget;
    auto* outer = new QVBoxLayout(widget);
    auto* body = new QVBoxLayout;
    if (!title.isEmpty()) {
        Text(body, title, true);
    }
    // The stretch of 1 gives spare height to the body and keeps the button row at the bottom.
    // Adding the body also gives the title label, created while the body had no widget, its
    // parent.
    outer->addLayout(body, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (const QString& caption : buttons) {
        auto* button = new QPushButton(caption);
        // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could
        // then click one, such as Cancel, while the user types in a field.
        button->setAutoDefault(false);
        buttons_[page].append(button);
        row->addWidget(button);
    }
    outer->addLayout(row);
    // The stack takes ownership of the page. An index beyond the current count is cut to the
    // count, so the page lands at its own number only if the lower-numbered pages are already in.
    pages_->insertWidget(page, widget);
    return widget;
}

// Adds the pages in ascending Page order, as AddPage needs, and stores the controls that are used
// later in members. It sets up captions and limits but no stored settings, so the check boxes and
// radio buttons still need their states afterwards.
void UpdateDialog::BuildPages() {
    // Fetches the body layout that AddPage put at position 0. The cast is unchecked and holds
    // because AddPage creates that item as a QVBoxLayout.
    const auto body = [](QWidget* page) {
        return static_cast<QVBoxLayout*>(page->layout()->itemAt(0)->layout());
    };
    // Shared by the boxes on the check page and the proxy page, so the same choice reads the same
    // in both places.
    const QString checkCaption =
        QStringLiteral("Check for updates on startup of this program (recommended).");

    QWidget* first = AddPage(kFirstStartPage, QStringLiteral("Automatic Update Notification"),
                             {QStringLiteral("&Proxy Settings"), QStringLiteral("&Close")});
    Text(body(first),
         QStringLiteral("This software has a built-in automatic update function that can "
                        "automatically notify you when a new update becomes available for "
                        "download."));
    R1 =
        new QRadioButton(QStringLiteral("Yes, I would like to enable the automatic update "
                                        "notification (recommended)."));
    R2 = new QRadioButton(
        QStringLiteral("No, I would like to check for updates manually (See info below)."));
    // The group makes the two choices exclusive. It belongs to the page, while the radio buttons
    // get their parent from the layout below.
    auto* choice = new QButtonGroup(first);
    choice->addButton(R1);
    choice->addButton(R2);
    body(first)->addWidget(R1);
    body(first)->addWidget(R2);
    Text(body(first), QStringLiteral("How to check for automatic updates manually:"), true);
    Text(body(first), QStringLiteral("Select \"Check for updates\" located under the help menu in "
                                     "the main window."));
    Text(body(first), QStringLiteral("Important Note:"), true);
    Text(body(first), QStringLiteral("In order for the automatic update notification to work "
                                     "properly you must grant this software access to the "
                                     "internet when using any type of firewall or internet "
                                     "security software."));
    // The stretch takes up the remaining height, so the texts stay together at the top instead of
    // spreading over the page.
    body(first)->addStretch(1);

    QWidget* check = AddPage(kCheckPage, QStringLiteral("Would you like to check for updates now?"),
                             {QStringLiteral("&Proxy Settings"), QStringLiteral("&Check Now"),
                              QStringLiteral("&Cancel")});
    // Starts empty and is kept in a member so that a status can be written into it later. The
    // stretch added after it pushes the check box down to the button row.
    status_label_ = Text(body(check), QString());
    check_page_notification_box_ = new QCheckBox(checkCaption);
    body(check)->addStretch(1);
    body(check)->addWidget(check_page_notification_box_);

    QWidget* available = AddPage(kAvailablePage, QStringLiteral("Updates are available!"),
                                 {QStringLiteral("&Update Now"), QStringLiteral("&Cancel")});
    Text(body(available), QStringLiteral("Click 'Update Now' button to start the update process"));
    Text(body(available), QStringLiteral("The update process will display the following steps:"));
    const QStringList steps = {QStringLiteral("What's new in this update"),
                               QStringLiteral("License Agreement"),
                               QStringLiteral("Files available for update"),
                               QStringLiteral("Download files"), QStringLiteral("Finalize Update")};
    for (qsizetype index = 0; index < steps.size(); ++index) {
        // Numbers start at 1, so index 0 gives "1:  What's new in this update". The step text is
        // joined on after arg() has run, so a percent sign in it would not be taken for a
        // placeholder.
        Text(body(available), QStringLiteral("%1:  ").arg(index + 1) + steps[index]);
    }
    body(available)->addStretch(1);

    QWidget* whatsNew = AddPage(kWhatsNewPage, QStringLiteral("What's new in this update"),
                                {QStringLiteral("&Next"), QStringLiteral("&Cancel")});
    whats_new_ = new QPlainTextEdit;
    whats_new_->setReadOnly(true);
    // No stretch follows, so the text box itself grows to fill the page; the file list further
    // down is placed the same way.
    body(whatsNew)->addWidget(whats_new_);

    // Keeps position 4 occupied. Without it the files page would ask for index 5 while the stack
    // holds four pages, land at 4, and shift the later pages down by one. With no title and no
    // captions, the page has an empty body and gets no entry in buttons_.
    AddPage(kUnusedPage, QString(), {});

    QWidget* files = AddPage(kFilesPage, QStringLiteral("Files available for update"),
                             {QStringLiteral("&Next"), QStringLiteral("&Cancel")});
    Text(body(files), QStringLiteral("Select files to update then press Next to start update "
                                     "process."));
    file_list_ = new QListWidget;
    body(files)->addWidget(file_list_);

    QWidget* download =
        AddPage(kDownloadPage, QStringLiteral("Downloading files from update server..."),
                {QStringLiteral("&Abort Update")});
    // The labels in this form start blank; the members let later code fill in the file name and
    // count without searching the page.
    auto* form = new QFormLayout;
    file_name_label_ = new QLabel;
    file_count_label_ = new QLabel;
    form->addRow(QStringLiteral("Active file: "), file_name_label_);
    form->addRow(QStringLiteral("Number of files: "), file_count_label_);
    body(download)->addLayout(form);
    Text(body(download), QStringLiteral("The automatic update will abort if the connection is lost "
                                        "for more than 20 sec."));
    file_progress_ = new QProgressBar;
    // Hides the percentage text. The range stays at QProgressBar's default of 0 to 100 here, so
    // code that sets values must scale to it or set its own range.
    file_progress_->setTextVisible(false);
    body(download)->addWidget(file_progress_);
    body(download)->addStretch(1);

    QWidget* complete = AddPage(kCompletePage, QStringLiteral("Download completed."),
                                {QStringLiteral("&Restart Now"), QStringLiteral("&Cancel")});
    Text(body(complete), QStringLiteral("Click the 'Restart Now' button to install the update and "
                                        "restart your program."));
    body(complete)->addStretch(1);

    // The empty title makes AddPage skip the heading, so the check box is the first item of the
    // body.
    QWidget* proxy =
        AddPage(kProxyPage, QString(), {QStringLiteral("&Accept"), QStringLiteral("&Cancel")});
    use_proxy_ = new QCheckBox(QStringLiteral("Use Proxy Server"));
    body(proxy)->addWidget(use_proxy_);
    auto* fields = new QFormLayout;
    proxy_address_ = new QLineEdit;
    proxy_address_->setMaxLength(kProxyFieldLength);
    proxy_port_ = new QLineEdit;
    proxy_port_->setMaxLength(kProxyPortLength);
    // Restricts typing to whole numbers of up to five digits. The field can still be empty, so
    // code that reads it must handle blank text. The line edit does not take ownership of a
    // validator, hence the parent argument, which ties its lifetime to the field.
    proxy_port_->setValidator(new QIntValidator(0, 99999, proxy_port_));
    proxy_user_ = new QLineEdit;
    proxy_user_->setMaxLength(kProxyFieldLength);
    proxy_password_ = new QLineEdit;
    proxy_password_->setMaxLength(kProxyFieldLength);
    // Masks the display only; text() still returns the password as typed.
    proxy_password_->setEchoMode(QLineEdit::Password);
    fields->addRow(QStringLiteral("Address:"), proxy_address_);
    fields->addRow(QStringLiteral("Port:"), proxy_port_);
    fields->addRow(QStringLiteral("User name:"), proxy_user_);
    fields->addRow(QStringLiteral("Password:"), proxy_password_);
    body(proxy)->addLayout(fields);
    // A separate widget from the box on the check page. Nothing here links the two, so a change to
    // the setting has to be shown in both.
    proxy_page_notification_box_ = new QCheckBox(checkCaption);
    body(proxy)->addStretch(1);
    body(proxy)->addWidget(proxy_page_notification_box_);
}

}  // namespace t4200::update
