/*
 * Leads the user through an update in one dialog of stacked pages and handles the calls that
 * UpdateClient::DoUpdate makes during a run. Initialize has to come first, as it creates the
 * client and loads the stored choices. Handlers that need an answer show a page and wait in
 * ProcessNextStep until a button or the closing of the dialog calls FinishStep. The flags
 * suppress_dialogs_, suppress_errors_ and abort_update_ are shared by the check, the run and
 * Status, and decide what the user gets to see. If the user agrees to restart, StartHandOver
 * passes the download folder to the updater.
 */
#include "update/update_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QVBoxLayout>

#include "settings/installation_settings.h"
#include "settings/protected_value.h"
#include "settings/settings_keys.h"
#include "update/package_managed.h"
#include "updater/paths.h"

namespace t4200::update {
namespace {

// Goes with an empty host, for which UpdateClient::SetProxy returns before it reads the port.
constexpr quint16 kNoProxyPort = 21;

}  // namespace

// Sets up only the window and the page stack; EnsurePages fills in the pages when one is first
// needed. Message boxes, the yes/no question, the launch and the package check are stored as
// callables, and the rest of the class goes through these members.
UpdateDialog::UpdateDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TUpdateAvailableDialog"));
    setWindowTitle(QStringLiteral("Automatic Update"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(700, 399);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Arial"), 9));
    program_version_ = QCoreApplication::applicationVersion();
    message_ = [](QWidget& owner, bool error, const QString& text) {
        if (error) {
            QMessageBox::critical(&owner, QStringLiteral("Automatic Update"), text);
        } else {
            QMessageBox::information(&owner, QStringLiteral("Automatic Update"), text);
        }
    };
    launcher_ = [](const HandOverRequest& request) {
        LaunchResult result = LaunchUpdater(request);
        if (result.status == UpdateStatus::Ok) {
            // The updater waits for this process to end; the main window's close handling does
            // not run.
            QCoreApplication::exit(0);
        }
        return result;
    };
    // Updates replace the program's own files, which a package manager's installation keeps.
    package_managed_ = [] { return PackageManaged(QCoreApplication::applicationFilePath()); };
    question_ = [](QWidget& owner, const QString& text) {
        return QMessageBox::question(&owner, QStringLiteral("Automatic Update"), text) ==
               QMessageBox::Yes;
    };

    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget;
    layout->addWidget(pages_);
    LoadTexts();
}

UpdateDialog::~UpdateDialog() = default;

// Builds and connects the pages on first use. R1 serves as the mark that this has happened, so
// repeated calls do not connect a button twice.
void UpdateDialog::EnsurePages() {
    if (R1 != nullptr) {
        return;
    }
    BuildPages();
    connect(&Button(kFirstStartPage, 0), &QPushButton::clicked, this, &UpdateDialog::ShowProxyPage);
    connect(&Button(kFirstStartPage, 1), &QPushButton::clicked, this,
            &UpdateDialog::SaveAutoUpdateCheckSetting);
    connect(&Button(kCheckPage, 0), &QPushButton::clicked, this, &UpdateDialog::ShowProxyPage);
    connect(&Button(kCheckPage, 1), &QPushButton::clicked, this, &UpdateDialog::CheckNow);
    connect(&Button(kCheckPage, 2), &QPushButton::clicked, this, &QDialog::close);
    connect(&Button(kAvailablePage, 0), &QPushButton::clicked, this, &UpdateDialog::UpdateNow);
    connect(&Button(kAvailablePage, 1), &QPushButton::clicked, this, &QDialog::close);
    // These pages are shown while DoUpdate waits in ProcessNextStep. Button 0 goes on with the
    // run, button 1 ends it.
    for (const Page page : {kWhatsNewPage, kFilesPage, kCompletePage}) {
        connect(&Button(page, 0), &QPushButton::clicked, this, [this] { FinishStep(1); });
        connect(&Button(page, 1), &QPushButton::clicked, this, [this] { FinishStep(2); });
    }
    connect(&Button(kDownloadPage, 0), &QPushButton::clicked, this, &UpdateDialog::AbortUpdate);
    // A refused port keeps the page open with the entries as typed. A negative return page means
    // that the proxy page was opened by itself, so the dialog closes instead of going back.
    connect(&Button(kProxyPage, 0), &QPushButton::clicked, this, [this] {
        if (SaveProxySettings()) {
            proxy_return_page_ < 0 ? static_cast<void>(close())
                                   : ShowPage(static_cast<Page>(proxy_return_page_));
        }
    });
    connect(&Button(kProxyPage, 1), &QPushButton::clicked, this, [this] {
        proxy_return_page_ < 0 ? static_cast<void>(close())
                               : ShowPage(static_cast<Page>(proxy_return_page_));
    });
    // Connected to clicked, which setChecked does not emit. ShowNotificationChoice can therefore
    // set the buttons and boxes without coming back here and writing the settings again.
    connect(R1, &QRadioButton::clicked, this, [this] { SettingChangedByUser(true); });
    connect(R2, &QRadioButton::clicked, this, [this] { SettingChangedByUser(false); });
    connect(check_page_notification_box_, &QCheckBox::clicked, this,
            &UpdateDialog::SettingChangedByUser);
    connect(proxy_page_notification_box_, &QCheckBox::clicked, this,
            &UpdateDialog::SettingChangedByUser);
    connect(file_list_, &QListWidget::itemChanged, this, &UpdateDialog::ChecklistChanged);
    // Settings may have been loaded before there were any widgets; they are put into the new pages
    // now.
    if (notification_chosen_) {
        ShowNotificationChoice();
    }
    if (proxy_entry_) {
        ShowProxyEntry();
    }
}

// Both show() and exec() pass through here, so the pages exist before showEvent uses their check
// boxes.
void UpdateDialog::setVisible(bool visible) {
    if (visible) {
        EnsurePages();
    }
    QDialog::setVisible(visible);
}

QPushButton& UpdateDialog::Button(Page page, int index) {
    EnsurePages();
    return *buttons_[page].at(index);
}

int UpdateDialog::CurrentPage() {
    EnsurePages();
    return pages_->currentIndex();
}

// Paints at once, so the new page is visible even if the caller goes on working before it returns
// to the event loop.
void UpdateDialog::ShowPage(Page page) {
    EnsurePages();
    pages_->setCurrentIndex(page);
    // Esc and Return act on the page's own buttons only.
    repaint();
}

void UpdateDialog::LoadTexts() {
    texts_ = UpdateStrings();
}

// Also remembered for the client that a later Initialize creates.
void UpdateDialog::SetReceiveTimeout(std::chrono::milliseconds timeout) {
    receive_timeout_ = timeout;
    if (client_) {
        client_->SetReceiveTimeout(timeout);
    }
}

// Can be called again and starts from the uninitialized state each time. It destroys the present
// client, so it must not be called while a check or a run of that client is active. If it returns
// early, initialized_ stays false, and not_initialized_reason_ holds any explanation for the user.
void UpdateDialog::Initialize(const QString& settings_path, const QString& program_name,
                              const settings::InstallationSettings& installation,
                              const QString& start_key) {
    const UpdateServerResult server = UpdateServerFrom(installation);
    initialized_ = false;
    first_start_ = false;
    client_.reset();
    not_initialized_reason_ = server.error;
    if (settings_path.isEmpty() || program_name.isEmpty() || start_key.isEmpty()) {
        return;
    }
    settings_.SetPath(settings_path);
    program_name_ = program_name;
    start_key_ = start_key;
    proxy_return_page_ = 0;
    // The user's choices stand whether or not this installation names an update server, so the
    // setup dialog and the proxy page show and keep them.
    LoadProxySettings();
    // Writes the value it has just read back to the settings, so the key is stored from then on
    // even if it was missing.
    SetCheckForUpdates(
        settings_.ReadBoolean(settings::kUpdateNotification, settings::kUpdateNotificationValue));
    if (!server.server) {
        return;
    }
    // An update server without a user name or a password is treated as not configured.
    if (server.server->user.isEmpty() || server.server->password.isEmpty()) {
        not_initialized_reason_ = QStringLiteral("[update] user or password is empty");
        return;
    }
    initialized_ = true;
    client_ = std::make_unique<UpdateClient>(*server.server, program_version_);
    client_->SetReceiveTimeout(receive_timeout_);
    // LoadProxySettings ran above while there was no client, so the proxy has to be handed over
    // again.
    TransferSettings();
    // The stored key is the one for which the user last answered the first-start page. Any other
    // value, also a missing one, brings the page up again.
    first_start_ = settings_.ReadString(settings::kUpdateNotification,
                                        settings::kFirstTimeStartID) != start_key_;
}

// Without pages there is nothing to fill in; EnsurePages calls this again once they are built.
void UpdateDialog::ShowProxyEntry() {
    if (use_proxy_ == nullptr) {
        return;
    }
    use_proxy_->setChecked(proxy_entry_->use);
    proxy_address_->setText(proxy_entry_->address);
    proxy_port_->setText(proxy_entry_->port);
    proxy_user_->setText(proxy_entry_->user);
    proxy_password_->setText(proxy_entry_->password);
}

// Called before each check and run, so the stored settings are what the client uses. Entries typed
// on the proxy page but not saved are overwritten by this.
void UpdateDialog::LoadProxySettings() {
    const QString& section = settings::kProxySettings;
    proxy_entry_ = ProxyEntry{
        settings_.ReadBoolean(section, settings::kProxyUse),
        settings_.ReadString(section, settings::kProxyAddress).left(kProxyFieldLength),
        settings_.ReadIntegerAsString(section, settings::kProxyPort).left(kProxyPortLength),
        settings_.ReadString(section, settings::kProxyUser).left(kProxyFieldLength),
        settings::ReadProtectedString(settings_, section, settings::kProxyPassword)
            .left(kProxyFieldLength)};
    ShowProxyEntry();
    TransferSettings();
}

// The port is checked before anything is written, so a refused entry leaves the stored settings
// unchanged. This holds even if the proxy is switched off: "0" and "80a" are refused, "8080" is
// taken.
bool UpdateDialog::SaveProxySettings() {
    bool isNumber = false;
    const int port = proxy_port_->text().toInt(&isNumber);
    if (!isNumber || port < 1 || port > 65535) {
        message_(*this, true,
                 QStringLiteral("The proxy port must be a whole number from 1 to 65535."));
        proxy_port_->setFocus();
        return false;
    }
    const QString& section = settings::kProxySettings;
    settings_.WriteBoolean(section, settings::kProxyUse, use_proxy_->isChecked());
    settings_.WriteString(section, settings::kProxyAddress, proxy_address_->text());
    settings_.WriteInteger(section, settings::kProxyPort, port);
    settings_.WriteString(section, settings::kProxyUser, proxy_user_->text());
    settings::WriteProtectedString(settings_, section, settings::kProxyPassword,
                                   proxy_password_->text());
    // Keeps the copy in memory equal to what was stored, as TransferSettings reads the copy and
    // not the settings.
    proxy_entry_ = ProxyEntry{use_proxy_->isChecked(), proxy_address_->text(), proxy_port_->text(),
                              proxy_user_->text(), proxy_password_->text()};
    TransferSettings();
    return true;
}

// Settings may have been stored with a bad port, so it is checked again here. With the proxy
// switched on and a port of "70000", the host is left empty and the client connects directly.
void UpdateDialog::TransferSettings() {
    const ProxyEntry entry = proxy_entry_.value_or(ProxyEntry{});
    bool isNumber = false;
    const int port = entry.port.toInt(&isNumber);
    // A port that is no number leaves the proxy unused rather than pointed at a wrong port.
    if (entry.use && isNumber && port >= 1 && port <= 65535) {
        proxy_ = {entry.address, static_cast<quint16>(port), entry.user, entry.password};
    } else {
        proxy_ = {QString(), kNoProxyPort, QString(), QString()};
    }
    if (client_) {
        client_->SetProxy(proxy_);
    }
}

void UpdateDialog::ShowNotificationChoice() {
    if (R1 == nullptr) {
        return;
    }
    R1->setChecked(AutoUpdateNotificationEnabled);
    R2->setChecked(!AutoUpdateNotificationEnabled);
    check_page_notification_box_->setChecked(AutoUpdateNotificationEnabled);
    proxy_page_notification_box_->setChecked(AutoUpdateNotificationEnabled);
}

// The choice takes effect and is stored at once, without a separate save. notification_chosen_
// lets EnsurePages show it if the pages do not exist yet.
void UpdateDialog::SetCheckForUpdates(bool check) {
    AutoUpdateNotificationEnabled = check;
    notification_chosen_ = true;
    ShowNotificationChoice();
    settings_.WriteBoolean(settings::kUpdateNotification, settings::kUpdateNotificationValue,
                           check);
}

void UpdateDialog::SettingChangedByUser(bool value) {
    SetCheckForUpdates(value);
}

// Stores the start key, so the next Initialize with the same key does not ask again. Leaving the
// first-start page in another way stores no key, and the question returns.
void UpdateDialog::SaveAutoUpdateCheckSetting() {
    SetCheckForUpdates(R1->isChecked());
    settings_.WriteString(settings::kUpdateNotification, settings::kFirstTimeStartID, start_key_);
    first_start_ = false;
    close();
}

void UpdateDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    check_page_notification_box_->setChecked(AutoUpdateNotificationEnabled);
    proxy_page_notification_box_->setChecked(AutoUpdateNotificationEnabled);
}

// The check made without a request by the user: a failure is not reported and simply counts as no
// update.
bool UpdateDialog::CheckForUpdateAuto(bool force) {
    // Without an update server the feature is off; the box comes only when the user asks.
    if (!initialized_) {
        return false;
    }
    // Blocks until the dialog is closed, so the choice made there already counts in the test that
    // follows. Closing the dialog also cancels the client, but the next check clears that mark.
    if (first_start_) {
        ShowUpdateDialog(QString());
    }
    if (!force && !AutoUpdateNotificationEnabled) {
        return false;
    }
    LoadProxySettings();
    suppress_dialogs_ = true;
    suppress_errors_ = true;
    abort_update_ = false;
    const CheckResult result = client_->NewVersionAvailable();
    update_available_ = result.kind == CheckResult::Kind::Found;
    if (!AutoUpdateNotificationEnabled) {
        update_available_ = false;
    }
    suppress_dialogs_ = false;
    suppress_errors_ = false;
    return update_available_;
}

// show_dialog only governs the message that there is no update. Errors, refusals and a cancelled
// check are reported in either case. CheckNow passes false because it shows that message itself.
bool UpdateDialog::CheckForUpdate(bool show_dialog) {
    if (!initialized_) {
        ReportNotInitialized();
        return false;
    }
    LoadProxySettings();
    suppress_dialogs_ = true;
    suppress_errors_ = false;
    abort_update_ = false;
    const CheckResult result = client_->NewVersionAvailable();
    const bool found = result.kind == CheckResult::Kind::Found;
    if (result.kind == CheckResult::Kind::Error || result.kind == CheckResult::Kind::Refused) {
        ReportCheckError(result);
    } else if (result.kind == CheckResult::Kind::Cancelled) {
        // Aborted, so "Check Now" does not go on to say there is no update.
        abort_update_ = true;
        message_(*this, false, QStringLiteral("The check for updates was cancelled."));
    } else if (!found && show_dialog) {
        message_(*this, false, texts_.value(QStringLiteral("strAU_No_Update_Available")));
    }
    suppress_dialogs_ = false;
    return found;
}

void UpdateDialog::ReportNotInitialized() {
    QString text = texts_.value(QStringLiteral("IDS_11"));
    if (!not_initialized_reason_.isEmpty()) {
        text += QStringLiteral("\n\n") + not_initialized_reason_;
    }
    message_(*this, true, text);
}

// Goes through Status, so a failed check gets the same wording as a failed run. Once reported it
// also sets abort_update_, which CheckNow reads afterwards.
void UpdateDialog::ReportCheckError(const CheckResult& result) {
    Status(result.reason, result.status);
}

void UpdateDialog::ShowUpdateDialog(const QString& caption) {
    // The first-start question comes before everything else, even if an update is already known.
    ShowPage(first_start_ ? kFirstStartPage : update_available_ ? kAvailablePage : kCheckPage);
    status_label_->setText(texts_.value(QStringLiteral("strAU_Update_Might_be_available")));
    setWindowTitle(caption.isEmpty() ? texts_.value(QStringLiteral("IDS_16"))
                                     : caption + texts_.value(QStringLiteral("IDS_15")));
    QCoreApplication::processEvents();
    exec();
}

void UpdateDialog::ShowProxySettingDialog() {
    // Marks the proxy page as opened alone, so both of its buttons close the dialog.
    proxy_return_page_ = -1;
    ShowPage(kProxyPage);
    exec();
}

void UpdateDialog::ShowProxyPage() {
    proxy_return_page_ = CurrentPage();
    ShowPage(kProxyPage);
}

void UpdateDialog::CheckNow() {
    if (!initialized_) {
        ReportNotInitialized();
        return;
    }
    LoadProxySettings();
    suppress_dialogs_ = true;
    suppress_errors_ = false;
    abort_update_ = false;
    status_label_->setText(texts_.value(QStringLiteral("strAU_Update_Checking")));
    status_label_->repaint();
    // A false answer has two meanings. With abort_update_ set, the user has already been told of
    // an error or a cancel; without it, the check succeeded and found nothing.
    if (CheckForUpdate(false)) {
        status_label_->setText(texts_.value(QStringLiteral("strAU_Update_Available")));
        ShowPage(kAvailablePage);
        update_available_ = true;
    } else if (!abort_update_) {
        update_available_ = false;
        status_label_->setText(texts_.value(QStringLiteral("strAU_Update_Might_be_available")));
        message_(*this, false, texts_.value(QStringLiteral("strAU_No_Update_Available")));
    }
    suppress_dialogs_ = false;
}

// Runs the whole update and returns when it is over. DoUpdate checks the feed again, so what is
// offered comes from a fresh feed and not from the check that led to this page.
void UpdateDialog::UpdateNow() {
    // The page stays visible while the feed is fetched. Disabling the button also blocks Esc,
    // because keyPressEvent asks whether this button is enabled.
    Button(kAvailablePage, 1).setEnabled(false);
    LoadProxySettings();
    abort_update_ = false;
    suppress_errors_ = false;
    // The downloads and later the updater live in a folder of this run that only the user can
    // enter.
    downloads_ = std::make_unique<QTemporaryDir>(
        QDir::tempPath() + u'/' +
        QLatin1StringView(updater::kRunFolderPrefix.data(),
                          qsizetype(updater::kRunFolderPrefix.size())) +
        QStringLiteral("XXXXXX"));
    UpdateRunResult run;
    // QTemporaryDir deletes its folder when downloads_ is replaced or destroyed, unless
    // StartHandOver has passed it on. If the folder could not be made, run keeps its defaults and
    // no restart follows.
    if (downloads_->isValid()) {
        run = client_->DoUpdate(*this, downloads_->path());
    } else {
        Status(QStringLiteral("cannot make a temporary folder"), UpdateStatus::FileReplaceError);
    }
    Button(kAvailablePage, 1).setEnabled(true);
    if (run.restart) {
        StartHandOver(run);
    }
    close();
}

// The run continues while the question is open. After a yes, suppress_errors_ silences whatever
// the stopped run may still report; UpdateNow clears it for the next one.
void UpdateDialog::AbortUpdate() {
    if (question_(*this, texts_.value(QStringLiteral("IDS_12")))) {
        client_->Cancel();
        suppress_errors_ = true;
        close();
    }
}

// Lets DoUpdate wait inside one of its callbacks while the window stays usable. Only status 1
// means go on. If the loop ends without FinishStep, as when the application exits, step_status_ is
// still 0 and the answer is 2, stop.
int UpdateDialog::ProcessNextStep() {
    step_status_ = 0;
    QEventLoop loop;
    waiting_ = &loop;
    loop.exec();
    // The loop lives on this stack frame, so the pointer must not outlast it.
    waiting_ = nullptr;
    return step_status_ == 1 ? 1 : 2;
}

// If no step is waiting, only the number is stored, and the next ProcessNextStep resets it. A stop
// between two steps therefore has to reach the run through the client's Cancel().
void UpdateDialog::FinishStep(int status) {
    step_status_ = status;
    if (waiting_) {
        waiting_->quit();
    }
}

// Two things may be holding up a run: a page waiting for a button, which FinishStep releases, and
// a network request, which Cancel() aborts. Both are needed, since the dialog does not know here
// which one is active.
void UpdateDialog::closeEvent(QCloseEvent* event) {
    // Also the title bar's close button: the running step or run ends with the dialog.
    FinishStep(2);
    if (client_) {
        client_->Cancel();
    }
    QDialog::closeEvent(event);
}

// QDialog would let a plain Esc dismiss the dialog from any page, so that key is not passed on.
// Esc together with a modifier and all other keys keep their usual handling.
void UpdateDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Esc is the key of one button on some pages; the others are left only through their buttons.
    switch (CurrentPage()) {
        case kCheckPage:
        case kAvailablePage:
            // Button 2 closes the check page and button 1 the available page. While UpdateNow has
            // button 1 disabled, Esc does nothing.
            if (Button(static_cast<Page>(CurrentPage()), CurrentPage() == kCheckPage ? 2 : 1)
                    .isEnabled()) {
                close();
            }
            break;
        case kDownloadPage:
            AbortUpdate();
            break;
        case kProxyPage:
            Button(kProxyPage, 1).click();
            break;
        default:
            break;
    }
}

