/*
 * Drives the update dialog, and at the end the main window that opens it, as a user would.
 * Initialize gives the dialog its server and stored settings, CheckForUpdateAuto does the start-up
 * check, and ShowUpdateDialog runs the pages in a modal loop while a PageDriver clicks through
 * them from a timer. Message boxes and the launch of the updater are replaced by functions that
 * record into lists, so a test can compare pages visited, messages and hand-overs. Settings live
 * in a temporary folder, which must be in place before the dialog exists.
 */
#include "update/update_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/simulator.h"
#include "feed_server.h"
#include "settings/installation_settings.h"
#include "settings/settings_keys.h"
#include "shell/help_page.h"
#include "shell/simulator_window.h"
#include "shell/link_label.h"
#include "update/feed_publisher.h"

namespace t4200::update {
namespace {

using Dialog = UpdateDialog;
using testing::FeedServer;

// The key that tests pass to Initialize. Once it is stored as FirstTimeStartID, the first-start
// page is no longer shown.
const QString kStartKey = QStringLiteral("QZ8");
// Ends in a slash, so tests can append a name and look at the stored values directly instead of
// asking the dialog for them.
const QString kSetupKey = QStringLiteral("SOFTWARE/MORVANE/T4200SIM/SETUP/");

// The user's settings in a fresh folder, so a test never sees or touches the real ones.
class TemporarySettings {
public:
    TemporarySettings() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    }
    // Opens the same file the program's settings go to. QSettings cannot be copied, but an unnamed
    // result is built directly in the caller's place. When the result is used as a temporary, its
    // destructor writes the change to the file.
    QSettings Raw() const {
        return QSettings(dir_.path() + QStringLiteral("/MORVANE/T4200SIM.conf"),
                         QSettings::IniFormat);
    }

private:
    QTemporaryDir dir_;
};

// Acts on the dialog's pages while a modal step waits, as a user would: the script maps a page to
// what to do there, once per visit.
class PageDriver {
public:
    PageDriver(Dialog& dialog, std::map<int, std::function<void()>> script)
        : dialog_(dialog), script_(std::move(script)) {
        // The timer goes on firing while a modal dialog runs its nested event loop, which is how
        // the driver gets its turn although the test itself is blocked in a call. The handler
        // captures this, so a driver must stay where it was built; its destruction stops the
        // timer.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const int page = dialog_.CurrentPage();
            // last_ keeps one action from being repeated every 20 ms while its page stays open. It
            // changes only for pages in the script, so coming back to a page after another
            // scripted one runs its action again, but a detour over an unscripted page does not.
            if (dialog_.isVisible() && page != last_ && script_.contains(page)) {
                last_ = page;
                visited.append(page);
                // Outside the timer's own handler: an action may run a nested loop in which this
                // timer must go on firing.
                QTimer::singleShot(0, &dialog_, script_[page]);
            }
        });
        timer_.start(20);
    }
    // Pages in the order they were reached, limited to those in the script. A page that must not
    // appear therefore needs an entry of its own to be noticed.
    QList<int> visited;

private:
    Dialog& dialog_;
    std::map<int, std::function<void()>> script_;
    QTimer timer_;
    int last_ = -1;
};

class UpdateDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shared_ = new FeedServer; }
    static void TearDownTestSuite() { delete shared_; }

    void SetUp() override {
        ASSERT_TRUE(server_.started());
        dialog_.SetProgramVersion(QStringLiteral("1.0.0"));
        // A real message box would wait for a click and block the test. The prefix records which
        // kind of box would have been shown.
        dialog_.SetMessagePresenter([this](QWidget&, bool error, const QString& text) {
            messages_.append((error ? QStringLiteral("error: ") : QStringLiteral("info: ")) + text);
        });
        // Records the request and starts nothing. The default LaunchResult counts as a success,
        // since the complete run expects no message after it.
        dialog_.SetLauncher([this](const HandOverRequest& request) {
            handOvers_.append(request);
            return LaunchResult{};
        });
    }

    // Describes an installation that can reach the suite's server; path chooses what the server
    // answers. A default InstallationSettings, by contrast, leaves the dialog uninitialized.
    settings::InstallationSettings Installation(const QString& path = "/feed/T4200SIM.INF") const {
        const UpdateServer s = server_.server(path);
        settings::InstallationSettings installation;
        installation.Found = true;
        installation.UpdateUrl = s.url.toString();
        installation.UpdateUser = s.user;
        installation.UpdatePassword = s.password;
        installation.PublicKey = QString::fromLatin1(s.publicKey);
        installation.CaFile = s.caFile;
        installation.Signature = s.signature;
        return installation;
    }

    // Calling this again within a test acts as the next start of the program: the dialog reads the
    // stored settings anew.
    void Initialize(const settings::InstallationSettings& installation) {
        dialog_.Initialize(settings::kSetupPath, QStringLiteral("Morvane T4200 Software"),
                           installation, kStartKey);
    }

    // Marks the first-start page as seen, as an earlier run would have.
    void SeenFirstStart() {
        settings_.Raw().setValue(
            (kSetupKey + QStringLiteral("AutomaticUpdate/UpdateNotification/FirstTimeStartID")),
            kStartKey);
    }

    // Publishes version 2.0.0 with two files, help.cab first, so they are items 0 and 1 of the
    // dialog's list. The source folder is deleted on return, so the feed must hold its own copies
    // by then.
    void Publish(const QString& appcomps, const QByteArray& whatsNew) {
        QTemporaryDir sources;
        FeedRequest request;
        request.secretKeyFile = server_.secretKeyFile();
        request.baseUrl = server_.url(QStringLiteral("/feed"));
        request.outFolder = server_.root() + QStringLiteral("/feed");
        request.version = QStringLiteral("2.0.0");
        request.signature = FeedServer::kSignature;
        request.appname = QStringLiteral("t4200sim");
        request.appcomps = appcomps;
        const auto write = [&sources](const QString& name, const QByteArray& bytes) {
            QFile file(sources.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            return file.fileName();
        };
        request.whatsNewFile = write(QStringLiteral("whatsnew.txt"), whatsNew);
        request.files = {write(QStringLiteral("help.cab"), "help"),
                         write(QStringLiteral("t4200sim_NEW"), "program")};
        ASSERT_EQ(MakeFeed(request), QString());
    }

    static inline FeedServer* shared_ = nullptr;
    const FeedServer& server_ = *shared_;
    // Members are built in the order of their declaration. This one redirects the settings, so it
    // must stay above dialog_, or the dialog could be built while the paths still lead to the
    // user's real settings.
    TemporarySettings settings_;
    Dialog dialog_;
    QStringList messages_;
    QList<HandOverRequest> handOvers_;
};

TEST_F(UpdateDialogTest, WithoutAnUpdateServerTheFeatureIsOffUntilTheUserAsks) {
    QSettings raw = settings_.Raw();
    raw.setValue(
        kSetupKey + QStringLiteral("AutomaticUpdate/UpdateNotification/UpdateNotification"),
        QStringLiteral("0"));
    raw.setValue(kSetupKey + QStringLiteral("AutomaticUpdate/ProxySettings/ADDR"),
                 QStringLiteral("proxy.lan"));
    // raw stays alive until the end of the test, so its destructor would write too late. sync puts
    // the values into the file before Initialize reads them.
    raw.sync();
    Initialize(settings::InstallationSettings{});
    EXPECT_FALSE(dialog_.IsInitialized());
    // The user's settings are shown as stored, so the setup dialog and the proxy page keep them.
    EXPECT_FALSE(dialog_.AutoUpdateNotificationEnabled);
    EXPECT_EQ(dialog_.ProxyAddressEdit().text(), QStringLiteral("proxy.lan"));
    EXPECT_FALSE(dialog_.CheckForUpdateAuto(false));
    EXPECT_TRUE(messages_.isEmpty()) << "no box at start";

    dialog_.Button(Dialog::kCheckPage, 1).click();  // "&Check Now"
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(
        messages_[0].startsWith(QStringLiteral("error: Automatic Update Not Initialized!")));
}

