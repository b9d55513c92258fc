/*
 * Drives the real simulator window through whole sessions and checks what it records, replays,
 * grades and shows. For each test, init starts a fresh simulator, shows a window on it, stops the
 * window's clock and collects its messages in a list, so tests move drive time themselves with
 * Run. They act through panel signals, key clicks, menu items and OpenFile. The outcome is
 * compared as text: the session script, the state JSON, or the output of the command line program
 * run on a saved recording. Settings and the temporary folder belong to the test class, so what
 * one test stores there is still present for the next.
 */
#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/simulator.h"
#include "modal_dialogs.h"
#include "parameters/parameter_table.h"
#include "session/state_json.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "shell/command_line.h"
#include "shell/simulator_window.h"
#include "support/settings_fixture.h"

using namespace t4200;
using namespace t4200::settings;
using namespace t4200::shell;

// Exercises, recordings, replays and the pace of the simulation in the real window.
class ExerciseWindowTest : public QObject {
    Q_OBJECT
private:
    // QTest runs all the test functions on one object of this class, so a setting written by one
    // test stays for those after it. That is why ExerciseBoardIsNotTheUsersChoice writes the
    // standard board back at its end.
    TemporarySettings settings_;
    // Shared by all the tests, so a test that writes a file needs a name that no other test relies
    // on. The folder is removed with the object.
    QTemporaryDir files_;
    // The window is built on a reference to this simulator, so the simulator has to outlive it.
    // The declaration order gives that on destruction, and cleanup resets the two in the same
    // order.
    std::unique_ptr<Simulator> simulator_;
    std::unique_ptr<SimulatorWindow> form_;
    // Texts handed to the message presenter since init or the last clear. An empty list after
    // OpenFile is how the tests know that a file was accepted without complaint.
    QStringList messages_;

