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

constexpr quint16 kNoProxyPort = 21;

}  // namespace

TUpdateAvailableDialog::TUpdateAvailableDialog(QWidget* parent) : QDialog(parent) {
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
    programVersion_ = QCoreApplication::applicationVersion();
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
    packageManaged_ = [] { return PackageManaged(QCoreApplication::applicationFilePath()); };
    question_ = [](QWidget& owner, const QString& text) {
        return QMessageBox::question(&owner, QStringLiteral("Automatic Update"), text) ==
               QMessageBox::Yes;
    };

    auto* layout = new QVBoxLayout(this);
    PageControl = new QStackedWidget;
    layout->addWidget(PageControl);
    UpdateStringsLoad();
}

TUpdateAvailableDialog::~TUpdateAvailableDialog() = default;

void TUpdateAvailableDialog::EnsurePages() {
    if (R1 != nullptr) {
        return;
    }
    BuildPages();
    connect(&Button(kFirstStartPage, 0), &QPushButton::clicked, this,
            &TUpdateAvailableDialog::ShowProxyPage);
    connect(&Button(kFirstStartPage, 1), &QPushButton::clicked, this,
            &TUpdateAvailableDialog::Save_AutoUpdate_Check_Setting);
    connect(&Button(kCheckPage, 0), &QPushButton::clicked, this,
            &TUpdateAvailableDialog::ShowProxyPage);
    connect(&Button(kCheckPage, 1), &QPushButton::clicked, this, &TUpdateAvailableDialog::CheckNow);
    connect(&Button(kCheckPage, 2), &QPushButton::clicked, this, &QDialog::close);
    connect(&Button(kAvailablePage, 0), &QPushButton::clicked, this,
            &TUpdateAvailableDialog::UpdateNow);
    connect(&Button(kAvailablePage, 1), &QPushButton::clicked, this, &QDialog::close);
    for (const Page page : {kWhatsNewPage, kFilesPage, kCompletePage}) {
        connect(&Button(page, 0), &QPushButton::clicked, this, [this] { FinishStep(1); });
        connect(&Button(page, 1), &QPushButton::clicked, this, [this] { FinishStep(2); });
    }
    connect(&Button(kDownloadPage, 0), &QPushButton::clicked, this,
            &TUpdateAvailableDialog::AbortUpdate);
    connect(&Button(kProxyPage, 0), &QPushButton::clicked, this, [this] {
        if (Save_Proxy_settings()) {
            intProxyReturnPage < 0 ? static_cast<void>(close())
                                   : ShowPage(static_cast<Page>(intProxyReturnPage));
        }
    });
    connect(&Button(kProxyPage, 1), &QPushButton::clicked, this, [this] {
        intProxyReturnPage < 0 ? static_cast<void>(close())
                               : ShowPage(static_cast<Page>(intProxyReturnPage));
    });
    connect(R1, &QRadioButton::clicked, this, [this] { SettingChangedByUser(true); });
    connect(R2, &QRadioButton::clicked, this, [this] { SettingChangedByUser(false); });
    connect(AutoUpdateNoteCheckBox, &QCheckBox::clicked, this,
            &TUpdateAvailableDialog::SettingChangedByUser);
    connect(AutoUpdateNoteCheckBox2, &QCheckBox::clicked, this,
            &TUpdateAvailableDialog::SettingChangedByUser);
    connect(checklist, &QListWidget::itemChanged, this, &TUpdateAvailableDialog::ChecklistChanged);
    if (notificationChosen_) {
        ShowNotificationChoice();
    }
    if (proxyEntry_) {
        ShowProxyEntry();
    }
}

void TUpdateAvailableDialog::setVisible(bool visible) {
    if (visible) {
        EnsurePages();
    }
    QDialog::setVisible(visible);
}

QPushButton& TUpdateAvailableDialog::Button(Page page, int index) {
    EnsurePages();
    return *buttons_[page].at(index);
}

int TUpdateAvailableDialog::CurrentPage() {
    EnsurePages();
    return PageControl->currentIndex();
}

void TUpdateAvailableDialog::ShowPage(Page page) {
    EnsurePages();
    PageControl->setCurrentIndex(page);
    // Esc and Return act on the page's own buttons only.
    repaint();
}