// Plays three starts of the program. Closing the window on the first leaves the key unstored, so
// the page returns on the second. There its own button is used, which stores the key together with
// the choice to switch notifications off, and the third start opens the check page instead.
TEST_F(UpdateDialogTest, FirstStartPageComesBackUntilClosedWithItsButton) {
    Initialize(Installation());
    ASSERT_TRUE(dialog_.IsInitialized());
    {
        // The inner scope ends this driver before the next one is made, so two scripts do not act
        // on the same dialog.
        PageDriver driver(dialog_, {{Dialog::kFirstStartPage, [this] { dialog_.close(); }}});
        dialog_.ShowUpdateDialog(QString());
        EXPECT_EQ(driver.visited, QList<int>{Dialog::kFirstStartPage});
    }
    Initialize(Installation());
    {
        PageDriver driver(dialog_, {{Dialog::kFirstStartPage, [this] {
                                         dialog_.R2Button().click();
                                         dialog_.Button(Dialog::kFirstStartPage, 1).click();
                                     }}});
        dialog_.ShowUpdateDialog(QString());
        EXPECT_EQ(driver.visited, QList<int>{Dialog::kFirstStartPage});
    }
    EXPECT_EQ(settings_.Raw()
                  .value((kSetupKey +
                          QStringLiteral("AutomaticUpdate/UpdateNotification/FirstTimeStartID")))
                  .toString(),
              kStartKey);
    EXPECT_FALSE(dialog_.AutoUpdateNotificationEnabled);
    EXPECT_FALSE(dialog_.CheckBox1().isChecked());
    Initialize(Installation());
    PageDriver driver(dialog_, {{Dialog::kCheckPage, [this] { dialog_.close(); }}});
    dialog_.ShowUpdateDialog(QString());
    EXPECT_EQ(driver.visited, QList<int>{Dialog::kCheckPage});
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("Check for Update"));
}

