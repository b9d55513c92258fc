/*
 * Checks SettingsStore from both sides: values put into the file by a separate raw settings object
 * are read through the store, and values written through the store are read back raw. A store
 * needs SetPath first; each call then names a section below that path and a key, or a key object
 * that brings its own default and range. The remaining tests deal with the file itself: when it is
 * created, when it is rewritten, how different spellings meet in one key, and what happens when it
 * cannot be used.
 */
#include "settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "settings/settings_keys.h"
#include "support/settings_fixture.h"

using namespace t4200::settings;
namespace layout = t4200::settings;

namespace {

const QString kSetup = layout::kSetupPath;
// The same place as kSetup, spelled as the groups appear in the file. The raw checks need this
// exact form, since they go past the store and its handling of spellings.
const QString kRawSetup = QStringLiteral("SOFTWARE/MORVANE/T4200SIM/SETUP");

// Stores text as the value, the way a program that wrote the file earlier would have.
void Store(const TemporarySettings& settings, const QString& key, const QString& text) {
    auto raw = settings.Raw();
    raw->setValue(key, text);
    // Puts the text on disk at once, so that the store finds it on its next read.
    raw->sync();
}

}  // namespace

class SettingsStoreTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TemporarySettings> settings_;
    std::unique_ptr<SettingsStore> reg_;