    // Does the work of the stopped clock: moves the drive on by ms of simulated time, then lets
    // the window catch up with the new state.
    void Run(std::int64_t ms) {
        simulator_->Advance(ms);
        form_->Refresh();
    }
    // Looks the focus up again before each key, because a key may move it. Typing does not advance
    // drive time, so all keys of one call are recorded at the same moment.
    static void Type(const QList<Qt::Key>& keys) {
        for (const Qt::Key key : keys) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            QTest::keyClick(focus, key);
        }
    }
    // A file of the test's own holding the text.
    QString Written(const QString& name, const QByteArray& text) {
        const QString path = files_.filePath(name);
        QFile file(path);
        // On failure QVERIFY executes a plain return, which would not compile in a function that
        // returns a QString. Inside a lambda returning void it does. The failure is still
        // recorded, but it leaves just the lambda, and the function goes on.
        [&] { QVERIFY(file.open(QIODevice::WriteOnly)); }();
        file.write(text);
        return path;
    }
    // Saves the session script and, if extra is given, adds commands to its end. With "state\n"
    // the command line program prints the drive's state once it has replayed everything before
    // that line.
    QString Saved(const QString& name, const QString& extra = {}) {
        const QString path = files_.filePath(name);
        // SaveSession returns an error if there is one, so an empty result means success, hence
        // the negation. Start and SaveReport are tested in the same way.
        [&] { QVERIFY(!form_->SaveSession(path)); }();
        if (!extra.isEmpty()) {
            QFile file(path);
            // Append keeps the script just saved; opening with WriteOnly alone would truncate it.
            [&] { QVERIFY(file.open(QIODevice::Append)); }();
            file.write(extra.toUtf8());
        }
        return path;
    }
    // t4200sim-cli's output lines and exit status for the arguments.
    static std::pair<QStringList, int> Cli(const QStringList& arguments) {
        QProcess cli;
        cli.start(QStringLiteral(T4200_CLI), arguments);
        // Allows the program 30 seconds. Both the output and the exit status are read after this
        // wait, as the status is known once the process has ended.
        [&] { QVERIFY(cli.waitForFinished(30000)); }();
        // The output ends in a newline, which would leave an empty string at the end of the split.
        // Skipping empty parts makes last() the last line printed.
        return {QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                cli.exitCode()};
    }
    // The same JSON that the state command prints, so a replay can be compared with the window as
    // plain text, and a difference in any reported field fails the test.
    QString WindowState() const { return QString::fromStdString(StateJson(*simulator_, {})); }
    QAction& MenuAction(const QString& text) {
        // Goes through the actions of the whole window, those in menus included, and takes the
        // first whose text is equal. The text has to be given as the action holds it, with its
        // dots and any ampersand.
        for (QAction* action : form_->findChildren<QAction*>()) {
            if (action->text() == text) {
                return *action;
            }
        }
        // Ends the whole test program, not just the test. As qFatal does not return, no return
        // statement is needed for a text that was not found.
        qFatal("no menu item %s", qPrintable(text));
    }
    static QString Exercise(const QString& name) {
        return QStringLiteral(T4200_EXERCISES) + u'/' + name + QStringLiteral(".exercise.toml");
    }
    // Up to C1-01 and its edit, as the built-in exercise's good solution does.
    static QList<Qt::Key> AccelTimeFiveSeconds() {
        // Eighteen keys, the number the command line program must report for the passed exercise.
        // The last Return is the one that decides it, which is why a test can take it off and
        // check the state just before.
        return {Qt::Key_Down,   Qt::Key_Down,   Qt::Key_Return, Qt::Key_Up,   Qt::Key_Up,
                Qt::Key_Return, Qt::Key_Return, Qt::Key_Return, Qt::Key_Left, Qt::Key_Left,
                Qt::Key_Down,   Qt::Key_Left,   Qt::Key_Up,     Qt::Key_Up,   Qt::Key_Up,
                Qt::Key_Up,     Qt::Key_Up,     Qt::Key_Return};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(files_.isValid());
        // Runs once, before init builds the first window, so both options are already off when any
        // window of these tests starts.
        SettingsStore reg;
        reg.SetPath(settings::kSetupPath);
        reg.WriteBoolean(settings::kStartupOptions, settings::kShowSimulatorInformation, false);
        reg.WriteBoolean(settings::kStartupOptions, settings::kShowProductAnnouncement, false);
    }
    void init() {
        simulator_ = std::make_unique<Simulator>();
        // A failed check in init makes QTest skip the test function, so no test works on a
        // simulator that did not start.
        QVERIFY(!simulator_->Start("t4200sim"));
        form_ = std::make_unique<SimulatorWindow>(*simulator_);
        // Several tests compare window sizes or expect the zoom to return to 100, so each begins
        // from the same level.
        form_->SetZoom(100);
        messages_.clear();
        form_->SetMessagePresenter(
            [this](QWidget&, const QString& text) { messages_.append(text); });
        form_->show();
        // Type and the P key test send their keys to the application's focus widget, which is null
        // as long as no window is active.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // From here real time no longer moves the drive. Checks on exact times, such as 1500 ms
        // after Run(1500), depend on this.
        form_->Clock().Stop();
    }
    void cleanup() {
        // The window goes first because it refers to the simulator.
        form_.reset();
        simulator_.reset();
    }

    void RecordingReplaysInTheCliToTheSameState() {
        Run(120);
        Q_EMIT form_->Panel2().MainPowerSwitched(true);
        Run(1000);
        // 7.3125 is 117/16 and 95.5 is 191/2, both exact in binary. The recorded text can
        // therefore hold the very value the window used, and the replay is not thrown off by
        // rounding.
        Q_EMIT form_->Panel2().A1Moved(7.3125);
        Q_EMIT form_->Panel2().CurrentMoved(95.5);
        Type({Qt::Key_Up, Qt::Key_Up, Qt::Key_Up});  // the output current
        Run(30);
        Q_EMIT form_->Terminals().InputSwitched(0, true);  // S1: run forward from A1
        Run(4321);
        Type({Qt::Key_Down});
        Run(2500);  // the DC bus monitor has drawn from the random source meanwhile
        const QString script = form_->SessionScript();
        // The replay has to draw the same random values as the window did, so the script must
        // begin with the seed they came from.
        QVERIFY2(script.startsWith(QStringLiteral("seed ")), qPrintable(script));
        QVERIFY2(script.contains(QStringLiteral("knob A1 7.3125\n")), qPrintable(script));
        QVERIFY2(script.contains(QStringLiteral("switch S1 on\n")), qPrintable(script));

        const auto [lines, status] = Cli({Saved(QStringLiteral("free.t4200rec"), "state\n")});
        QCOMPARE(status, 0);
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.last(), WindowState());
        QVERIFY(messages_.isEmpty());
    }

    void ExerciseIsGradedLiveReportedAndReplaysInTheCli() {
        // The size without the exercise pane at zoom 100. Scaled by the later zoom it gives the
        // width of the panels alone: 1000 pixels at zoom 80 make 800, and what the window has
        // beyond that is the pane. After closing the exercise the window must have exactly this
        // size again.
        const QSize plain = form_->size();
        form_->OpenFile(Exercise(QStringLiteral("02-change-the-accel-time")));
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'\n')));
        auto* dock = form_->findChild<QDockWidget*>(QStringLiteral("ExerciseDock"));
        QVERIFY(dock != nullptr && dock->isVisible());
        // The pane opens beside the panels, and the window stays on the screen: the panels zoom
        // out as far as they must.
        QVERIFY(form_->size().width() > plain.width() * form_->Zoom() / 100);
        const QRect screen = form_->screen()->availableGeometry();
        const QRect frame = form_->frameGeometry();
        // The window may reach beyond the screen in one case: it is already at the first zoom
        // level, so the panels cannot be made smaller. The message gives the zoom, the frame and
        // the screen for a failure on an unfamiliar display.
        QVERIFY2(screen.contains(frame) || form_->Zoom() == kZoomLevels[0],
                 qPrintable(QStringLiteral("%1 %2x%3 at %4,%5 on %6x%7")
                                .arg(QString::number(form_->Zoom()), QString::number(frame.width()),
                                     QString::number(frame.height()), QString::number(frame.x()),
                                     QString::number(frame.y()), QString::number(screen.width()),
                                     QString::number(screen.height()))));
        QListWidget& goals = form_->Exercises().Pane().Goals();
        QCOMPARE(goals.count(), 1);
        // The empty circle marks a goal not yet met. The same line must start with a check mark
        // once the last key is typed.
        QVERIFY(goals.item(0)->text().startsWith(QStringLiteral("\u25CB C1-01 = 5.0 s")));
        QCOMPARE(simulator_->Timers().NowMs(), 0);  // a fresh drive for the exercise

        // The two seconds that come back as 0:02.0 in the report and as 2000 in the command line
        // program's grade.
        Run(2000);
        QList<Qt::Key> keys = AccelTimeFiveSeconds();
        keys.removeLast();
        Type(keys);
        // The replay of the session so far reaches the same drive.
        const QString before_last_key = Saved(QStringLiteral("ann-state.t4200rec"), "state\n");
        // Taken after 17 of the 18 keys, while the exercise is still undecided, and compared at
        // the end with what the replay of the recording just saved prints.
        const QString state_before_last_key = WindowState();
        // No Run or Refresh follows, so the key click itself has to mark the goal and bring up the
        // result.
        Type({Qt::Key_Return});
        QVERIFY(goals.item(0)->text().startsWith(QStringLiteral("\u2714 C1-01 = 5.0 s")));
        ExerciseResultDialog* result = form_->Exercises().Result();
        QVERIFY(result != nullptr && result->isVisible());
        QCOMPARE(result->Verdict().text(), QStringLiteral("Exercise passed"));

        const QString report = files_.filePath(QStringLiteral("report.html"));
        QVERIFY(!form_->Exercises().SaveReport(report, QStringLiteral("Ann")));
        QFile html(report);
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(html.readAll());
        QVERIFY(page.contains(QStringLiteral("<td>Ann</td>")));
        QVERIFY(page.contains(QStringLiteral("<tr><td>C1-01 = 5.0 s</td><td>0:02.0</td></tr>")));
        QVERIFY(page.contains(QStringLiteral("key enter\n")));

        // The recording is the exercise's: it stopped where the exercise was decided.
        const QString ended = form_->SessionScript();
        // A key and 1700 ms after the decision must leave the script unchanged. Were they
        // recorded, the grade below could show 19 keys or 3700 ms in place of 18 and 2000.
        Type({Qt::Key_Up});
        Run(1700);
        QCOMPARE(form_->SessionScript(), ended);
        const QString recording = Saved(QStringLiteral("ann.t4200rec"));
        const auto [graded, passed] =
            Cli({QStringLiteral("--exercise"), Exercise(QStringLiteral("02-change-the-accel-time")),
                 recording});
        // With --exercise the exit status carries the grade: 0 for passed, and 1 below, where the
        // recording stops one key short.
        QCOMPARE(passed, 0);
        QVERIFY2(graded.last().contains(QStringLiteral("\"result\":\"passed\",\"reason\":\"\","
                                                       "\"time_ms\":2000,\"keys\":18")),
                 qPrintable(graded.last()));
        const auto [lines, status] =
            Cli({QStringLiteral("--exercise"), Exercise(QStringLiteral("02-change-the-accel-time")),
                 before_last_key});
        QCOMPARE(status, 1);
        // The grade is the last line, so the output of the appended state command stands in the
        // line before it.
        QCOMPARE(lines.at(lines.size() - 2), state_before_last_key);

        form_->Exercises().Close();
        QVERIFY(!dock->isVisible());
        QCOMPARE(form_->Zoom(), 100);  // the zoom as chosen again
        QCOMPARE(form_->size(), plain);
    }

    // A name typed without the suffix still saves a file that opens again as what it is; a
    // report that cannot be written is never taken for saved.
    void SessionsAndReportsAreSavedAsChosen() {
        Q_EMIT form_->Panel2().MainPowerSwitched(true);
        Run(500);
        const QString session = files_.filePath(QStringLiteral("anna"));
        // Set up before the menu item is triggered, since a modal dialog holds the test until
        // something answers it. The handler has its own copy of the name.
        WhenModal<QFileDialog>([session](QFileDialog& dialog) { ChooseFile(dialog, session); });
        MenuAction(QStringLiteral("Save Session As...")).trigger();
        QVERIFY(QFileInfo::exists(session + QStringLiteral(".t4200rec")));
        form_->OpenFile(session + QStringLiteral(".t4200rec"));
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'\n')));
        QVERIFY(form_->Replay() != nullptr);

        form_->OpenFile(Exercise(QStringLiteral("02-change-the-accel-time")));
        // Ends the exercise without solving it, the shortest way to a result dialog whose report
        // can be saved.
        form_->Exercises().GiveUp();
        ExerciseResultDialog* result = form_->Exercises().Result();
        QVERIFY(result != nullptr);
        const QString report = files_.filePath(QStringLiteral("anna-report"));
        // The name carries no suffix, so the .pdf checked below has to come from the filter chosen
        // in the dialog.
        WhenModal<QFileDialog>([report](QFileDialog& dialog) {
            ChooseFile(dialog, report, QStringLiteral("PDF (*.pdf)"));
        });
        result->SaveReport().click();
        QFile pdf(report + QStringLiteral(".pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The header at the start and the end marker at the end show that the file was written
        // through to its end. A line break may follow the marker, hence trimmed().
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.readAll().trimmed().endsWith("%%EOF"));
        // A report that cannot be written says so, also where something of its name was there.
        const QString taken = files_.filePath(QStringLiteral("taken.pdf"));
        // A folder of this name makes writing the file impossible, yet something exists at the
        // path. A check for mere existence would take the report for saved.
        QVERIFY(QDir().mkpath(taken));
        QVERIFY(form_->Exercises().SaveReport(taken, QStringLiteral("Ann")).has_value());
        // The name offered is a file name, also for a pair of trainees.
        QString offered;
        // Takes the place of the file dialog, so the click below needs no modal handler and the
        // suggested name can be inspected.
        form_->Exercises().SetReportPathChooser([&offered](const QString& suggested) {
            offered = suggested;
            return QString();
        });
        // A slash would split the suggestion into a folder and a file, so it has to arrive as a
        // hyphen: "Anna/Ben" becomes "Anna-Ben".
        result->TraineeName().setText(QStringLiteral("Anna/Ben"));
        result->SaveReport().click();
        QCOMPARE(offered, QStringLiteral("Change the acceleration time - Anna-Ben.html"));
    }

    void RecordingReplaysInTheWindow() {
        Q_EMIT form_->Panel2().MainPowerSwitched(true);
        Run(500);
        Type({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Up});
        Run(777);
        Q_EMIT form_->Terminals().InputSwitched(2, true);
        Run(1500);
        const QString original = WindowState();
        const QString recording = Saved(QStringLiteral("replay.t4200rec"));

        form_->OpenFile(recording);
        QVERIFY(form_->Replay() != nullptr);
        QCOMPARE(simulator_->Timers().NowMs(), 0);
        form_->SetSpeed(4);
        QVERIFY(form_->SimulationStatus().text().contains(QStringLiteral("Replaying")));
        QVERIFY(form_->SimulationStatus().text().contains(QStringLiteral("4\u00D7")));
        // The recording lasts 500 + 777 + 1500 = 2777 ms, so after 1000 ms it cannot be done. The
        // speed of 4 must not multiply this step: 4000 ms would already be past the end.
        form_->Replay()->Advance(1000);  // part of the way at a time, as the clock moves it
        QVERIFY(form_->Replay() != nullptr && !form_->Replay()->Done());
        form_->Replay()->Finish();
        QCOMPARE(WindowState(), original);
        form_->Refresh();
        QVERIFY(messages_.isEmpty());
    }

    // A recording that cannot be played to its end is refused before anything of the session
    // under way is given up: the exercise, its time and its recording go on.
    void BadRecordingIsRefusedAndTheSessionGoesOn() {
        const struct {
            const char* script;
            const char* why;
        } cases[] = {
            {"seed 5\npower on\nwait 1000\nfrobnicate 3\n", "line 4: unknown command"},
            {"seed 5\n# exercise: 02-change-the-accel-time.exercise.toml\nwait 10\nset C1-01 5\n",
             "line 4: set is not a trainee's input"},
            {"seed 5\nwait soon\n", "line 2: "},
            {"seed 5\nparams save victim.txt\n", "line 2: params reads or writes other files"},
            {"seed 5\n# exercise: 02-change-the-accel-time.exercise.toml\nstore C1-01 5\n",
             "line 3: store loads a value of a parameter set, and the exercise does not allow"},
        };
        // The exercise beside the recordings, where a replay looks for it first.
        QFile::copy(Exercise(QStringLiteral("02-change-the-accel-time")),
                    files_.filePath(QStringLiteral("02-change-the-accel-time.exercise.toml")));
        // The session that has to survive every refusal. Its 1500 ms and two keys are the numbers
        // checked in the loop.
        form_->OpenFile(Exercise(QStringLiteral("02-change-the-accel-time")));
        Run(1500);
        Type({Qt::Key_Down, Qt::Key_Down});
        const QString before = form_->SessionScript();
        for (const auto& bad : cases) {
            messages_.clear();
            // Opening for writing truncates the file, so the same name serves all the cases.
            const QString path = Written(QStringLiteral("bad.t4200rec"), bad.script);
            form_->OpenFile(path);
            QCOMPARE(messages_.size(), 1);
            QVERIFY2(messages_[0].contains(QStringLiteral("bad.t4200rec")) &&
                         messages_[0].contains(QString::fromUtf8(bad.why)),
                     qPrintable(messages_[0]));
            // If a bad script were tried out on the window's own drive, or the exercise closed
            // before the check, one of these would differ: the replay, the exercise, its key
            // count, the drive time or the script.
            QVERIFY(form_->Replay() == nullptr);
            QVERIFY(form_->Exercises().Active());
            QCOMPARE(form_->Exercises().Session()->Grader().KeysUsed(), 2);
            QCOMPARE(simulator_->Timers().NowMs(), 1500);
            QCOMPARE(form_->SessionScript(), before);
        }
        // Months of drive time are not played through beforehand: such a replay starts at once
        // and finds its faults as it plays.
        const QString path = Written(QStringLiteral("long.t4200rec"),
                                     "seed 5\npower on\nwait 10000000000\nfrobnicate 3\n");
        messages_.clear();
        form_->OpenFile(path);
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'\n')));
        QVERIFY(form_->Replay() != nullptr);
    }

    // A set load is an input like any other: recorded as the values it stored, so the replay
    // reaches the same drive, with the control method and the initialization it made.
    void SetLoadIsRecordedAndReplays() {
        const QString set = Written(QStringLiteral("run30.txt"),
                                    "format = 1\nA1-03 = 2220\nA1-02 = 2\nB1-01 = 0\nB1-02 = 1\n"
                                    "D1-01 = 30\n");
        Run(300);
        // Loading a set puts up a message box, which has to be accepted before OpenFile can
        // return.
        WhenModal<QMessageBox>([](QMessageBox& box) { box.accept(); });
        form_->OpenFile(set);
        QCOMPARE(simulator_->Drive().ControlMethodColumn, 1);
        // The script holds the values themselves, in the order of the file, so a replay does not
        // depend on the set file.
        QVERIFY2(
            form_->SessionScript().contains(QStringLiteral("store A1-03 2220\nstore A1-02 2\n")),
            qPrintable(form_->SessionScript()));
        Q_EMIT form_->Panel2().MainPowerSwitched(true);
        Run(1000);
        Q_EMIT form_->Terminals().InputSwitched(0, true);  // S1: run forward
        // Long enough for the output to reach the 30 set by D1-01, which the last check looks for.
        Run(8000);
        const auto [lines, status] = Cli({Saved(QStringLiteral("loaded.t4200rec"), "state\n")});
        QCOMPARE(status, 0);
        QCOMPARE(lines.last(), WindowState());
        // Two idle drives would also have equal states. This shows that the loaded reference
        // really drove the motor in the run that was compared.
        QVERIFY(WindowState().contains(QStringLiteral("\"OutputFrequency\":30")));
    }

    // An exercise says whether a set may be loaded: refused, nothing changes and nothing is
    // recorded; allowed, the load is graded as the window graded it.
    void ExerciseRefusesOrRecordsSetLoads() {
        // Its C1-01 = 5 is the very goal of the first exercise, so a load that slipped through
        // would solve the exercise without a key.
        const QString set =
            Written(QStringLiteral("accel5.txt"), "format = 1\nA1-02 = 0\nC1-01 = 5\n");
        form_->OpenFile(Exercise(QStringLiteral("02-change-the-accel-time")));
        Run(500);
        const QString before = form_->SessionScript();
        form_->OpenFile(set);
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].contains(QStringLiteral("does not allow loading a parameter set")),
                 qPrintable(messages_[0]));
        // 10.0 is the value C1-01 had before, so nothing of the refused set has reached the drive.
        QCOMPARE(GetParameterValue(simulator_->SetUpScenario().Drive, ParameterNumber{'C', '1', 1}),
                 10.0F);
        QCOMPARE(form_->SessionScript(), before);
        QCOMPARE(form_->Exercises().Session()->Grader().Outcome(), Outcome::Running);

        const QString allowed = Written(
            QStringLiteral("sets.exercise.toml"),
            "title = \"Sets\"\ntask = \"Load the set.\"\nset_files = \"allowed\"\n[[goal]]\n"
            "parameter = \"C1-01\"\nvalue = 5\n");
        form_->OpenFile(allowed);
        // With the box accepted the load alone passes the exercise, so the grade must show these
        // 700 ms and no keys: a set load does not count as a key press.
        Run(700);
        WhenModal<QMessageBox>([](QMessageBox& box) { box.accept(); });
        form_->OpenFile(set);
        QCOMPARE(form_->Exercises().Session()->Grader().Outcome(), Outcome::Passed);
        const auto [graded, status] =
            Cli({QStringLiteral("--exercise"), allowed, Saved(QStringLiteral("sets.t4200rec"))});
        QCOMPARE(status, 0);
        QVERIFY2(graded.last().contains(QStringLiteral("\"result\":\"passed\",\"reason\":\"\","
                                                       "\"time_ms\":700,\"keys\":0")),
                 qPrintable(graded.last()));
    }

    // Giving up is part of the session: its recording grades as given up.
    void GiveUpIsRecorded() {
        form_->OpenFile(Exercise(QStringLiteral("02-change-the-accel-time")));
        Run(1200);
        Type({Qt::Key_Down});
        MenuAction(QStringLiteral("Give Up")).trigger();
        QVERIFY(form_->SessionScript().endsWith(QStringLiteral("wait 1200\nkey down\ngive up\n")));
        // Time after giving up is not part of the recording, so the grade must say 1200 ms, not
        // 1700.
        Run(500);
        const auto [graded, status] =
            Cli({QStringLiteral("--exercise"), Exercise(QStringLiteral("02-change-the-accel-time")),
                 Saved(QStringLiteral("gave-up.t4200rec"))});
        QCOMPARE(status, 1);
        QVERIFY2(graded.last().contains(QStringLiteral("\"result\":\"failed\",\"reason\":\"given "
                                                       "up\",\"time_ms\":1200,\"keys\":1")),
                 qPrintable(graded.last()));
    }

    // An exercise's board lasts only for the exercise; the user's own choice is what is kept.
    void ExerciseBoardIsNotTheUsersChoice() {
        // Opens a store of its own at each call, so it reads what has been stored and not a value
        // some earlier object holds.
        const auto stored_board = [] {
            SettingsStore reg;
            reg.SetPath(settings::kSetupPath);
            return reg.ReadBoolean(settings::kStartupOptions, settings::kAlternateBoard);
        };
        form_->OpenFile(Written(QStringLiteral("board.exercise.toml"),
                                "title = \"Board\"\ntask = \"\"\n[start]\nboard = \"alternate\"\n"
                                "[[goal]]\nmotor = \"forward\"\n"));
        QVERIFY(simulator_->Controls().AlternateBoard);
        // Closed while the exercise still has the alternate board in place, the moment at which
        // that board could be stored as if the user had picked it.
        form_->close();
        QVERIFY(!stored_board());

        // Closing hid the window but did not destroy it, so the same object can be shown again and
        // its exercise closed, which brings back the user's board.
        form_->show();
        form_->Exercises().Close();
        QVERIFY(!simulator_->Controls().AlternateBoard);
        Q_EMIT form_->Terminals().TerminalVersionClicked(true);  // the user's own choice
        form_->close();
        QVERIFY(stored_board());
        SettingsStore reg;  // the standard board again for the tests after this one
        reg.SetPath(settings::kSetupPath);
        reg.WriteBoolean(settings::kStartupOptions, settings::kAlternateBoard, false);
    }

    // The exercise and replay commands are greyed out while there is nothing for them to do.
    void MenusOfferOnlyWhatCanBeDone() {
        const auto enabled = [this](const QString& menu_title, const QString& item) {
            QMenu* menu = nullptr;
            for (QMenu* each : form_->menuBar()->findChildren<QMenu*>()) {
                if (each->title() == menu_title) {
                    menu = each;
                }
            }
            [&] { QVERIFY(menu != nullptr); }();
            // Showing a menu emits its aboutToShow signal, where a window can bring its items up
            // to date. The state is read while the menu is open, as a user would see it.
            menu->popup(form_->mapToGlobal(QPoint(0, 0)));
            const bool on = MenuAction(item).isEnabled();
            menu->hide();
            return on;
        };
        const QString exercises = QStringLiteral("&Exercises");
        const QString simulation = QStringLiteral("&Simulation");
        QVERIFY(!enabled(exercises, QStringLiteral("Restart Exercise")));
        QVERIFY(!enabled(exercises, QStringLiteral("Give Up")));
        QVERIFY(!enabled(exercises, QStringLiteral("Close Exercise")));
        QVERIFY(!enabled(simulation, QStringLiteral("Replay to the End")));

        form_->OpenFile(Exercise(QStringLiteral("02-change-the-accel-time")));
        QVERIFY(enabled(exercises, QStringLiteral("Give Up")));
        // An exercise given up is decided but still open: there is nothing left to give up, while
        // restarting and closing remain possible.
        MenuAction(QStringLiteral("Give Up")).trigger();
        QVERIFY(!enabled(exercises, QStringLiteral("Give Up")));
        QVERIFY(enabled(exercises, QStringLiteral("Restart Exercise")));
        QVERIFY(enabled(exercises, QStringLiteral("Close Exercise")));

        Run(500);
        form_->OpenFile(Saved(QStringLiteral("menus.t4200rec")));
        QVERIFY(form_->Replay() != nullptr);
        QVERIFY(enabled(simulation, QStringLiteral("Replay to the End")));
    }

    void PauseAndSpeedShowInTheStatusBar() {
        const QSize plain = form_->size();
        QVERIFY(form_->statusBar()->isHidden());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P);
        QVERIFY(form_->Clock().Paused());
        QVERIFY(!form_->statusBar()->isHidden());
        QCOMPARE(form_->SimulationStatus().text(), QStringLiteral("Paused (P continues)"));
        // The status bar adds to the window's height, so the panels keep their room.
        QVERIFY(form_->size().height() > plain.height());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P);
        QVERIFY(!form_->Clock().Paused());
        form_->SetSpeed(16);
        QCOMPARE(form_->Clock().Speed(), 16);
        QCOMPARE(form_->SimulationStatus().text(),
                 QStringLiteral("Running 16\u00D7 as fast as real time"));
        // Normal speed without a pause leaves nothing to report, so the bar disappears and the
        // window shrinks back to its former size.
        form_->SetSpeed(1);
        QVERIFY(form_->statusBar()->isHidden());
        QCOMPARE(form_->size(), plain);
    }

    // The task as the trainer broke it into lines in the file reads as wrapped paragraphs.
    void PaneWrapsTheTaskToItsWidth() {
        // Single line breaks become spaces, and the run of empty lines becomes one paragraph
        // break. A line starting with "-" or "*" keeps its own line, while the indented "at 30 Hz"
        // joins the item above it. TOML itself drops the line break right after the opening
        // quotes.
        const QString path =
            Written(QStringLiteral("wrapped.exercise.toml"),
                    "title = \"Wrapped\"\ntask = \"\"\"\nSet the acceleration time\n"
                    "with the keypad.\n\n\nThen:\n- run forward,\n  at 30 Hz\n* and stop\"\"\"\n"
                    "[[goal]]\nparameter = \"C1-01\"\nvalue = 5\n");
        form_->OpenFile(path);
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'\n')));
        auto* task = form_->findChild<QLabel*>(QStringLiteral("ExerciseTask"));
        QVERIFY(task != nullptr);
        QCOMPARE(task->text(), QStringLiteral("Set the acceleration time with the keypad.\n\n"
                                              "Then:\n- run forward, at 30 Hz\n* and stop"));
    }

    void MalformedExerciseIsRefusedWithItsLine() {
        const QString path =
            Written(QStringLiteral("bad.exercise.toml"),
                    "title = \"x\"\ntask = \"y\"\n[[goal]]\nmotor = \"sideways\"\n");
        form_->OpenFile(path);
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].contains(QStringLiteral("line 4: 'motor' is one of")),
                 qPrintable(messages_[0]));
        QVERIFY(!form_->Exercises().Active());
    }
    // A set file named on the command line or double-clicked loads as "Load parameters..." does.
    void ParameterSetOpensAsLoaded() {
        const QString path = Written(QStringLiteral("answer.txt"),
                                     "# answer key\nformat = 1\nA1-02 = 0\nC1-01 = 7\n");
        QVERIFY(IsOpenableFile(path));
        QString report;
        WhenModal<QMessageBox>([&report](QMessageBox& box) {
            report = box.text();
            box.accept();
        });
        // The handler runs before OpenFile returns, so report is filled when it is compared. The
        // file lists two parameters but the text counts one: C1-01 goes from 10 to 7, while A1-02
        // is not counted as changed.
        form_->OpenFile(path);
        QCOMPARE(report, QStringLiteral("answer.txt loaded: 1 parameter changed."));
        QCOMPARE(GetParameterValue(simulator_->SetUpScenario().Drive, ParameterNumber{'C', '1', 1}),
                 7.0F);
    }
};

// The macro creates the application and the one test object. The .moc file is included after it
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(ExerciseWindowTest)
#include "exercise_window_test.moc"
