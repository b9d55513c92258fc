/*
 * Checks that a password goes into the settings store sealed with a key from a key file, and comes
 * back only with that same key. WriteProtectedString and ReadProtectedString are tested through
 * the store, ProtectText and UnprotectText directly on strings. Writing makes the key file when
 * there is none, reading does not, and a failure on either side leaves no password text behind.
 */
#include "settings/protected_value.h"

#include <QFile>
#include <QTest>

#include "settings/settings_keys.h"
#include "support/settings_fixture.h"

using namespace t4200::settings;
namespace layout = t4200::settings;

class ProtectedValueTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TemporarySettings> settings_;
    std::unique_ptr<SettingsStore> reg_;
    QString key_file_;

    // Reads the raw stored text without opening the seal. The default "absent" tells a value that
    // was never written from one stored as an empty string.
    QString Stored() {
        return reg_->ReadString(layout::kProxySettings, layout::kProxyPassword.KeyName, "absent");
    }

private Q_SLOTS:
    // Runs before each test and each data row. It only names the key file and does not make it, so
    // the first sealing in a test has to.
    void init() {
        settings_ = std::make_unique<TemporarySettings>();
        reg_ = std::make_unique<SettingsStore>();
        reg_->SetPath(layout::kSetupPath);
        key_file_ = settings_->Folder() + "/data/MORVANE/T4200SIM/settings.key";
    }

    void ThePasswordIsStoredSealedAndReadsBack() {
        const QString password = QString::fromUtf8("s3cret pässwort");
        WriteProtectedString(*reg_, layout::kProxySettings, layout::kProxyPassword, password,
                             key_file_);
        QVERIFY(Stored().startsWith(kProtectedPrefix));
        QVERIFY(!Stored().contains("s3cret"));
        QCOMPARE(
            ReadProtectedString(*reg_, layout::kProxySettings, layout::kProxyPassword, key_file_),
            password);
        // On Unix, Qt reports both the owner and the user flags for a file that the current user
        // owns, so this exact set means mode 0600. Any group or other bit would break the
        // equality.
        QCOMPARE(QFile::permissions(key_file_),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // QFileInfo gives 0 for a file that does not exist, so this also shows that the write made
        // the key.
        QCOMPARE(QFileInfo(key_file_).size(), 32);

        // Sealing the same text twice gives different values (a fresh nonce each time).
        const QString first = Stored();
        WriteProtectedString(*reg_, layout::kProxySettings, layout::kProxyPassword, password,
                             key_file_);
        QVERIFY(Stored() != first);
    }

    void AnOldPlainValueIsThePassword() {
        // Text without the prefix is handed back as it stands, and no key file is needed for that.
        reg_->WriteString(layout::kProxySettings, layout::kProxyPassword, "plain-old");
        QCOMPARE(
            ReadProtectedString(*reg_, layout::kProxySettings, layout::kProxyPassword, key_file_),
            "plain-old");
        // Nothing was stored for this key, so its default comes back, an empty string.
        QCOMPARE(ReadProtectedString(*reg_, layout::kProxySettings, layout::kProxyUser, key_file_),
                 QString());
    }

    // Another user's key, a damaged value or a lost key give no password, never the sealed text.
    void AValueThatCannotBeOpenedGivesTheDefault_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("other_key");
        // An empty text stands for a value sealed in the test body. It cannot be sealed here,
        // because this function runs before init() has set key_file_ for the row.
        QTest::newRow("other key") << QString() << true;
        // The percent sign is outside the base64 alphabet. In the next row the four characters are
        // valid base64 but hold only three bytes, too few for a nonce and a sealed text.
        QTest::newRow("not base64") << kProtectedPrefix + "%%%" << false;
        QTest::newRow("too short") << kProtectedPrefix + "AAAA" << false;
    }
    void AValueThatCannotBeOpenedGivesTheDefault() {
        QFETCH(QString, stored);
        QFETCH(bool, other_key);
        const std::optional<QString> sealed = ProtectText("secret", key_file_);
        QVERIFY(sealed);
        if (stored.isEmpty()) {
            stored = *sealed;
        }
        const QString key = other_key ? settings_->Folder() + "/other.key" : key_file_;
        if (other_key) {
            QVERIFY(ProtectText("x", key));  // makes the other key
        }
        QCOMPARE(UnprotectText(stored, key), std::nullopt);
        // Even an intact sealed text gives nothing without its key file.
        QCOMPARE(UnprotectText(*sealed, settings_->Folder() + "/missing.key"), std::nullopt);
        QVERIFY(!QFile::exists(settings_->Folder() + "/missing.key"));  // reading makes no key
    }

    void NothingIsWrittenWhenNoKeyCanBeMade() {
        // A plain file stands where the key's folder would have to be, so neither the folder nor
        // the key can be made, whatever rights the user has. The write must then store nothing,
        // not even the plain text.
        QFile blocker(settings_->Folder() + "/blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        WriteProtectedString(*reg_, layout::kProxySettings, layout::kProxyPassword, "secret",
                             blocker.fileName() + "/settings.key");
        QCOMPARE(Stored(), "absent");
    }
};

QTEST_GUILESS_MAIN(ProtectedValueTest)
#include "protected_value_test.moc"
