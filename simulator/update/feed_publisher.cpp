/*
 * Makes the key pair of an update feed and writes the feed itself: copies of the files, the
 * control file that lists them with their digests, and its signature. MakeFeed reads the key and
 * tests the request before it touches the output folder, then copies each file while adding its
 * section to the control text, signs that text in memory and writes the control file and the
 * signature last. Functions that read or write files report through a QString that is empty on
 * success, and callers return the first error they meet.
 */
#include "update/feed_publisher.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include "update/control_file.h"
#include "update/feed_signature.h"

namespace t4200::update {
namespace {

// QSaveFile writes to a temporary file that commit() puts in place, so a failed write leaves an
// earlier file as it was. The mode is set before the bytes go in, so a secret key is not written
// under wider rights first.
QString WriteFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions mode) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(mode) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    }
    return {};
}

QString ReadFile(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    }
    bytes = file.readAll();
    return {};
}

constexpr QFileDevice::Permissions kPublicMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Control file values are single lines; a line break would start a key of its own.
bool OneLine(const QString& text) {
    return !text.contains(u'\n') && !text.contains(u'\r');
}

}  // namespace

QString WriteKeyPair(const QString& secretFile, const QString& publicFile) {
    const FeedKeyPair pair = MakeFeedKeyPair();
    if (QString error = WriteFile(secretFile, pair.secretBase64 + '\n',
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        !error.isEmpty()) {
        return error;
    }
    return WriteFile(publicFile, pair.publicBase64 + '\n', kPublicMode);
}

QString MakeFeed(const FeedRequest& request) {
    QByteArray secret;
    if (QString error = ReadFile(request.secretKeyFile, secret); !error.isEmpty()) {
        return error;
    }
    for (const QString& value : {request.baseUrl, request.version, request.signature,
                                 request.appname, request.appcomps, request.appparam}) {
        if (!OneLine(value)) {
            return QStringLiteral("values of the control file must be single lines");
        }
    }
    if (!PlainVersion(request.version)) {
        return QStringLiteral("the version %1 is not plain dotted numbers such as 1.8.1.1")
            .arg(request.version);
    }
    // names[i] belongs to request.files[i], and the loop over the files below relies on that. The
    // source folder is dropped, as all copies land side by side.
    QStringList names;
    for (const QString& file : request.files) {
        names.append(QFileInfo(file).fileName());
    }
    if (QString error =
            ApplicationProblem(request.appname, request.appparam, request.appcomps, names);
        !error.isEmpty()) {
        return error;
    }
    // Without the slash, a base ending in /feed and the name app.zip would run together as
    // /feedapp.zip.
    const QString base = request.baseUrl.endsWith(u'/') ? request.baseUrl : request.baseUrl + u'/';
    const QDir out(request.outFolder);
    if (!QDir().mkpath(request.outFolder)) {
        return QStringLiteral("cannot make the folder %1").arg(request.outFolder);
    }
    // One reading of the clock serves all three entries; date and time are local, while IssuedText
    // turns the same moment into UTC.
    const QDateTime now = QDateTime::currentDateTime();
    QByteArray control;
    const auto line = [&control](const QString& text) { control += text.toUtf8() + "\r\n"; };
    line(QStringLiteral("[update]"));
    line(QStringLiteral("signature=") + request.signature);
    line(QStringLiteral("date=") + now.toString(QStringLiteral("dd/MM/yyyy")));
    line(QStringLiteral("time=") + now.toString(QStringLiteral("hh:mm")));
    line(QStringLiteral("issued=") + IssuedText(now));
    line(QStringLiteral("unconditional=0"));
    line(QStringLiteral("descr=T4200SIM ") + request.version);
    if (!request.appname.isEmpty()) {
        line(QStringLiteral("[application]"));
        line(QStringLiteral("appupdate=1"));
        line(QStringLiteral("appname=") + request.appname);
        line(QStringLiteral("appparam=") + request.appparam);
        line(QStringLiteral("appcomps=") + request.appcomps);
    }
    if (!request.whatsNewFile.isEmpty()) {
        QByteArray text;
        if (QString error = ReadFile(request.whatsNewFile, text); !error.isEmpty()) {
            return error;
        }
        const QString name = QStringLiteral("whatsnew.txt");
        if (QString error = WriteFile(out.filePath(name), text, kPublicMode); !error.isEmpty()) {
            return error;
        }
        line(QStringLiteral("[whatsnew]"));
        line(QStringLiteral("file=") + base + name);
        line(QStringLiteral("sha256=") +
             QString::fromLatin1(
                 QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()));
    }
    line(QStringLiteral("[files]"));
    // The count and the sections numbered from 1 have to agree, or ParseControlFile refuses the
    // feed.
    line(QStringLiteral("count=%1").arg(request.files.size()));
    for (qsizetype index = 0; index < request.files.size(); ++index) {
        QByteArray bytes;
        // Copy and digest come from the same bytes in memory, so a source changed meanwhile cannot
        // make them differ.
        if (QString error = ReadFile(request.files[index], bytes); !error.isEmpty()) {
            return error;
        }
        const QString& name = names[index];
        if (QString error = WriteFile(out.filePath(name), bytes, kPublicMode); !error.isEmpty()) {
            return error;
        }
        line(QStringLiteral("[file%1]").arg(index + 1));
        // Percent-encoding turns My App.exe into My%20App.exe, which UpdateFileEntry::FileName()
        // decodes again; a bare # in a name would cut the path short.
        line(QStringLiteral("url=") + base + QString::fromLatin1(QUrl::toPercentEncoding(name)));
        line(QStringLiteral("newversion=") + request.version);
        line(QStringLiteral("descr=") + name);
        line(QStringLiteral("sha256=") +
             QString::fromLatin1(
                 QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    }
    // The signature covers exactly these bytes, so nothing may be added to control after this
    // line.
    const auto signature = SignFeed(control, secret);
    if (!signature) {
        return QStringLiteral("%1 holds no secret key").arg(request.secretKeyFile);
    }
    // Reached only when every listed file has been copied, so an error above leaves any earlier
    // control file and signature in place.
    if (QString error = WriteFile(out.filePath(kControlFileName), control, kPublicMode);
        !error.isEmpty()) {
        return error;
    }
    return WriteFile(out.filePath(kControlFileName + QStringLiteral(".sig")), *signature + '\n',
                     kPublicMode);
}

}  // namespace t4200::update
