#pragma once

#include <QColor>
#include <QLabel>

namespace t4200::shell {

// A label that behaves as a hyperlink: blue and underlined, HoverColor and a hand cursor under
// the mouse. A click (or Space or Return when it was given the focus; like any label it takes none
// by itself, so the keys stay with the window) hands URL to the desktop (a web
// address to the browser, "mailto:" to the mail program, a file path to the program registered
// for it); when URL is empty the label's own Clicked event runs instead.
class LinkLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString URL READ URL WRITE SetURL)
    Q_PROPERTY(QColor HoverColor READ HoverColor WRITE SetHoverColor)
public:
    explicit LinkLabel(const QString& caption = QString(), QWidget* parent = nullptr);

    const QString& URL() const { return FLink; }
    void SetURL(const QString& url) { FLink = url; }
    const QColor& HoverColor() const { return FHoverColor; }
    void SetHoverColor(const QColor& colour) { FHoverColor = colour; }

    void Click();

Q_SIGNALS:
    void Clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetFontColour(const QColor& colour);

    QString FLink;
    QColor FHoverColor = Qt::red;
    QColor PrevColor;
    QCursor PrevCursor;
    bool hovering_ = false;
};

// Hands a target to the desktop: an absolute file path as a file, anything else as a URL.
// Failures are not reported.
void OpenTarget(const QString& target);

}  // namespace t4200::shell
