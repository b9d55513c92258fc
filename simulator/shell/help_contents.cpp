/*
 * Turns a help contents file into a flat list of entries with nesting levels. One pattern picks
 * out list tags and whole objects in document order and skips all else; list tags move the depth,
 * and each object with a name becomes an entry at the current depth.
 */
#include "shell/help_contents.h"

#include <QRegularExpression>

namespace t4200::shell {
namespace {

// Expects the name attribute before the value, both in double quotes, and takes the first match. A
// missing parameter gives an empty string.
QString ParamValue(const QString& object, const QString& name) {
    const QRegularExpression param(
        QStringLiteral(R"re(<param\s+name\s*=\s*"%1"\s+value\s*=\s*"([^"]*)")re")
            .arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = param.match(object);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString Unescaped(QString text) {
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // The ampersand comes last, so that "&amp;lt;" ends as the text "&lt;" and is not unescaped
    // twice.
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

}  // namespace

QList<HelpContentsEntry> ParseHelpContents(const QString& sitemap) {
    static const QRegularExpression token(
        QStringLiteral(R"(<ul\b[^>]*>|</ul\s*>|<object\b[^>]*>.*?</object\s*>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<HelpContentsEntry> entries;
    int depth = -1;  // the outermost list holds level 0
    for (auto it = token.globalMatch(sitemap); it.hasNext();) {
        const QString text = it.next().captured(0);
        if (text.startsWith(QStringLiteral("</"))) {
            // A surplus closing tag cannot push the depth below -1, so the next list starts at
            // level 0 again.
            depth = std::max(depth - 1, -1);
        } else if (text.startsWith(QStringLiteral("<ul"), Qt::CaseInsensitive)) {
            ++depth;
        } else if (const QString name = ParamValue(text, QStringLiteral("Name")); !name.isEmpty()) {
            // An object outside any list has depth -1 and is entered at level 0.
            entries.append({Unescaped(name), Unescaped(ParamValue(text, QStringLiteral("Local"))),
                            std::max(depth, 0)});
        }
    }
    return entries;
}

}  // namespace t4200::shell
