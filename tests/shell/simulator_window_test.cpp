/*
 * Drives SimulatorWindow with real mouse, wheel and key events over a started Simulator, and
 * checks both what the window draws and what reaches the simulator. Input is read back through
 * Controls, Operator and Drive; states to be drawn are set through Scenario or Apply and appear
 * after a Refresh. init stops the window's clock, so time moves only through Run, except in tests
 * that start the clock themselves. Much of the code concerns who gets a key: the keypad by
 * default, or a control that was reached with Tab until Escape hands the keys back. The settings
 * fixture lives for the whole run, so init sets the zoom to 100 % for every test.
 */
#include "shell/simulator_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>
#include <QWheelEvent>
#include <map>
#include <memory>

#include "core/simulator.h"
#include "operator/seven_segment.h"
#include "parameters/parameter_table.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "shell/application.h"
#include "support/settings_fixture.h"

using namespace t4200;
using namespace t4200::settings;
using namespace t4200::shell;

namespace {

// Counts the paint events of every widget it watches.
class PaintCounter : public QObject {
public:
    // A widget enters the map at its first paint, so the keys alone tell which widgets have
    // repainted.
    std::map<QObject*, int> Paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Paints[watched];
        }
        // The event is only observed: with true the widget would never receive it and would stay
        // undrawn.
        return false;
    }
};

}  // namespace

// The real main window over a started simulator.
class SimulatorWindowTest : public QObject {
    Q_OBJECT
private:
    // One fixture for all tests, unlike the simulator and the window. What one test stores, such
    // as the zoom, is still there for the next.
    TemporarySettings settings_;
    std::unique_ptr<Simulator> simulator_;
    std::unique_ptr<SimulatorWindow> form_;
    QStringList messages_;

    // Read-only on purpose: tests change the controls through events or Apply, along the same way
    // into the simulator as the window's own input.
    const PanelControls& Controls() const { return simulator_->Controls(); }
    const PanelIndications& Shown() const { return simulator_->Indications(); }
    // What the drive shows, set up directly to see the window draw it.
    Simulator::ScenarioSetup Scenario() { return simulator_->SetUpScenario(); }

    // Moves the simulation by hand, so each test sees a fixed sequence of ticks.
    void Run(std::int64_t ms) {
        // Advance first, Refresh second, so that the widgets show the state at the end of the
        // step.
        simulator_->Advance(ms);
        form_->Refresh();
    }
    // A key as the keyboard sends it: to the widget with the focus.
    static void Type(Qt::Key key) {
        // Asks for the focus at each key, because the key before may have moved it. A failed check
        // leaves only this function, not the test that called it, though the test is marked as
        // failed.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QTest::keyClick(focus, key);
    }
    // The widget with the focus inside the client area.
    QWidget* Focus() const { return form_->ClientArea().focusWidget(); }
    QWidget& Control(const QString& name) {
        auto* control = form_->ClientArea().findChild<QWidget*>(name);
        // The check sits in a lambda because QVERIFY2 leaves with a plain return, which a function
        // returning a reference cannot contain.
        [&] { QVERIFY2(control != nullptr, qPrintable(name)); }();
        return *control;
    }
    // The view that draws the client area while it is zoomed.
    QGraphicsView* ScaledView() const {
        // Gives null at 100 %, where the panels are shown without a view. The cast is to a
        // reference, so a central widget of another type throws instead of passing as "not
        // zoomed".
        return dynamic_cast<ZoomView&>(*form_->centralWidget()).Scaled();
    }
    // One click on the main power switch, to be made with the power off, and then 50 ms of virtual
    // time in which the drive starts its display.
    void PowerOn() {
        QTest::mouseClick(&form_->Panel2().MainPower(), Qt::LeftButton);
        Run(50);
    }

private Q_SLOTS:
    // Runs once, before the first init, so both options are stored before any window is created.
    void initTestCase() {
        // No start-up dialogs here: the splash goes by its own timer.
        SettingsStore reg;
        reg.SetPath(settings::kSetupPath);
        reg.WriteBoolean(settings::kStartupOptions, settings::kShowSimulatorInformation, false);
        reg.WriteBoolean(settings::kStartupOptions, settings::kShowProductAnnouncement, false);
    }
    void init() {
        simulator_ = std::make_unique<Simulator>();
        QVERIFY(!simulator_->Start("t4200sim"));
        form_ = std::make_unique<SimulatorWindow>(*simulator_);
        // A new window opens at the remembered zoom, and an earlier test may have left another
        // one. The sizes and click positions in the tests hold for 100 %.
        form_->SetZoom(100);
        messages_.clear();
        form_->SetMessagePresenter(
            [this](QWidget&, const QString& text) { messages_.append(text); });
        form_->show();
        // Waits for the active window and not just for an exposed one: until the window is active
        // the application has no focus widget, and Type would have nowhere to send its keys.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // Comes after the first show, so that a clock started by showing the window is stopped as
        // well.
        form_->Clock().Stop();
    }
    void cleanup() {
        // The window refers to the simulator, so it goes first.
        form_.reset();
        simulator_.reset();
    }

