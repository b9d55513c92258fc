/*
 * Tests the program's settings through the real main window and its setup dialog. Every test
 * starts with fresh temporary settings and a store of its own on the same path, fills in what it
 * needs, then calls ShowForm(), which builds the simulator and the window that reads those values.
 * Dialogs are modal, so a handler is queued before the click or menu action that opens one, and
 * the results are checked after that call returns. The checks compare three places: the stored
 * values, the window's options and controls, and the simulator's board.
 */
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <functional>
#include <memory>

#include "core/simulator.h"
#include "settings/settings_keys.h"
#include "shell/simulator_window.h"
#include "support/settings_fixture.h"
#include "url_catcher.h"

using namespace t4200;
using namespace t4200::settings;
using namespace t4200::shell;
namespace layout = t4200::settings;

namespace {

// Runs what once the next modal window is up, as a user would act on it.
template <typename Window>
void WhenModal(std::function<void(Window&)> what) {
    // Fires once, on the first pass of an event loop, which is the loop of the dialog about to
    // open. It must therefore be queued right before the call that opens the dialog; if events
    // were processed in between, no modal window would be found and the test would fail.
    QTimer::singleShot(0, [what = std::move(what)] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        QVERIFY(window != nullptr);
        what(*window);
    });
}

}  // namespace

// The settings through the real main window: first show, "Program setup", close, and the links
// of the "User Terminals" page.
class SetupDialogTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TemporarySettings> settings_;
    std::unique_ptr<Simulator> simulator_;
    // Built on a reference to *simulator_, so it has to be destroyed before the simulator.
    std::unique_ptr<SimulatorWindow> form_;
    // The test's own access to the stored setup, used to prepare values before the window reads
    // them and to look at what the program wrote.
    std::unique_ptr<SettingsStore> reg_;
    // Texts the window wanted to show the user, in order, collected instead of displayed.
    QStringList messages_;

    // Values meant for the first show must be in the store before this is called. The presenter is
    // set before show(), so messages raised while the window appears are caught as well.
    void ShowForm(const InstallationSettings& installation = {}) {
        simulator_ = std::make_unique<Simulator>();
        QVERIFY(!simulator_->Start("t4200sim"));
        form_ = std::make_unique<SimulatorWindow>(*simulator_, installation);
        form_->SetMessagePresenter(
            [this](QWidget&, const QString& text) { messages_.append(text); });
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->Clock().Stop();
        form_->InfoTimer().stop();  // the start-up dialogs are not what these tests are about
    }
    // Returns "absent" for a value that was never written, which lets a test tell a missing value
    // from a stored "0".
    QString Stored(const QString& section, const QString& name) {
        return reg_->ReadString(section, name, "absent");
    }
    // trigger() blocks until the dialog closes, so by the time this returns the handler has run
    // and the outcome can be checked. The dialog is found by position, as the first entry of the
    // first menu; moving that entry breaks the tests that use this.
    void OpenSetup(std::function<void(SetupDialog&)> what) {
        WhenModal<SetupDialog>(std::move(what));
        form_->findChild<QMenuBar*>()->actions()[0]->menu()->actions()[0]->trigger();
    }
    bool BoardIsAlternate() { return simulator_->Controls().AlternateBoard; }

