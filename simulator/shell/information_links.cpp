/*
 * Builds labels that look like web links but run a callback when activated by mouse or keyboard.
 */
#include "shell/information_links.h"

namespace t4200::shell {

QLabel* MakeLinkLabel(const QString& caption, const QString& hint, std::function<void()> clicked,
                      QWidget* parent) {
    auto* label = new QLabel(parent);
    SetLinkCaption(*label, caption);
    label->setToolTip(hint);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setFocusPolicy(Qt::TabFocus);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [clicked = std::move(clicked)](const QString&) { clicked(); });
    return label;
}

void SetLinkCaption(QLabel& label, const QString& caption) {
    // The "#" target is a placeholder, as the handler ignores the address. Escaping keeps a
    // caption such as "A & B" from being read as markup.
    label.setText(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()));
}

}  // namespace t4200::shell
