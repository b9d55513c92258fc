#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace t4200::shell {

// The points a line chart needs to draw a curve as it would look with all of them, for a curve
// sampled in rising x. `pixels_per_unit` is the chart's scale on each axis. Of every pixel column
// only the lowest and highest sample stay (in their order), so a one-sample spike still shows;
// then every point that lies within a quarter pixel (up or down) of the straight line between the
// points kept on either side goes. The first and the last sample always stay. A flat or straight
// stretch costs two points however many samples it has, and the thinned curve never has more
// than two points per pixel column. Without a scale (an empty chart) only the samples exactly on
// such a line go.
QList<QPointF> ThinCurve(const QList<QPointF>& samples, QSizeF pixels_per_unit);

}  // namespace t4200::shell