void TUpdateAvailableDialog::UpdateStringsLoad() {
    texts_ = UpdateStrings();
}

void TUpdateAvailableDialog::SetReceiveTimeout(std::chrono::milliseconds timeout) {
    receiveTimeout_ = timeout;
    if (WebUpdate1) {
        WebUpdate1->SetReceiveTimeout(timeout);
    }
}

void TUpdateAvailableDialog::initializeAU(const QString& TAU_RGP_Update,
                                          const QString& TAU_strProgramName,
                                          const settings::InstallationSettings& installation,
                                          const QString& TAUU_AU_StartKey) {
    const UpdateServerResult server = UpdateServerFrom(installation);
    AuInitialized = false;
    AuFirstTimeStart = false;
    WebUpdate1.reset();
    notInitializedReason_ = server.error;
    if (TAU_RGP_Update.isEmpty() || TAU_strProgramName.isEmpty() || TAUU_AU_StartKey.isEmpty()) {
        return;
    }
    settings_.SetPath(TAU_RGP_Update);
    AU_strProgramName = TAU_strProgramName;
    AU_StartKey = TAUU_AU_StartKey;
    intProxyReturnPage = 0;
    // The user's choices stand whether or not this installation names an update server, so the
    // setup dialog and the proxy page show and keep them.
    Load_Proxy_settings();
    SetAUU_CheckForUpdateFlag(
        settings_.ReadBoolean(settings::kUpdateNotification, settings::kUpdateNotificationValue));
    if (!server.server) {
        return;
    }
    if (server.server->user.isEmpty() || server.server->password.isEmpty()) {
        notInitializedReason_ = QStringLiteral("[update] user or password is empty");
        return;
    }
    AuInitialized = true;
    WebUpdate1 = std::make_unique<UpdateClient>(*server.server, programVersion_);
    WebUpdate1->SetReceiveTimeout(receiveTimeout_);
    Transfer_Settings();
    AuFirstTimeStart = settings_.ReadString(settings::kUpdateNotification,
                                            settings::kFirstTimeStartID) != AU_StartKey;
}

void TUpdateAvailableDialog::ShowProxyEntry() {
    if (UseProxy == nullptr) {
        return;
    }
    UseProxy->setChecked(proxyEntry_->use);
    ProxyAddress->setText(proxyEntry_->address);
    ProxyPortNumber->setText(proxyEntry_->port);
    ProxyUsername->setText(proxyEntry_->user);
    ProxyPassword->setText(proxyEntry_->password);
}

void TUpdateAvailableDialog::Load_Proxy_settings() {
    const QString& section = settings::kProxySettings;
    proxyEntry_ = ProxyEntry{
        settings_.ReadBoolean(section, settings::kProxyUse),
        settings_.ReadString(section, settings::kProxyAddress).left(kProxyFieldLength),
        settings_.ReadIntegerAsString(section, settings::kProxyPort).left(kProxyPortLength),
        settings_.ReadString(section, settings::kProxyUser).left(kProxyFieldLength),
        settings::ReadProtectedString(settings_, section, settings::kProxyPassword)
            .left(kProxyFieldLength)};
    ShowProxyEntry();
    Transfer_Settings();
}

bool TUpdateAvailableDialog::Save_Proxy_settings() {
    bool isNumber = false;
    const int port = ProxyPortNumber->text().toInt(&isNumber);
    if (!isNumber || port < 1 || port > 65535) {
        message_(*this, true,
                 QStringLiteral("The proxy port must be a whole number from 1 to 65535."));
        ProxyPortNumber->setFocus();
        return false;
    }
    const QString& section = settings::kProxySettings;
    settings_.WriteBoolean(section, settings::kProxyUse, UseProxy->isChecked());
    settings_.WriteString(section, settings::kProxyAddress, ProxyAddress->text());
    settings_.WriteInteger(section, settings::kProxyPort, port);
    settings_.WriteString(section, settings::kProxyUser, ProxyUsername->text());
    settings::WriteProtectedString(settings_, section, settings::kProxyPassword,
                                   ProxyPassword->text());
    proxyEntry_ = ProxyEntry{UseProxy->isChecked(), ProxyAddress->text(), ProxyPortNumber->text(),
                             ProxyUsername->text(), ProxyPassword->text()};
    Transfer_Settings();
    return true;
}

