#include <QAbstractScrollArea>
#include <QAction>
#include <QChartView>
#include <QDockWidget>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "core/simulator.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "shell/simulator_window.h"
#include "support/settings_fixture.h"

using namespace t4200;
using namespace t4200::settings;
using namespace t4200::shell;

// The window on the screen the test runs on (a screen of the offscreen platform's configuration:
// the test runs once per screen size): it never grows past the screen's available area.
class WindowFitTest : public QObject {
    Q_OBJECT
private:
    TemporarySettings settings_;
    std::unique_ptr<Simulator> simulator_;
    std::unique_ptr<SimulatorWindow> form_;

    QAction& Level(int percent) {
        for (QAction* action : form_->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("%1 %").arg(percent)) {
                return *action;
            }
        }
        qFatal("no zoom level %d", percent);
    }
    QRect Screen() const { return form_->screen()->availableGeometry(); }
    // The whole of `widget` on the screen, and the window too.
    void OnScreen(const QWidget& widget, const char* what) {
        const QRect frame = form_->frameGeometry();
        const QRect shown(widget.mapToGlobal(QPoint(0, 0)), widget.size());
        QVERIFY2(Screen().contains(frame) && Screen().contains(shown),
                 qPrintable(QStringLiteral("%1 at %2 %: window %3x%4+%5+%6, on a screen %7x%8")
                                .arg(what)
                                .arg(form_->Zoom())
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(Screen().width())
                                .arg(Screen().height())));
    }

private Q_SLOTS:
    void initTestCase() {
        SettingsStore reg;
        reg.SetPath(settings::kSetupPath);
        reg.WriteBoolean(settings::kStartupOptions, settings::kShowSimulatorInformation, false);
        reg.WriteBoolean(settings::kStartupOptions, settings::kShowProductAnnouncement, false);
        simulator_ = std::make_unique<Simulator>();
        QVERIFY(!simulator_->Start("t4200sim"));
        form_ = std::make_unique<SimulatorWindow>(*simulator_);
        form_->SetMessagePresenter([](QWidget&, const QString& text) { QFAIL(qPrintable(text)); });
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->Clock().Stop();
    }
    void cleanupTestCase() {
        form_.reset();
        simulator_.reset();
    }

    // Each level is offered when the window fits at it, greyed out when not; one chosen shows
    // at most as large as fits, with or without the panes. At 150 % on 1600 x 1024 the bottom
    // was off the screen; on 1024 x 768 the scope put its chart below the screen.
    void EveryOfferedZoomFits() {
        auto& scope = form_->Scope();
        auto* pane = form_->findChild<QDockWidget*>(QStringLiteral("ExerciseDock"));
        QVERIFY(pane != nullptr);
        for (const bool with_scope : {false, true}) {
            for (const bool with_pane : {false, true}) {
                scope.setVisible(with_scope);
                pane->setVisible(with_pane);
                for (const int level : kZoomLevels) {
                    const bool offered = Level(level).isEnabled();
                    form_->SetZoom(level);
                    QCOMPARE(form_->Zoom() == level, offered || level == kZoomLevels[0]);
                    OnScreen(*form_->centralWidget(), "the panels");
                    if (with_scope) {
                        OnScreen(*scope.findChild<QChartView*>(QStringLiteral("Chart")),
                                 "the scope's chart");
                    }
                    if (with_pane) {
                        OnScreen(*pane, "the exercise pane");
                    }
                }
            }
        }
        scope.hide();
        pane->hide();
        const QSize screen = Screen().size();
        if (screen == QSize(1600, 1024)) {
            QVERIFY(Level(125).isEnabled());
            QVERIFY(!Level(150).isEnabled());
        }
        if (screen == QSize(1024, 768)) {
            QVERIFY(Level(100).isEnabled());
            QVERIFY(!Level(110).isEnabled());
        }
    }

    // An exercise's pane shows its whole text, scrolling where the window is too low for it: on
    // 1024 x 768 it cut the task short.
    void TheExercisePaneShowsAllItsText() {
        form_->SetZoom(200);
        form_->OpenFile(QStringLiteral(T4200_EXERCISES "/03-access-level.exercise.toml"));
        auto* scroll = form_->findChild<QScrollArea*>(QStringLiteral("ExerciseScroll"));
        QVERIFY(scroll != nullptr && scroll->isVisible());
        OnScreen(*scroll, "the exercise pane");
        QWidget& pane = *scroll->widget();
        auto* task = pane.findChild<QLabel*>(QStringLiteral("ExerciseTask"));
        QVERIFY(task != nullptr);
        QVERIFY(task->height() >= task->heightForWidth(task->width()));
        QVERIFY(pane.width() <= scroll->viewport()->width());
        const int hidden = pane.height() - scroll->viewport()->height();
        QVERIFY2(hidden <= 0 || scroll->verticalScrollBar()->maximum() >= hidden,
                 qPrintable(QStringLiteral("%1 px of the pane out of reach").arg(hidden)));
        form_->Exercises().Close();
    }
};

QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
