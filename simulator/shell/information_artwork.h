#pragma once

#include <QPainter>
#include <QRectF>

// The pictures of the information dialogs. Our own vector drawings of the fictional products.
namespace t4200::shell::artwork {

// The T4200 seen from the front, its keypad lit: the About box and the information dialog.
void DriveFront(QPainter& painter, const QRectF& box);
// The KB800 micro drive: the announcement.
void Kb800Drive(QPainter& painter, const QRectF& box);
// A brochure's cover: the announcement's picture that opens the brochure.
void BrochureCover(QPainter& painter, const QRectF& box);

}  // namespace t4200::shell::artwork
