#include "shell/set_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace t4200::shell {

namespace {

QString& LastSetFolder() {
    static QString folder;
    return folder;
}

// A parameter set is a few kilobytes; anything far larger is not one and is not read whole.
constexpr qint64 kLargestSetFile = qint64{1} << 20;
}  // namespace

std::optional<QString> ReadSetFileText(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.read(kLargestSetFile + 1);
    if (bytes.size() > kLargestSetFile) {
        error = QStringLiteral("The file is larger than 1 MiB; it is not a parameter set.");
        return std::nullopt;
    }
    return QString::fromUtf8(bytes);
}

bool WriteSetFileText(const QString& path, const QString& text, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QString SetFolder() {
    for (const QString& folder :
         {LastSetFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)}) {
        if (!folder.isEmpty() && QDir(folder).exists()) {
            return folder;
        }
    }
    return QDir::homePath();
}

void RememberSetFolder(const QString& file_path) {
    LastSetFolder() = QFileInfo(file_path).absolutePath();
}

}  // namespace t4200::shell
