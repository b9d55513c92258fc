/*
 * Checks how the INI text of an installation file becomes an InstallationSettings, and how such a
 * result reaches the user's own store. ReadInstallationSettings is given a full file, a missing
 * one and the one kept with the sources; ApplyInstallationDefaults is given a struct filled by
 * hand and a store that already holds one choice. The last test needs neither: it follows
 * ProgramFolderFor through a folder tree that it builds step by step.
 */
#include "settings/installation_settings.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "settings/program_folder.h"
#include "settings/settings_keys.h"
#include "support/settings_fixture.h"

using namespace t4200::settings;
namespace layout = t4200::settings;

namespace {

// Returns the path so that the call can stand where the path is needed, or an empty string when
// the file cannot be opened. The QFile closes as the function ends, so the text is written out
// before a reader opens it.
QString WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    file.write(text);
    return path;
}

}  // namespace

class InstallationSettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ReadsEveryKey() {
        TemporarySettings settings;
        const QString path = WriteFile(settings.Folder() + "/lab.ini",
                                       "; a lab's file\n"
                                       "[links]\n"
                                       "website = https://drives.example.org/\n"
                                       "feedback=help@example.org\n"
                                       "product_page=https://drives.example.org/a,b\n"
                                       "[update]\n"
                                       "url=https://updates.example.org/T4200SIM.INF\n"
                                       "user=lab\npassword=pw\npublic_key=AAAA\n"
                                       "ca_file=certs/lab.pem\nsignature=T4200SIM1\n"
                                       "[defaults]\nL30=0\nL31=false\nL2=1\nT01=maybe\n");
        // Blanks around the = are dropped, the comma in product_page stays inside one text instead
        // of splitting it into a list, and 0 and false both count as off.
        const InstallationSettings read = ReadInstallationSettings(path);
        QVERIFY(read.Found);
        QCOMPARE(read.Website, "https://drives.example.org/");
        QCOMPARE(read.Feedback, "help@example.org");
        QCOMPARE(read.ProductPage, "https://drives.example.org/a,b");
        QCOMPARE(read.UpdateUrl, "https://updates.example.org/T4200SIM.INF");
        QCOMPARE(read.UpdateUser, "lab");
        QCOMPARE(read.UpdatePassword, "pw");
        QCOMPARE(read.PublicKey, "AAAA");
        // A relative ca_file is resolved against the folder of the installation file, not the
        // working folder.
        QCOMPARE(read.CaFile, settings.Folder() + "/certs/lab.pem");
        QCOMPARE(read.Signature, "T4200SIM1");
        QCOMPARE(read.ShowSimulatorInformation, false);
        QCOMPARE(read.ShowProductAnnouncement, false);
        QCOMPARE(read.CheckForUpdates, true);
        QCOMPARE(read.AlternateBoard, std::nullopt);  // not a 1 or 0: ignored with a warning
        QCOMPARE(read.Warnings.size(), 1);
        QVERIFY(read.Warnings[0].contains("T01"));
    }

    void AMissingFileTurnsTheFeaturesOff() {
        const InstallationSettings read = ReadInstallationSettings("/nonexistent/installation.ini");
        QVERIFY(!read.Found);
        QVERIFY(read.Website.isEmpty() && read.UpdateUrl.isEmpty() &&
                !read.ShowSimulatorInformation);
        QCOMPARE(read.Warnings.size(), 1);
        QVERIFY(read.Warnings[0].contains("/nonexistent/installation.ini"));
    }

    void TheShippedFileHasLinksAndNoUpdateServer() {
        // T4200_SOURCE_SHELL must be defined by the build as a string literal, because it is
        // joined to the file name at compile time.
        const InstallationSettings read =
            ReadInstallationSettings(QStringLiteral(T4200_SOURCE_SHELL "/installation.ini"));
        QVERIFY(read.Found);
        QVERIFY(read.Website.startsWith("https://"));
        QVERIFY(read.Feedback.contains('@'));
        QVERIFY(read.ProductPage.startsWith("https://"));
        QVERIFY(read.UpdateUrl.isEmpty());
        // AlternateBoard is an optional, so the ! holds only when the file gives no value at all;
        // a stored false would fail here.
        QVERIFY(!read.ShowSimulatorInformation && !read.ShowProductAnnouncement &&
                !read.CheckForUpdates && !read.AlternateBoard);
        QVERIFY(read.Warnings.isEmpty());
    }

    void TheStartValuesApplyOnlyWhereTheUserHasNone() {
        TemporarySettings settings;
        SettingsStore reg;
        reg.SetPath(layout::kSetupPath);
        reg.WriteBoolean(layout::kStartupOptions, layout::kShowProductAnnouncement,
                         true);  // the user's own choice
        InstallationSettings lab;
        lab.ShowSimulatorInformation = false;
        lab.ShowProductAnnouncement = false;
        lab.CheckForUpdates = false;
        ApplyInstallationDefaults(reg, lab);
        // Nothing was stored for this key, so the lab's false is written; without it the layout
        // default, true, would come back. The next check shows the reverse: the user's true
        // outlives the lab's false.
        QCOMPARE(reg.ReadBoolean(layout::kStartupOptions, layout::kShowSimulatorInformation),
                 false);
        QCOMPARE(reg.ReadBoolean(layout::kStartupOptions, layout::kShowProductAnnouncement), true);
        QCOMPARE(reg.ReadBoolean(layout::kStartupOptions, layout::kCheckForUpdates), false);
        // The struct has no field set under this name, yet the value reads false where the layout
        // default is true, so applying the defaults covers it too.
        QCOMPARE(reg.ReadBoolean(layout::kUpdateNotification, layout::kUpdateNotificationValue),
                 false);
        // AlternateBoard was left unset in the struct, and an unset field must not create a value
        // in the store.
        QVERIFY(!reg.ValueExists(layout::kStartupOptions, layout::kAlternateBoard.KeyName));
    }

    void TheProgramFolderIsTheDataFolderOfAnInstallation() {
        TemporarySettings settings;
        const QString prefix = settings.Folder() + "/usr";
        QVERIFY(QDir().mkpath(prefix + "/bin"));
        // This check has to come before the data folder is made, as the same call gives another
        // answer afterwards.
        QCOMPARE(ProgramFolderFor(prefix + "/bin"), prefix + "/bin");  // no data folder: a build
        QVERIFY(QDir().mkpath(prefix + "/share/t4200sim"));
        QCOMPARE(ProgramFolderFor(prefix + "/bin"), prefix + "/share/t4200sim");
        // The data folder lies beside this folder as well, yet the answer is the folder itself,
        // less its trailing slash. It is never created, so the answer does not depend on its being
        // there.
        QCOMPARE(ProgramFolderFor(prefix + "/build/"), prefix + "/build");
    }
};

QTEST_GUILESS_MAIN(InstallationSettingsTest)
#include "installation_settings_test.moc"
