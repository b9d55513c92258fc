/*
 * Each test puts start options into a fresh settings store, builds a simulator and its main
 * window, then checks timers, modal dialogs and stored values. Options must be stored before
 * Start() builds the window. Dialogs are handled from timers, which still fire while a modal
 * dialog runs its own event loop: Visitor polls for the start-up dialogs, and a single shot closes
 * those opened from the menu. The window is built on the object simulator_ owns, so the tests let
 * the window go before that object is replaced or reset.
 */
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

#include "core/simulator.h"
#include "settings/settings_keys.h"
#include "shell/simulator_window.h"
#include "support/settings_fixture.h"

using namespace t4200;
using namespace t4200::settings;
using namespace t4200::shell;

// The main window's start as a user meets it, over settings of a temporary folder: which timer
// removes the splash, which information dialogs follow, and what closing them stores.
class StartupDialogsTest : public QObject {
    Q_OBJECT
private:
    // Remade for every test function and every data row, so nothing stored by one row reaches the
    // next.
    std::unique_ptr<TemporarySettings> settings_;
    std::unique_ptr<Simulator> simulator_;
    QStringList messages_;

    // Returns null when the simulator's own Start() yields a true value, so callers check the
    // result before using it. A second call destroys the previous simulator, so a window from an
    // earlier call must be gone by then.
    std::unique_ptr<SimulatorWindow> Start() {
        simulator_ = std::make_unique<Simulator>();
        if (simulator_->Start("t4200sim")) {
            return nullptr;
        }
        auto form = std::make_unique<SimulatorWindow>(*simulator_);
        // Set before show(), so that texts presented while the window is being shown are collected
        // too.
        form->SetMessagePresenter(
            [this](QWidget&, const QString& text) { messages_.append(text); });
        form->show();
        form->Clock().Stop();
        return form;
    }

    void Store(const QString& name, const QString& text) {
        auto raw = settings_->Raw();
        raw->setValue(QStringLiteral("SOFTWARE/MORVANE/T4200SIM/SETUP/PRG/") + name, text);
    }
    QString Stored(const QString& name) {
        return settings_->Raw()
            ->value(QStringLiteral("SOFTWARE/MORVANE/T4200SIM/SETUP/PRG/") + name)
            .toString();
    }

    // Closes each start-up dialog as it comes, noting its title; clears the box of the dialog
    // titled `clear` first.
    struct Visitor {
        QStringList Titles;
        QTimer Timer;
        explicit Visitor(const QString& clear) {
            // The lambda keeps this Visitor's address, so the object must stay where it was built.
            // Destroying Timer ends the connection.
            QObject::connect(&Timer, &QTimer::timeout, [this, clear] {
                // No modal widget and a modal widget of another type both give null here; the next
                // tick, 10 ms later, looks again.
                auto* dialog = qobject_cast<StartupDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr || !dialog->isVisible()) {
                    return;
                }
                Titles.append(dialog->windowTitle());
                if (dialog->windowTitle() == clear) {
                    // The box has to change before the click below, because closing is what stores
                    // its state.
                    dialog->ShowDialog().setChecked(false);
                }
                QTest::mouseClick(&dialog->CloseButton(), Qt::LeftButton);
            });
            Timer.start(10);
        }
    };

