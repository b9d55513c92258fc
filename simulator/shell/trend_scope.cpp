#include "shell/trend_scope.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>

#include "shell/curve_thinning.h"

namespace t4200::shell {

namespace {

// Grid and axis lines: see BuildChart.
constexpr double kLinePenWidth = 1.01;

QLineSeries* AddCurve(QChart& chart, const QString& name, const QColor& colour) {
    auto* series = new QLineSeries(&chart);
    series->setName(name);
    series->setPen(QPen(colour, 1.5));
    chart.addSeries(series);
    return series;
}

bool Alike(const TrendSample& a, const TrendSample& b) {
    return a.Reference == b.Reference && a.Output == b.Output && a.Current == b.Current &&
           a.Torque == b.Torque;
}

// Whether two curves would look the same, point for point within a hundredth of a pixel.
bool SameDrawing(const QList<QPointF>& a, const QList<QPointF>& b, QSizeF pixels_per_unit) {
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (std::abs(a[i].x() - b[i].x()) * pixels_per_unit.width() > 0.01 ||
            std::abs(a[i].y() - b[i].y()) * pixels_per_unit.height() > 0.01) {
            return false;
        }
    }
    return true;
}

// The most intervals an axis is divided into, and the least room a label of the value axes needs:
// a lower chart labels fewer ticks rather than elide every label to "...".
constexpr int kMostTickIntervals = 6;
constexpr double kLeastPixelsPerTick = 18.0;

// Ticks on round values (1, 2, 5, 10, 20, 50, ...), at most `most` intervals over `length`: the
// axis' own five ticks fall on values such as -7.5 s, which whole-number labels show as "-8".
double RoundTickInterval(double length, int most) {
    for (double decade = 1.0;; decade *= 10.0) {
        for (const double multiple : {1.0, 2.0, 5.0}) {
            if (multiple * decade * most >= length) {
                return multiple * decade;
            }
        }
    }
}

void ShowRange(QValueAxis& axis, double min, double max, int most = kMostTickIntervals) {
    const double interval = RoundTickInterval(max - min, most);
    if (axis.min() == min && axis.max() == max && axis.tickType() == QValueAxis::TicksDynamic &&
        axis.tickInterval() == interval) {
        return;
    }
    axis.setRange(min, max);
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(0.0);
    axis.setTickInterval(interval);
}

}  // namespace

TrendScope::TrendScope(QWidget* parent)
    : QDockWidget(QStringLiteral("Trend scope"), parent),
      buffer_(static_cast<std::size_t>(kLongestSpanSeconds * 1000 / kTickMs)) {
    setObjectName(QStringLiteral("TrendScope"));
    setAllowedAreas(Qt::BottomDockWidgetArea);

    span_ = new QComboBox;
    span_->setObjectName(QStringLiteral("Span"));
    for (const int seconds : {10, 30, 60}) {
        span_->addItem(QStringLiteral("Last %1 s").arg(seconds), seconds);
    }
    connect(span_, &QComboBox::activated, this,
            [this](int index) { SetSpanSeconds(span_->itemData(index).toInt()); });
    pause_ = new QPushButton(QStringLiteral("&Pause"));
    pause_->setObjectName(QStringLiteral("Pause"));
    pause_->setCheckable(true);
    connect(pause_, &QPushButton::toggled, this, &TrendScope::SetPaused);
    auto* csv = new QPushButton(QStringLiteral("Export &CSV..."));
    connect(csv, &QPushButton::clicked, this, &TrendScope::AskExportCsv);
    auto* png = new QPushButton(QStringLiteral("Export P&NG..."));
    connect(png, &QPushButton::clicked, this, &TrendScope::AskExportPng);
    readout_ = new QLabel(QStringLiteral("Point at the chart to read the values."));
    readout_->setObjectName(QStringLiteral("Readout"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(span_);
    controls->addWidget(pause_);
    controls->addWidget(csv);
    controls->addWidget(png);
    controls->addWidget(readout_, 1);
    auto* content = new QWidget;
    layout_ = new QVBoxLayout(content);
    layout_->setContentsMargins(4, 2, 4, 2);
    layout_->addLayout(controls);
    setWidget(content);

    // Drawing costs only while someone can see it: a hidden scope only records, and shows what
    // it recorded once it is shown again.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible) {
            Redraw();
        }
    });
}

