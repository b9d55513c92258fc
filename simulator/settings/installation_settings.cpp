/*
 * Reads an installation's INI file into InstallationSettings and passes its start values on to a
 * user's settings store. Reading does not fail as a whole: an unusable file or option leaves its
 * fields empty and adds a warning. Applying is a separate step that writes an option only where
 * the file gave a value and the user has none, so a user's own choice stays.
 */
#include "settings/installation_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "settings/program_folder.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"

namespace t4200::settings {
namespace {

// An INI value as written; QSettings splits unquoted values at commas.
QString Text(const QSettings& file, const QString& key) {
    // An unquoted a,b arrives as a list of two and is joined to "a,b" again. A missing key gives
    // an invalid variant, which ends up as an empty string.
    const QVariant value = file.value(key);
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',')
                                                    : value.toString().trimmed();
}

// Keeps "not given" apart from "off": a missing key gives nothing without a warning, an unreadable
// value gives nothing with one, and only a value that was understood gives true or false.
std::optional<bool> Option(const QSettings& file, const QString& key, QStringList& warnings) {
    if (!file.contains(key)) {
        return std::nullopt;
    }
    const QString text = Text(file, key);
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    if (const std::optional<std::int32_t> number = WholeInteger(text)) {
        // Any number above zero is on, so 2 counts as true; zero and negative numbers are off.
        return *number > 0;  // as the settings store reads "1" and "0"
    }
    // Passing the three texts in one arg call fills the places together, so a "%1" inside the
    // value is not replaced in turn.
    warnings << QStringLiteral("%1: [%2] is \"%3\", not 1 or 0; ignored")
                    .arg(file.fileName(), key, text);
    return std::nullopt;
}

void SeedOption(SettingsStore& store, const QString& section, const BooleanSetting& value,
                std::optional<bool> start_value) {
    // If the user has stored false and the file says 1, false stays.
    if (start_value && !store.ValueExists(section, value.KeyName)) {
        store.WriteBoolean(section, value, *start_value);
    }
}

}  // namespace

InstallationSettings ReadInstallationSettings(const QString& file_path) {
    InstallationSettings settings;
    settings.FilePath = file_path;
    const QFileInfo info(file_path);
    // Checked ahead of QSettings, which takes a missing file for an empty one and reports no
    // error.
    if (!info.isFile() || !info.isReadable()) {
        settings.Warnings << QStringLiteral(
                                 "installation file %1 not found or not readable: the web links "
                                 "and the update check are off")
                                 .arg(file_path);
        return settings;
    }
    const QSettings file(file_path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        settings.Warnings << QStringLiteral(
                                 "installation file %1 could not be read: the web links "
                                 "and the update check are off")
                                 .arg(file_path);
        return settings;
    }
    settings.Found = true;
    settings.Website = Text(file, QStringLiteral("links/website"));
    settings.Feedback = Text(file, QStringLiteral("links/feedback"));
    settings.ProductPage = Text(file, QStringLiteral("links/product_page"));
    settings.UpdateUrl = Text(file, QStringLiteral("update/url"));
    settings.UpdateUser = Text(file, QStringLiteral("update/user"));
    settings.UpdatePassword = Text(file, QStringLiteral("update/password"));
    settings.PublicKey = Text(file, QStringLiteral("update/public_key"));
    // A relative path counts from the INI file's folder, not the working directory: certs/ca.pem
    // beside /opt/sim/installation.ini becomes /opt/sim/certs/ca.pem. An empty value is skipped,
    // since resolving it would name the folder itself.
    if (const QString ca_file = Text(file, QStringLiteral("update/ca_file")); !ca_file.isEmpty()) {
        settings.CaFile = QDir::cleanPath(info.absoluteDir().absoluteFilePath(ca_file));
    }
    settings.Signature = Text(file, QStringLiteral("update/signature"));
    settings.ShowSimulatorInformation =
        Option(file, QStringLiteral("defaults/L30"), settings.Warnings);
    settings.ShowProductAnnouncement =
        Option(file, QStringLiteral("defaults/L31"), settings.Warnings);
    settings.CheckForUpdates = Option(file, QStringLiteral("defaults/L2"), settings.Warnings);
    settings.AlternateBoard = Option(file, QStringLiteral("defaults/T01"), settings.Warnings);
    return settings;
}

QString DefaultInstallationFile() {
    return ProgramFolder() + QStringLiteral("/installation.ini");
}

void ApplyInstallationDefaults(SettingsStore& store, const InstallationSettings& settings) {
    SeedOption(store, kStartupOptions, kShowSimulatorInformation,
               settings.ShowSimulatorInformation);
    SeedOption(store, kStartupOptions, kShowProductAnnouncement, settings.ShowProductAnnouncement);
    SeedOption(store, kStartupOptions, kCheckForUpdates, settings.CheckForUpdates);
    SeedOption(store, kStartupOptions, kAlternateBoard, settings.AlternateBoard);
    // The update check is seeded in two places, and each is tested on its own, so a user who has
    // one value still receives the other.
    SeedOption(store, kUpdateNotification, kUpdateNotificationValue, settings.CheckForUpdates);
}

}  // namespace t4200::settings
