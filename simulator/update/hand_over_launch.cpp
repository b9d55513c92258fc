/*
 * Puts the updater on disk and starts it as a separate process. The cabinet is copied from the
 * program's resources into the download folder, unpacked there and deleted; then the hand-over
 * file is written and the updater is spawned with the request's command line. The hand-over file
 * has to be in place before the updater starts. A failure to write, unpack or spawn ends the
 * launch with a status and a text; success is a default LaunchResult.
 */
#include "update/hand_over_launch.h"

#include <spawn.h>
#include <sys/types.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <string>
#include <vector>

#include "archive/cab_extract.h"
#include "updater/command_line.h"
#include "updater/paths.h"

extern char** environ;

namespace t4200::update {
namespace {

const QString kUpdaterName = QStringLiteral("swaprun");
const QString kCabinetName = QStringLiteral("wusetup.cab");
const QByteArray kHandOverFile = "[CONFIG]\r\nLOGFILENAME=UPDATE.LOG\r\n";

LaunchResult Failed(UpdateStatus status, const QString& error) {
    return {status, error};
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and renames it in commit, so a failed or short write
    // leaves an earlier file at this path as it was.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// posix_spawn with the program's folder as the new process's current folder, so that the
// updater's default target and "{APP}" are the program's own folder whatever folder the simulator
// was started from.
QString Spawn(const std::vector<std::string>& arguments, const QString& folder) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // The pointers borrow the strings in `arguments`, which must stay unchanged until
        // posix_spawn has returned. The cast only satisfies its signature.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    const QByteArray cwd = QFile::encodeName(folder);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.constData());
    // Its own session: the updater must outlive the simulator it waits for.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    // posix_spawn returns the error number itself instead of setting errno, and takes argv[0] as a
    // path without searching PATH.
    const int error = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? QString() : QString::fromLocal8Bit(strerror(error));
}

}  // namespace

LaunchResult LaunchUpdater(const HandOverRequest& request) {
    const QDir folder(request.downloadFolder);
    const QString cabinet = folder.filePath(kCabinetName);
    QFile resource(QStringLiteral(":/UPD"));
    if (!resource.open(QIODevice::ReadOnly) || !WriteFile(cabinet, resource.readAll())) {
        return Failed(UpdateStatus::CabError, QStringLiteral("cannot write ") + cabinet);
    }
    // Extracted afresh at every hand-over, replacing what an older run may have left.
    QFile::remove(folder.filePath(kUpdaterName));
    const int extracted =
        archive::CabExtract(QFile::encodeName(cabinet).toStdString(),
                            QFile::encodeName(folder.path() + u'/').toStdString());
    // Removed before the result is looked at, so the cabinet goes whether or not unpacking worked.
    QFile::remove(cabinet);
    const QString updater = folder.filePath(kUpdaterName);
    if (extracted != 0 || !QFile::exists(updater)) {
        return Failed(UpdateStatus::CabError, QStringLiteral("cannot unpack the updater"));
    }
    // Spawning needs the execute bit, whatever mode the extraction gave the file.
    QFile::setPermissions(updater,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QString documents = QString::fromStdString(updater::UserDocumentsFolder());
    if (documents.isEmpty()) {
        documents = request.programFolder;  // where the updater looks when there is none
    }
    const QString handOverFile = QDir(documents).filePath(QStringLiteral("WUPDATE.INI"));
    if (!QDir().mkpath(documents) || !WriteFile(handOverFile, kHandOverFile)) {
        return Failed(UpdateStatus::SpawningError, QStringLiteral("cannot write ") + handOverFile);
    }

    std::vector<std::string> arguments =
        updater::SplitCommandLine(HandOverCommandLine(request).toStdString());
    // Added after the splitting, so a space in the updater's own path cannot break it into two
    // arguments.
    arguments.insert(arguments.begin(), QFile::encodeName(updater).toStdString());
    if (const QString error = Spawn(arguments, request.programFolder); !error.isEmpty()) {
        // No updater will read the file now, so it is not left behind in the Documents folder.
        QFile::remove(handOverFile);
        return Failed(UpdateStatus::SpawningError,
                      QStringLiteral("cannot start the updater: ") + error);
    }
    return {};
}

}  // namespace t4200::update
