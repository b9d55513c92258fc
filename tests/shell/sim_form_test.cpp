/*
 * Drives the main window TSimForm as a user would and checks it against the Panel model of a
 * started Simulator. Each test gets a new settings fixture, simulator and window from init, which
 * also stops the window's clock, so virtual time moves only when a test calls Run or starts the
 * clock itself. Input goes in as Qt mouse, wheel and key events or as direct writes to the model.
 * Such writes show up in the widgets only after a Refresh, which Run makes after advancing the
 * simulator. Messages for the user land in messages_, where tests compare their text or number.
 */
#include <QCheckBox>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <map>
#include <memory>

#include "core/simulator.h"
#include "operator/seven_segment.h"
#include "parameters/parameter_table.h"
#include "settings_fixture.h"
#include "shell/sim_form.h"

using namespace t4200;
using namespace t4200::shell;

namespace {

// Counts the paint events of every widget it watches.
class PaintCounter : public QObject {
public:
    // Holds an entry only for widgets that were painted at least once, so an empty map means that
    // nothing repainted.
    std::map<QObject*, int> Paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Paints[watched];
        }
        // Returning false passes the event on, so the watched widgets still paint as usual.
        return false;
    }
};

}  // namespace

// The real main window over a started simulator.
class SimFormTest : public QObject {
    Q_OBJECT
private:
    // The window is built on a reference to the simulator, so the simulator has to outlive it.
    // Members are destroyed from last to first, which keeps that order even where cleanup has not
    // run.
    std::unique_ptr<TemporarySettings> settings_;
    std::unique_ptr<Simulator> simulator_;
    std::unique_ptr<TSimForm> form_;
    QStringList messages_;

    Panel& Model() { return simulator_->Panel(); }

    // Moves the simulation by hand, so each test sees a fixed sequence of ticks.
    void Run(std::int64_t ms) {
        // The order matters: Refresh draws the state that Advance has just reached. The other way
        // round, the widgets would lag one step behind the model.
        simulator_->Advance(ms);
        form_->Refresh();
    }
    // Clicks the main power switch once, so it expects the power to be off. The 50 ms of virtual
    // time let the drive fill its display before the test looks at it.
    void PowerOn() {
        QTest::mouseClick(&form_->Panel2().MainPower(), Qt::LeftButton);
        Run(50);
    }

private Q_SLOTS:
    void init() {
        settings_ = std::make_unique<TemporarySettings>();
        simulator_ = std::make_unique<Simulator>();
        // A result that tests as true fails init here, and Qt Test then skips the test function
        // itself.
        QVERIFY(!simulator_->Start("t4200sim"));
        form_ = std::make_unique<TSimForm>(*simulator_);
        messages_.clear();
        // Message texts are collected in messages_, so that a test can compare them as a list.
        form_->SetMessagePresenter(
            [this](QWidget&, const QString& text) { messages_.append(text); });
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        // Stopped only after the window is exposed, so that a clock set going by the first show is
        // stopped too. From here on real time no longer moves the simulation.
        form_->Clock().Stop();
    }
    void cleanup() {
        // Takes things down in the reverse order of init: the window first, since it refers to the
        // simulator, and the settings last.
        form_.reset();
        simulator_.reset();
        settings_.reset();
    }

    void FirstShowStartsTheSplashTimerAndCloseStopsTheTimers() {
        QCOMPARE(form_->size(), QSize(1014, 708));
        QCOMPARE(form_->windowTitle(), QStringLiteral("T4200 Programming Simulator"));
        QVERIFY(form_->SplashTimer().isActive());
        QCOMPARE(form_->SplashTimer().interval(), 2000);
        QVERIFY(!form_->FlashTimer().isActive());
        QCOMPARE(form_->SimulationTab().currentIndex(), 0);
        QVERIFY(!form_->Terminals().STATUSPANEL4().isVisible());
        // init has stopped the clock, so it is started again here. Otherwise the check that
        // closing stops it would pass without close doing anything.
        form_->Clock().Start();
        form_->close();
        QVERIFY(!form_->Clock().Running());
        QVERIFY(!simulator_->Timers().Enabled(TimerId::MainTimer));
        QVERIFY(!simulator_->Timers().Enabled(TimerId::DelayTimer));
    }