void TrendScope::Record(const TrendSample& sample) {
    if (buffer_.Size() == 0 || !Alike(buffer_.At(buffer_.Size() - 1), sample)) {
        alike_since_ = sample.Seconds;
    }
    buffer_.Push(sample);
}

void TrendScope::RedrawWhenDue() {
    if (isVisible() &&
        (!since_redraw_.isValid() || since_redraw_.elapsed() >= 1000 / kRedrawsPerSecond)) {
        Redraw();
    }
}

void TrendScope::setVisible(bool visible) {
    // Built before the scope shows, so its first picture is complete.
    if (visible) {
        BuildChart();
    }
    QDockWidget::setVisible(visible);
}

void TrendScope::BuildChart() {
    if (chart_ != nullptr) {
        return;
    }
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignRight);
    chart_->setMargins(QMargins(2, 2, 2, 2));
    reference_ = AddCurve(*chart_, QStringLiteral("Frequency reference (Hz)"), QColor(0, 110, 200));
    output_ = AddCurve(*chart_, QStringLiteral("Output frequency (Hz)"), QColor(0, 160, 60));
    current_ = AddCurve(*chart_, QStringLiteral("Output current (A)"), QColor(220, 120, 0));
    torque_ = AddCurve(*chart_, QStringLiteral("Torque (%)"), QColor(190, 30, 45));

    time_axis_ = new QValueAxis(chart_);
    time_axis_->setTitleText(QStringLiteral("s"));
    time_axis_->setLabelFormat(QStringLiteral("%.0f"));
    frequency_axis_ = new QValueAxis(chart_);
    frequency_axis_->setTitleText(QStringLiteral("Hz"));
    frequency_axis_->setLabelFormat(QStringLiteral("%.0f"));
    percent_axis_ = new QValueAxis(chart_);
    percent_axis_->setTitleText(QStringLiteral("A, %"));
    percent_axis_->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(time_axis_, Qt::AlignBottom);
    chart_->addAxis(frequency_axis_, Qt::AlignLeft);
    chart_->addAxis(percent_axis_, Qt::AlignRight);
    for (QLineSeries* series : {reference_, output_, current_, torque_}) {
        series->attachAxis(time_axis_);
        series->attachAxis(series == reference_ || series == output_ ? frequency_axis_
                                                                     : percent_axis_);
    }
    // The antialiased one-pixel line costs a blend call per pixel; a pen a hair wider is filled
    // as a thin band, a few spans per row, and looks the same. Grid and axis lines are crossed by
    // every repaint of the curves.
    for (QValueAxis* axis : {time_axis_, frequency_axis_, percent_axis_}) {
        QPen grid = axis->gridLinePen();
        grid.setWidthF(kLinePenWidth);
        axis->setGridLinePen(grid);
        QPen line = axis->linePen();
        line.setWidthF(kLinePenWidth);
        axis->setLinePen(line);
    }
    ShowRange(*time_axis_, -span_seconds_, 0);
    ShowValueRanges(60, 100);
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        ShowValueRanges(frequency_axis_->max(), percent_axis_->max());
    });

    view_ = new QChartView(chart_);
    view_->setObjectName(QStringLiteral("Chart"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumHeight(110);
    view_->viewport()->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);
    cursor_line_ = new QGraphicsLineItem;
    cursor_line_->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    cursor_line_->setVisible(false);
    chart_->scene()->addItem(cursor_line_);
    layout_->addWidget(view_, 1);
}