    // Alt and a menu's underlined letter opens it; a shortcut on the same keys would take them.
    void MenuLettersAreDistinctAndNoShortcutTakesThem() {
        QSet<QKeySequence> letters;
        for (const QAction* menu : form_->menuBar()->actions()) {
            // The mnemonic is the Alt combination of the letter behind the ampersand: "&File"
            // would give Alt+F. A caption without such a letter gives an empty sequence and fails
            // the next check.
            const QKeySequence letter = QKeySequence::mnemonic(menu->text());
            QVERIFY2(!letter.isEmpty(), qPrintable(menu->text()));
            QVERIFY2(!letters.contains(letter), qPrintable(menu->text()));
            letters.insert(letter);
        }
        // Searches the window's whole tree of children, and shortcuts() also returns the
        // alternatives of an action, so a clash on a second key sequence is found too.
        for (const QAction* action : form_->findChildren<QAction*>()) {
            for (const QKeySequence& shortcut : action->shortcuts()) {
                QVERIFY2(!letters.contains(shortcut),
                         qPrintable(action->text() + u' ' + shortcut.toString()));
            }
        }
    }
    void FirstShowStartsTheSplashTimerAndCloseStopsTheTimers() {
        // The size is that of the window at 100 %, which init has set; at another zoom it would
        // differ.
        QCOMPARE(form_->size(), QSize(1014, 708));
        QCOMPARE(form_->windowTitle(), QStringLiteral("T4200 Programming Simulator"));
        QVERIFY(form_->SplashTimer().isActive());
        QCOMPARE(form_->SplashTimer().interval(), 2000);
        QVERIFY(!form_->FlashTimer().isActive());
        QCOMPARE(form_->SimulationTab().currentIndex(), 0);
        QVERIFY(!form_->Terminals().STATUSPANEL4().isVisible());
        // The clock has to run before the close, or the check that it has been stopped would prove
        // nothing.
        form_->Clock().Start();
        form_->close();
        QVERIFY(!form_->Clock().Running());
        QVERIFY(!simulator_->Timers().Enabled(TimerId::DisplayCycle));
        QVERIFY(!simulator_->Timers().Enabled(TimerId::OutputDelay));
    }

