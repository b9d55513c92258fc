#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVersionNumber>
#include <optional>
#include <vector>

namespace t4200::update {

// One [fileN] entry of the control file. `url` is absolute (resolved against the control file's own
// address); `sha256` is the 32-byte digest of the file as served.
struct UpdateFileEntry {
    QUrl url;
    QString targetdir;
    QString localversion;
    QString newversion;  // plain dotted numbers
    QString descr;
    bool compressed = false;
    bool mandatory = false;
    bool hidden = false;
    QByteArray sha256;

    // The name the file is stored under in the download folder: the last part of its URL path.
    QString FileName() const;
};

struct ControlFile {
    // [update]
    QString signature;
    QString date;
    QString time;
    QDateTime issued;  // UTC; invalid when the file names no issue time
    bool unconditional = false;
    QString descr;
    // [application]
    bool appupdate = false;
    QString appname;
    QString appparam;
    QString appcomps;
    // [whatsnew]; an empty URL means there is no text
    QUrl whatsnew;
    QByteArray whatsnewSha256;
    // [files] count and [file1] ... [fileN]
    std::vector<UpdateFileEntry> files;
};

struct ControlFileResult {
    std::optional<ControlFile> control;
    QString error;  // set exactly when `control` is empty
};

inline constexpr qsizetype kMaxControlFileBytes = 256 * 1024;
inline constexpr int kMaxControlFileEntries = 500;

// The text of [update] issued: UTC to the second, as in 2026-12-16T12:00:00Z.
QString IssuedText(const QDateTime& issued);

// A version of plain dotted numbers ("1.8.1.1"), normalised so that missing and trailing zero
// components compare equal; none for anything else ("v1.0", "old", "1..2", "").
std::optional<QVersionNumber> PlainVersion(const QString& text);

// Why the [application] values cannot go to the updater, or empty. They travel on its command
// line, which splits on quotes and on every character up to the space and knows no escape; each
// component must be one of the listed files, a plain name in the download folder, so that only
// files the feed's digests cover are installed.
QString ApplicationProblem(const QString& appname, const QString& appparam, const QString& appcomps,
                           const QStringList& listedFiles);

// Reads a control file fetched from `controlUrl`. Text from a server is not trusted even after its
// signature checked out (a key can leak), so the reader is bounded and strict: the size, the number
// of entries, a [files] count that matches the [fileN] sections exactly, a SHA-256 for every file
// and for the what's-new text, and every URL on the control file's own scheme, host and port.
ControlFileResult ParseControlFile(QByteArrayView bytes, const QUrl& controlUrl);

}  // namespace t4200::update
