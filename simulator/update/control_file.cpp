/*
 * Reads the bytes of an update control file into a ControlFile, or stops at the first problem with
 * an error text. ParseControlFile checks the size, the INI syntax and the required sections before
 * it reads any value; ResolveUrl and Digest put their error straight into its result. The filled
 * ControlFile is moved into the result only at the very end, so a caller never gets a partly read
 * one. IssuedText, PlainVersion and ApplicationProblem also serve the publisher, which holds
 * writing and reading to the same rules.
 */
#include "update/control_file.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "update/ini_text.h"

namespace t4200::update {
namespace {

// Just "1", with blanks around it allowed, sets a flag; a missing key, "true" or "yes" leaves it
// off.
bool Flag(const IniSection& section, const QString& key) {
    return section.value(key).trimmed() == QStringLiteral("1");
}

// A port left out counts as 443, so an https address with and without :443 is the same origin.
bool SameOrigin(const QUrl& url, const QUrl& origin) {
    return url.scheme() == origin.scheme() &&
           url.host().compare(origin.host(), Qt::CaseInsensitive) == 0 &&
           url.port(443) == origin.port(443);
}

// Resolves a URL of the control file and keeps it on the control file's server.
std::optional<QUrl> ResolveUrl(const QString& text, const QUrl& controlUrl, QString& error,
                               const QString& where) {
    const QUrl given(text, QUrl::StrictMode);
    if (text.isEmpty() || !given.isValid()) {
        error = where + QStringLiteral(" has no valid URL");
        return std::nullopt;
    }
    // A relative name is taken from the control file's folder: app.zip beside /feed/control.ini
    // becomes /feed/app.zip. The origin is checked after this step, as only the resolved URL shows
    // the final host.
    const QUrl url = controlUrl.resolved(given);
    if (!SameOrigin(url, controlUrl) || !url.userInfo().isEmpty()) {
        error = where + QStringLiteral(" points away from the update server: ") +
                url.toDisplayString(QUrl::RemoveUserInfo);
        return std::nullopt;
    }
    return url;
}

std::optional<QByteArray> Digest(const IniSection& section, QString& error, const QString& where) {
    const QByteArray hex = section.value(QStringLiteral("sha256")).toLatin1();
    const QByteArray digest = QByteArray::fromHex(hex);
    // fromHex skips characters that are not hex digits, so the lengths alone do not settle it: 63
    // digits and one stray letter still give 32 bytes. Writing the digest back as hex and
    // comparing catches that.
    if (hex.size() != 64 || digest.size() != 32 || digest.toHex() != hex.toLower()) {
        error = where + QStringLiteral(" has no valid sha256");
        return std::nullopt;
    }
    return digest;
}

// FileName() decodes percent escapes, so %5C in a URL arrives here as a backslash. Either
// separator, or a dot name, could lead out of the folder the file is stored in.
bool PlainFileName(const QString& name) {
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(u'/') && !name.contains(u'\\');
}

const QString kIssuedDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kIssuedTimeFormat = QStringLiteral("HH:mm:ss");

// Strictly the form IssuedText writes; anything else is no time.
QDateTime ParseIssued(const QString& text) {
    // Ten characters of date, T, eight of time and Z make 20; the length is tested first, since
    // the indexes and slices below rely on it.
    if (text.size() != 20 || text[10] != u'T' || text[19] != u'Z') {
        return {};
    }
    const QDateTime issued(QDate::fromString(text.first(10), kIssuedDateFormat),
                           QTime::fromString(text.sliced(11, 8), kIssuedTimeFormat), Qt::UTC);
    // Writing the time back and comparing refuses any spelling Qt's parsers accept but IssuedText
    // would not produce.
    return issued.isValid() && IssuedText(issued) == text ? issued : QDateTime();
}

}  // namespace

// Converts to UTC first, so 13:00 in a zone one hour ahead is written as 12:00:00Z; fractions of a
// second are dropped.
QString IssuedText(const QDateTime& issued) {
    const QDateTime utc = issued.toUTC();
    return utc.date().toString(kIssuedDateFormat) + u'T' + utc.time().toString(kIssuedTimeFormat) +
           u'Z';
}

std::optional<QVersionNumber> PlainVersion(const QString& text) {
    // Nine digits a component keep every number inside QVersionNumber's int.
    static const QRegularExpression plain(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})*$"));
    if (!plain.match(text).hasMatch()) {
        return std::nullopt;
    }
    return QVersionNumber::fromString(text).normalized();
}