void TUpdateAvailableDialog::Transfer_Settings() {
    const ProxyEntry entry = proxyEntry_.value_or(ProxyEntry{});
    bool isNumber = false;
    const int port = entry.port.toInt(&isNumber);
    // A port that is no number leaves the proxy unused rather than pointed at a wrong port.
    if (entry.use && isNumber && port >= 1 && port <= 65535) {
        proxy_ = {entry.address, static_cast<quint16>(port), entry.user, entry.password};
    } else {
        proxy_ = {QString(), kNoProxyPort, QString(), QString()};
    }
    if (WebUpdate1) {
        WebUpdate1->SetProxy(proxy_);
    }
}

void TUpdateAvailableDialog::ShowNotificationChoice() {
    if (R1 == nullptr) {
        return;
    }
    R1->setChecked(boolAutoUpdateNotificationEnabled);
    R2->setChecked(!boolAutoUpdateNotificationEnabled);
    AutoUpdateNoteCheckBox->setChecked(boolAutoUpdateNotificationEnabled);
    AutoUpdateNoteCheckBox2->setChecked(boolAutoUpdateNotificationEnabled);
}

void TUpdateAvailableDialog::SetAUU_CheckForUpdateFlag(bool Value) {
    boolAutoUpdateNotificationEnabled = Value;
    notificationChosen_ = true;
    ShowNotificationChoice();
    settings_.WriteBoolean(settings::kUpdateNotification, settings::kUpdateNotificationValue,
                           Value);
}

void TUpdateAvailableDialog::SettingChangedByUser(bool value) {
    SetAUU_CheckForUpdateFlag(value);
}

void TUpdateAvailableDialog::Save_AutoUpdate_Check_Setting() {
    SetAUU_CheckForUpdateFlag(R1->isChecked());
    settings_.WriteString(settings::kUpdateNotification, settings::kFirstTimeStartID, AU_StartKey);
    AuFirstTimeStart = false;
    close();
}

void TUpdateAvailableDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    AutoUpdateNoteCheckBox->setChecked(boolAutoUpdateNotificationEnabled);
    AutoUpdateNoteCheckBox2->setChecked(boolAutoUpdateNotificationEnabled);
}

bool TUpdateAvailableDialog::CheckForUpdateAuto(bool boolForce) {
    // Without an update server the feature is off; the box comes only when the user asks.
    if (!AuInitialized) {
        return false;
    }
    if (AuFirstTimeStart) {
        ShowUpdateDialog(QString());
    }
    if (!boolForce && !boolAutoUpdateNotificationEnabled) {
        return false;
    }
    Load_Proxy_settings();
    boolSuppressDialogs = true;
    boolSuppressError = true;
    boolAbortAutoUpdate = false;
    const CheckResult result = WebUpdate1->NewVersionAvailable();
    boolUpdateAvailable = result.kind == CheckResult::Kind::Found;
    if (!boolAutoUpdateNotificationEnabled) {
        boolUpdateAvailable = false;
    }
    boolSuppressDialogs = false;
    boolSuppressError = false;
    return boolUpdateAvailable;
}

bool TUpdateAvailableDialog::CheckForUpdate(bool ShowDialog) {
    if (!AuInitialized) {
        ReportNotInitialized();
        return false;
    }
    Load_Proxy_settings();
    boolSuppressDialogs = true;
    boolSuppressError = false;
    boolAbortAutoUpdate = false;
    const CheckResult result = WebUpdate1->NewVersionAvailable();
    const bool found = result.kind == CheckResult::Kind::Found;
    if (result.kind == CheckResult::Kind::Error || result.kind == CheckResult::Kind::Refused) {
        ReportCheckError(result);
    } else if (result.kind == CheckResult::Kind::Cancelled) {
        // Aborted, so "Check Now" does not go on to say there is no update.
        boolAbortAutoUpdate = true;
        message_(*this, false, QStringLiteral("The check for updates was cancelled."));
    } else if (!found && ShowDialog) {
        message_(*this, false, texts_.value(QStringLiteral("strAU_No_Update_Available")));
    }
    boolSuppressDialogs = false;
    return found;
}