TEST_F(UpdateDialogTest, StartUpCheckContactsNoServerWhenSwitchedOffAndStaysSilentOnErrors) {
    SeenFirstStart();
    settings_.Raw().setValue(
        (kSetupKey + QStringLiteral("AutomaticUpdate/UpdateNotification/UpdateNotification")),
        QStringLiteral("0"));
    // This address does not answer, so a check that did contact it would have to wait and would
    // show on the clock.
    Initialize(Installation(QStringLiteral("/hang")));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(dialog_.CheckForUpdateAuto(false));
    EXPECT_LT(clock.elapsed(), 5000) << "a switched-off check must not wait for the server";

    // The check must be switched on again first. Otherwise the next call would return false
    // because of the setting, and the silence on a missing control file would not be tested.
    dialog_.SetCheckForUpdates(true);
    Initialize(Installation(QStringLiteral("/none/T4200SIM.INF")));
    EXPECT_FALSE(dialog_.CheckForUpdateAuto(false));
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(UpdateDialogTest, ACheckClosedWhileItRunsSaysItWasCancelled) {
    SeenFirstStart();
    Initialize(Installation(QStringLiteral("/hang")));
    PageDriver driver(dialog_, {{Dialog::kCheckPage, [this] {
                                     // The close is scheduled before the click, because click does
                                     // not return until the check has ended. The timer fires 300
                                     // ms into the check, while it waits for an address that sends
                                     // nothing.
                                     QTimer::singleShot(300, &dialog_, &QDialog::close);
                                     dialog_.Button(Dialog::kCheckPage, 1).click();
                                 }}});
    dialog_.ShowUpdateDialog(QString());
    EXPECT_EQ(messages_, QStringList{QStringLiteral("info: The check for updates was cancelled.")});
    EXPECT_FALSE(dialog_.UpdateAvailable());
}

// One click on any of the controls must reach the other two and the stored value. The test starts
// from the check box of one page, looks at the radio button and the other box, and then goes back
// through the radio button.
TEST_F(UpdateDialogTest, TheThreeControlsOfTheSettingMoveTogether) {
    SeenFirstStart();
    Initialize(Installation());
    dialog_.CheckBox2().click();
    EXPECT_FALSE(dialog_.AutoUpdateNotificationEnabled);
    EXPECT_TRUE(dialog_.R2Button().isChecked());
    EXPECT_FALSE(dialog_.CheckBox1().isChecked());
    EXPECT_EQ(settings_.Raw()
                  .value((kSetupKey +
                          QStringLiteral("AutomaticUpdate/UpdateNotification/UpdateNotification")))
                  .toString(),
              QStringLiteral("0"));
    dialog_.R1Button().click();
    EXPECT_TRUE(dialog_.CheckBox1().isChecked() && dialog_.CheckBox2().isChecked());
}

TEST_F(UpdateDialogTest, ProxyPageStoresItsSettingsAndRefusesABadPort) {
    SeenFirstStart();
    Initialize(Installation());
    // What the client gets and what the page shows differ while no proxy is in use: the
    // transferred port is 21, the edit field offers 8080.
    EXPECT_EQ(dialog_.TransferredProxy().port, 21) << "no proxy: port 21";
    EXPECT_EQ(dialog_.ProxyPortEdit().text(), QStringLiteral("8080"));
    // The whole exchange is one visit to the page. The first click is refused because the port is
    // empty, which gives the one expected message and leaves the dialog open; the second click
    // stores 3128 and ends the modal call.
    PageDriver driver(dialog_,
                      {{Dialog::kProxyPage, [this] {
                            dialog_.UseProxyBox().setChecked(true);
                            dialog_.ProxyAddressEdit().setText(QStringLiteral("proxy.lan"));
                            dialog_.ProxyPortEdit().setText(QString());
                            dialog_.Button(Dialog::kProxyPage, 0).click();  // refused
                            dialog_.ProxyPortEdit().setText(QStringLiteral("3128"));
                            dialog_.ProxyUserEdit().setText(QStringLiteral("me"));
                            dialog_.ProxyPasswordEdit().setText(QStringLiteral("pw"));
                            dialog_.Button(Dialog::kProxyPage, 0).click();
                        }}});
    dialog_.ShowProxySettingDialog();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("port")));
    const ProxySettings proxy = dialog_.TransferredProxy();
    EXPECT_EQ(proxy.host, QStringLiteral("proxy.lan"));
    EXPECT_EQ(proxy.port, 3128);
    QSettings raw = settings_.Raw();
    EXPECT_EQ(
        raw.value((kSetupKey + QStringLiteral("AutomaticUpdate/ProxySettings/PORT"))).toString(),
        QStringLiteral("3128"));
    EXPECT_NE(
        raw.value((kSetupKey + QStringLiteral("AutomaticUpdate/ProxySettings/PW"))).toString(),
        QStringLiteral("pw"))
        << "the proxy password is never stored in the clear";
}

// The start-up check goes through the stored proxy though the dialog was never opened; the
// client gets what the proxy page shows, fields cut to their length.
TEST_F(UpdateDialogTest, TheStoredProxyServesTheCheckBeforeThePagesExist) {
    SeenFirstStart();
    // The address has 6 + 60 + 4 = 70 characters. Cut to 60 it keeps "proxy." and 54 of the x, and
    // both the client's settings and the edit field must show that same shortened text.
    const QString address = QStringLiteral("proxy.") + QString(60, u'x') + QStringLiteral(".lan");
    QSettings raw = settings_.Raw();
    raw.setValue(kSetupKey + QStringLiteral("AutomaticUpdate/ProxySettings/USE"),
                 QStringLiteral("1"));
    raw.setValue(kSetupKey + QStringLiteral("AutomaticUpdate/ProxySettings/ADDR"), address);
    raw.setValue(kSetupKey + QStringLiteral("AutomaticUpdate/ProxySettings/PORT"),
                 QStringLiteral("3128"));
    raw.sync();
    Initialize(Installation());
    // Must come before the accessors of boxes and edit fields below, since those need the pages to
    // exist. TransferredProxy has to work from the stored values.
    EXPECT_EQ(dialog_.findChild<QRadioButton*>(), nullptr) << "no page is built at start";
    const ProxySettings proxy = dialog_.TransferredProxy();
    EXPECT_EQ(proxy.host, address.left(60));
    EXPECT_EQ(proxy.port, 3128);
    EXPECT_TRUE(dialog_.UseProxyBox().isChecked());
    EXPECT_EQ(dialog_.ProxyAddressEdit().text(), proxy.host);
    EXPECT_EQ(dialog_.ProxyPortEdit().text(), QStringLiteral("3128"));
}

