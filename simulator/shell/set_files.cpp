/*
 * Reads and writes parameter-set files as whole texts and picks the folder their dialogs open in.
 * That folder is remembered in memory only, so it lasts as long as the process.
 */
#include "shell/set_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "parameter_sets/set_file.h"
#include "session/outside_file.h"

namespace t4200::shell {

namespace {

QString& LastSetFolder() {
    static QString folder;
    return folder;
}

}  // namespace

std::optional<std::string> ReadSetFileText(const QString& path, QString& error) {
    std::string why;
    auto text = ReadOutsideFile(QFile::encodeName(path).toStdString(), kLargestSetFile, why);
    if (!text) {
        // The reason completes a sentence that starts with the path.
        error = QStringLiteral("%1 %2.").arg(QDir::toNativeSeparators(path),
                                             QString::fromStdString(why));
    }
    return text;
}

bool WriteSetFileText(const QString& path, const QString& text, QString& error) {
    QSaveFile file(path);
    // The target is replaced only at commit; when an earlier step fails, commit is skipped and the
    // temporary file is discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QString SetFolder() {
    for (const QString& folder :
         {LastSetFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)}) {
        // An empty path must be ruled out first, since QDir takes it as the current directory,
        // which would pass as existing.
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
