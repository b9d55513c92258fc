/*
 * Declares the dialog that takes a program update from the check to the hand-over to the updater.
 * The dialog owns the update client and privately implements its event interface, so progress,
 * status and the file list come back to the same object that shows them. Its pages sit in one
 * stack whose positions equal the Page values, and the button table uses the same values as keys.
 * The control pointers are null until the pages are built, so the control accessors build on
 * demand, while the plain settings and flags can be used before any widget exists.
 */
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
class UpdateDialog : public QDialog, private UpdateEvents {
    Q_OBJECT

public:
    // The values serve as positions in pages_ and as keys of buttons_, so they must run from 0
    // without gaps and match the order in which BuildPages adds the pages.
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

    explicit UpdateDialog(QWidget* parent = nullptr);
    ~UpdateDialog() override;

    void Initialize(const QString& settings_path, const QString& program_name,
                    const settings::InstallationSettings& installation, const QString& start_key);
    bool CheckForUpdateAuto(bool force);
    bool CheckForUpdate(bool show_dialog);
    void ShowUpdateDialog(const QString& caption);
    void ShowProxySettingDialog();
    void SetCheckForUpdates(bool check);

    // A plain public field: writing it neither moves a check box nor stores a setting by itself.
    bool AutoUpdateNotificationEnabled = false;

    // Test hooks.
    void SetMessagePresenter(MessagePresenter presenter) { message_ = std::move(presenter); }
    void SetQuestionPresenter(QuestionPresenter presenter) { question_ = std::move(presenter); }
    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    void SetReceiveTimeout(std::chrono::milliseconds timeout);
    void SetProgramVersion(const QString& version) { program_version_ = version; }
    // Whether the program belongs to the system's package manager (tests run as any user).
    void SetPackageManaged(std::function<bool()> check) { package_managed_ = std::move(check); }
    // This and UpdateAvailable just read a flag, so unlike the control accessors below they do not
    // cause the pages to be built.
    bool IsInitialized() const { return initialized_; }
    bool UpdateAvailable() const { return update_available_; }
    int CurrentPage();
    QPushButton& Button(Page page, int index);
    // R1 is the "Yes" choice of the first-start page and R2 the "No" choice.
    QRadioButton& R1Button() { return Built(R1); }
    QRadioButton& R2Button() { return Built(R2); }
    QCheckBox& CheckBox1() { return Built(check_page_notification_box_); }
    QCheckBox& CheckBox2() { return Built(proxy_page_notification_box_); }
    QLabel& StatusLabel() { return Built(status_label_); }
    QListWidget& FileList() { return Built(file_list_); }
    QPlainTextEdit& WhatsNew() { return Built(whats_new_); }
    QCheckBox& UseProxyBox() { return Built(use_proxy_); }
    QLineEdit& ProxyAddressEdit() { return Built(proxy_address_); }
    QLineEdit& ProxyPortEdit() { return Built(proxy_port_); }
    QLineEdit& ProxyUserEdit() { return Built(proxy_user_); }
    QLineEdit& ProxyPasswordEdit() { return Built(proxy_password_); }
    ProxySettings TransferredProxy() const { return proxy_; }

    // QDialog's show(), hide() and exec() go through this virtual, so an override here sees each
    // of these ways of showing or hiding the dialog.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // QDialog's own handler rejects on Escape and clicks a default button on Enter; keys that are
    // not passed on to it lose that behaviour.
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
    // Counted in characters and set as the maximum length of the address, user name and password
    // fields. Changing it changes what those fields can hold, and ProxyEntry is meant to match
    // them.
    static constexpr int kProxyFieldLength = 60;
    // Five characters fit the port validator's upper bound of 99999; change the two together.
    static constexpr int kProxyPortLength = 5;

    // Builds and connects the pages unless they exist, showing the settings read so far.
    void EnsurePages();
    // Takes the pointer by reference because it is still null when the first accessor runs.
    // EnsurePages then fills in the member, and the return statement reads the new value; a
    // pointer passed by value would keep the old null and be dereferenced.
    template <typename Control>
    Control& Built(Control* const& control) {
        EnsurePages();
        return *control;
    }
    // Needs pages_ to exist already, since AddPage inserts into it. It must run once: a second run
    // would append more buttons to buttons_ and point the control members at new widgets.
    void BuildPages();
    QWidget* AddPage(Page page, const QString& title, const QStringList& buttons);
    void ShowPage(Page page);
    void LoadTexts();

    void ShowNotificationChoice();
    void ShowProxyEntry();
    void LoadProxySettings();
    bool SaveProxySettings();
    void TransferSettings();
    void SaveAutoUpdateCheckSetting();
    void SettingChangedByUser(bool value);
    int ProcessNextStep();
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

    bool initialized_ = false;
    bool first_start_ = false;
    QString start_key_;
    QString program_name_;
    bool update_available_ = false;
    bool suppress_dialogs_ = false;
    bool suppress_errors_ = false;
    bool abort_update_ = false;
    int step_status_ = 0;
    // Holds a Page value as an int. The initial 0 is kFirstStartPage, not a mark for "no page".
    int proxy_return_page_ = 0;
    settings::SettingsStore settings_;
    std::unique_ptr<UpdateClient> client_;
    QString not_initialized_reason_;
    QString program_version_;
    // 20000 ms is the 20 seconds named in the fixed text of the download page, which does not
    // follow a change made here.
    std::chrono::milliseconds receive_timeout_{20000};
    ProxySettings proxy_;
    // An empty optional differs from an entry with blank fields, so "no values held" can be told
    // from "values held but blank". Check it before reading.
    std::optional<ProxyEntry> proxy_entry_;
    bool notification_chosen_ = false;
    // By default a QTemporaryDir deletes its directory and the contents when destroyed, so
    // resetting this pointer can take downloaded files with it.
    std::unique_ptr<QTemporaryDir> downloads_;
    QHash<QString, QString> texts_;
    // QPointer turns null by itself when the event loop is destroyed, so a finished wait leaves no
    // dangling pointer. Test it before use.
    QPointer<QEventLoop> waiting_;

    QStackedWidget* pages_ = nullptr;
    // Buttons stand in the order of the captions given to AddPage: for kCheckPage, 0 is Proxy
    // Settings, 1 is Check Now and 2 is Cancel.
    QHash<int, QList<QPushButton*>> buttons_;
    // The controls from here on belong to their pages through Qt's parent chain and must not be
    // deleted through these pointers. Members without an accessor, such as file_name_label_, need
    // EnsurePages to have run first.
    QRadioButton* R1 = nullptr;
    QRadioButton* R2 = nullptr;
    QLabel* status_label_ = nullptr;
    QCheckBox* check_page_notification_box_ = nullptr;
    QPlainTextEdit* whats_new_ = nullptr;
    QListWidget* file_list_ = nullptr;
    QLabel* file_name_label_ = nullptr;
    QLabel* file_count_label_ = nullptr;
    QProgressBar* file_progress_ = nullptr;
    QCheckBox* use_proxy_ = nullptr;
    QLineEdit* proxy_address_ = nullptr;
    QLineEdit* proxy_port_ = nullptr;
    QLineEdit* proxy_user_ = nullptr;
    QLineEdit* proxy_password_ = nullptr;
    QCheckBox* proxy_page_notification_box_ = nullptr;

    // Calling an empty std::function throws std::bad_function_call, so these four need a target
    // before they are called.
    MessagePresenter message_;
    QuestionPresenter question_;
    Launcher launcher_;
    std::function<bool()> package_managed_;
};

}  // namespace t4200::update
