#pragma once

#include <QPainter>
#include <QRectF>

// The pictures of the window that carry no state: the terminal boards, the connector cover, the
// views over the keypad and the splash. Our own vector drawings.
namespace t4200::shell::artwork {

void StandardBoard(QPainter& painter, const QRectF& box);
void AlternateBoard(QPainter& painter, const QRectF& box);
void Rj45Closed(QPainter& painter, const QRectF& box);
void Rj45Open(QPainter& painter, const QRectF& box);
void ConnectorView(QPainter& painter, const QRectF& box);
void FacePlateView(QPainter& painter, const QRectF& box);
void Splash(QPainter& painter, const QRectF& box);

}  // namespace t4200::shell::artwork
