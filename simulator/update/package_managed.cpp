#include "update/package_managed.h"

#include <QFileInfo>
#include <QProcess>

namespace t4200::update {
namespace {

constexpr int kQueryTimeoutMs = 10000;
// dpkg-query -S: 0 the path belongs to a package, 1 it belongs to none.
constexpr int kOwned = 0;
constexpr int kNotOwned = 1;

// The query takes a pattern: its wildcards and escape are escaped so the path matches itself only.
QString ExactPattern(const QString& path) {
    QString pattern;
    for (const QChar c : path) {
        if (QStringView(u"*?[]\\").contains(c)) {
            pattern += u'\\';
        }
        pattern += c;
    }
    return pattern;
}

}  // namespace

bool PackageManaged(const QString& binary, const QString& query) {
    QProcess process;
    process.setProgram(query);
    // An argument vector, no shell; "--" keeps a path that begins with "-" a path.
    process.setArguments({QStringLiteral("-S"), QStringLiteral("--"), ExactPattern(binary)});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    const bool answered =
        process.waitForFinished(kQueryTimeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (!answered) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitCode() == kOwned) {
        return true;
    } else if (process.exitCode() == kNotOwned) {
        return false;
    }
    return !QFileInfo(QFileInfo(binary).absolutePath()).isWritable();
}

}  // namespace t4200::update
