/*
 * Runs the updater once from end to end inside a throw-away directory tree. The test lays out a
 * home, a temporary folder and a program folder, puts a shell script in the program's place and
 * hands LaunchUpdater a request for one downloaded component. The updater goes on working after
 * that call returns, so the test polls the disk and then judges the run by the files it left.
 */
#include "update/hand_over_launch.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace t4200::update {
namespace {

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The real hand-over: the updater unpacked from the program's resource installs a downloaded
// component into the program's folder, starts the program again there and removes the run's
// folder from the temporary folder.
TEST(HandOverLaunch, TheUnpackedUpdaterInstallsAndRestartsInTheProgramFolder) {
    QTemporaryDir work;
    const QDir root(work.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("home/Documents")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("program folder")));
    const QString downloads = root.filePath(QStringLiteral("tmp/t4200sim-update-a1B2c3"));
    ASSERT_TRUE(root.mkpath(downloads));
    // A child process inherits these variables, so they must be set before the launch. They point
    // the updater's temporary folder, home and settings into the test's own tree.
    qputenv("TMPDIR", QFile::encodeName(root.filePath(QStringLiteral("tmp"))));
    qputenv("HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("home/.config"))));

    const QString program = root.filePath(QStringLiteral("program folder"));
    const QString restarted = root.filePath(QStringLiteral("restarted.txt"));
    Write(program + QStringLiteral("/t4200sim"),
          "#!/bin/sh\necho \"$PWD|$*\" > '" + QFile::encodeName(restarted) + "'\n");
    QFile::setPermissions(program + QStringLiteral("/t4200sim"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Write(program + QStringLiteral("/data.txt"), "old");
    Write(downloads + QStringLiteral("/data.txt_NEW"), "new");

    // A process that has already ended stands in for the simulator.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForFinished());

    HandOverRequest request;
    request.processId = ended.processId();
    request.appname = QStringLiteral("t4200sim");
    request.appparam = QStringLiteral("--lab");
    request.appcomps = QStringLiteral("data.txt_NEW");
    request.programFolder = program;
    request.downloadFolder = downloads;
    const LaunchResult result = LaunchUpdater(request);
    ASSERT_EQ(result.status, UpdateStatus::Ok) << result.error.toStdString();

    const QDeadlineTimer deadline(60000);
    // Waits for both signs of the end, the restarted program's file and the missing download
    // folder. Running out of the 60 s is not a failure here; the checks below report it.
    while ((!QFile::exists(restarted) || QFile::exists(downloads)) && !deadline.hasExpired()) {
        QThread::msleep(100);
    }
    // The shell creates the file for the redirection before echo writes to it, so the file can
    // exist for a moment without its line.
    QThread::msleep(200);
    EXPECT_EQ(Read(restarted).trimmed(), (program + QStringLiteral("|--lab")).toUtf8());
    EXPECT_EQ(Read(program + QStringLiteral("/data.txt")), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("home/Documents/WUPDATE.INI"))));
    EXPECT_FALSE(QFile::exists(downloads)) << "the run's folder is left behind";
}

}  // namespace
}  // namespace t4200::update