private Q_SLOTS:
    void init() {
        // The temporary settings come first here and go last in cleanup(), so they are in place
        // for as long as the store or the window exists.
        settings_ = std::make_unique<TemporarySettings>();
        reg_ = std::make_unique<SettingsStore>();
        reg_->SetPath(layout::kSetupPath);
        messages_.clear();
    }
    void cleanup() {
        // The window goes before the simulator it refers to, and both go before the settings.
        form_.reset();
        simulator_.reset();
        reg_.reset();
        settings_.reset();
    }

    void AFirstStartHasTheDefaultsAndRecordsTheVersion() {
        ShowForm();
        QVERIFY(form_->Options().ShowSimInfoAtStart);
        QVERIFY(form_->Options().ShowAnnouncementAtStart);
        QVERIFY(!form_->Options().AlternateTerminalBoard);
        QVERIFY(!form_->Terminals().TerminalVersion().isChecked());
        QCOMPARE(Stored(layout::kProgram, "VERSION"), "1.8.1.1");
        QCOMPARE(Stored(layout::kStartupOptions, "L30"), "absent");  // reading created nothing
    }

    void FirstShowFollowsTheStoredOptionsAndCloseStoresTheBoard() {
        // Written before ShowForm() because the window takes its options from the store when it is
        // first shown. The option left out here, the announcement, keeps its default of true.
        reg_->WriteBoolean(layout::kStartupOptions, layout::kShowSimulatorInformation, false);
        // A stored "2" also counts as the alternate board, not just the "1" that the setup dialog
        // writes.
        reg_->WriteString(layout::kStartupOptions, "T01", "2");
        reg_->WriteString(layout::kProgram, layout::kVersion, "0.9");
        ShowForm();
        QVERIFY(!form_->Options().ShowSimInfoAtStart);
        QVERIFY(form_->Options().ShowAnnouncementAtStart);
        QVERIFY(form_->Options().AlternateTerminalBoard);
        QVERIFY(form_->Terminals().TerminalVersion().isChecked());
        QVERIFY(simulator_->Controls().AlternateBoard);
        // The old "0.9" has been replaced by the running version. The name is written out here but
        // taken from kVersion above, so a changed constant would show up as a failure.
        QCOMPARE(Stored(layout::kProgram, "VERSION"), "1.8.1.1");

        // The click switches the simulator's board at once, but the setting is stored only when
        // the window closes.
        QTest::mouseClick(&form_->Terminals().TerminalVersion(), Qt::LeftButton);
        QVERIFY(!BoardIsAlternate());
        form_->close();
        QCOMPARE(Stored(layout::kStartupOptions, "T01"), "0");
    }

    void AcceptStoresTheBoxesAndTheWindowFollows() {
        ShowForm();
        // The spy is attached before the dialog opens, since the help request is sent while
        // OpenSetup() is still blocked. Asking for help leaves the dialog open, so the clicks
        // after it still work.
        QSignalSpy help(&form_->Setup(), &SetupDialog::HelpRequested);
        OpenSetup([](SetupDialog& setup) {
            QCOMPARE(setup.windowTitle(), "Program setup");
            QCOMPARE(setup.size(), QSize(394, 278));
            QVERIFY(setup.L1().isChecked() && setup.L4().isChecked() && setup.L2().isChecked());
            QVERIFY(!setup.L3().isChecked());
            QTest::mouseClick(&setup.HelpButton(), Qt::LeftButton);
            setup.L1().click();
            setup.L2().click();
            setup.L3().click();
            QTest::mouseClick(&setup.Accept(), Qt::LeftButton);
        });
        QCOMPARE(help.count(), 1);
        QCOMPARE(help[0][0].toString(), "ProgramSetup");
        // Values that a first start leaves unwritten are now stored as "0" or "1".
        QCOMPARE(Stored(layout::kStartupOptions, "L30"), "0");
        QCOMPARE(Stored(layout::kStartupOptions, "L31"), "1");
        QCOMPARE(Stored(layout::kStartupOptions, "L2"), "0");
        QCOMPARE(Stored(layout::kStartupOptions, "T01"), "1");
        QCOMPARE(Stored(layout::kUpdateNotification, "UpdateNotification"), "0");
        QVERIFY(!form_->Options().ShowSimInfoAtStart);
        QVERIFY(form_->Options().AlternateTerminalBoard);
        QVERIFY(BoardIsAlternate());
        QVERIFY(simulator_->Controls().AlternateBoard);
    }

    // The board changed on the main window alone is not a setting: the dialog shows the stored
    // one, and cancelling puts the window back to it.
    void CancelLeavesEverythingAndResetsTheBoard_data() {
        QTest::addColumn<bool>("by_escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    void CancelLeavesEverythingAndResetsTheBoard() {
        QFETCH(bool, by_escape);
        ShowForm();
        QTest::mouseClick(&form_->Terminals().TerminalVersion(), Qt::LeftButton);
        QVERIFY(BoardIsAlternate());
        OpenSetup([by_escape](SetupDialog& setup) {
            QVERIFY(!setup.L3().isChecked());
            // Both clicks are there to give the dialog changes that it must then throw away.
            setup.L1().click();
            setup.L3().click();
            if (by_escape) {
                // Sent to the dialog itself, as QDialog answers Escape with reject().
                QTest::keyClick(&setup, Qt::Key_Escape);
            } else {
                QTest::mouseClick(&setup.Cancel(), Qt::LeftButton);
            }
        });
        // Still "absent" and not a default value: cancelling writes nothing at all, although the
        // board had been switched and boxes clicked. The board returns to the stored state, which
        // here is the default.
        QCOMPARE(Stored(layout::kStartupOptions, "L30"), "absent");
        QCOMPARE(Stored(layout::kStartupOptions, "T01"), "absent");
        QVERIFY(form_->Options().ShowSimInfoAtStart);
        QVERIFY(!BoardIsAlternate());
        QVERIFY(!form_->Terminals().TerminalVersion().isChecked());
    }

    void TheProxyLinkOpensTheProxyPageAndFollowsItsUpdateBox() {
        ShowForm();
        SetupDialog& setup = form_->Setup();
        bool update_check = true;
        int shown = 0;
        // The two hooks are replaced by local functions, so this test needs no update dialog. The
        // first answers with update_check and the second stands for a visit to the proxy page that
        // clears it.
        setup.CheckForUpdatesState = [&update_check] { return update_check; };
        setup.ShowProxySettingDialog = [&] {
            ++shown;
            update_check = false;  // the user cleared the proxy page's own box
        };
        setup.ShowStoredSetup();
        QVERIFY(setup.L2().isChecked());
        // The hook runs within this call, and the dialog asks for the state again afterwards:
        // update_check goes from true to false, and the box has to follow without the dialog being
        // reopened.
        setup.URL().Click();
        QCOMPARE(shown, 1);
        QVERIFY(!setup.L2().isChecked());
    }

    // Through the real update dialog: its proxy page carries its own "check for updates" box.
    void TheProxyLinkOpensTheUpdateDialogsProxyPage() {
        ShowForm();
        update::UpdateDialog& update = form_->UpdateAvailableDialog();
        OpenSetup([&update](SetupDialog& setup) {
            QVERIFY(setup.L2().isChecked());
            // Queued from inside the setup dialog's handler, directly before the link is clicked,
            // because the update dialog opens on top of the setup dialog and blocks that click
            // until it is accepted.
            WhenModal<update::UpdateDialog>([](update::UpdateDialog& dialog) {
                QCOMPARE(dialog.CurrentPage(), update::UpdateDialog::kProxyPage);
                dialog.CheckBox2().click();
                dialog.ProxyAddressEdit().setText("proxy.lan");
                dialog.Button(update::UpdateDialog::kProxyPage, 0).click();  // "&Accept"
            });
            setup.URL().Click();
            QVERIFY(!update.isVisible());
            QVERIFY(!setup.L2().isChecked());
            QTest::mouseClick(&setup.Cancel(), Qt::LeftButton);
        });
        // The proxy page stored its values with its own "&Accept", so cancelling the setup dialog
        // afterwards does not take them back.
        QCOMPARE(Stored(layout::kProxySettings, "ADDR"), "proxy.lan");
        QCOMPARE(Stored(layout::kUpdateNotification, "UpdateNotification"), "0");
        QVERIFY(!update.AutoUpdateNotificationEnabled);
    }

    void TheLinksOpenTheMakersAddresses() {
        InstallationSettings installation;
        installation.Website = "https://www.morvane-drives.com/";
        installation.Feedback = "simulator-feedback@morvane-drives.com";
        ShowForm(installation);
        // Collects the addresses that the links open, so the checks can read them from Opened.
        UrlCatcher desktop;
        TerminalPage& page = form_->Terminals();
        QCOMPARE(page.URL().text(), installation.Website);
        QCOMPARE(page.URL().toolTip(), "Click here to visit our website");
        QTest::mouseClick(&page.URL(), Qt::LeftButton);
        QCOMPARE(desktop.Opened, QList<QUrl>{QUrl(installation.Website)});

        WhenModal<QMessageBox>([](QMessageBox& box) {
            QCOMPARE(box.text(), "Click \"Ok\" to Submit comments, suggestion or bugs via e-mail.");
            box.button(QMessageBox::Cancel)->click();
        });
        QTest::mouseClick(&page.DummyLink(), Qt::LeftButton);
        // Cancelling the question opens nothing, so the count stays at the one address from the
        // web site link.
        QCOMPARE(desktop.Opened.size(), 1);

        WhenModal<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
        QTest::mouseClick(&page.DummyLink(), Qt::LeftButton);
        QCOMPARE(desktop.Opened.size(), 2);
        const QUrl mail = desktop.Opened[1];
        QCOMPARE(mail.scheme(), "mailto");
        QCOMPARE(mail.path(), installation.Feedback);
        // Spaces and other special characters are percent-encoded inside a mail address link;
        // FullyDecoded turns them back into the text the user will see.
        QCOMPARE(QUrlQuery(mail).queryItemValue("Subject", QUrl::FullyDecoded),
                 "Report: T4200 Programming Simulator Version: 1.8.1.1");
        QCOMPARE(QUrlQuery(mail).queryItemValue("Body", QUrl::FullyDecoded),
                 "Enter your comments, suggestions or bug findings below, thank you for your "
                 "feedback.");
        QVERIFY(messages_.isEmpty());
    }

    void WithoutAddressesTheLinksSaySo() {
        InstallationSettings installation;
        installation.FilePath = "/opt/lab/installation.ini";
        ShowForm(installation);
        UrlCatcher desktop;
        QVERIFY(!form_->Terminals().URL().isVisible());
        form_->Terminals().URL().Click();  // what "Morvane Home page" does
        // The question about sending comments comes up even though no address is set; only after
        // "Ok" is the missing address reported.
        WhenModal<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
        QTest::mouseClick(&form_->Terminals().DummyLink(), Qt::LeftButton);
        QVERIFY(desktop.Opened.isEmpty());
        // Both messages name the installation file that was passed in, and they stand in the order
        // of the two clicks: web site first, feedback second.
        QCOMPARE(messages_, QStringList({"No web site is set in the installation file "
                                         "/opt/lab/installation.ini.",
                                         "No feedback address is set in the installation file "
                                         "/opt/lab/installation.ini."}));
    }
};

QTEST_MAIN(SetupDialogTest)
#include "setup_dialog_test.moc"
