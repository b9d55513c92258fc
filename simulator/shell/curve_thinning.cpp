#include "shell/curve_thinning.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace t4200::shell {

namespace {

constexpr double kToleranceInPixels = 0.25;

// The first sample, the lowest and highest sample of every pixel column in their order, and the
// last sample.
std::vector<QPointF> ColumnExtremes(const QPointF* samples, qsizetype count, double pixels_per_x) {
    std::vector<QPointF> kept;
    kept.reserve(static_cast<std::size_t>(count));
    if (pixels_per_x <= 0.0) {
        kept.assign(samples, samples + count);
        return kept;
    }
    const double origin = samples[0].x();
    const auto column = [&](qsizetype i) {
        return static_cast<long long>((samples[i].x() - origin) * pixels_per_x);
    };
    const QPointF* last_kept = samples;
    kept.push_back(samples[0]);
    for (qsizetype start = 0, end = 0; start < count; start = end) {
        const QPointF* lowest = samples + start;
        const QPointF* highest = lowest;
        const long long here = column(start);
        for (end = start + 1; end < count && column(end) == here; ++end) {
            if (samples[end].y() < lowest->y()) {
                lowest = samples + end;
            }
            if (samples[end].y() > highest->y()) {
                highest = samples + end;
            }
        }
        for (const QPointF* p : {std::min(lowest, highest), std::max(lowest, highest)}) {
            if (p != last_kept) {
                kept.push_back(*p);
                last_kept = p;
            }
        }
    }
    if (last_kept != samples + count - 1) {
        kept.push_back(samples[count - 1]);
    }
    return kept;
}

}  // namespace

QList<QPointF> ThinCurve(const QList<QPointF>& samples, QSizeF pixels_per_unit) {
    if (samples.size() < 3) {
        return samples;
    }
    const std::vector<QPointF> columns =
        ColumnExtremes(samples.constData(), samples.size(), pixels_per_unit.width());
    const double tolerance =
        pixels_per_unit.height() > 0.0 ? kToleranceInPixels / pixels_per_unit.height() : 0.0;
    // A segment from the anchor grows point by point while its slope stays within every
    // skipped point's band of slopes (those of lines passing within the tolerance of it); the
    // first point outside ends the segment at the point before it, which anchors the next.
    QList<QPointF> thinned{columns.front()};
    std::size_t anchor = 0;
    double lowest_slope = -std::numeric_limits<double>::infinity();
    double highest_slope = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < columns.size(); ++i) {
        const QPointF& p = columns[i];
        double dx = p.x() - columns[anchor].x();
        double dy = p.y() - columns[anchor].y();
        if (i - 1 > anchor && !(dy >= lowest_slope * dx && dy <= highest_slope * dx)) {
            anchor = i - 1;
            thinned << columns[anchor];
            lowest_slope = -std::numeric_limits<double>::infinity();
            highest_slope = std::numeric_limits<double>::infinity();
            dx = p.x() - columns[anchor].x();
            dy = p.y() - columns[anchor].y();
        }
        lowest_slope = std::max(lowest_slope, (dy - tolerance) / dx);
        highest_slope = std::min(highest_slope, (dy + tolerance) / dx);
    }
    thinned << columns.back();
    return thinned;
}

}  // namespace t4200::shell
