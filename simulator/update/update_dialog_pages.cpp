// The pages of the update dialog: captions, controls and buttons.
#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

#include "update/update_dialog.h"

namespace t4200::update {
namespace {

QLabel* Text(QVBoxLayout* layout, const QString& text, bool bold = false) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.3);
        label->setFont(font);
    }
    layout->addWidget(label);
    return label;
}

}  // namespace

QWidget* TUpdateAvailableDialog::AddPage(Page page, const QString& title,
                                         const QStringList& buttons) {
    auto* widget = new QWidget;
    auto* outer = new QVBoxLayout(widget);
    auto* body = new QVBoxLayout;
    if (!title.isEmpty()) {
        Text(body, title, true);
    }
    outer->addLayout(body, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (const QString& caption : buttons) {
        auto* button = new QPushButton(caption);
        button->setAutoDefault(false);
        buttons_[page].append(button);
        row->addWidget(button);
    }
    outer->addLayout(row);
    PageControl->insertWidget(page, widget);
    return widget;
}

void TUpdateAvailableDialog::BuildPages() {
    const auto body = [](QWidget* page) {
        return static_cast<QVBoxLayout*>(page->layout()->itemAt(0)->layout());
    };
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
    body(first)->addStretch(1);

    QWidget* check = AddPage(kCheckPage, QStringLiteral("Would you like to check for updates now?"),
                             {QStringLiteral("&Proxy Settings"), QStringLiteral("&Check Now"),
                              QStringLiteral("&Cancel")});
    lblUpdateLabelStatus = Text(body(check), QString());
    AutoUpdateNoteCheckBox = new QCheckBox(checkCaption);
    body(check)->addStretch(1);
    body(check)->addWidget(AutoUpdateNoteCheckBox);

    QWidget* available = AddPage(kAvailablePage, QStringLiteral("Updates are available!"),
                                 {QStringLiteral("&Update Now"), QStringLiteral("&Cancel")});
    Text(body(available), QStringLiteral("Click 'Update Now' button to start the update process"));
    Text(body(available), QStringLiteral("The update process will display the following steps:"));
    const QStringList steps = {QStringLiteral("What's new in this update"),
                               QStringLiteral("License Agreement"),
                               QStringLiteral("Files available for update"),
                               QStringLiteral("Download files"), QStringLiteral("Finalize Update")};
    for (qsizetype index = 0; index < steps.size(); ++index) {
        Text(body(available), QStringLiteral("%1:  ").arg(index + 1) + steps[index]);
    }
    body(available)->addStretch(1);

    QWidget* whatsNew = AddPage(kWhatsNewPage, QStringLiteral("What's new in this update"),
                                {QStringLiteral("&Next"), QStringLiteral("&Cancel")});
    UpdateInfoMemo = new QPlainTextEdit;
    UpdateInfoMemo->setReadOnly(true);
    body(whatsNew)->addWidget(UpdateInfoMemo);

    AddPage(kUnusedPage, QString(), {});

    QWidget* files = AddPage(kFilesPage, QStringLiteral("Files available for update"),
                             {QStringLiteral("&Next"), QStringLiteral("&Cancel")});
    Text(body(files), QStringLiteral("Select files to update then press Next to start update "
                                     "process."));
    checklist = new QListWidget;
    body(files)->addWidget(checklist);

    QWidget* download =
        AddPage(kDownloadPage, QStringLiteral("Downloading files from update server..."),
                {QStringLiteral("&Abort Update")});
    auto* form = new QFormLayout;
    lblFileName = new QLabel;
    lblFileCount = new QLabel;
    form->addRow(QStringLiteral("Active file: "), lblFileName);
    form->addRow(QStringLiteral("Number of files: "), lblFileCount);
    body(download)->addLayout(form);
    Text(body(download), QStringLiteral("The automatic update will abort if the connection is lost "
                                        "for more than 20 sec."));
    ProgressSingleFile = new QProgressBar;
    ProgressSingleFile->setTextVisible(false);
    body(download)->addWidget(ProgressSingleFile);
    body(download)->addStretch(1);

    QWidget* complete = AddPage(kCompletePage, QStringLiteral("Download completed."),
                                {QStringLiteral("&Restart Now"), QStringLiteral("&Cancel")});
    Text(body(complete), QStringLiteral("Click the 'Restart Now' button to install the update and "
                                        "restart your program."));
    body(complete)->addStretch(1);

    QWidget* proxy =
        AddPage(kProxyPage, QString(), {QStringLiteral("&Accept"), QStringLiteral("&Cancel")});
    UseProxy = new QCheckBox(QStringLiteral("Use Proxy Server"));
    body(proxy)->addWidget(UseProxy);
    auto* fields = new QFormLayout;
    ProxyAddress = new QLineEdit;
    ProxyAddress->setMaxLength(kProxyFieldLength);
    ProxyPortNumber = new QLineEdit;
    ProxyPortNumber->setMaxLength(kProxyPortLength);
    ProxyPortNumber->setValidator(new QIntValidator(0, 99999, ProxyPortNumber));
    ProxyUsername = new QLineEdit;
    ProxyUsername->setMaxLength(kProxyFieldLength);
    ProxyPassword = new QLineEdit;
    ProxyPassword->setMaxLength(kProxyFieldLength);
    ProxyPassword->setEchoMode(QLineEdit::Password);
    fields->addRow(QStringLiteral("Address:"), ProxyAddress);
    fields->addRow(QStringLiteral("Port:"), ProxyPortNumber);
    fields->addRow(QStringLiteral("User name:"), ProxyUsername);
    fields->addRow(QStringLiteral("Password:"), ProxyPassword);
    body(proxy)->addLayout(fields);
    AutoUpdateNoteCheckBox2 = new QCheckBox(checkCaption);
    body(proxy)->addStretch(1);
    body(proxy)->addWidget(AutoUpdateNoteCheckBox2);
}

}  // namespace t4200::update
