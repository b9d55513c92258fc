#pragma once

#include <QDockWidget>
#include <QElapsedTimer>
#include <optional>

#include "shell/trend_buffer.h"

class QChart;
class QChartView;
class QComboBox;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QLabel;
class QLineSeries;
class QPushButton;
class QVBoxLayout;
class QValueAxis;

namespace t4200::shell {

// A dockable pane that draws frequency reference, output frequency, output current and torque
// over the last 10, 30 or 60 s from the samples the window records after every control tick.
// The window asks it to redraw after each tick of its clock; it does so at most kRedrawsPerSecond
// times a second and only while shown, not paused and given new samples, and it hands the chart
// only the points it can show and only when the picture changes. A cursor over the chart
// reads the values at that moment; the shown data export as CSV, the picture as PNG. The chart
// is built when the scope is first shown or drawn, not with the window.
class TrendScope : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kRedrawsPerSecond = 20;
    static constexpr double kLongestSpanSeconds = 60.0;
    static constexpr int kTickMs = 10;

    explicit TrendScope(QWidget* parent = nullptr);

    // After each control tick.
    void Record(const TrendSample& sample);
    const TrendBuffer& Buffer() const { return buffer_; }

    void SetSpanSeconds(int seconds);
    int SpanSeconds() const { return span_seconds_; }
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // Draws the curves now, unless nothing new would be shown.
    void Redraw();
    // Redraws if shown and the last redraw is at least a redraw period ago.
    void RedrawWhenDue();
    // How often the curves were drawn anew.
    int Redraws() const { return redraws_; }
    // The readout of the cursor at a moment of the shown span, seconds before its end.
    QString ReadingAt(double seconds_before_end) const;

    // The shown samples as CSV, the chart as PNG; false and the reason when writing fails.
    bool ExportCsv(const QString& path, QString& error) const;
    bool ExportPng(const QString& path, QString& error);

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the chart unless it exists.
    void BuildChart();
    // The value axes up to these tops, with as many labelled ticks as the chart's height holds.
    void ShowValueRanges(double top_frequency, double top_percent);
    void ShowCursor(const QPointF& position);
    void AskExportCsv();
    void AskExportPng();
    double ShownEnd() const;

    TrendBuffer buffer_;
    QVBoxLayout* layout_ = nullptr;
    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    QLineSeries* reference_ = nullptr;
    QLineSeries* output_ = nullptr;
    QLineSeries* current_ = nullptr;
    QLineSeries* torque_ = nullptr;
    QValueAxis* time_axis_ = nullptr;
    QValueAxis* frequency_axis_ = nullptr;
    QValueAxis* percent_axis_ = nullptr;
    QGraphicsLineItem* cursor_line_ = nullptr;
    QLabel* readout_ = nullptr;
    QComboBox* span_ = nullptr;
    QPushButton* pause_ = nullptr;
    QElapsedTimer since_redraw_;
    int span_seconds_ = 10;
    bool paused_ = false;
    double paused_end_ = 0.0;
    std::size_t drawn_size_ = 0;
    double drawn_end_ = -1.0;
    int redraws_ = 0;
    // Time of the oldest sample of the newest run of samples with the same values.
    double alike_since_ = 0.0;
    // Where the cursor stands, in seconds before the end, while it is over the chart.
    std::optional<double> cursor_seconds_;
};

}  // namespace t4200::shell
