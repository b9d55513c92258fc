/*
 * Finds the folder of the installation's files: a program in /usr/bin gets /usr/share/t4200sim
 * when that folder exists. A bin folder without it, or another folder name, gives the program's
 * own folder.
 */
#include "settings/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace t4200::settings {

QString ProgramFolderFor(const QString& program_dir) {
    const QDir dir(program_dir);
    if (dir.dirName() == QStringLiteral("bin")) {
        const QFileInfo installed(dir.filePath(QStringLiteral("../share/t4200sim")));
        if (installed.isDir()) {
            return QDir::cleanPath(installed.absoluteFilePath());
        }
    }
    return QDir::cleanPath(dir.absolutePath());
}

QString ProgramFolder() {
    return ProgramFolderFor(QCoreApplication::applicationDirPath());
}

}  // namespace t4200::settings