void TUpdateAvailableDialog::ReportNotInitialized() {
    QString text = texts_.value(QStringLiteral("IDS_11"));
    if (!notInitializedReason_.isEmpty()) {
        text += QStringLiteral("\n\n") + notInitializedReason_;
    }
    message_(*this, true, text);
}

void TUpdateAvailableDialog::ReportCheckError(const CheckResult& result) {
    Status(result.reason, result.status);
}

void TUpdateAvailableDialog::ShowUpdateDialog(const QString& strCaption) {
    ShowPage(AuFirstTimeStart      ? kFirstStartPage
             : boolUpdateAvailable ? kAvailablePage
                                   : kCheckPage);
    lblUpdateLabelStatus->setText(texts_.value(QStringLiteral("strAU_Update_Might_be_available")));
    setWindowTitle(strCaption.isEmpty() ? texts_.value(QStringLiteral("IDS_16"))
                                        : strCaption + texts_.value(QStringLiteral("IDS_15")));
    QCoreApplication::processEvents();
    exec();
}

void TUpdateAvailableDialog::ShowProxySettingDialog() {
    intProxyReturnPage = -1;
    ShowPage(kProxyPage);
    exec();
}

void TUpdateAvailableDialog::ShowProxyPage() {
    intProxyReturnPage = CurrentPage();
    ShowPage(kProxyPage);
}

void TUpdateAvailableDialog::CheckNow() {
    if (!AuInitialized) {
        ReportNotInitialized();
        return;
    }
    Load_Proxy_settings();
    boolSuppressDialogs = true;
    boolSuppressError = false;
    boolAbortAutoUpdate = false;
    lblUpdateLabelStatus->setText(texts_.value(QStringLiteral("strAU_Update_Checking")));
    lblUpdateLabelStatus->repaint();
    if (CheckForUpdate(false)) {
        lblUpdateLabelStatus->setText(texts_.value(QStringLiteral("strAU_Update_Available")));
        ShowPage(kAvailablePage);
        boolUpdateAvailable = true;
    } else if (!boolAbortAutoUpdate) {
        boolUpdateAvailable = false;
        lblUpdateLabelStatus->setText(
            texts_.value(QStringLiteral("strAU_Update_Might_be_available")));
        message_(*this, false, texts_.value(QStringLiteral("strAU_No_Update_Available")));
    }
    boolSuppressDialogs = false;
}

void TUpdateAvailableDialog::UpdateNow() {
    Button(kAvailablePage, 1).setEnabled(false);
    Load_Proxy_settings();
    boolAbortAutoUpdate = false;
    boolSuppressError = false;
    // The downloads and later the updater live in a folder of this run that only the user can
    // enter.
    downloads_ = std::make_unique<QTemporaryDir>(
        QDir::tempPath() + u'/' +
        QLatin1StringView(updater::kRunFolderPrefix.data(),
                          qsizetype(updater::kRunFolderPrefix.size())) +
        QStringLiteral("XXXXXX"));
    UpdateRunResult run;
    if (downloads_->isValid()) {
        run = WebUpdate1->DoUpdate(*this, downloads_->path());
    } else {
        Status(QStringLiteral("cannot make a temporary folder"), UpdateStatus::FileReplaceError);
    }
    Button(kAvailablePage, 1).setEnabled(true);
    if (run.restart) {
        StartHandOver(run);
    }
    close();
}

void TUpdateAvailableDialog::AbortUpdate() {
    if (question_(*this, texts_.value(QStringLiteral("IDS_12")))) {
        WebUpdate1->Cancel();
        boolSuppressError = true;
        close();
    }
}

int TUpdateAvailableDialog::process_next_step() {
    stepStatus_ = 0;
    QEventLoop loop;
    waiting_ = &loop;
    loop.exec();
    waiting_ = nullptr;
    return stepStatus_ == 1 ? 1 : 2;
}

void TUpdateAvailableDialog::FinishStep(int status) {
    stepStatus_ = status;
    if (waiting_) {
        waiting_->quit();
    }
}

void TUpdateAvailableDialog::closeEvent(QCloseEvent* event) {
    // Also the title bar's close button: the running step or run ends with the dialog.
    FinishStep(2);
    if (WebUpdate1) {
        WebUpdate1->Cancel();
    }
    QDialog::closeEvent(event);
}

void TUpdateAvailableDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Esc is the key of one button on some pages; the others are left only through their buttons.
    switch (CurrentPage()) {
        case kCheckPage:
        case kAvailablePage:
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

void TUpdateAvailableDialog::ChecklistChanged() {
    int ticked = 0;
    for (int row = 0; row < checklist->count(); ++row) {
        ticked += checklist->item(row)->checkState() == Qt::Checked ? 1 : 0;
    }
    lblFileCount->setText(QString::number(ticked));
    Button(kFilesPage, 0).setEnabled(ticked > 0);
}

bool TUpdateAvailableDialog::DownloadedWhatsNew(const QString& text) {
    if (boolSuppressDialogs) {
        return true;
    }
    EnsurePages();
    UpdateInfoMemo->setPlainText(
        !packageManaged_()
            ? text
            : QStringLiteral("Updates of this installation come through the system's package "
                             "manager.\n\n") +
                  text);
    ShowPage(kWhatsNewPage);
    const int result = process_next_step();
    if (result == 2) {
        close();
        return false;
    }
    return true;
}

void TUpdateAvailableDialog::GetFileList(QStringList& list) {
    if (packageManaged_()) {
        message_(*this, false,
                 QStringLiteral("This installation is updated through the system's package "
                                "manager; the simulator does not replace its own files."));
        boolAbortAutoUpdate = true;
        WebUpdate1->Cancel();
        close();
        return;
    }
    EnsurePages();
    {
        const QSignalBlocker quiet(checklist);
        checklist->clear();
        for (const QString& name : list) {
            auto* item = new QListWidgetItem(name, checklist);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    }
    ChecklistChanged();
    if (!boolSuppressDialogs) {
        ShowPage(kFilesPage);
        if (process_next_step() == 2) {
            boolAbortAutoUpdate = true;
            WebUpdate1->Cancel();
            QCoreApplication::processEvents();
            close();
            return;
        }
    }
    for (int row = 0; row < checklist->count() && row < list.size(); ++row) {
        if (checklist->item(row)->checkState() != Qt::Checked) {
            list[row].clear();
        }
    }
    ProgressSingleFile->setValue(0);
    if (!boolSuppressDialogs) {
        ShowPage(kDownloadPage);
    }
    QCoreApplication::processEvents();
}

void TUpdateAvailableDialog::FileProgress(const QString& fileName, qint64 position, qint64 size) {
    if (boolSuppressDialogs) {
        return;
    }
    EnsurePages();
    lblFileName->setText(texts_.value(QStringLiteral("IDS_17")) + QFileInfo(fileName).fileName());
    // The bar counts in KiB so that files beyond 2 GiB still fit its int range.
    ProgressSingleFile->setMaximum(static_cast<int>(std::max<qint64>(size / 1024, 1)));
    ProgressSingleFile->setValue(static_cast<int>(std::min(position, size) / 1024));
}

void TUpdateAvailableDialog::Status(const QString& text, UpdateStatus status) {
    if (boolSuppressError) {
        return;
    }
    const QString report = StatusReport(texts_, static_cast<int>(status));
    if (report.isEmpty() || boolAbortAutoUpdate) {
        return;
    }
    boolAbortAutoUpdate = true;
    if (WebUpdate1) {
        WebUpdate1->Cancel();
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

bool TUpdateAvailableDialog::AppRestart() {
    ShowPage(kCompletePage);
    if (process_next_step() == 1) {
        return true;
    }
    close();
    return false;
}

void TUpdateAvailableDialog::StartHandOver(const UpdateRunResult& run) {
    HandOverRequest request;
    request.processId = QCoreApplication::applicationPid();
    request.appname = run.control.appname;
    request.appparam = run.control.appparam;
    request.appcomps = run.control.appcomps;
    request.programFolder = QCoreApplication::applicationDirPath();
    request.downloadFolder = downloads_->path();
    downloads_->setAutoRemove(false);
    // A failed hand-over is reported: the user would otherwise think the update was installed.
    boolAbortAutoUpdate = false;
    if (const LaunchResult result = launcher_(request); result.status != UpdateStatus::Ok) {
        downloads_->setAutoRemove(true);
        Status(result.error, result.status);
    }
}

}  // namespace t4200::update