    void TheSplashHidesOnAClickAndGoesTwoSecondsAfterTheFirstShow() {
        // A fresh window, as at program start: the splash first, then the main window.
        form_.reset();
        // QPointer turns null when the window it points to is deleted, which lets the test tell a
        // hidden splash from a deleted one.
        QPointer<SplashWindow> splash = new SplashWindow;
        splash->ShowNow();
        TSimForm form(*simulator_);
        form.SetSplash(splash);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(splash, Qt::LeftButton);
        QVERIFY(!splash->isVisible());
        // The click only hides the splash; the timer deletes it 2000 ms after the first show. At
        // about 1500 ms it must still exist, and the next check allows up to 2000 ms more for it
        // to go.
        QTest::qWait(1500);
        QVERIFY(!splash.isNull());
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 2000);
    }

    void MenusCarryTheirCaptionsShortcutsAndHints() {
        const QList<QAction*> actions = form_->findChildren<QAction*>();
        std::map<QString, QString> shortcuts;
        for (const QAction* action : actions) {
            // Leaves out separators, actions without text and the actions that open a submenu;
            // what remains are the commands a user can trigger.
            if (!action->isSeparator() && !action->text().isEmpty() && !action->menu()) {
                QCOMPARE(action->statusTip(), action->text());
                shortcuts[action->text()] = action->shortcut().toString();
            }
        }
        // The count comes before the lookups, because operator[] adds an entry for a caption that
        // is missing. The map is keyed by caption, so two commands with the same text would count
        // once.
        QCOMPARE(shortcuts.size(), std::size_t{12});
        QCOMPARE(shortcuts[QStringLiteral("Exit")], QStringLiteral("Alt+X"));
        QCOMPARE(shortcuts[QStringLiteral("Help contents")], QStringLiteral("F1"));
        QCOMPARE(shortcuts[QStringLiteral("About")], QString());
    }

    // Writes one case into each cell. 'F' gives 113 through its character; the second cell gives
    // 64, because its segment bits win over the character '6'; the third keeps the pattern 63 of
    // '0' although it is dark; the unknown 'x' gives 0; and the letter r gives 80 through its
    // segment bits.
    void CellsDrawWhatThePanelHolds() {
        Model().DIS[0] = {.Character = 'F'};
        Model().DIS[1] = {.Character = '6', .UseSegmentBits = true, .SegmentBits = 64};
        Model().DIS[2] = {.Character = '0', .PowerOff = true};
        Model().DIS[3] = {.Character = 'x'};  // not a glyph of the cell: blank
        Model().DIS[4] = {.UseSegmentBits = true, .SegmentBits = SegmentsForLetter('r')};
        Model().DSP = {{{false}, {false}, {true}, {false}, {false}}};
        form_->Refresh();
        const std::array<std::uint8_t, 5> patterns = {113, 64, 63, 0, 80};
        for (int i = 0; i < 5; ++i) {
            const SevenSegmentCell& cell = form_->Panel1().Cell(i);
            QCOMPARE(cell.Pattern(), patterns[static_cast<std::size_t>(i)]);
            QCOMPARE(cell.Dark(), i == 2);
            QCOMPARE(cell.PointLit(), i == 2);
        }
    }

    void LampsAndLabelsFollowThePanel() {
        Model().ALMLED.Active = true;
        Model().DRVLED.Active = false;
        Model().RUNLED.Active = true;
        Model().StatusLabel.Caption = "Frequency Reference Display";
        Model().MA.Active = true;
        Model().RJ45_CLOSED.Visible = false;
        Model().RJ45_OPEN.Visible = true;
        form_->Refresh();
        QVERIFY(form_->Panel1().ALMLED().Lit());
        QVERIFY(!form_->Panel1().DRVLED().Lit());
        QVERIFY(form_->Panel1().Key(KeypadKey::Run).LampLit());
        QCOMPARE(form_->Panel1().StatusLabel().text(),
                 QStringLiteral("Frequency Reference Display"));
        QVERIFY(form_->Terminals().OutputLamp(0).Lit());
        // The two connector pictures are separate widgets, found by object name, so renaming
        // either one breaks this lookup. isVisible also needs the window itself to be shown, which
        // init has seen to.
        QVERIFY(!form_->Panel1().findChild<QWidget*>(QStringLiteral("RJ45_CLOSED"))->isVisible());
        QVERIFY(form_->Panel1().findChild<QWidget*>(QStringLiteral("RJ45_OPEN"))->isVisible());
    }

    void SwitchesAndKnobsWriteThePanel() {
        QTest::mouseClick(&form_->Terminals().InputSwitch(0), Qt::LeftButton);
        QVERIFY(Model().S[0].Active);
        QTest::mouseClick(&form_->Terminals().BaseblockSwitch(), Qt::LeftButton);
        // The baseblock input is closed at the start, so the first click opens it, unlike the
        // input switch above.
        QVERIFY(!Model().BASEBLOCK_EXT.Active);
        QTest::mouseClick(&form_->Panel2().MainPower(), Qt::LeftButton);
        QVERIFY(Model().MainPower.Active);

        shell::Knob& a1 = form_->Panel2().A1POT();
        // Qt reports 120 units for one notch of a usual wheel, so 240 is two notches. The knob
        // goes from 0 to 0.2, which is 0.1 a notch.
        QWheelEvent wheel(QPointF(50, 50), a1.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&a1, &wheel);
        QCOMPARE(Model().A1POT.Position, 0.2);
        QTest::keyClick(&form_->Panel2().MotorTorque(), Qt::Key_PageUp);
        QCOMPARE(Model().MotorTorque.Position, 20.0);
        QTest::keyClick(&form_->Panel2().RPINPUT(), Qt::Key_Up);
        QCOMPARE(Model().RPINPUT.Position, 1.0);

        // And back: the model's positions are drawn.
        Model().S[0].Active = false;
        // Writing the model does not touch the widgets; they take over the new positions at the
        // Refresh below.
        Model().MotorCurrent.Position = 150.0;
        form_->Refresh();
        QVERIFY(!form_->Terminals().InputSwitch(0).isChecked());
        QCOMPARE(form_->Panel2().MotorCurrent().Value(), 150.0);
    }

    void HintsFollowThePanel() {
        Model().S[0].Hint = "40 Forward Run Command (NO)";
        Model().P1.Hint = "037 During Run 2";
        form_->Refresh();
        QCOMPARE(form_->Terminals().InputSwitch(0).toolTip(),
                 QStringLiteral("40 Forward Run Command (NO)"));
        QCOMPARE(form_->Terminals().OutputLamp(2).toolTip(), QStringLiteral("037 During Run 2"));
    }

    // With the power off, a keypad key only brings up a message, and comparing the whole list
    // proves there was exactly one. With the power on, picture clicks and keyboard keys act on the
    // same operator: Up takes Mode from 0 to 1, and Down takes it back to 0.
    void KeyPicturesAndKeyboardReachTheKeypad() {
        QTest::mouseClick(&form_->Panel1().Key(KeypadKey::Run), Qt::LeftButton);
        QCOMPARE(messages_, QStringList{QStringLiteral(
                                "To use the digital operator the Main Power Switch has to be in "
                                "the ON position")});
        PowerOn();
        QCOMPARE(simulator_->Operator().Mode, 0);
        QTest::mouseClick(&form_->Panel1().Key(KeypadKey::Up), Qt::LeftButton);
        QCOMPARE(simulator_->Operator().Mode, 1);
        QTest::keyClick(form_.get(), Qt::Key_Down);
        QCOMPARE(simulator_->Operator().Mode, 0);
        QTest::keyClick(form_.get(), Qt::Key_L);
        QVERIFY(simulator_->Drive().LocalMode);
        // The drive's flag changes with the key press itself, but the lamp is a widget and needs a
        // tick and a Refresh to follow.
        Run(20);
        QVERIFY(form_->Panel1().Key(KeypadKey::LoRe).LampLit());
        QTest::keyClick(form_.get(), Qt::Key_R);
        QVERIFY(simulator_->Drive().ForwardRun);
        QTest::keyClick(form_.get(), Qt::Key_S);
        QVERIFY(simulator_->Drive().StopLatched);
        QVERIFY(!simulator_->Drive().ForwardRun);
    }

    void KeyboardKeysAndTooltips() {
        // Nine keyboard keys lead to eight keypad keys, as Return and the number pad's Enter both
        // mean ENTER. A key without a meaning, such as Right, gives no value.
        const std::array<std::pair<int, KeypadKey>, 9> keyboard = {{
            {Qt::Key_Up, KeypadKey::Up},       {Qt::Key_Down, KeypadKey::Down},
            {Qt::Key_Return, KeypadKey::Enter}, {Qt::Key_Enter, KeypadKey::Enter},
            {Qt::Key_Escape, KeypadKey::Esc},  {Qt::Key_Left, KeypadKey::Reset},
            {Qt::Key_R, KeypadKey::Run},       {Qt::Key_S, KeypadKey::Stop},
            {Qt::Key_L, KeypadKey::LoRe},
        }};
        for (const auto& [qt_key, key] : keyboard) {
            QCOMPARE(KeypadKeyFor(qt_key), std::optional<KeypadKey>(key));
        }
        QCOMPARE(KeypadKeyFor(Qt::Key_Right), std::nullopt);
        QCOMPARE(form_->Panel1().Key(KeypadKey::Reset).toolTip(),
                 QStringLiteral("RESET key (keyboard: Left arrow)"));
        QCOMPARE(form_->Panel1().Key(KeypadKey::Run).toolTip(),
                 QStringLiteral("RUN key (keyboard: R)"));
    }

    void CellsShowTheDisplayCycle() {
        PowerOn();
        // The frequency reference: F, blank, 0, 0, 0 with the point behind the third cell.
        const std::array<std::uint8_t, 5> patterns = {113, 0, 63, 63, 63};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(form_->Panel1().Cell(i).Pattern(), patterns[static_cast<std::size_t>(i)]);
            QCOMPARE(form_->Panel1().Cell(i).PointLit(), i == 2);
        }
        QCOMPARE(form_->Panel1().StatusLabel().text(),
                 QStringLiteral("Frequency Reference Display"));
    }

    void TerminalHintsFollowH1_01() {
        PowerOn();
        QCOMPARE(form_->Terminals().InputSwitch(0).toolTip(),
                 QStringLiteral("40 Forward Run Command (NO)"));
        // Sets the parameter in the drive directly, without keying it in. The terminal's hint
        // follows after the next ticks, hence the Run below.
        QVERIFY(SetParameterValue(simulator_->Drive(), *ParseParameterNumber("H1-01"), 20.0F));
        Run(20);
        QCOMPARE(form_->Terminals().InputSwitch(0).toolTip(),
                 QStringLiteral("14 Fault reset (Reset when turned ON)"));
    }

    void HoldingTheAlarmButtonShowsTheAlarmOnlyWhileHeld() {
        PowerOn();
        form_->SimulationTab().setCurrentIndex(1);
        form_->Faults().List(ErrorGroup::Alarm).setCurrentRow(0);
        QPushButton& alarm = form_->Faults().Button(ErrorGroup::Alarm);
        // The lamp blinks with the alarm text, so watch it for a second.
        const auto lamp_lit_within_a_second = [this] {
            // Runs 100 ticks of 10 ms, one virtual second, and remembers whether the lamp was lit
            // at any of them. A single look could fall into the dark half of the blink.
            bool lit = false;
            for (int tick = 0; tick < 100; ++tick) {
                Run(10);
                lit = lit || form_->Panel1().ALMLED().Lit();
            }
            return lit;
        };
        QTest::mousePress(&alarm, Qt::LeftButton);
        QVERIFY(lamp_lit_within_a_second());
        QCOMPARE(form_->Panel1().StatusLabel().text(), QStringLiteral("Drive Alarm"));
        QTest::mouseRelease(&alarm, Qt::LeftButton);
        // Gives the release one tick to reach the lamp. The watch that follows counts even one lit
        // tick as lit.
        Run(10);
        QVERIFY(!lamp_lit_within_a_second());
        QVERIFY(form_->Panel1().StatusLabel().text() != QStringLiteral("Drive Alarm"));
    }

    void TheBoardCheckBoxSwitchesThePicture() {
        QCheckBox& board = form_->Terminals().TerminalVersion();
        QTest::mouseClick(&board, Qt::LeftButton);
        QVERIFY(Model().TerminalVersion.Checked);
        QVERIFY(Model().S[6].Active);  // S7 becomes the second safe-disable input, closed
        // isVisibleTo asks whether the picture would show if the terminal panel did, so the answer
        // does not depend on which tab page is in front.
        QVERIFY(form_->Terminals().findChild<QWidget*>(QStringLiteral("EuroTerminal"))->isVisibleTo(&form_->Terminals()));
        QVERIFY(!form_->Terminals().findChild<QWidget*>(QStringLiteral("USA_Term"))->isVisibleTo(&form_->Terminals()));
    }

    void FaultListSelectionSetsIndexAndHint() {
        // The list widget gets its rows from the model at the Refresh. The selection then travels
        // the other way, from the widget into ItemIndex.
        Model().Fault_List.Items = {"oC Overcurrent", "GF Ground Fault"};
        form_->Refresh();
        QListWidget& list = form_->Faults().List(ErrorGroup::Fault);
        QCOMPARE(list.count(), 2);
        list.setCurrentRow(1);
        QCOMPARE(Model().Fault_List.ItemIndex, 1);
        QCOMPARE(list.toolTip(), QStringLiteral("GF Ground Fault"));

    }

    void OnlyChangedWidgetsRepaint() {
        // Gets the pending paint events out of the way before the counter is installed; they would
        // otherwise be counted as repaints.
        form_->Refresh();
        QApplication::processEvents();
        PaintCounter counter;
        for (QWidget* widget : form_->findChildren<QWidget*>()) {
            widget->installEventFilter(&counter);
        }
        for (int tick = 0; tick < 20; ++tick) {
            form_->Refresh();
            QApplication::processEvents();
        }
        QVERIFY(counter.Paints.empty());

        Model().DIS[0] = {.Character = '7'};
        form_->Refresh();
        QApplication::processEvents();
        // Counts widgets, not paint events: the only one allowed to repaint is the cell whose
        // character has changed.
        QCOMPARE(counter.Paints.size(), std::size_t{1});
        QCOMPARE(counter.Paints.begin()->first, &form_->Panel1().Cell(0));
    }

    void MessagesAreShownAfterTheTick() {
        // Messages are handed over from the running clock, which init has stopped, so it has to be
        // started here.
        form_->Clock().Start();
        simulator_->ShowMessage("To use the digital operator the Main Power Switch has to be in "
                                "the ON position");
        QTRY_COMPARE(messages_.size(), 1);
    }
};

QTEST_MAIN(SimFormTest)
#include "sim_form_test.moc"