// Follows one update from the start-up check to the request for the updater. On the file list both
// entries are unticked to see the button go grey, then the program alone is ticked again. The
// request must therefore name t4200sim_NEW, and the download folder must hold it without help.cab.
TEST_F(UpdateDialogTest, AnUpdateRunGoesThroughEveryPageToTheHandOver) {
    SeenFirstStart();
    Publish(QStringLiteral("t4200sim_NEW"), "Faster ramps.");
    Initialize(Installation());
    ASSERT_TRUE(dialog_.CheckForUpdateAuto(false));
    // Written by the page script during the modal call and read after it, so it is declared before
    // the driver that refers to it.
    bool nextWasDisabled = false;
    PageDriver driver(
        dialog_,
        {{Dialog::kAvailablePage, [this] { dialog_.Button(Dialog::kAvailablePage, 0).click(); }},
         {Dialog::kWhatsNewPage,
          [this] {
              EXPECT_EQ(dialog_.WhatsNew().toPlainText(), QStringLiteral("Faster ramps."));
              dialog_.Button(Dialog::kWhatsNewPage, 0).click();
          }},
         {Dialog::kFilesPage,
          [this, &nextWasDisabled] {
              QListWidget& list = dialog_.FileList();
              EXPECT_EQ(list.count(), 2);
              list.item(0)->setCheckState(Qt::Unchecked);
              list.item(1)->setCheckState(Qt::Unchecked);
              nextWasDisabled = !dialog_.Button(Dialog::kFilesPage, 0).isEnabled();
              list.item(1)->setCheckState(Qt::Checked);
              dialog_.Button(Dialog::kFilesPage, 0).click();
          }},
         {Dialog::kCompletePage, [this] { dialog_.Button(Dialog::kCompletePage, 0).click(); }}});
    dialog_.ShowUpdateDialog(QString());
    EXPECT_EQ(driver.visited, (QList<int>{Dialog::kAvailablePage, Dialog::kWhatsNewPage,
                                          Dialog::kFilesPage, Dialog::kCompletePage}));
    EXPECT_TRUE(nextWasDisabled);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'|').toStdString();
    ASSERT_EQ(handOvers_.size(), 1);
    const HandOverRequest& request = handOvers_[0];
    EXPECT_EQ(request.appname, QStringLiteral("t4200sim"));
    EXPECT_EQ(request.appcomps, QStringLiteral("t4200sim_NEW"));
    EXPECT_TRUE(QFile::exists(request.downloadFolder + QStringLiteral("/t4200sim_NEW")));
    EXPECT_FALSE(QFile::exists(request.downloadFolder + QStringLiteral("/help.cab")));
    // In Qt's permission flags the mask 0x0077 covers reading, writing and executing for the group
    // and for others. None of these may be set.
    EXPECT_EQ(QFile::permissions(request.downloadFolder) & 0x0077, QFileDevice::Permissions{})
        << "the download folder is private";
    // With the launcher replaced there is no updater to remove the folder after the hand-over, so
    // the test does it.
    QDir(request.downloadFolder).removeRecursively();
}

