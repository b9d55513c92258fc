/*
 * Picks the installation.ini beside the running binary if one exists, otherwise returns the
 * cleaned share path without checking that a file is there.
 */
#include "update/installation_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace t4200::update {

QString DefaultInstallationFile() {
    const QDir binary(QCoreApplication::applicationDirPath());
    const QString beside = binary.filePath(QStringLiteral("installation.ini"));
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    return QDir::cleanPath(binary.filePath(QStringLiteral("../share/t4200sim/installation.ini")));
}

}  // namespace t4200::update
