#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <map>
#include <memory>

#include "core/simulator.h"
#include "operator/seven_segment.h"
#include "shell/sim_form.h"

using namespace t4200;
using namespace t4200::shell;

namespace {

// Counts the paint events of every widget it watches.
class PaintCounter : public QObject {
public:
    std::map<QObject*, int> Paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Paints[watched];
        }
        return false;
    }
};

}  // namespace

// The real main window over a started simulator.
class SimFormTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Simulator> simulator_;
    std::unique_ptr<TSimForm> form_;
    QStringList messages_;

    Panel& Model() { return simulator_->Panel(); }

private slots:
    void init() {
        simulator_ = std::make_unique<Simulator>();
        QVERIFY(!simulator_->Start("t4200sim"));
        form_ = std::make_unique<TSimForm>(*simulator_);
        messages_.clear();
        form_->SetMessagePresenter(
            [this](QWidget&, const QString& text) { messages_.append(text); });
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() {
        form_.reset();
        simulator_.reset();
    }

    void FirstShowStartsTheClockAndTheSplashTimer() {
        QCOMPARE(form_->size(), QSize(1014, 708));
        QCOMPARE(form_->windowTitle(), QStringLiteral("T4200 Programming Simulator"));
        QVERIFY(form_->Clock().Running());
        QVERIFY(form_->SplashTimer().isActive());
        QCOMPARE(form_->SplashTimer().interval(), 2000);
        QVERIFY(!form_->FlashTimer().isActive());
        QCOMPARE(form_->SimulationTab().currentIndex(), 0);
        QVERIFY(!form_->Terminals().STATUSPANEL4().isVisible());
        form_->close();
        QVERIFY(!form_->Clock().Running());
        QVERIFY(!simulator_->Timers().Enabled(TimerId::MainTimer));
        QVERIFY(!simulator_->Timers().Enabled(TimerId::DelayTimer));
    }

    void MenusCarryTheirCaptionsShortcutsAndHints() {
        const QList<QAction*> actions = form_->findChildren<QAction*>();
        std::map<QString, QString> shortcuts;
        for (const QAction* action : actions) {
            if (!action->isSeparator() && !action->text().isEmpty() && !action->menu()) {
                QCOMPARE(action->statusTip(), action->text());
                shortcuts[action->text()] = action->shortcut().toString();
            }
        }
        QCOMPARE(shortcuts.size(), std::size_t{12});
        QCOMPARE(shortcuts[QStringLiteral("Exit")], QStringLiteral("Alt+X"));
        QCOMPARE(shortcuts[QStringLiteral("Help contents")], QStringLiteral("F1"));
        QCOMPARE(shortcuts[QStringLiteral("About")], QString());
    }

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
        QVERIFY(!form_->Panel1().findChild<QWidget*>(QStringLiteral("RJ45_CLOSED"))->isVisible());
        QVERIFY(form_->Panel1().findChild<QWidget*>(QStringLiteral("RJ45_OPEN"))->isVisible());
    }

    void SwitchesAndKnobsWriteThePanel() {
        QTest::mouseClick(&form_->Terminals().InputSwitch(0), Qt::LeftButton);
        QVERIFY(Model().S[0].Active);
        QTest::mouseClick(&form_->Terminals().BaseblockSwitch(), Qt::LeftButton);
        QVERIFY(!Model().BASEBLOCK_EXT.Active);
        QTest::mouseClick(&form_->Panel2().MainPower(), Qt::LeftButton);
        QVERIFY(Model().MainPower.Active);

        shell::Knob& a1 = form_->Panel2().A1POT();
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

    void KeyPicturesAndKeyboardPressTheSameKeys() {
        QSignalSpy clicked(&form_->Panel1(), &OperatorPanel::KeyClicked);
        for (const KeypadKey key : kKeypadKeys) {
            QTest::mouseClick(&form_->Panel1().Key(key), Qt::LeftButton);
        }
        QCOMPARE(clicked.count(), 8);
        QCOMPARE(clicked.at(6).at(0).value<KeypadKey>(), KeypadKey::Run);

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
        QVERIFY(form_->Panel1().Key(KeypadKey::Reset).toolTip().contains(QStringLiteral("Left arrow")));
        QVERIFY(form_->Panel1().Key(KeypadKey::Run).toolTip().contains(QStringLiteral("R")));
    }

    void FaultListSelectionSetsIndexAndHint() {
        Model().Fault_List.Items = {"oC Overcurrent", "GF Ground Fault"};
        form_->Refresh();
        QListWidget& list = form_->Faults().List(ErrorGroup::Fault);
        QCOMPARE(list.count(), 2);
        list.setCurrentRow(1);
        QCOMPARE(Model().Fault_List.ItemIndex, 1);
        QCOMPARE(list.toolTip(), QStringLiteral("GF Ground Fault"));

        QSignalSpy held(&form_->Faults(), &FaultPage::Held);
        QPushButton& alarm = form_->Faults().Button(ErrorGroup::Alarm);
        form_->SimulationTab().setCurrentIndex(1);
        QTest::mousePress(&alarm, Qt::LeftButton);
        QTest::mouseRelease(&alarm, Qt::LeftButton);
        QCOMPARE(held.count(), 2);
        QCOMPARE(held.at(0).at(1).toBool(), true);
        QCOMPARE(held.at(1).at(1).toBool(), false);
    }

    void OnlyChangedWidgetsRepaint() {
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
        QCOMPARE(counter.Paints.size(), std::size_t{1});
        QCOMPARE(counter.Paints.begin()->first, &form_->Panel1().Cell(0));
    }

    void MessagesAreShownAfterTheTick() {
        simulator_->ShowMessage("To use the digital operator the Main Power Switch has to be in "
                                "the ON position");
        QTRY_COMPARE(messages_.size(), 1);
    }
};

Q_DECLARE_METATYPE(t4200::shell::KeypadKey)
QTEST_MAIN(SimFormTest)
#include "sim_form_test.moc"
