#include "shell/trend_scope.h"

#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <cmath>

#include "core/simulator.h"
#include "shell/curve_thinning.h"

using t4200::shell::ThinCurve;
using t4200::shell::TrendBuffer;
using t4200::shell::TrendSample;
using t4200::shell::TrendScope;

namespace {

TrendSample At(double seconds, float output = 0.0F) {
    return {seconds, 60.0F, output, output / 10.0F, output * 2.0F};
}

// A curve sampled every 10 ms over 10 s, drawn 700 pixels wide and 200 high over 0..60.
const QSizeF kScale(70.0, 200.0 / 60.0);

template <typename Function>
QList<QPointF> Sampled(Function f, int count = 1000) {
    QList<QPointF> samples;
    for (int i = 0; i < count; ++i) {
        samples << QPointF(-10.0 + i * 10.0 / count, f(i));
    }
    return samples;
}

// How far, in pixels up or down, `sample` lies from the polyline `drawn`.
double PixelsOff(const QList<QPointF>& drawn, const QPointF& sample) {
    for (qsizetype i = 1; i < drawn.size(); ++i) {
        if (sample.x() <= drawn[i].x()) {
            const QPointF& a = drawn[i - 1];
            const QPointF& b = drawn[i];
            const double y = a.y() + (b.y() - a.y()) * (sample.x() - a.x()) / (b.x() - a.x());
            return std::abs(y - sample.y()) * kScale.height();
        }
    }
    return std::numeric_limits<double>::infinity();
}

// The lines of the scope's CSV export.
QStringList ExportedLines(const TrendScope& scope) {
    QTemporaryDir folder;
    QString error;
    const QString path = folder.filePath(QStringLiteral("trend.csv"));
    [&] { QVERIFY2(scope.ExportCsv(path, error), qPrintable(error)); }();
    QFile csv(path);
    [&] { QVERIFY(csv.open(QIODevice::ReadOnly)); }();
    return QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
}

std::vector<double> Points(TrendScope& scope) {
    std::vector<double> counts;
    for (QAbstractSeries* series :
         scope.findChild<QChartView*>(QStringLiteral("Chart"))->chart()->series()) {
        counts.push_back(static_cast<QLineSeries*>(series)->count());
    }
    return counts;
}

}  // namespace

class TrendScopeTest : public QObject {
    Q_OBJECT
private:
    static void AxesAreLabelledOnRoundValuesAt(int height) {
        TrendScope scope;
        scope.resize(640, height);
        scope.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scope));
        QChart& chart = *scope.findChild<QChartView*>(QStringLiteral("Chart"))->chart();
        const QList<QAbstractAxis*> axes = chart.axes();
        QCOMPARE(axes.size(), 3);
        for (const int span : {10, 30, 60}) {
            for (const float output : {45.0F, 65.0F, 250.0F}) {
                for (int tick = 0; tick < 200; ++tick) {
                    scope.Record(At(tick / 100.0, output));
                }
                scope.SetSpanSeconds(span);
                for (QAbstractAxis* abstract : axes) {
                    const auto& axis = static_cast<const QValueAxis&>(*abstract);
                    const double interval = axis.tickInterval();
                    const double intervals = (axis.max() - axis.min()) / interval;
                    const QString where = QStringLiteral("%1 s, %2 Hz, axis %3")
                                              .arg(span)
                                              .arg(output)
                                              .arg(axis.titleText());
                    QVERIFY2(axis.tickType() == QValueAxis::TicksDynamic, qPrintable(where));
                    QCOMPARE(axis.tickAnchor(), 0.0);
                    QVERIFY2(interval >= 1.0 && interval == std::round(interval),
                             qPrintable(where));
                    QVERIFY2(intervals >= 2.0 && intervals <= 6.0, qPrintable(where));
                    if (axis.orientation() == Qt::Vertical) {
                        QVERIFY2(chart.plotArea().height() / intervals >= 18.0, qPrintable(where));
                    }
                }
            }
        }
    }