private Q_SLOTS:
    void init() {
        settings_ = std::make_unique<TemporarySettings>();
        reg_ = std::make_unique<SettingsStore>();
        reg_->SetPath(kSetup);
    }
    // Drops the store before the folder its file lies in. Emptying both here also means that the
    // next init() builds its fixture only after the old one is gone.
    void cleanup() {
        reg_.reset();
        settings_.reset();
    }

    void ReadsStoredText_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("boolean_default_false");
        QTest::addColumn<bool>("boolean_default_true");
        QTest::addColumn<int>("port");
        // A number counts as true only above zero, so 2 is true while 0 and -1 are false. The port
        // is limited to its range instead, so 0 and -1 both become 1.
        QTest::newRow("one") << "1" << true << true << 1;
        QTest::newRow("two is true") << "2" << true << true << 2;
        QTest::newRow("zero") << "0" << false << false << 1;
        QTest::newRow("minus one is false") << "-1" << false << false << 1;
        QTest::newRow("blanks around") << " 3 " << true << true << 3;
        // Where the two boolean columns differ, the stored text was not usable and each read gave
        // back its own default; for the port that is 8080.
        QTest::newRow("text gives the default") << "yes" << false << true << 8080;
        QTest::newRow("fraction gives the default") << "1.5" << false << true << 8080;
        QTest::newRow("empty gives the default") << "" << false << true << 8080;
        // 4294967296 is 2 to the power of 32. Cut to 32 bits it would become 0 and read as false
        // and port 1, so the row shows that such text is refused, not wrapped.
        QTest::newRow("beyond 32 bits gives the default") << "4294967296" << false << true << 8080;
        // This number fits 32 bits, so it is a valid value that is merely too large for a port:
        // 70000 comes back as 65535.
        QTest::newRow("above the range is limited") << "70000" << true << true << 65535;
    }
    void ReadsStoredText() {
        QFETCH(QString, stored);
        QFETCH(bool, boolean_default_false);
        QFETCH(bool, boolean_default_true);
        QFETCH(int, port);
        Store(*settings_, kRawSetup + "/PRG/L30", stored);
        Store(*settings_, kRawSetup + "/AutomaticUpdate/ProxySettings/PORT", stored);
        // Reading once with each default tells a stored value from a fallback: "yes" gives false
        // and then true, while "2" gives true both times.
        QCOMPARE(reg_->ReadBoolean(layout::kStartupOptions, "L30", false), boolean_default_false);
        QCOMPARE(reg_->ReadBoolean(layout::kStartupOptions, "L30", true), boolean_default_true);
        QCOMPARE(reg_->ReadInteger(layout::kProxySettings, layout::kProxyPort), port);
        QCOMPARE(reg_->ReadIntegerAsString(layout::kProxySettings, layout::kProxyPort),
                 QString::number(port));
        // Text comes back unconverted, with its blanks. An empty text that is stored also comes
        // back empty and not as "default", because the value exists.
        QCOMPARE(reg_->ReadString(layout::kStartupOptions, "L30", "default"), stored);
    }

    void MissingValuesGiveTheLayoutDefaults() {
        // Nothing is stored in this test, so each result is the default carried by the key object.
        QCOMPARE(reg_->ReadBoolean(layout::kStartupOptions, layout::kShowSimulatorInformation),
                 true);
        QCOMPARE(reg_->ReadBoolean(layout::kStartupOptions, layout::kShowProductAnnouncement),
                 true);
        QCOMPARE(reg_->ReadBoolean(layout::kStartupOptions, layout::kCheckForUpdates), false);
        QCOMPARE(reg_->ReadBoolean(layout::kStartupOptions, layout::kAlternateBoard), false);
        QCOMPARE(reg_->ReadString(layout::kProgram, layout::kVersion), "-1");
        QCOMPARE(reg_->ReadBoolean(layout::kUpdateNotification, layout::kUpdateNotificationValue),
                 true);
        QCOMPARE(reg_->ReadInteger(layout::kProxySettings, layout::kProxyPort), 8080);
        QCOMPARE(reg_->ReadString(layout::kProxySettings, layout::kProxyAddress), QString());
    }

    void ANonTextValueGivesTheDefault() {
        auto raw = settings_->Raw();
        // Qt reads this back as a list and not as one text. The store must not pick an element
        // from it, so both reads fall to the caller's default.
        raw->setValue(kRawSetup + "/PRG/L30", QStringList{"1", "2"});
        raw->sync();
        QCOMPARE(reg_->ReadBoolean(layout::kStartupOptions, "L30", false), false);
        QCOMPARE(reg_->ReadString(layout::kStartupOptions, "L30", "default"), "default");
    }

    void WritesText() {
        reg_->WriteBoolean(layout::kStartupOptions, layout::kShowSimulatorInformation, true);
        reg_->WriteBoolean(layout::kStartupOptions, layout::kShowProductAnnouncement, false);
        reg_->WriteInteger(layout::kProxySettings, layout::kProxyPort, 0);  // limited to 1
        reg_->WriteInteger(layout::kProxySettings, "MIN", 5, 10, 3);  // empty range: the maximum
        // 123456 is a whole number above the maximum and is stored as 1000. "12a" on the next line
        // is no number, so that call writes nothing, not even a limited value.
        reg_->WriteIntegerAsString(layout::kProxySettings, "GOOD", "123456", 0, 1000);
        reg_->WriteIntegerAsString(layout::kProxySettings, "BAD", "12a", 0, 1000);
        reg_->WriteString(layout::kProgram, layout::kVersion, "1.8.1.1");

        auto raw = settings_->Raw();
        // The raw view sees what is really in the file: booleans as 1 and 0, and numbers after
        // they were limited.
        raw->beginGroup(kRawSetup);
        QCOMPARE(raw->value("PRG/L30").toString(), "1");
        QCOMPARE(raw->value("PRG/L31").toString(), "0");
        QCOMPARE(raw->value("AutomaticUpdate/ProxySettings/PORT").toString(), "1");
        QCOMPARE(raw->value("AutomaticUpdate/ProxySettings/MIN").toString(), "3");
        QCOMPARE(raw->value("AutomaticUpdate/ProxySettings/GOOD").toString(), "1000");
        QVERIFY(!raw->contains("AutomaticUpdate/ProxySettings/BAD"));
        QCOMPARE(raw->value("PROGRAM/VERSION").toString(), "1.8.1.1");
    }

    // Writing the text already stored leaves the file as it is; a new value rewrites it.
    void WritingTheStoredTextLeavesTheFileAlone() {
        reg_->WriteBoolean(layout::kStartupOptions, layout::kShowSimulatorInformation, true);
        // Opens the file afresh on each call, so a comparison is between bytes on disk and not
        // between values in memory.
        const auto contents = [this] {
            QFile file(settings_->SettingsFile());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        {
            // The block closes the file, which puts the added line on disk before the contents are
            // taken. The line works as a marker: Qt writes no comments when it rewrites an INI
            // file, so it survives only while nobody rewrites it.
            QFile file(settings_->SettingsFile());
            QVERIFY(file.open(QIODevice::Append));
            file.write("; a comment, which a rewrite of the file drops\n");
        }
        const QByteArray kept = contents();
        reg_->WriteBoolean(layout::kStartupOptions, layout::kShowSimulatorInformation, true);
        // The lower-case name has to be matched with the stored L30 first; taken as a new key it
        // would cause a write.
        reg_->WriteString(layout::kStartupOptions, "l30", "1");  // the other spelling
        QCOMPARE(contents(), kept);
        reg_->WriteBoolean(layout::kStartupOptions, layout::kShowSimulatorInformation, false);
        // The changed value forces a rewrite, and the lost marker proves that it happened. Without
        // this step the equal contents above could also mean that writes never reach the file.
        QVERIFY(!contents().contains("a comment"));
        QCOMPARE(reg_->ReadBoolean(layout::kStartupOptions, layout::kShowSimulatorInformation),
                 false);
    }

    void ReadingNeverCreatesTheKeyAndTheFirstWriteCreatesTheWholePath() {
        reg_->SetSection(layout::kProxySettings);
        // Open() succeeds only when the section is already in the file. It is asked again after
        // the two reads to show that they left nothing behind.
        QVERIFY(!reg_->Open());
        reg_->ReadString(layout::kProxySettings, layout::kProxyAddress);
        reg_->ReadBoolean(layout::kStartupOptions, layout::kShowSimulatorInformation);
        QVERIFY(!reg_->Open());
        QVERIFY(!QFile::exists(settings_->SettingsFile()));

        reg_->WriteString(layout::kProxySettings, layout::kProxyAddress, "proxy.lab");
        QVERIFY(reg_->Open());
        // The parent was never written to itself; it exists because ProxySettings lies below it.
        // The startup section, which was only read, is still missing.
        reg_->SetSection("AutomaticUpdate");
        QVERIFY(reg_->Open());
        reg_->SetSection(layout::kStartupOptions);
        QVERIFY(!reg_->Open());
    }

    void BothSpellingsReachOneKey() {
        SettingsStore other;
        // The store treats backslashes, letter case and a trailing separator as mere spelling, so
        // two stores set up differently share one value. The two objects see each other's writes
        // without any call in between.
        other.SetPath("SOFTWARE\\Morvane\\T4200SIM\\SETUP\\");
        reg_->WriteBoolean(layout::kStartupOptions, layout::kShowSimulatorInformation, false);
        QCOMPARE(other.ReadBoolean("prg", "l30", true), false);
        other.WriteBoolean("Prg\\", "L30", true);  // the other spelling, a trailing backslash
        QCOMPARE(reg_->ReadBoolean(layout::kStartupOptions, layout::kShowSimulatorInformation),
                 true);
        // Compares the whole key list, because a second spelling kept beside the first would show
        // up here as an extra entry.
        QCOMPARE(settings_->Raw()->allKeys(),
                 QStringList{"SOFTWARE/MORVANE/T4200SIM/SETUP/PRG/L30"});
    }

    // Where the settings file cannot be made or read the program goes on with its defaults and
    // nothing is lost on disk.
    void AFileThatCannotBeWrittenOrReadIsNoFailure_data() {
        QTest::addColumn<bool>("folder_is_a_file");
        QTest::newRow("settings folder is a file") << true;
        QTest::newRow("settings file is a folder") << false;
    }
    void AFileThatCannotBeWrittenOrReadIsNoFailure() {
        QFETCH(bool, folder_is_a_file);
        const QString folder = settings_->Folder() + "/MORVANE";
        if (folder_is_a_file) {
            // A plain file takes the place of the settings folder, so no file can be created below
            // it. The other branch makes a folder with the name of the settings file, which can
            // then be neither read nor written.
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(settings_->SettingsFile()));
        }
        // A new store is made after the path is blocked, so that it meets the obstacle from its
        // start, unlike reg_ from init().
        SettingsStore reg;
        reg.SetPath(kSetup);
        QCOMPARE(reg.ReadBoolean(layout::kStartupOptions, layout::kShowSimulatorInformation), true);
        reg.WriteBoolean(layout::kStartupOptions, layout::kAlternateBoard, true);
        reg.WriteString(layout::kProgram, layout::kVersion, "1.8.1.1");
        // The obstacle must still be what it was: the store may not delete or replace it to get
        // its values written.
        QCOMPARE(QFileInfo(folder).isFile(), folder_is_a_file);
        QCOMPARE(QFileInfo(settings_->SettingsFile()).isDir(), !folder_is_a_file);
    }
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