TEST_F(UpdateDialogTest, APackageManagedInstallationShowsWhatIsNewAndHandsNothingOver) {
    SeenFirstStart();
    Publish(QStringLiteral("t4200sim_NEW"), "Faster ramps.");
    dialog_.SetPackageManaged([] { return true; });
    Initialize(Installation());
    ASSERT_TRUE(dialog_.CheckForUpdateAuto(false));
    // The run should end after the What's New page. The file page is in the script all the same:
    // if it did appear, the driver would close it, so the test would not hang, and visited would
    // show it.
    PageDriver driver(
        dialog_,
        {{Dialog::kAvailablePage, [this] { dialog_.Button(Dialog::kAvailablePage, 0).click(); }},
         {Dialog::kWhatsNewPage,
          [this] {
              const QString shown = dialog_.WhatsNew().toPlainText();
              EXPECT_TRUE(shown.contains(QStringLiteral("system's package manager")));
              EXPECT_TRUE(shown.endsWith(QStringLiteral("Faster ramps.")));
              dialog_.Button(Dialog::kWhatsNewPage, 0).click();
          }},
         {Dialog::kFilesPage, [this] { dialog_.close(); }}});
    dialog_.ShowUpdateDialog(QString());
    EXPECT_EQ(driver.visited, (QList<int>{Dialog::kAvailablePage, Dialog::kWhatsNewPage}));
    ASSERT_EQ(messages_.size(), 1) << messages_.join(u'|').toStdString();
    EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("info: ")));
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("system's package manager")));
    EXPECT_TRUE(handOvers_.isEmpty());
    EXPECT_FALSE(dialog_.isVisible());
}

TEST_F(UpdateDialogTest, ARunErrorShowsOneBoxWithItsReasonAndClosesTheDialog) {
    SeenFirstStart();
    Publish(QStringLiteral("t4200sim_NEW"), "Notes.");
    // Overwrites the published file after the control file was made, so the check still finds the
    // update and the mismatch comes up during the download.
    QFile tampered(server_.root() + QStringLiteral("/feed/t4200sim_NEW"));
    ASSERT_TRUE(tampered.open(QIODevice::WriteOnly));
    tampered.write("tampered");
    // Closing writes out the buffered bytes, so the server sends the changed file and not an empty
    // one.
    tampered.close();
    Initialize(Installation());
    ASSERT_TRUE(dialog_.CheckForUpdateAuto(false));
    PageDriver driver(
        dialog_,
        {{Dialog::kAvailablePage, [this] { dialog_.Button(Dialog::kAvailablePage, 0).click(); }},
         {Dialog::kWhatsNewPage, [this] { dialog_.Button(Dialog::kWhatsNewPage, 0).click(); }},
         {Dialog::kFilesPage, [this] { dialog_.Button(Dialog::kFilesPage, 0).click(); }}});
    dialog_.ShowUpdateDialog(QString());
    // Stops the test unless there is exactly one message, which also keeps the index below in
    // range.
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(
        messages_[0].startsWith(QStringLiteral("error: Update aborted : Signature Error #11")))
        << messages_[0].toStdString();
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("SHA-256")));
    EXPECT_TRUE(messages_[0].endsWith(
        QStringLiteral("Please check your connection or retry at a later time.")));
    EXPECT_TRUE(handOvers_.isEmpty());
    EXPECT_FALSE(dialog_.isVisible());
}

// Clicks `widget` of the window's client area as the mouse reaches it: through the view that
// scales it, if the window is zoomed.
void ClickThroughTheView(shell::SimulatorWindow& form, QWidget& widget) {
    // Scaled returns null when the window is not zoomed, and the widget can then be clicked
    // directly. The cast to a reference throws if the central widget is of another type, which
    // fails the test at once.
    QGraphicsView* view = dynamic_cast<shell::ZoomView&>(*form.centralWidget()).Scaled();
    if (view == nullptr) {
        QTest::mouseClick(&widget, Qt::LeftButton);
        return;
    }
    // The centre of the widget in client-area coordinates is used as a scene position. That holds
    // as long as the client area lies at the scene's origin. mapFromScene then applies the zoom
    // and gives the point in the viewport.
    const QPoint at = widget.mapTo(&form.ClientArea(), widget.rect().center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->mapFromScene(QPointF(at)));
}