void TrendScope::ShowValueRanges(double top_frequency, double top_percent) {
    const int most = std::clamp(static_cast<int>(chart_->plotArea().height() / kLeastPixelsPerTick),
                                2, kMostTickIntervals);
    ShowRange(*frequency_axis_, 0, top_frequency, most);
    ShowRange(*percent_axis_, 0, top_percent, most);
}

void TrendScope::SetSpanSeconds(int seconds) {
    span_seconds_ = seconds;
    span_->setCurrentIndex(span_->findData(seconds));
    drawn_end_ = -1.0;  // draw again even when paused
    Redraw();
}

void TrendScope::SetPaused(bool paused) {
    paused_ = paused;
    pause_->setChecked(paused);
    pause_->setText(paused ? QStringLiteral("&Resume") : QStringLiteral("&Pause"));
    if (paused) {
        paused_end_ = buffer_.Size() > 0 ? buffer_.At(buffer_.Size() - 1).Seconds : 0.0;
    }
}

double TrendScope::ShownEnd() const {
    if (paused_) {
        return paused_end_;
    }
    return buffer_.Size() > 0 ? buffer_.At(buffer_.Size() - 1).Seconds : 0.0;
}

void TrendScope::Redraw() {
    BuildChart();
    const double end = ShownEnd();
    if (end == drawn_end_ && (paused_ || buffer_.Size() == drawn_size_)) {
        return;  // nothing new: a paused scope or a stopped clock costs nothing
    }
    drawn_end_ = end;
    drawn_size_ = buffer_.Size();
    since_redraw_.start();
    // Half a tick of slack: the sample at the very start of the span stays in however the
    // subtraction rounds, so a steady curve is the same from one redraw to the next.
    const std::size_t first = buffer_.FirstAtOrAfter(end - span_seconds_ - kTickMs / 2000.0);
    std::size_t last = buffer_.FirstAtOrAfter(end);
    last = std::min(last + 1, buffer_.Size());
    // When every shown sample is alike, as while the motor runs steadily, each curve is a
    // straight line across and the samples between its ends need no look.
    const bool alike = last > first && alike_since_ <= buffer_.At(first).Seconds;
    const std::size_t step = alike ? std::max<std::size_t>(1, last - 1 - first) : 1;
    // Reference, output, current, torque.
    std::array<QList<QPointF>, 4> curves;
    for (QList<QPointF>& curve : curves) {
        curve.reserve(static_cast<qsizetype>(alike ? 2 : last - first));
    }
    float top_frequency = 60.0F;
    float top_percent = 10.0F;
    for (std::size_t i = first; i < last; i += step) {
        const TrendSample& s = buffer_.At(i);
        const double x = s.Seconds - end;
        curves[0] << QPointF(x, s.Reference);
        curves[1] << QPointF(x, s.Output);
        curves[2] << QPointF(x, s.Current);
        curves[3] << QPointF(x, s.Torque);
        top_frequency = std::max({top_frequency, std::abs(s.Reference), std::abs(s.Output)});
        top_percent = std::max({top_percent, s.Current, s.Torque});
    }
    ShowRange(*time_axis_, -span_seconds_, 0);
    // Round tops keep the axes still while a value wanders a little.
    ShowValueRanges(std::ceil(top_frequency / 10.0F) * 10.0F,
                    std::ceil(top_percent / 50.0F) * 50.0F);
    // The curves move under a cursor that stands still; its reading moves with them.
    if (cursor_seconds_) {
        readout_->setText(ReadingAt(*cursor_seconds_));
    }
    // The chart gets no more of each curve than it can show at its size, and nothing when the
    // picture would stay as it is, as while the motor runs steadily.
    const QRectF area = chart_->plotArea();
    const double pixels_per_second = area.width() / span_seconds_;
    const QSizeF frequency_scale(pixels_per_second, area.height() / frequency_axis_->max());
    const QSizeF percent_scale(pixels_per_second, area.height() / percent_axis_->max());
    const std::array<QSizeF, 4> scales{frequency_scale, frequency_scale, percent_scale,
                                       percent_scale};
    const std::array<QLineSeries*, 4> series{reference_, output_, current_, torque_};
    bool same = true;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        curves[i] = ThinCurve(curves[i], scales[i]);
        same = same && SameDrawing(series[i]->points(), curves[i], scales[i]);
    }
    if (same) {
        return;
    }
    ++redraws_;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        series[i]->replace(curves[i]);
    }
}