    void TheSplashHidesOnAClickAndGoesTwoSecondsAfterTheFirstShow() {
        // A fresh window, as at program start: the splash first, then the main window.
        form_.reset();
        // The splash is deleted by the window's timer and not by the test. QPointer becomes null
        // at that moment and so shows the deletion.
        QPointer<SplashWindow> splash = new SplashWindow;
        splash->ShowNow();
        SimulatorWindow form(*simulator_);
        form.SetSplash(splash);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(splash, Qt::LeftButton);
        QVERIFY(!splash->isVisible());
        // The timer runs for 2000 ms from the first show. After some 1500 ms the splash, though
        // hidden by the click, must still exist; it then has another 2000 ms to be deleted.
        QTest::qWait(1500);
        QVERIFY(!splash.isNull());
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 2000);
    }

    // The icon is its vector picture drawn at each size while building; the splash, which no task
    // bar shows, carries only the smallest.
    void TheProgramIconIsItsPictureAtEachSize() {
        // The picture is read from the source tree, whose path the build passes in as a macro, and
        // not from the program's resources.
        QSvgRenderer picture(QStringLiteral(T4200_SOURCE_SHELL "/icons/t4200sim.svg"));
        QVERIFY(picture.isValid());
        const QIcon icon = Application::ProgramIcon();
        const QList<QSize> sizes = icon.availableSizes();
        QCOMPARE(sizes, (QList<QSize>{{16, 16},
                                      {22, 22},
                                      {24, 24},
                                      {32, 32},
                                      {48, 48},
                                      {64, 64},
                                      {128, 128},
                                      {256, 256}}));
        for (const QSize& size : sizes) {
            QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
            // A QImage made from a size and a format starts with undefined pixels. The parts the
            // picture leaves open have to be cleared, or the comparison would fail at random.
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            picture.render(&painter);
            // Ends the painting before the image is read, so that all drawing has reached it.
            painter.end();
            // Both images are brought to the same pixel format, since QCOMPARE on images takes a
            // difference in format for a difference in content.
            QCOMPARE(icon.pixmap(size).toImage().convertToFormat(drawn.format()), drawn);
        }
        QCOMPARE(Application::SmallProgramIcon().availableSizes(), QList<QSize>{sizes.first()});
        SplashWindow splash;
        QCOMPARE(splash.windowIcon().availableSizes(), QList<QSize>{sizes.first()});
    }

    void MenusCarryTheirCaptionsShortcutsAndHints() {
        const QList<QAction*> actions = form_->findChildren<QAction*>();
        std::map<QString, QString> shortcuts;
        for (const QAction* action : actions) {
            // Keeps the commands and drops separators, actions without a caption and those that
            // only open a submenu.
            if (!action->isSeparator() && !action->text().isEmpty() && !action->menu()) {
                QCOMPARE(action->statusTip(), action->text());
                shortcuts[action->text()] = action->shortcut().toString();
            }
        }
        // Checked before the lookups below, which would add an entry for each caption they do not
        // find and so spoil the count.
        QCOMPARE(shortcuts.size(), std::size_t{39});
        QCOMPARE(shortcuts[QStringLiteral("Pause")], QStringLiteral("P"));
        QCOMPARE(shortcuts[QStringLiteral("Open...")], QStringLiteral("Ctrl+O"));
        QCOMPARE(shortcuts[QStringLiteral("Save Session As...")], QStringLiteral("Ctrl+Shift+S"));
        QCOMPARE(shortcuts[QStringLiteral("Zoom In")], QStringLiteral("Ctrl++"));
        QCOMPARE(shortcuts[QStringLiteral("Zoom Out")], QStringLiteral("Ctrl+-"));
        QCOMPARE(shortcuts[QStringLiteral("Actual Size")], QStringLiteral("Ctrl+0"));
        QCOMPARE(shortcuts[QStringLiteral("Exit")], QStringLiteral("Alt+X"));
        QCOMPARE(shortcuts[QStringLiteral("Help contents")], QStringLiteral("F1"));
        QCOMPARE(shortcuts[QStringLiteral("About")], QString());
    }

    void CellsDrawWhatThePanelHolds() {
        // Each call of Scenario makes a new setup object, yet all of them write to the same
        // simulator. No virtual time passes before the Refresh, so the drive gets no chance to put
        // its own display over these values.
        Scenario().Indications.Cells[0] = {.Character = 'F'};
        Scenario().Indications.Cells[1] = {
            .Character = '6', .UseSegmentBits = true, .SegmentBits = 64};
        Scenario().Indications.Cells[2] = {.Character = '0', .PowerOff = true};
        Scenario().Indications.Cells[3] = {.Character = 'x'};  // not a glyph of the cell: blank
        Scenario().Indications.Cells[4] = {.UseSegmentBits = true,
                                           .SegmentBits = SegmentsForLetter('r')};
        Scenario().Indications.Points = {{{false}, {false}, {true}, {false}, {false}}};
        form_->Refresh();
        // 113 comes from the character 'F'; 64 is taken from the segment bits, which win over the
        // '6'; 63 is the '0', whose pattern stays although the cell is dark; 0 is the unknown 'x';
        // and 80 is the letter r, given as segment bits.
        const std::array<std::uint8_t, 5> patterns = {113, 64, 63, 0, 80};
        for (int i = 0; i < 5; ++i) {
            const SevenSegmentCell& cell = form_->Panel1().Cell(i);
            QCOMPARE(cell.Pattern(), patterns[static_cast<std::size_t>(i)]);
            QCOMPARE(cell.Dark(), i == 2);
            QCOMPARE(cell.PointLit(), i == 2);
        }
    }

    void LampsAndLabelsFollowThePanel() {
        Scenario().Indications.Lamps.Alarm = true;
        Scenario().Indications.Lamps.Drive = false;
        Scenario().Indications.Lamps.Run = true;
        Scenario().Indications.StatusText = "Frequency Reference Display";
        Scenario().Indications.InformationText =
            "C1-01: Acceleration Time 1\r\rRange: 0.0 to 6000.0 sec.";
        Scenario().Indications.MA.Lit = true;
        // The connector is a control and not an indication, so it goes in through Apply. With true
        // the open picture shows and the closed one is hidden.
        simulator_->Apply(ConnectorCover{true});
        form_->Refresh();
        QVERIFY(form_->Panel1().ALMLED().Lit());
        QVERIFY(!form_->Panel1().DRVLED().Lit());
        QVERIFY(form_->Panel1().Key(KeypadKey::Run).LampLit());
        QCOMPARE(form_->Panel1().StatusLabel().text(),
                 QStringLiteral("Frequency Reference Display"));
        // The core breaks the information's lines with carriage returns, which a label would
        // draw as spaces.
        QCOMPARE(form_->Panel1().InfoLabel().text(),
                 QStringLiteral("C1-01: Acceleration Time 1\n\nRange: 0.0 to 6000.0 sec."));
        QVERIFY(form_->Terminals().OutputLamp(0).Lit());
        QVERIFY(!form_->Panel1().findChild<QWidget*>(QStringLiteral("RJ45_CLOSED"))->isVisible());
        QVERIFY(form_->Panel1().findChild<QWidget*>(QStringLiteral("RJ45_OPEN"))->isVisible());
    }

    void SwitchesAndKnobsWriteThePanel() {
        QTest::mouseClick(&form_->Terminals().InputSwitch(0), Qt::LeftButton);
        QVERIFY(Controls().Terminals[0]);
        QTest::mouseClick(&form_->Terminals().BaseblockSwitch(), Qt::LeftButton);
        // Connected at the start, so the first click disconnects it, while the clicks on S1 and on
        // main power switch something on.
        QVERIFY(!Controls().BaseblockConnected);
        QTest::mouseClick(&form_->Panel2().MainPower(), Qt::LeftButton);
        QVERIFY(Controls().MainPower);

        shell::Knob& a1 = form_->Panel2().A1POT();
        // Two notches of a usual wheel, as Qt counts 120 units for one. At 0.1 V a notch the knob
        // goes from 0 to 0.2 V.
        QWheelEvent wheel(QPointF(50, 50), a1.mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&a1, &wheel);
        QCOMPARE(Controls().A1Volts, 0.2);
        QTest::keyClick(&form_->Panel2().MotorTorque(), Qt::Key_PageUp);
        QCOMPARE(Controls().MotorTorquePercent, 20.0);
        // Up is also a keypad key, and a knob keeps it only when it was reached with Tab, so the
        // focus is given with that reason. PageUp above needs no such step, since the keypad has
        // no use for it.
        form_->Panel2().RPINPUT().setFocus(Qt::TabFocusReason);
        QTest::keyClick(&form_->Panel2().RPINPUT(), Qt::Key_Up);
        QCOMPARE(Controls().PulseInputPercent, 1.0);

        // And back: the model's positions are drawn.
        simulator_->Apply(t4200::TerminalSwitch{Terminal::S1, false});
        simulator_->Apply(ControlTurn{AnalogControl::MotorCurrent, 150.0});
        form_->Refresh();
        QVERIFY(!form_->Terminals().InputSwitch(0).isChecked());
        QCOMPARE(form_->Panel2().MotorCurrent().Value(), 150.0);
    }

    void HintsFollowThePanel() {
        Scenario().Indications.TerminalHints[0] = "40 Forward Run Command (NO)";
        // P1 is drawn by the output lamp with index 2, as MA is by the one with index 0.
        Scenario().Indications.P1.Hint = "037 During Run 2";
        form_->Refresh();
        QCOMPARE(form_->Terminals().InputSwitch(0).toolTip(),
                 QStringLiteral("40 Forward Run Command (NO)"));
        QCOMPARE(form_->Terminals().OutputLamp(2).toolTip(), QStringLiteral("037 During Run 2"));
    }

    void KeyPicturesAndKeyboardReachTheKeypad() {
        // The power is still off, so the key only brings up a message. The comparison is with the
        // whole list, so a second message would fail it too.
        QTest::mouseClick(&form_->Panel1().Key(KeypadKey::Run), Qt::LeftButton);
        QCOMPARE(messages_, QStringList{QStringLiteral(
                                "To use the digital operator the Main Power Switch has to be in "
                                "the ON position")});
        PowerOn();
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kFrequencyReference);
        QTest::mouseClick(&form_->Panel1().Key(KeypadKey::Up), Qt::LeftButton);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kDirection);
        // Sent to the window itself and not to the widget with the focus: keys that arrive there
        // have to reach the keypad as well.
        QTest::keyClick(form_.get(), Qt::Key_Down);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kFrequencyReference);
        QTest::keyClick(form_.get(), Qt::Key_L);
        QVERIFY(simulator_->Drive().LocalMode);
        // The flag in the drive is set at once by the key; the lamp follows only after a tick and
        // a Refresh.
        Run(20);
        QVERIFY(form_->Panel1().Key(KeypadKey::LoRe).LampLit());
        QTest::keyClick(form_.get(), Qt::Key_R);
        QVERIFY(simulator_->Drive().ForwardRun);
        QTest::keyClick(form_.get(), Qt::Key_S);
        QVERIFY(simulator_->Drive().StopLatched);
        QVERIFY(!simulator_->Drive().ForwardRun);
    }

    void TheKeyboardStartsOnTheKeypad() {
        QCOMPARE(Focus(), &form_->Panel1());
        PowerOn();
        Type(Qt::Key_Up);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kDirection);
        Type(Qt::Key_Space);  // the board check box does not sit on the keyboard
        QVERIFY(!Controls().AlternateBoard);
    }

    // Whatever control holds the focus without having been reached with Tab, the keypad keys
    // reach the keypad and the control stays as it was.
    void KeypadKeysWhateverHasTheFocus_data() {
        // Each row names a control by its object name. The choice covers the kinds that would use
        // the arrow keys or Space themselves: a check box, the error lists, knobs and the tab bar.
        QTest::addColumn<QString>("control");
        for (const char* name : {"TerminalVersion", "Fault_List", "Alarm_List", "A1POT",
                                 "MotorTorque", "RPINPUT", "SimulationTab"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void KeypadKeysWhateverHasTheFocus() {
        QFETCH(QString, control);
        PowerOn();
        // The two error lists are on page 1, the other controls on page 0. A control on a hidden
        // page could not take the focus.
        form_->SimulationTab().setCurrentIndex(control.endsWith(QStringLiteral("_List")) ? 1 : 0);
        QWidget& widget = Control(control);
        const int page = form_->SimulationTab().currentIndex();
        // The reason decides who gets the keys. Focus from the mouse leaves them with the keypad,
        // while focus from Tab would let the control keep those it uses.
        widget.setFocus(Qt::MouseFocusReason);
        // The focus may land on a part of the control: a tab widget, for one, passes it on to its
        // tab bar.
        QVERIFY(Focus() == &widget || widget.isAncestorOf(Focus()));
        // Noted before the keys are sent, as Up and Down are just the keys that would turn a knob
        // or move a list to another entry.
        const double torque = Controls().MotorTorquePercent;
        const int fault = Controls().PickedFault;

        Type(Qt::Key_Up);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kDirection);
        Type(Qt::Key_Down);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kFrequencyReference);
        Type(Qt::Key_L);
        QVERIFY(simulator_->Drive().LocalMode);
        Type(Qt::Key_Return);  // the reference edit, its cursor on the second cell
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kReferenceEdit);
        Type(Qt::Key_Left);  // RESET moves the cursor
        Run(20);
        // Counted from 0, the cursor starts on cell 1 and RESET moves it to cell 2, whose blink
        // flag is set by the ticks run above.
        QVERIFY(simulator_->Operator().BlinkFlags[2]);
        Type(Qt::Key_Escape);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kFrequencyReference);
        Type(Qt::Key_R);
        QVERIFY(simulator_->Drive().ForwardRun);
        Type(Qt::Key_S);
        QVERIFY(simulator_->Drive().StopLatched);
        // With the power on, none of these keys may bring up the message about the main power
        // switch.
        QVERIFY(messages_.isEmpty());

        QCOMPARE(Controls().MotorTorquePercent, torque);
        QCOMPARE(Controls().PickedFault, fault);
        QCOMPARE(form_->SimulationTab().currentIndex(), page);
        QCOMPARE(Controls().A1Volts, 0.0);
        QCOMPARE(Controls().PulseInputPercent, 0.0);
        QVERIFY(!Controls().AlternateBoard);
    }

    void ATabbedControlKeepsItsKeysUntilEscape() {
        PowerOn();
        Type(Qt::Key_Up);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kDirection);
        shell::Knob& a1 = form_->Panel2().A1POT();
        // The limit of 40 only keeps the loop from running for ever when the knob cannot be
        // reached; the comparison after it then fails.
        for (int tab = 0; tab < 40 && Focus() != &a1; ++tab) {
            Type(Qt::Key_Tab);
        }
        QCOMPARE(Focus(), &a1);
        // The operated control is the one that keeps its own keys. Only focus from Tab makes a
        // control the operated one.
        QCOMPARE(form_->Keyboard().OperatedControl(), &a1);

        Type(Qt::Key_Up);  // turns the knob, not the keypad
        QCOMPARE(Controls().A1Volts, 0.1);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kDirection);
        Type(Qt::Key_L);  // a key the knob has no use for still reaches the keypad
        QVERIFY(simulator_->Drive().LocalMode);
        // Left is RESET whatever has the focus: it moves the reference edit's cursor and leaves
        // the knob as it is.
        Type(Qt::Key_Escape);
        // The Escape before this has handed the keys back, so Down goes to the keypad and takes
        // the mode from kDirection to kFrequencyReference.
        Type(Qt::Key_Down);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kFrequencyReference);
        // Stands for reaching the knob with Tab, without going through the whole tab order again.
        a1.setFocus(Qt::TabFocusReason);
        Type(Qt::Key_Return);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kReferenceEdit);
        Type(Qt::Key_Left);
        Run(20);
        QVERIFY(simulator_->Operator().BlinkFlags[2]);
        // Still the 0.1 from the single Up further above: Return and Left went to the keypad
        // although the knob held the focus.
        QCOMPARE(Controls().A1Volts, 0.1);
        QCOMPARE(Focus(), &a1);
        Type(Qt::Key_Escape);  // the keys back to the keypad, then ESC leaves the edit
        Type(Qt::Key_Escape);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kFrequencyReference);
        Type(Qt::Key_Up);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kDirection);
        a1.setFocus(Qt::TabFocusReason);

        Type(Qt::Key_Escape);  // hands the keys back and is not an ESC key press
        QCOMPARE(Focus(), &form_->Panel1());
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kDirection);
        Type(Qt::Key_Up);
        // The mode has moved on by one step from kDirection. Had Escape also counted as an ESC key
        // press, or had the knob kept Up, the mode or the voltage would show it.
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kOutputFrequency);
        QCOMPARE(Controls().A1Volts, 0.1);

        // A click on the keypad picture hands them back too.
        a1.setFocus(Qt::TabFocusReason);
        // The mode stands at kOutputFrequency here. If the click did not hand the keys back, the
        // Down that follows would turn the knob and the mode would stay.
        QTest::mouseClick(&form_->Panel1(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 300));
        Type(Qt::Key_Down);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kDirection);
    }

    // Keyboard only: Tab reaches main power, the inputs, BB and the fault buttons, a ring marks
    // the one reached, Space works it; Ctrl+Tab turns the pages. They took no focus at all.
    void EveryControlIsReachedFromTheKeyboard() {
        // Presses Tab until the control has the focus, at most 80 times, and then looks for the
        // ring around it. The ring is a child of the control's parent, so both geometries are in
        // the same coordinates and can be compared directly. A failed check leaves only the
        // lambda.
        const auto reach = [this](QWidget& control) {
            for (int tab = 0; tab < 80 && Focus() != &control; ++tab) {
                Type(Qt::Key_Tab);
            }
            QCOMPARE(Focus(), &control);
            auto* mark = control.parentWidget()->findChild<QWidget*>(QStringLiteral("FocusMark"));
            QVERIFY2(mark != nullptr && mark->isVisible() &&
                         mark->geometry().contains(control.geometry()),
                     qPrintable(control.objectName()));
        };
        reach(form_->Panel2().MainPower());
        Type(Qt::Key_Space);
        QVERIFY(Controls().MainPower);
        Run(50);
        // The names count from 1 and the array from 0: input 0 is S1 and input 6 is S7.
        for (int input = 0; input < 7; ++input) {
            reach(Control(QStringLiteral("S%1").arg(input + 1)));
            Type(Qt::Key_Space);
            QVERIFY(Controls().Terminals[static_cast<std::size_t>(input)]);
        }
        reach(Control(QStringLiteral("BASEBLOCK_EXT")));
        // Space switches the input over, so the state before is noted and the opposite expected.
        const bool connected = Controls().BaseblockConnected;
        Type(Qt::Key_Space);
        QCOMPARE(Controls().BaseblockConnected, !connected);

        QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(form_->SimulationTab().currentIndex(), 1);
        QCOMPARE(Focus(), &form_->Panel1());  // the keys are the keypad's again
        // Picks an entry through the simulator and lets Refresh bring it to the list, so that the
        // button has a fault to set.
        simulator_->Apply(ErrorPick{ErrorList::Fault, 3});
        form_->Refresh();
        reach(form_->Faults().Button(ErrorList::Fault));
        Type(Qt::Key_Space);
        Run(20);
        QVERIFY(simulator_->Drive().FaultActive);
        reach(form_->Faults().Button(ErrorList::Alarm));
        // Press and release are sent apart, because keyClick would do both at once and the button
        // could not be seen held down.
        QTest::keyPress(Focus(), Qt::Key_Space);  // held while Space is down
        QVERIFY(form_->Faults().Button(ErrorList::Alarm).isDown());
        QTest::keyRelease(Focus(), Qt::Key_Space);
        QVERIFY(!form_->Faults().Button(ErrorList::Alarm).isDown());

        // Starts from page 1: the steps lead to 2, round to 0 and back to 1, so the three pages
        // form a ring.
        for (const int page : {2, 0, 1}) {
            QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(form_->SimulationTab().currentIndex(), page);
        }
        // Qt reports Tab with Shift as Backtab, so the way back needs that key and not Key_Tab.
        // From page 1 it leads to page 0.
        QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form_->SimulationTab().currentIndex(), 0);
    }

    void AClickOnAKnobLeavesItsValue() {
        PowerOn();
        // Starts from 40 %, a value that neither click position should leave by chance, and the
        // Refresh makes the knob show it before it is clicked.
        simulator_->Apply(ControlTurn{AnalogControl::MotorTorque, 40.0});
        form_->Refresh();
        shell::Knob& torque = form_->Panel2().MotorTorque();
        // The far end of the scale and the value caption.
        for (const QPoint at : {QPoint(100, 120), QPoint(58, 140)}) {
            QTest::mouseClick(&torque, Qt::LeftButton, Qt::NoModifier, at);
        }
        // Gives the drive time to react: had a click turned the torque up, a fault could show
        // after these ticks.
        Run(100);
        QCOMPARE(Controls().MotorTorquePercent, 40.0);
        QVERIFY(!simulator_->Drive().FaultActive);
        QVERIFY(!torque.hasFocus());
    }

    void TheInformationHeadingShowsWithItsText() {
        QLabel& heading = *form_->Panel1().findChild<QLabel*>(QStringLiteral("InfoMainLabel"));
        PowerOn();
        // An empty text is the case in which the heading is hidden, so this is checked first.
        QVERIFY(form_->Panel1().InfoLabel().text().isEmpty());
        QVERIFY(!heading.isVisible());
        // Five steps up from the frequency reference lead to the status monitors; another order of
        // the modes would need another count.
        for (int up = 0; up < 5; ++up) {
            Type(Qt::Key_Up);
        }
        Type(Qt::Key_Return);  // the drive status monitors: U1-01 is explained below
        Run(20);
        QCOMPARE(form_->Panel1().InfoLabel().text(),
                 QStringLiteral("U1-01: Frequency Reference in Hz"));
        QVERIFY(heading.isVisible());
        QCOMPARE(heading.text(), QStringLiteral("Information:"));
    }

    void KeyboardKeysAndTooltips() {
        const std::array<std::pair<int, KeypadKey>, 9> keyboard = {{
            {Qt::Key_Up, KeypadKey::Up},
            {Qt::Key_Down, KeypadKey::Down},
            {Qt::Key_Return, KeypadKey::Enter},
            {Qt::Key_Enter, KeypadKey::Enter},
            {Qt::Key_Escape, KeypadKey::Esc},
            {Qt::Key_Left, KeypadKey::Reset},
            {Qt::Key_R, KeypadKey::Run},
            {Qt::Key_S, KeypadKey::Stop},
            {Qt::Key_L, KeypadKey::LoRe},
        }};
        for (const auto& [qt_key, key] : keyboard) {
            QCOMPARE(KeypadKeyFor(qt_key), std::optional<KeypadKey>(key));
        }
        // A key without a keypad meaning gives no value, which is how the caller can tell that the
        // key is not for the keypad.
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
            // Only the cell with index 2 has its point lit, so the display reads as a number with
            // two decimals.
            QCOMPARE(form_->Panel1().Cell(i).PointLit(), i == 2);
        }
        QCOMPARE(form_->Panel1().StatusLabel().text(),
                 QStringLiteral("Frequency Reference Display"));
    }

    void TerminalHintsFollowH1_01() {
        PowerOn();
        QCOMPARE(form_->Terminals().InputSwitch(0).toolTip(),
                 QStringLiteral("40 Forward Run Command (NO)"));
        // Changes the parameter without the keypad's own steps. The hint is worked out in the
        // ticks that follow, so the Run is needed before it is read.
        QVERIFY(simulator_->WriteParameterBypassingKeypad(*ParseParameterNumber("H1-01"), 20.0F));
        Run(20);
        QCOMPARE(form_->Terminals().InputSwitch(0).toolTip(),
                 QStringLiteral("14 Fault reset (Reset when turned ON)"));
    }

    void HoldingTheAlarmButtonShowsTheAlarmOnlyWhileHeld() {
        PowerOn();
        // Brings the page with the error lists to the front, since the button can only be pressed
        // where it is shown.
        form_->SimulationTab().setCurrentIndex(1);
        form_->Faults().List(ErrorList::Alarm).setCurrentIndex(0);
        QPushButton& alarm = form_->Faults().Button(ErrorList::Alarm);
        // The lamp blinks with the alarm text, so watch it for a second.
        const auto lamp_lit_within_a_second = [this] {
            // Looks after every 10 ms for 100 ticks, so a blinking lamp is caught in its lit
            // phase. The loop does not stop at the first hit, so each call takes the same second
            // of virtual time.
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
        // One tick for the release to take effect, as a single lit look in the next second counts
        // as lit.
        Run(10);
        QVERIFY(!lamp_lit_within_a_second());
        QVERIFY(form_->Panel1().StatusLabel().text() != QStringLiteral("Drive Alarm"));
    }

    void TheBoardCheckBoxSwitchesThePicture() {
        QCheckBox& board = form_->Terminals().TerminalVersion();
        QTest::mouseClick(&board, Qt::LeftButton);
        QVERIFY(Controls().AlternateBoard);
        QVERIFY(Controls().Terminals[6]);  // S7 becomes the second safe-disable input, closed
        // Asks about visibility relative to the terminal panel, so the answer holds whichever tab
        // page is in front.
        QVERIFY(form_->Terminals()
                    .findChild<QWidget*>(QStringLiteral("EuroTerminal"))
                    ->isVisibleTo(&form_->Terminals()));
        QVERIFY(!form_->Terminals()
                     .findChild<QWidget*>(QStringLiteral("USA_Term"))
                     ->isVisibleTo(&form_->Terminals()));
    }

    void FaultListSelectionSetsIndexAndHint() {
        const std::string longest =
            "CPF25, Terminal Board Not Connected or a very long description that a narrow box cuts";
        // Fills the simulator's list; the combo box takes its entries from there at the Refresh.
        Scenario().Indications.FaultList.Items = {"oC, Overcurrent", longest};
        form_->Refresh();
        QComboBox& list = form_->Faults().List(ErrorList::Fault);
        QCOMPARE(list.count(), 2);
        list.setCurrentIndex(1);
        QCOMPARE(Controls().PickedFault, 1);
        QCOMPARE(list.toolTip(), QString::fromStdString(longest));
        // The open list shows the whole text.
        const QAbstractItemView& view = *list.view();
        // The width is measured in the view's own font and has to be larger than the text, which
        // leaves room for margins.
        QVERIFY(view.minimumWidth() >
                view.fontMetrics().horizontalAdvance(QString::fromStdString(longest)));
        QCOMPARE(list.itemData(1, Qt::ToolTipRole).toString(), QString::fromStdString(longest));
    }

    void OnlyChangedWidgetsRepaint() {
        form_->Refresh();
        // Without this wait, paint events left over from the first show would be counted as
        // repaints.
        QTest::qWait(100);  // the first frame is drawn a few event rounds later
        PaintCounter counter;
        // Watches the panels only; the rest of the window, such as its menu bar, may repaint
        // without failing the test.
        for (QWidget* widget : form_->ClientArea().findChildren<QWidget*>()) {
            widget->installEventFilter(&counter);
        }
        for (int tick = 0; tick < 20; ++tick) {
            form_->Refresh();
            QApplication::processEvents();
        }
        QVERIFY(counter.Paints.empty());

        // Changes one character and nothing else, so one cell has a reason to repaint.
        Scenario().Indications.Cells[0] = {.Character = '7'};
        form_->Refresh();
        // The changed cell repaints, and perhaps the background it sits on; nothing else.
        const QWidget& cell = form_->Panel1().Cell(0);
        QTRY_VERIFY(counter.Paints.contains(const_cast<QWidget*>(&cell)));
        for (const auto& [painted, count] : counter.Paints) {
            const auto* widget = static_cast<QWidget*>(painted);
            // Only widgets that contain the cell are let through beside it. A neighbouring cell is
            // no ancestor and would fail here.
            QVERIFY2(widget == &cell || widget->isAncestorOf(&cell),
                     qPrintable(widget->objectName()));
        }
    }

    // The display window is dark between its cells at every zoom: at 75 % and 150 % thin light
    // seams ran between them.
    void TheDisplayHasNoSeamsAtAnyZoom() {
        PowerOn();
        Run(500);
        const QWidget& first = form_->Panel1().Cell(0);
        const QWidget& last = form_->Panel1().Cell(4);
        // Spans the area from the top left of the first cell to the bottom right of the last, in
        // client area coordinates at 100 %, which is the zoom at this point.
        const QRect cells(first.mapTo(&form_->ClientArea(), QPoint(0, 0)),
                          last.mapTo(&form_->ClientArea(), QPoint(last.width(), last.height())));
        for (const int level : {75, 90, 100, 150}) {
            form_->SetZoom(level);
            QWidget& shown = *form_->centralWidget();
            const QImage image = shown.grab().toImage();
            // Converts a position at 100 % to the zoomed picture, rounding down: 101 at 75 % gives
            // 75.
            const auto scaled = [level](int at) { return at * level / 100; };
            const QRect area = QRect(QPoint(scaled(cells.left()), scaled(cells.top())),
                                     QPoint(scaled(cells.right()), scaled(cells.bottom())))
                                   .adjusted(2, 2, -2, -2);
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    // On a screen with a higher pixel ratio the grabbed image has more pixels than
                    // the widget has units, so the position is scaled once more.
                    const QColor colour = image.pixelColor(x * image.width() / shown.width(),
                                                           y * image.height() / shown.height());
                    // Looks at the darkest of the three channels, so that a lit segment does not
                    // count as light: a pure red of 255, 0, 0 gives 0 and passes, a light grey of
                    // 200, 200, 200 gives 200 and fails.
                    QVERIFY2(std::min({colour.red(), colour.green(), colour.blue()}) < 90,
                             qPrintable(
                                 QStringLiteral("%1 %: light at %2, %3").arg(level).arg(x).arg(y)));
                }
            }
        }
    }

    void TabKeepsTheWindowsOrderThroughChangesOfZoom() {
        form_->Scope().show();  // controls of the window's own beside the panels
        const auto tab_order = [&] {
            QList<QWidget*> order;
            // The focus chain is a ring, so the walk ends when it is back at the window. Widgets
            // that take no focus are in the ring too and are left out.
            for (QWidget* at = form_->nextInFocusChain(); at != form_.get();
                 at = at->nextInFocusChain()) {
                if (at->focusPolicy() != Qt::NoFocus) {
                    order.push_back(at);
                }
            }
            return order;
        };
        const QList<QWidget*> at_100 = tab_order();
        const auto first_panel_control = std::ranges::find_if(
            at_100, [&](QWidget* widget) { return form_->ClientArea().isAncestorOf(widget); });
        QVERIFY(first_panel_control != at_100.end());
        // Without a control behind the panels, the test could not tell a view put in the panels'
        // place from one added at the end.
        QVERIFY2(at_100.back() != *first_panel_control &&
                     !form_->ClientArea().isAncestorOf(at_100.back()),
                 "the test needs controls after the panels");

        // Zoomed, the view that takes the panels' keys stands where the panels stood.
        form_->SetZoom(150);
        const QList<QWidget*> at_150 = tab_order();
        const auto view = at_150.indexOf(ScaledView());
        QVERIFY(view >= 0);
        // As many controls stand before the view as stood before the first panel control at 100 %,
        // and in the same order.
        QCOMPARE(at_150.mid(0, view), at_100.mid(0, first_panel_control - at_100.begin()));

        form_->SetZoom(100);
        QCOMPARE(tab_order(), at_100);
    }

    void TheZoomScalesTheWholeWindowAndIsRemembered() {
        const QSize actual = form_->size();
        // At 100 % the panels are the window's own widgets, drawn without a scene between.
        QCOMPARE(form_->ClientArea().window(), form_.get());
        QVERIFY(ScaledView() == nullptr);
        QAction* zoom_in = nullptr;
        for (QAction* action : form_->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("Zoom In")) {
                zoom_in = action;
            }
        }
        QVERIFY(zoom_in != nullptr);
        zoom_in->trigger();
        QCOMPARE(form_->Zoom(), 110);
        form_->SetZoom(150);
        // The part of the height outside the client area, which does not grow with the zoom. The
        // width simply grows by half, from 1014 to 1521.
        const int menu = actual.height() - form_->ClientArea().height();
        QCOMPARE(form_->size(),
                 QSize(actual.width() * 3 / 2, form_->ClientArea().height() * 3 / 2 + menu));

        // Keys and clicks still reach the keypad at 150 %.
        PowerOn();
        Type(Qt::Key_Up);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kDirection);
        auto* view = ScaledView();
        QVERIFY(view != nullptr && view->isVisible());
        const QWidget& down = form_->Panel1().Key(KeypadKey::Down);
        // The position of the key at 100 % times 3/2 is its place in the view at 150 %. The click
        // goes to the viewport, which is the part of a graphics view that receives the mouse.
        const QPoint at = down.mapTo(&form_->ClientArea(), down.rect().center()) * 3 / 2;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE(simulator_->Operator().Mode, OperatorMode::kFrequencyReference);

        // A control reached with Tab keeps the keys it uses through changes of zoom, both into
        // the scaled view and out of it.
        shell::Knob& a1 = form_->Panel2().A1POT();
        for (int tab = 0; tab < 40 && Focus() != &a1; ++tab) {
            Type(Qt::Key_Tab);
        }
        QCOMPARE(Focus(), &a1);
        // From 150 %, the first step leaves the scaled view, the second enters it again and the
        // third changes the scale within it. Focus and operated control have to survive all three.
        for (const int level : {100, 200, 150}) {
            form_->SetZoom(level);
            QCOMPARE(ScaledView() != nullptr, level != 100);
            QVERIFY(a1.hasFocus());
            QCOMPARE(form_->Keyboard().OperatedControl(), &a1);
        }
        const double a1_before = Controls().A1Volts;
        Type(Qt::Key_Up);
        QCOMPARE(Controls().A1Volts, a1_before + 0.1);
        Type(Qt::Key_Escape);
        QVERIFY(form_->Panel1().hasFocus());

        // The next start opens at the remembered zoom, unless it does not fit the screen.
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        // A new window may open smaller than remembered to fit the screen, but this must not
        // overwrite the stored value: on a small screen 200 may open lower and still be stored as
        // 200.
        for (const int remembered : {75, 100, 200}) {
            form_->SetZoom(remembered);
            SimulatorWindow next(*simulator_);
            QVERIFY(next.Zoom() <= remembered);
            QVERIFY(next.width() <= screen.width() && next.height() <= screen.height());
            SettingsStore settings;
            settings.SetPath(settings::kSetupPath);
            QCOMPARE(settings.ReadInteger(QString(), settings::kZoom), remembered);
        }
        // The zoom is held between 75 and 200, so 0 ends at the lower limit and 1000 at the upper
        // one.
        form_->SetZoom(0);
        QCOMPARE(form_->Zoom(), 75);
        form_->SetZoom(1000);
        QCOMPARE(form_->Zoom(), 200);
        form_->SetZoom(100);
        QCOMPARE(form_->size(), actual);
        QCOMPARE(form_->ClientArea().window(), form_.get());
        QVERIFY(ScaledView() == nullptr);
        // Back at 100 %, keys and clicks reach the keypad directly.
        Type(Qt::Key_Up);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kDirection);
        QTest::mouseClick(&form_->Panel1().Key(KeypadKey::Down), Qt::LeftButton);
        QCOMPARE(simulator_->Operator().Mode, OperatorMode::kFrequencyReference);
    }

    // Switched off, the clock stops once the motor has cooled: nothing that could change is
    // left to wake for. An input starts it again, and switched on the display follows the drive
    // by itself.
    void TheClockRestsWhileOffAndCooledAndAnInputWakesIt() {
        // A few tenths of a second to cool.
        simulator_->SetUpScenario().Drive.OverloadAccumulator = 30'000.0F;
        form_->Clock().Start();
        // Waits in real time, as the clock is running here. It may rest only once the overload
        // value has come down to 0, which the next line checks.
        QTRY_VERIFY_WITH_TIMEOUT(form_->Clock().Resting(), 5000);
        QCOMPARE(simulator_->Drive().OverloadAccumulator, 0.0F);
        const std::int64_t rested_at = simulator_->Timers().NowMs();
        // The clock is resting, so 100 ms of real time must leave virtual time exactly where it
        // was.
        QTest::qWait(100);
        QCOMPARE(simulator_->Timers().NowMs(), rested_at);

        QTest::mouseClick(&form_->Panel2().MainPower(), Qt::LeftButton);
        QVERIFY(form_->Clock().Ticking());
        QTRY_COMPARE(form_->Panel1().StatusLabel().text(),
                     QStringLiteral("Frequency Reference Display"));
        // Lets more than 1500 ms of virtual time pass and then checks that the clock still ticks:
        // with the power on it does not go back to rest.
        QTRY_VERIFY(simulator_->Timers().NowMs() > rested_at + 1500);
        QVERIFY(form_->Clock().Ticking());
    }

    // View > Trend scope (Ctrl+T) docks the scope below the panels, 300 px high where the screen
    // has room and lower, down to 240 px, where it has not. It redraws with the clock's ticks, at
    // most kRedrawsPerSecond times a second, and the window closes with it open.
    void TheTrendScopeDocksAndRedrawsWithTheClock() {
        const QSize without = form_->size();
        QAction& toggle = *form_->Scope().toggleViewAction();
        QCOMPARE(toggle.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        toggle.trigger();
        QTRY_VERIFY(form_->Scope().isVisible());
        // Compares heights before and after, so the result is what the scope has added, whatever
        // the height of the menu and panels.
        const int added = form_->height() - without.height();
        QCOMPARE(form_->width(), without.width());
        const int screen = form_->screen()->availableGeometry().height();
        // Three outcomes are allowed: the full 300 px, the least 240 px, or a height in between
        // that leaves exactly 40 px of the screen free.
        QVERIFY2(added == 300 || added == 240 || form_->height() + 40 == screen,
                 qPrintable(QStringLiteral("%1 px added on a %2 px screen")
                                .arg(QString::number(added), QString::number(screen))));
        QVERIFY(added >= 240 && added <= 300);
        QVERIFY(form_->Scope().height() >= form_->Scope().minimumSizeHint().height());
        form_->Clock().Start();
        QTest::mouseClick(&form_->Panel2().MainPower(), Qt::LeftButton);
        const int before = form_->Scope().Redraws();
        QElapsedTimer waited;
        waited.start();
        QTest::qWait(1000);
        const int redraws = form_->Scope().Redraws() - before;
        // Uses the time that really passed, as a wait of 1000 ms can take longer. The one redraw
        // allowed on top covers a period that begins just before a redraw falls due.
        const auto most = static_cast<int>(waited.elapsed() * TrendScope::kRedrawsPerSecond / 1000);
        QVERIFY2(redraws >= 1 && redraws <= most + 1,
                 qPrintable(QStringLiteral("%1 redraws, at most %2")
                                .arg(QString::number(redraws), QString::number(most))));
        QVERIFY(form_->Scope().Buffer().Size() > 0);
        // Destroys the window while the scope is still open. The reset in cleanup then finds
        // nothing left to do.
        form_.reset();
    }

    void MessagesAreShownAfterTheTick() {
        // init has stopped the clock, and the message is handed on by its ticks, so without this
        // line the wait below would run out.
        form_->Clock().Start();
        simulator_->SetUpScenario().Messages.push_back(
            "To use the digital operator the Main Power Switch has to be in "
            "the ON position");
        QTRY_COMPARE(messages_.size(), 1);
    }
};

QTEST_MAIN(SimulatorWindowTest)
#include "simulator_window_test.moc"