private Q_SLOTS:
    void init() {
        settings_ = std::make_unique<TemporarySettings>();
        messages_.clear();
    }
    // QTest runs this after a failed test as well. The simulator goes first, while the temporary
    // settings still exist.
    void cleanup() {
        simulator_.reset();
        settings_.reset();
    }

    void TheOptionsChooseTheTimerThatRemovesTheSplash_data() {
        QTest::addColumn<QString>("l30");
        QTest::addColumn<QString>("l31");
        QTest::addColumn<bool>("info");
        // Null strings mean that nothing is stored, so this row shows the defaults: both options
        // count as on.
        QTest::newRow("first start") << QString() << QString() << true;
        QTest::newRow("both on") << "1"
                                 << "1" << true;
        QTest::newRow("announcement only") << "0"
                                           << "1" << true;
        QTest::newRow("information only") << "1"
                                          << "0" << true;
        QTest::newRow("both off") << "0"
                                  << "0" << false;
        // L31 is off here, so the information timer can run only because "yes" in L30 is taken as
        // on.
        QTest::newRow("unreadable values count as on") << "yes"
                                                       << "0" << true;
    }
    void TheOptionsChooseTheTimerThatRemovesTheSplash() {
        QFETCH(QString, l30);
        QFETCH(QString, l31);
        QFETCH(bool, info);
        if (!l30.isNull()) {
            Store(QStringLiteral("L30"), l30);
            Store(QStringLiteral("L31"), l31);
        }
        const auto form = Start();
        QVERIFY(form);
        QCOMPARE(form->InfoTimer().isActive(), info);
        // Exactly one of the two timers runs: with "0" and "1" it is the information timer, with
        // "0" and "0" the splash timer.
        QCOMPARE(form->SplashTimer().isActive(), !info);
        QCOMPARE(form->InfoTimer().interval(), 1000);
        form->InfoTimer().stop();
    }

    // A newcomer's first start brings the announcement, then the simulator information; with
    // the latter's box cleared, the next start brings the announcement alone.
    void ANewcomerClearsTheInformationDialog() {
        {
            // The inner block destroys the visitor and then the window before the second Start()
            // replaces the simulator.
            const auto form = Start();
            QVERIFY(form);
            Visitor visitor(QStringLiteral("Simulator Information"));
            // The information timer needs a second before the dialogs come, so the comparison is
            // retried while events are processed. The list also fixes their order.
            QTRY_COMPARE(visitor.Titles, (QStringList{QStringLiteral("Product Announcement"),
                                                      QStringLiteral("Simulator Information")}));
            QVERIFY(!form->InfoTimer().isActive());
            QVERIFY(!form->Options().ShowSimInfoAtStart);
            QVERIFY(form->Options().ShowAnnouncementAtStart);
        }
        // L30 holds the information option and L31 the announcement option; only the cleared box
        // turns to "0".
        QCOMPARE(Stored(QStringLiteral("L30")), QStringLiteral("0"));
        QCOMPARE(Stored(QStringLiteral("L31")), QStringLiteral("1"));

        const auto form = Start();
        QVERIFY(form);
        Visitor visitor({});
        QTRY_COMPARE(visitor.Titles, QStringList{QStringLiteral("Product Announcement")});
        // Leaves time for about ten more polls, so an unwanted second dialog would add its title
        // to the list.
        QTest::qWait(100);
        QCOMPARE(visitor.Titles, QStringList{QStringLiteral("Product Announcement")});
        QVERIFY(messages_.isEmpty());
    }

    void TheMenuOpensTheInformationDialogAndTheAboutBox() {
        // With both options off no start-up dialog comes between the menu and the modal widget
        // looked up below.
        Store(QStringLiteral("L30"), QStringLiteral("0"));
        Store(QStringLiteral("L31"), QStringLiteral("0"));
        const auto form = Start();
        QVERIFY(form);
        std::optional<QString> seen;
        for (const QString& item :
             {QStringLiteral("Simulator Information"), QStringLiteral("About")}) {
            QAction* action = nullptr;
            for (QAction* candidate : form->findChildren<QAction*>()) {
                if (candidate->text() == item) {
                    action = candidate;
                }
            }
            QVERIFY(action);
            // Scheduled before trigger(), which does not return until the modal window is closed.
            // An empty title records that none was open.
            QTimer::singleShot(50, [&seen] {
                QWidget* modal = QApplication::activeModalWidget();
                seen = modal ? modal->windowTitle() : QString();
                if (modal) {
                    modal->close();
                }
            });
            action->trigger();
            // A title left from the first pass cannot satisfy the second, since the two expected
            // titles differ.
            QCOMPARE(seen, item == QStringLiteral("About")
                               ? QStringLiteral("About Morvane T4200 Software")
                               : item);
        }
        // Opened from the menu and closed unchanged, the option stays off.
        QCOMPARE(Stored(QStringLiteral("L30")), QStringLiteral("0"));
    }
};

QTEST_MAIN(StartupDialogsTest)
#include "startup_dialogs_test.moc"
