/*
 * Turns a label into a link that can be worked by mouse or keyboard. A left release inside the
 * label and the keys Space, Return and Enter all meet in Click, which opens the stored target or,
 * when there is none, emits Clicked. Hovering swaps colour and cursor and puts the saved ones back
 * on leaving.
 */
#include "shell/tlink.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QUrl>

namespace t4200::shell {

void OpenTarget(const QString& target) {
    const QUrl url =
        target.startsWith(u'/') ? QUrl::fromLocalFile(target) : QUrl(target, QUrl::TolerantMode);
    QDesktopServices::openUrl(url);
}

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    SetFontColour(Qt::blue);
    resize(50, height());
}

void LinkLabel::SetFontColour(const QColor& colour) {
    QPalette colours = palette();
    // Sets the role for all colour groups, so the label looks the same in an inactive window.
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

void LinkLabel::Click() {
    if (FLink.isEmpty()) {
        Q_EMIT Clicked();
    } else {
        OpenTarget(FLink);
    }
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    // The flag keeps a second enter without a leave from saving the hover colour as the one to
    // restore, which would leave the link in it for good.
    if (!hovering_) {
        hovering_ = true;
        PrevColor = palette().color(QPalette::WindowText);
        PrevCursor = cursor();
        SetFontColour(FHoverColor);
        setCursor(Qt::PointingHandCursor);
    }
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    if (hovering_) {
        hovering_ = false;
        SetFontColour(PrevColor);
        setCursor(PrevCursor);
    }
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // Taken, so the release comes here too: a plain label leaves the press, and a zoom view
    // then sends the release elsewhere.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the label and released outside does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        Click();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        event->accept();
        Click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    // The text is drawn first so that the focus frame lies on top.
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
}

}  // namespace t4200::shell