QString ApplicationProblem(const QString& appname, const QString& appparam, const QString& appcomps,
                           const QStringList& listedFiles) {
    for (const QString* value : {&appname, &appparam, &appcomps}) {
        if (value->contains(u'"')) {
            return QStringLiteral(
                "[application] holds a quotation mark, which the updater's command line cannot "
                "carry");
        }
        if (std::any_of(value->begin(), value->end(),
                        [](QChar c) { return c.unicode() <= 0x20 && c != u' '; })) {
            return QStringLiteral(
                "[application] holds a tab, a line break or another control character, which "
                "would split the updater's command line");
        }
    }
    // Double spaces yield no empty name, and an empty appcomps passes. As a space always splits
    // here, a listed file with a space in its name cannot be a component.
    for (const QString& name : appcomps.split(u' ', Qt::SkipEmptyParts)) {
        if (!listedFiles.contains(name, Qt::CaseInsensitive)) {
            return QStringLiteral("appcomps names %1, which is not one of the listed files")
                .arg(name);
        }
    }
    return {};
}

QString UpdateFileEntry::FileName() const {
    return url.fileName(QUrl::FullyDecoded);
}

ControlFileResult ParseControlFile(QByteArrayView bytes, const QUrl& controlUrl) {
    ControlFileResult result;
    if (bytes.size() > kMaxControlFileBytes) {
        result.error =
            QStringLiteral("the control file is larger than %1 bytes").arg(kMaxControlFileBytes);
        return result;
    }
    const IniParseResult ini = ParseIniText(bytes);
    if (!ini.error.isEmpty()) {
        result.error = QStringLiteral("the control file is not an INI file: ") + ini.error;
        return result;
    }
    const IniSections& sections = ini.sections;
    if (!sections.contains(QStringLiteral("update")) ||
        !sections.contains(QStringLiteral("files"))) {
        result.error = QStringLiteral("the control file has no [update] or no [files] section");
        return result;
    }

    ControlFile control;
    const IniSection& update = sections[QStringLiteral("update")];
    control.signature = update.value(QStringLiteral("signature"));
    control.date = update.value(QStringLiteral("date"));
    control.time = update.value(QStringLiteral("time"));
    // An absent key leaves the time invalid and is accepted; a key that is present but malformed,
    // even empty, stops the reading, so a damaged time is not taken for none.
    if (update.contains(QStringLiteral("issued"))) {
        control.issued = ParseIssued(update.value(QStringLiteral("issued")));
        if (!control.issued.isValid()) {
            result.error =
                QStringLiteral("[update] issued is not a UTC time such as 2026-12-16T12:00:00Z");
            return result;
        }
    }
    control.unconditional = Flag(update, QStringLiteral("unconditional"));
    control.descr = update.value(QStringLiteral("descr"));

    // Without the section every value reads as empty, which leaves appupdate false and gives
    // ApplicationProblem nothing to object to.
    const IniSection application = sections.value(QStringLiteral("application"));
    control.appupdate = Flag(application, QStringLiteral("appupdate"));
    control.appname = application.value(QStringLiteral("appname"));
    control.appparam = application.value(QStringLiteral("appparam"));
    control.appcomps = application.value(QStringLiteral("appcomps"));

    if (sections.contains(QStringLiteral("whatsnew"))) {
        const IniSection& whatsnew = sections[QStringLiteral("whatsnew")];
        const QString where = QStringLiteral("[whatsnew]");
        const auto url =
            ResolveUrl(whatsnew.value(QStringLiteral("file")), controlUrl, result.error, where);
        if (!url) {
            return result;
        }
        const auto digest = Digest(whatsnew, result.error, where);
        if (!digest) {
            return result;
        }
        control.whatsnew = *url;
        control.whatsnewSha256 = *digest;
    }

    bool countIsNumber = false;
    const int count =
        sections[QStringLiteral("files")].value(QStringLiteral("count")).toInt(&countIsNumber);
    // A missing count fails as well, because an empty text is no number; 0 passes and gives an
    // empty file list.
    if (!countIsNumber || count < 0) {
        result.error = QStringLiteral("[files] count is not a number");
        return result;
    }
    if (count > kMaxControlFileEntries) {
        result.error = QStringLiteral("[files] count %1 is more than the %2 files allowed")
                           .arg(QString::number(count), QString::number(kMaxControlFileEntries));
        return result;
    }
    QSet<QString> names;
    // Sections are numbered from 1 without gaps: count 3 with only [file1] and [file3] stops at
    // [file2].
    for (int index = 1; index <= count; ++index) {
        const QString name = QStringLiteral("file%1").arg(index);
        const QString where = QLatin1Char('[') + name + QLatin1Char(']');
        if (!sections.contains(name)) {
            result.error = QStringLiteral("[files] count is %1 but %2 is missing")
                               .arg(QString::number(count), where);
            return result;
        }
        const IniSection& section = sections[name];
        UpdateFileEntry entry;
        const auto url =
            ResolveUrl(section.value(QStringLiteral("url")), controlUrl, result.error, where);
        if (!url) {
            return result;
        }
        entry.url = *url;
        if (!PlainFileName(entry.FileName())) {
            result.error = where + QStringLiteral(" has a URL without a file name");
            return result;
        }
        // Compared in lower case, since Setup.exe and setup.exe would be one file on a file system
        // that ignores case.
        if (names.contains(entry.FileName().toLower())) {
            result.error =
                where + QStringLiteral(" names a file listed before: ") + entry.FileName();
            return result;
        }
        names.insert(entry.FileName().toLower());
        const auto digest = Digest(section, result.error, where);
        if (!digest) {
            return result;
        }
        entry.sha256 = *digest;
        entry.targetdir = section.value(QStringLiteral("targetdir"));
        entry.localversion = section.value(QStringLiteral("localversion"));
        entry.newversion = section.value(QStringLiteral("newversion"));
        if (!PlainVersion(entry.newversion)) {
            result.error = where + QStringLiteral(" newversion \"") + entry.newversion +
                           QStringLiteral("\" is not a version of plain dotted numbers");
            return result;
        }
        entry.descr = section.value(QStringLiteral("descr"));
        entry.compressed = Flag(section, QStringLiteral("compressed"));
        entry.mandatory = Flag(section, QStringLiteral("mandatory"));
        entry.hidden = Flag(section, QStringLiteral("hidden"));
        control.files.push_back(std::move(entry));
    }
    // A count smaller than the entries would hide files from the user's list.
    for (const QString& name : sections.keys()) {
        if (name.startsWith(QStringLiteral("file")) && name != QStringLiteral("files")) {
            bool isNumber = false;
            // Takes the digits after "file": with count 2, [file3] is an error, while a name such
            // as [filelist] gives no number and is passed over.
            const int index = name.sliced(4).toInt(&isNumber);
            if (isNumber && index > count) {
                result.error = QStringLiteral("[files] count is %1 but there is a [%2]")
                                   .arg(QString::number(count), name);
                return result;
            }
        }
    }
    QStringList listed;
    for (const UpdateFileEntry& entry : control.files) {
        listed.append(entry.FileName());
    }
    // Runs last because appcomps is checked against the complete list of names; an empty text
    // means no problem and lets control through.
    result.error = ApplicationProblem(control.appname, control.appparam, control.appcomps, listed);
    if (!result.error.isEmpty()) {
        return result;
    }
    result.control = std::move(control);
    return result;
}

}  // namespace t4200::update
