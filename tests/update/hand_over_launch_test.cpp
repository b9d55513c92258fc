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
// component into the program's folder and starts the program again there.
TEST(HandOverLaunch, TheUnpackedUpdaterInstallsAndRestartsInTheProgramFolder) {
    QTemporaryDir work;
    const QDir root(work.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("home/Documents")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("program folder")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("downloads")));
    qputenv("HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("home/.config"))));

    const QString program = root.filePath(QStringLiteral("program folder"));
    const QString restarted = root.filePath(QStringLiteral("restarted.txt"));
    Write(program + QStringLiteral("/t4200sim"),
          "#!/bin/sh\necho \"$PWD|$*\" > '" + QFile::encodeName(restarted) + "'\n");
    QFile::setPermissions(program + QStringLiteral("/t4200sim"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Write(program + QStringLiteral("/data.txt"), "old");
    Write(root.filePath(QStringLiteral("downloads/data.txt_NEW")), "new");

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
    request.downloadFolder = root.filePath(QStringLiteral("downloads"));
    const LaunchResult result = LaunchUpdater(request);
    ASSERT_EQ(result.status, UpdateStatus::Ok) << result.error.toStdString();

    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(restarted) && !deadline.hasExpired()) {
        QThread::msleep(100);
    }
    QThread::msleep(200);
    EXPECT_EQ(Read(restarted).trimmed(), (program + QStringLiteral("|--lab")).toUtf8());
    EXPECT_EQ(Read(program + QStringLiteral("/data.txt")), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("home/Documents/WUPDATE.INI"))));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("downloads/wusetup.cab"))));
}

}  // namespace
}  // namespace t4200::update
