#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "settings/settings_store.h"
#include "update/hand_over.h"
#include "update/hand_over_launch.h"
#include "update/update_client.h"
#include "update/update_texts.h"

class QEventLoop;

namespace t4200::settings {
struct InstallationSettings;
}

namespace t4200::update {

// "Automatic Update": the first-start notice, the manual check, the update wizard (what's new,
// file choice, download, restart) and the proxy page, over the update client. The pages are built
// when first needed; most runs only check in the background or not at all.
class TUpdateAvailableDialog : public QDialog, private UpdateEvents {
    Q_OBJECT

public:
    enum Page {
        kFirstStartPage = 0,
        kCheckPage = 1,
        kAvailablePage = 2,
        kWhatsNewPage = 3,
        kUnusedPage = 4,
        kFilesPage = 5,
        kDownloadPage = 6,
        kCompletePage = 7,
        kProxyPage = 8,
    };
    // Message boxes; replaced by tests. Question boxes answer true for "Yes".
    using MessagePresenter = std::function<void(QWidget& parent, bool error, const QString& text)>;
    using QuestionPresenter = std::function<bool(QWidget& parent, const QString& text)>;
    // Hands over to the updater and ends the program; replaced by tests.
    using Launcher = std::function<LaunchResult(const HandOverRequest& request)>;

    explicit TUpdateAvailableDialog(QWidget* parent = nullptr);
    ~TUpdateAvailableDialog() override;

    void initializeAU(const QString& TAU_RGP_Update, const QString& TAU_strProgramName,
                      const settings::InstallationSettings& installation,
                      const QString& TAUU_AU_StartKey);
    bool CheckForUpdateAuto(bool boolForce);
    bool CheckForUpdate(bool ShowDialog);
    void ShowUpdateDialog(const QString& strCaption);
    void ShowProxySettingDialog();
    void SetAUU_CheckForUpdateFlag(bool Value);

    bool boolAutoUpdateNotificationEnabled = false;

    // Test hooks.
    void SetMessagePresenter(MessagePresenter presenter) { message_ = std::move(presenter); }
    void SetQuestionPresenter(QuestionPresenter presenter) { question_ = std::move(presenter); }
    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    void SetReceiveTimeout(std::chrono::milliseconds timeout);
    void SetProgramVersion(const QString& version) { programVersion_ = version; }
    // Whether the program belongs to the system's package manager (tests run as any user).
    void SetPackageManaged(std::function<bool()> check) { packageManaged_ = std::move(check); }
    bool IsInitialized() const { return AuInitialized; }
    bool UpdateAvailable() const { return boolUpdateAvailable; }
    int CurrentPage();
    QPushButton& Button(Page page, int index);
    QRadioButton& R1Button() { return Built(R1); }
    QRadioButton& R2Button() { return Built(R2); }
    QCheckBox& CheckBox1() { return Built(AutoUpdateNoteCheckBox); }
    QCheckBox& CheckBox2() { return Built(AutoUpdateNoteCheckBox2); }
    QLabel& StatusLabel() { return Built(lblUpdateLabelStatus); }
    QListWidget& FileList() { return Built(checklist); }
    QPlainTextEdit& WhatsNew() { return Built(UpdateInfoMemo); }
    QCheckBox& UseProxyBox() { return Built(UseProxy); }
    QLineEdit& ProxyAddressEdit() { return Built(ProxyAddress); }
    QLineEdit& ProxyPortEdit() { return Built(ProxyPortNumber); }
    QLineEdit& ProxyUserEdit() { return Built(ProxyUsername); }
    QLineEdit& ProxyPasswordEdit() { return Built(ProxyPassword); }
    ProxySettings TransferredProxy() const { return proxy_; }

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The proxy settings as stored, cut to what the proxy page's fields hold.
    struct ProxyEntry {
        bool use = false;
        QString address;
        QString port;
        QString user;
        QString password;
    };
    static constexpr int kProxyFieldLength = 60;
    static constexpr int kProxyPortLength = 5;

    // Builds and connects the pages unless they exist, showing the settings read so far.
    void EnsurePages();
    template <typename Control>
    Control& Built(Control* const& control) {
        EnsurePages();
        return *control;
    }
    void BuildPages();
    QWidget* AddPage(Page page, const QString& title, const QStringList& buttons);
    void ShowPage(Page page);
    void UpdateStringsLoad();

    void ShowNotificationChoice();
    void ShowProxyEntry();
    void Load_Proxy_settings();
    bool Save_Proxy_settings();
    void Transfer_Settings();
    void Save_AutoUpdate_Check_Setting();
    void SettingChangedByUser(bool value);
    int process_next_step();
    void FinishStep(int status);

    void CheckNow();
    void UpdateNow();
    void ShowProxyPage();
    void AbortUpdate();
    void ChecklistChanged();
    void ReportNotInitialized();
    void ReportCheckError(const CheckResult& result);
    void StartHandOver(const UpdateRunResult& run);

    // UpdateEvents
    bool DownloadedWhatsNew(const QString& text) override;
    void GetFileList(QStringList& list) override;
    void FileProgress(const QString& fileName, qint64 position, qint64 size) override;
    void Status(const QString& text, UpdateStatus status) override;
    bool AppRestart() override;

    bool AuInitialized = false;
    bool AuFirstTimeStart = false;
    QString AU_StartKey;
    QString AU_strProgramName;
    bool boolUpdateAvailable = false;
    bool boolSuppressDialogs = false;
    bool boolSuppressError = false;
    bool boolAbortAutoUpdate = false;
    int stepStatus_ = 0;
    int intProxyReturnPage = 0;
    settings::SettingsStore settings_;
    std::unique_ptr<UpdateClient> WebUpdate1;
    QString notInitializedReason_;
    QString programVersion_;
    std::chrono::milliseconds receiveTimeout_{20000};
    ProxySettings proxy_;
    std::optional<ProxyEntry> proxyEntry_;
    bool notificationChosen_ = false;
    std::unique_ptr<QTemporaryDir> downloads_;
    QHash<QString, QString> texts_;
    QPointer<QEventLoop> waiting_;

    QStackedWidget* PageControl = nullptr;
    QHash<int, QList<QPushButton*>> buttons_;
    QRadioButton* R1 = nullptr;
    QRadioButton* R2 = nullptr;
    QLabel* lblUpdateLabelStatus = nullptr;
    QCheckBox* AutoUpdateNoteCheckBox = nullptr;
    QPlainTextEdit* UpdateInfoMemo = nullptr;
    QListWidget* checklist = nullptr;
    QLabel* lblFileName = nullptr;
    QLabel* lblFileCount = nullptr;
    QProgressBar* ProgressSingleFile = nullptr;
    QCheckBox* UseProxy = nullptr;
    QLineEdit* ProxyAddress = nullptr;
    QLineEdit* ProxyPortNumber = nullptr;
    QLineEdit* ProxyUsername = nullptr;
    QLineEdit* ProxyPassword = nullptr;
    QCheckBox* AutoUpdateNoteCheckBox2 = nullptr;

    MessagePresenter message_;
    QuestionPresenter question_;
    Launcher launcher_;
    std::function<bool()> packageManaged_;
};

}  // namespace t4200::update