QString TrendScope::ReadingAt(double seconds_before_end) const {
    const double end = ShownEnd();
    std::size_t index = buffer_.FirstAtOrAfter(end + seconds_before_end);
    if (buffer_.Size() == 0) {
        return QStringLiteral("No data yet.");
    }
    index = std::min(index, buffer_.Size() - 1);
    const TrendSample& s = buffer_.At(index);
    return QStringLiteral("%1 s: reference %2 Hz, output %3 Hz, current %4 A, torque %5 %")
        .arg(QString::number(s.Seconds - end, 'f', 2), QString::number(s.Reference, 'f', 2),
             QString::number(s.Output, 'f', 2), QString::number(s.Current, 'f', 2),
             QString::number(s.Torque, 'f', 1));
}

bool TrendScope::eventFilter(QObject* watched, QEvent* event) {
    const bool over_chart = view_ != nullptr && watched == view_->viewport();
    if (over_chart && event->type() == QEvent::MouseMove) {
        ShowCursor(static_cast<QMouseEvent*>(event)->position());
    } else if (over_chart && event->type() == QEvent::Leave) {
        cursor_line_->setVisible(false);
        cursor_seconds_.reset();
    }
    return QDockWidget::eventFilter(watched, event);
}

void TrendScope::ShowCursor(const QPointF& position) {
    const QPointF scene = view_->mapToScene(position.toPoint());
    const QPointF inChart = chart_->mapFromScene(scene);
    if (!chart_->plotArea().contains(inChart)) {
        cursor_line_->setVisible(false);
        cursor_seconds_.reset();
        return;
    }
    const QRectF area = chart_->plotArea();
    const QPointF top = chart_->mapToScene(QPointF(inChart.x(), area.top()));
    const QPointF bottom = chart_->mapToScene(QPointF(inChart.x(), area.bottom()));
    cursor_line_->setLine(QLineF(top, bottom));
    cursor_line_->setVisible(true);
    cursor_seconds_ = chart_->mapToValue(inChart, output_).x();
    readout_->setText(ReadingAt(*cursor_seconds_));
}

bool TrendScope::ExportCsv(const QString& path, QString& error) const {
    QSaveFile file(path);
    // What the picture shows: a paused scope keeps recording past its end.
    const double end = ShownEnd();
    const QByteArray csv = TrendCsv(buffer_, end - span_seconds_, end).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool TrendScope::ExportPng(const QString& path, QString& error) {
    drawn_end_ = -1.0;
    Redraw();
    if (!view_->grab().save(path, "PNG")) {
        error = QStringLiteral("The picture could not be written.");
        return false;
    }
    return true;
}

void TrendScope::AskExportCsv() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"),
                                                      QStringLiteral("trend.csv"),
                                                      QStringLiteral("CSV files (*.csv)"));
    QString error;
    if (!path.isEmpty() && !ExportCsv(path, error)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("%1 could not be written.\n%2").arg(path, error));
    }
}

void TrendScope::AskExportPng() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export PNG"),
                                                      QStringLiteral("trend.png"),
                                                      QStringLiteral("PNG pictures (*.png)"));
    QString error;
    if (!path.isEmpty() && !ExportPng(path, error)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("%1 could not be written.\n%2").arg(path, error));
    }
}

}  // namespace t4200::shell