// With two of three files ticked the label shows 2 and the button is enabled. With none ticked the
// run cannot go on, only be stopped.
void UpdateDialog::ChecklistChanged() {
    int ticked = 0;
    for (int row = 0; row < file_list_->count(); ++row) {
        ticked += file_list_->item(row)->checkState() == Qt::Checked ? 1 : 0;
    }
    file_count_label_->setText(QString::number(ticked));
    Button(kFilesPage, 0).setEnabled(ticked > 0);
}

// The answer goes straight back to DoUpdate, where false ends the run before the download folder
// is opened.
bool UpdateDialog::DownloadedWhatsNew(const QString& text) {
    if (suppress_dialogs_) {
        return true;
    }
    EnsurePages();
    whats_new_->setPlainText(
        !package_managed_()
            ? text
            : QStringLiteral("Updates of this installation come through the system's package "
                             "manager.\n\n") +
                  text);
    ShowPage(kWhatsNewPage);
    const int result = ProcessNextStep();
    if (result == 2) {
        close();
        return false;
    }
    return true;
}

// Ticks are returned to DoUpdate by emptying the names that were not chosen. The names stay in
// place because DoUpdate finds each entry by its position.
void UpdateDialog::GetFileList(QStringList& list) {
    if (package_managed_()) {
        message_(*this, false,
                 QStringLiteral("This installation is updated through the system's package "
                                "manager; the simulator does not replace its own files."));
        abort_update_ = true;
        // DoUpdate tests for a cancel right after this handler, so no file is downloaded. The list
        // itself is left as it was.
        client_->Cancel();
        close();
        return;
    }
    EnsurePages();
    {
        // Each setCheckState would emit itemChanged and run ChecklistChanged on a half-filled
        // list. It is called once below instead, which also covers an empty list.
        const QSignalBlocker quiet(file_list_);
        file_list_->clear();
        for (const QString& name : list) {
            auto* item = new QListWidgetItem(name, file_list_);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    }
    ChecklistChanged();
    if (!suppress_dialogs_) {
        ShowPage(kFilesPage);
        if (ProcessNextStep() == 2) {
            abort_update_ = true;
            client_->Cancel();
            QCoreApplication::processEvents();
            close();
            return;
        }
    }
    // Rows were added in the order of the list, so row and index agree.
    for (int row = 0; row < file_list_->count() && row < list.size(); ++row) {
        if (file_list_->item(row)->checkState() != Qt::Checked) {
            list[row].clear();
        }
    }
    file_progress_->setValue(0);
    if (!suppress_dialogs_) {
        ShowPage(kDownloadPage);
    }
    QCoreApplication::processEvents();
}

// The maximum is at least 1, because a QProgressBar whose range is 0 to 0 shows a busy bar. A file
// of 3 GiB counts to 3145728, whereas its 3221225472 bytes would not fit an int.
void UpdateDialog::FileProgress(const QString& fileName, qint64 position, qint64 size) {
    if (suppress_dialogs_) {
        return;
    }
    EnsurePages();
    file_name_label_->setText(texts_.value(QStringLiteral("IDS_17")) +
                              QFileInfo(fileName).fileName());
    // The bar counts in KiB so that files beyond 2 GiB still fit its int range.
    file_progress_->setMaximum(static_cast<int>(std::max<qint64>(size / 1024, 1)));
    // Limited to the size, so the value cannot pass the maximum. A file of 700 bytes has maximum 1
    // and value 0.
    file_progress_->setValue(static_cast<int>(std::min(position, size) / 1024));
}

// Reports one failure and ends the run. A status for which StatusReport has no text is ignored.
void UpdateDialog::Status(const QString& text, UpdateStatus status) {
    if (suppress_errors_) {
        return;
    }
    const QString report = StatusReport(texts_, static_cast<int>(status));
    if (report.isEmpty() || abort_update_) {
        return;
    }
    // Set before the message box opens, since its event loop could let another report in. Later
    // reports are dropped until a new check or run clears the flag.
    abort_update_ = true;
    if (client_) {
        client_->Cancel();
    }
    // The reason stands between the report and the advice: "Access Error #1" alone does not tell a
    // trainer whether the password or the certificate is wrong.
    QString message = texts_.value(QStringLiteral("IDS_28")) + report;
    if (!text.isEmpty()) {
        message += QStringLiteral("\n\n") + text;
    }
    message += QStringLiteral("\n\n") + texts_.value(QStringLiteral("IDS_29"));
    message_(*this, true, message);
    close();
}

// True ends up in run.restart, on which UpdateNow starts the hand-over. Closing the dialog counts
// as no.
bool UpdateDialog::AppRestart() {
    ShowPage(kCompletePage);
    if (ProcessNextStep() == 1) {
        return true;
    }
    close();
    return false;
}

void UpdateDialog::StartHandOver(const UpdateRunResult& run) {
    HandOverRequest request;
    request.processId = QCoreApplication::applicationPid();
    request.appname = run.control.appname;
    request.appparam = run.control.appparam;
    request.appcomps = run.control.appcomps;
    request.programFolder = QCoreApplication::applicationDirPath();
    request.downloadFolder = downloads_->path();
    // The updater needs the folder after this process has ended, so its automatic removal is
    // switched off before the launch. If the launch fails, nobody takes the folder over and
    // removal is switched on again.
    downloads_->setAutoRemove(false);
    // A failed hand-over is reported: the user would otherwise think the update was installed.
    abort_update_ = false;
    if (const LaunchResult result = launcher_(request); result.status != UpdateStatus::Ok) {
        downloads_->setAutoRemove(true);
        Status(result.error, result.status);
    }
}

}  // namespace t4200::update
