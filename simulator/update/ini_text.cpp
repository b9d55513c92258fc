/*
 * Reads an INI text line by line into sections of key and value pairs and stops at the first line
 * it cannot accept. Lines are counted from 1, blank and comment lines included, so the number in
 * an error matches an editor's. The sections read before an error stay in the result, so callers
 * must test the error text before using them.
 */
#include "update/ini_text.h"

namespace t4200::update {
namespace {

QString LineError(qsizetype lineNumber, const char* what) {
    return QStringLiteral("line %1 %2").arg(QString::number(lineNumber), QLatin1StringView(what));
}

}  // namespace

IniParseResult ParseIniText(QByteArrayView text) {
    IniParseResult result;
    // A UTF-8 byte order mark would otherwise stick to the first line and make its "["
    // unrecognisable.
    if (text.startsWith("\xEF\xBB\xBF")) {
        text = text.sliced(3);
    }
    QString section;
    bool inSection = false;
    qsizetype lineNumber = 0;
    while (!text.isEmpty()) {
        ++lineNumber;
        const qsizetype end = text.indexOf('\n');
        QByteArrayView line = end < 0 ? text : text.first(end);
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
        if (line.size() > kMaxIniLineLength) {
            result.error = LineError(lineNumber, "is too long");
            return result;
        }
        if (line.contains('\0')) {
            result.error = LineError(lineNumber, "holds a NUL byte");
            return result;
        }
        // Trimming also drops the "\r" of a CRLF line end.
        const QString trimmed = QString::fromUtf8(line).trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) {
            continue;
        }
        if (trimmed.startsWith(u'[')) {
            if (!trimmed.endsWith(u']') || trimmed.size() < 3) {
                result.error = LineError(lineNumber, "is not a section header");
                return result;
            }
            section = trimmed.sliced(1, trimmed.size() - 2).trimmed().toLower();
            // The name is already folded, so "[Files]" after "[files]" counts as a repeat.
            if (result.sections.contains(section)) {
                result.error = LineError(lineNumber, "repeats a section");
                return result;
            }
            result.sections.insert(section, {});
            inSection = true;
            continue;
        }
        const qsizetype equals = trimmed.indexOf(u'=');
        // -1 means there is no "=", 0 that the key is empty; both are refused.
        if (equals <= 0) {
            result.error = LineError(lineNumber, "is not a key=value line");
            return result;
        }
        if (!inSection) {
            result.error = LineError(lineNumber, "comes before the first section");
            return result;
        }
        const QString key = trimmed.first(equals).trimmed().toLower();
        IniSection& values = result.sections[section];
        if (values.contains(key)) {
            result.error = LineError(lineNumber, "repeats a key");
            return result;
        }
        // Only the first "=" separates: "Url=a?b=C" gives the key "url" and the value "a?b=C", its
        // case kept.
        values.insert(key, trimmed.sliced(equals + 1).trimmed());
    }
    return result;
}

}  // namespace t4200::update