private Q_SLOTS:
    // The ring keeps exactly the last N samples, oldest first, however often it wraps.
    void KeepsTheLastSamplesExactly() {
        for (const int pushed : {0, 3, 5, 6, 12, 23}) {
            TrendBuffer buffer(5);
            for (int i = 0; i < pushed; ++i) {
                buffer.Push(At(i));
            }
            const int kept = std::min(pushed, 5);
            QCOMPARE(buffer.Size(), static_cast<std::size_t>(kept));
            for (int i = 0; i < kept; ++i) {
                QCOMPARE(buffer.At(static_cast<std::size_t>(i)).Seconds,
                         static_cast<double>(pushed - kept + i));
            }
        }
        TrendBuffer buffer(5);
        for (int i = 0; i < 12; ++i) {
            buffer.Push(At(i));
        }
        QCOMPARE(buffer.FirstAtOrAfter(8.5), std::size_t{2});  // 7 8 [9] 10 11
        QCOMPARE(buffer.FirstAtOrAfter(0), std::size_t{0});
        QCOMPARE(buffer.FirstAtOrAfter(99), std::size_t{5});
    }

    // A curve keeps its ends, its corners and its spikes; what goes lies within a quarter pixel
    // of what is drawn, and never more than two points per pixel column stay.
    void ThinsACurveToWhatShows() {
        struct Case {
            const char* name;
            QList<QPointF> samples;
            qsizetype most_points;
        };
        const std::vector<Case> cases{
            {"flat", Sampled([](int) { return 60.0; }), 2},
            {"straight ramp", Sampled([](int i) { return i * 0.06; }), 2},
            {"ramp, then flat", Sampled([](int i) { return std::min(i * 0.1, 60.0); }), 3},
            {"rising like a first-order lag",
             Sampled([](int i) { return 60.0 * (1.0 - std::exp(-i / 150.0)); }), 60},
            {"ripple", Sampled([](int i) { return 30.0 + std::sin(i / 8.0); }), 1000},
            {"noise, ten samples a column",
             Sampled([](int i) { return (i * 7919 % 101) / 10.0; }, 7000), 2 * 700 + 2},
            {"two samples", Sampled([](int i) { return i; }, 2), 2},
        };
        for (const Case& c : cases) {
            const QList<QPointF> drawn = ThinCurve(c.samples, kScale);
            QVERIFY2(
                drawn.size() <= c.most_points,
                qPrintable(QStringLiteral("%1: %2 points")
                               .arg(QLatin1StringView(c.name), QString::number(drawn.size()))));
            QCOMPARE(drawn.front(), c.samples.front());
            QCOMPARE(drawn.back(), c.samples.back());
            if (c.samples.size() <= 1000) {  // at most one sample a column: none is lost
                for (const QPointF& sample : c.samples) {
                    QVERIFY2(PixelsOff(drawn, sample) <= 0.2501, c.name);
                }
            }
        }
        const QList<QPointF> corner =
            ThinCurve(Sampled([](int i) { return std::min(i * 0.1, 60.0); }), kScale);
        QCOMPARE(corner[1], QPointF(-4.0, 60.0));

        // A one-sample spike among ten samples a column still shows.
        QList<QPointF> spike = Sampled([](int) { return 10.0; }, 7000);
        spike[3500].setY(50.0);
        const QList<QPointF> drawn = ThinCurve(spike, kScale);
        QVERIFY(drawn.contains(spike[3500]));
        QCOMPARE(drawn.size(), 5);  // ends, the spike and a point either side of it
    }

    // A steady motor leaves the picture as it is: the chart gets two points a curve and no
    // redraw while the span holds only alike samples; the first change draws again.
    void ASteadyPictureIsNotDrawnAgain() {
        TrendScope scope;
        scope.resize(640, 300);
        scope.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scope));
        int tick = 0;
        for (; tick <= 1500; ++tick) {  // a ramp, then 10 s at 60 Hz
            scope.Record(At(tick / 100.0, std::min(static_cast<float>(tick) * 0.12F, 60.0F)));
        }
        scope.Redraw();
        QCOMPARE(Points(scope), std::vector<double>(4, 2.0));
        const int redraws = scope.Redraws();
        for (int redraw = 0; redraw < 30; ++redraw) {
            for (const int end = tick + 5; tick < end; ++tick) {
                scope.Record(At(tick / 100.0, 60.0F));
            }
            scope.Redraw();
        }
        QCOMPARE(scope.Redraws(), redraws);
        scope.Record(At(tick / 100.0, 30.0F));
        scope.Redraw();
        QCOMPARE(scope.Redraws(), redraws + 1);
        QCOMPARE(Points(scope), (std::vector<double>{2.0, 3.0, 3.0, 3.0}));
    }

    // Every axis is labelled on round, whole values for every span and height: 10 s showed
    // ticks at -7.5 and -2.5 s as "-8" and "-3". A low chart labels fewer ticks: the scope at
    // its least height elided every label of the value axes to "...".
    void AxesAreLabelledOnRoundValues() {
        for (const int height : {300, 180}) {
            AxesAreLabelledOnRoundValuesAt(height);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }
    // The core reports every control tick, however many one advance covers.
    void RecordsEveryControlTick() {
        t4200::Simulator simulator;
        QCOMPARE(simulator.Start("/usr/bin/t4200sim"), std::nullopt);
        int ticks = 0;
        simulator.SetControlTickObserver([&ticks] { ++ticks; });
        simulator.Advance(1000);
        QCOMPARE(ticks, 1000 / TrendScope::kTickMs);
    }

    // CSV holds the shown span only; the cursor reads the sample at its moment; pause holds the
    // picture while samples keep coming; the PNG is the chart.
    void ExportsReadsAndPauses() {
        TrendScope scope;
        scope.resize(640, 300);
        for (int tick = 0; tick <= 2000; ++tick) {  // 20 s, output rising 1 Hz a second
            scope.Record(At(tick / 100.0, static_cast<float>(tick) / 100.0F));
        }
        scope.SetSpanSeconds(10);
        const QStringList lines = ExportedLines(scope);
        QCOMPARE(lines.size(), 1 + 1001);  // heading, 10.00 s ... 20.00 s
        QCOMPARE(lines[1], QStringLiteral("0.00,60.00,10.00,1.00,20.0"));
        QCOMPARE(lines.last(), QStringLiteral("10.00,60.00,20.00,2.00,40.0"));

        QCOMPARE(scope.ReadingAt(-2.5),
                 QStringLiteral("-2.50 s: reference 60.00 Hz, output 17.50 Hz, current 1.75 A, "
                                "torque 35.0 %"));
        scope.SetPaused(true);
        scope.Redraw();
        const int redraws = scope.Redraws();
        scope.Record(At(20.01, 99.0F));
        scope.Redraw();
        QCOMPARE(scope.Redraws(), redraws);  // paused: nothing drawn
        QCOMPARE(scope.ReadingAt(0).section(',', 1, 1), QStringLiteral(" output 20.00 Hz"));
        scope.SetPaused(false);
        scope.Redraw();
        QCOMPARE(scope.Redraws(), redraws + 1);

        QTemporaryDir folder;
        QString error;
        const QString png_path = folder.filePath(QStringLiteral("trend.png"));
        QVERIFY2(scope.ExportPng(png_path, error), qPrintable(error));
        QVERIFY(!QImage(png_path).isNull());
    }

    // While paused, CSV holds the picture's span and not what came in since: 26 s more of
    // samples made a 36 s file for a 10 s picture.
    void APausedExportHoldsWhatIsShown() {
        for (const int span : {10, 30}) {
            TrendScope scope;
            for (int tick = 0; tick <= 3000; ++tick) {  // 30 s, output rising 1 Hz a second
                scope.Record(At(tick / 100.0, static_cast<float>(tick) / 100.0F));
            }
            scope.SetSpanSeconds(span);
            scope.SetPaused(true);
            for (int tick = 3001; tick <= 5600; ++tick) {
                scope.Record(At(tick / 100.0, 99.0F));
            }
            const QStringList lines = ExportedLines(scope);
            QCOMPARE(lines.size(), 1 + span * 100 + 1);
            QCOMPARE(lines.last().section(',', 0, 2), QStringLiteral("%1.00,60.00,30.00").arg(span));
        }
    }

    // A cursor that stands still over the chart reads the curves that move under it.
    void TheReadingFollowsTheCurvesUnderAStillCursor() {
        TrendScope scope;
        scope.resize(640, 300);
        scope.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scope));
        for (int tick = 0; tick <= 1000; ++tick) {
            scope.Record(At(tick / 100.0, static_cast<float>(tick) / 100.0F));
        }
        scope.Redraw();
        auto* chart = scope.findChild<QChartView*>(QStringLiteral("Chart"));
        auto* readout = scope.findChild<QLabel*>(QStringLiteral("Readout"));
        QVERIFY(chart != nullptr && readout != nullptr);
        QTest::mouseMove(chart->viewport(), chart->viewport()->rect().center());
        const QString before = readout->text();
        QVERIFY2(before.contains(QStringLiteral(" s: reference")), qPrintable(before));
        for (int tick = 1001; tick <= 1200; ++tick) {  // two more seconds, output 2 Hz higher
            scope.Record(At(tick / 100.0, static_cast<float>(tick) / 100.0F));
        }
        scope.Redraw();
        QCOMPARE(readout->text().section(u':', 0, 0), before.section(u':', 0, 0));
        const auto output = [](const QString& reading) {
            return reading.section(QStringLiteral("output "), 1).section(u' ', 0, 0).toDouble();
        };
        QCOMPARE(output(readout->text()), output(before) + 2.0);
    }
};

QTEST_MAIN(TrendScopeTest)
#include "trend_scope_test.moc"