// The main window: the check after the first show lights the flashing notice, and every way to
// "Check for Updates" stops the flashing and opens the dialog on the update found.
TEST_F(UpdateDialogTest, TheWindowFlashesItsNoticeAndEveryEntryOpensTheDialog) {
    SeenFirstStart();
    Publish(QStringLiteral("t4200sim_NEW"), "Faster ramps.");
    Simulator simulator;
    ASSERT_FALSE(simulator.Start("t4200sim"));
    shell::SimulatorWindow form(simulator, Installation());
    form.SetMessagePresenter([this](QWidget&, const QString& text) { messages_.append(text); });
    // Below the published 2.0.0, so the check finds an update. It has to be set before the event
    // loop runs, because the window starts its check from there.
    form.UpdateAvailableDialog().SetProgramVersion(QStringLiteral("1.0.0"));
    form.show();
    form.InfoTimer().stop();  // the start-up information dialogs are not what this is about
    form.Clock().Stop();
    // No events have been processed since show, so the check cannot have run yet. The wait below
    // runs the event loop, for up to 10 s, until the notice flashes.
    EXPECT_FALSE(form.FlashTimer().isActive()) << "the check runs once the window is up";
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.FlashTimer().isActive(); }, 10000));
    QLabel& notice = form.Terminals().STATUSPANEL4();
    EXPECT_TRUE(notice.isVisibleTo(&form));
    const QString before = notice.text();
    QTest::qWait(600);
    EXPECT_NE(notice.text(), before) << "the notice alternates its two captions";

    QAction* menuItem = nullptr;
    for (QAction* action : form.menuBar()->findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("Check for Updates")) {
            menuItem = action;
        }
    }
    ASSERT_NE(menuItem, nullptr);
    shell::HelpPage& help = form.HelpTab();
    const std::vector<std::pair<const char*, std::function<void()>>> entries = {
        {"menu item", [menuItem] { menuItem->trigger(); }},
        {"notice", [&form, &notice] { ClickThroughTheView(form, notice); }},
        {"Help page link",
         [&form, &help] {
             // The link can be clicked once its tab is the current one. The icon entry after it
             // does not select the tab and relies on this one having done so, so the two must stay
             // in this order.
             form.SimulationTab().setCurrentWidget(&help);
             QCoreApplication::processEvents();  // the page lays itself out when first shown
             ClickThroughTheView(form, help.Link(2));
         }},
        {"Help page icon", [&form, &help] { ClickThroughTheView(form, help.Icon(2)); }},
    };
    for (const auto& [name, open] : entries) {
        SCOPED_TRACE(name);
        // The entry before has stopped the flashing, so it is started again to show that this one
        // stops it too.
        form.FlashTimer().start();
        Dialog& dialog = form.UpdateAvailableDialog();
        PageDriver driver(dialog, {{Dialog::kAvailablePage, [&dialog] { dialog.close(); }}});
        // Returns when the dialog has closed again, as the driver closes it on the page of the
        // update found. The results can be compared right away.
        open();
        EXPECT_EQ(driver.visited, QList<int>{Dialog::kAvailablePage});
        EXPECT_FALSE(form.FlashTimer().isActive());
        EXPECT_FALSE(notice.isHidden()) << "the notice stays";
    }
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'|').toStdString();
}

// The code's text is followed by its number: 1 gives "Access Error #1". A code without an entry,
// such as 3, gives an empty report, so callers must be ready for one.
TEST(UpdateTexts, StatusReportsFollowTheTable) {
    const auto texts = UpdateStrings();
    EXPECT_EQ(StatusReport(texts, 1), QStringLiteral("Access Error #1"));
    EXPECT_EQ(StatusReport(texts, 11), QStringLiteral("Signature Error #11"));
    EXPECT_EQ(StatusReport(texts, 255), QStringLiteral("Automatic Update Error Code: #255"));
    EXPECT_EQ(StatusReport(texts, 3), QString()) << "a code not in the table gives no report";
}

}  // namespace
}  // namespace t4200::update
