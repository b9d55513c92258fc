/*
 * Draws a ring around one control by laying a slightly larger sibling widget over it. Mark chooses
 * the control and moves the event filter to it; from then on its move, resize, show and hide
 * events lead to Follow, which places or hides the ring.
 */
#include "shell/widgets/focus_mark.h"

#include <QEvent>
#include <QPainter>

#include "shell/widgets/drawing.h"

namespace t4200::shell {
namespace {

constexpr int kRing = 4;  // pixels of ring outside the control

}  // namespace

FocusMark::FocusMark(QWidget& parent) : QWidget(&parent) {
    setObjectName(QStringLiteral("FocusMark"));
    // The ring's widget lies over the whole control, so clicks must pass through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusMark::Mark(QWidget* control) {
    // The guarded pointer turns null when the control is destroyed, so the filter is taken off a
    // living object or not at all.
    if (control_ != nullptr) {
        control_->removeEventFilter(this);
    }
    control_ = control;
    if (control == nullptr || control->parentWidget() == nullptr) {
        hide();
        return;
    }
    // A change of parent hides a widget; Follow shows it again. Sharing the parent lets Follow use
    // the control's geometry unchanged.
    setParent(control->parentWidget());
    control->installEventFilter(this);
    Follow();
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                Follow();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusMark::Follow() {
    if (control_ == nullptr || !control_->isVisible()) {
        hide();
        return;
    }
    // A control at (10, 10) sized 50 x 20 gets a ring widget at (6, 6) sized 58 x 28.
    setGeometry(control_->geometry().adjusted(-kRing, -kRing, kRing, kRing));
    raise();
    show();
}

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A light rim under the accent line, so the ring shows on the dark board as on light pages.
    const QRectF ring = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 3.0));
    painter.drawRoundedRect(ring, 4, 4);
    painter.setPen(QPen(colours::kAccent, 2.0));
    painter.drawRoundedRect(ring, 4, 4);
}

}  // namespace t4200::shell
