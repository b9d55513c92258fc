/*
 * Reads the installation's INI file into an InstallationSettings and seeds the registry with its
 * default options. Reading never stops the program: problems are added to Warnings, and Found
 * stays false if the file could not be used. Options remain optional on the way, so that
 * ApplyInstallationDefaults can tell a missing value from one set to false.
 */
#include "shell/installation_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "shell/program_folder.h"
#include "shell/registry_layout.h"
#include "shell/treg.h"

namespace t4200::shell {
namespace {

// An INI value as written; QSettings splits unquoted values at commas.
QString Text(const QSettings& file, const QString& key) {
    const QVariant value = file.value(key);
    // A value written as one,two arrives as a list of two and is joined again to "one,two". A
    // missing key gives an empty string.
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',')
                                                    : value.toString().trimmed();
}

// Returns nothing for a missing key, silently, and for text that is neither true, false nor a
// whole number, with a warning. Numbers count as on when above 0, so "2" is true and "-1" is
// false.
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
        return *number > 0;  // as the settings store reads "1" and "0"
    }
    warnings << QStringLiteral("%1: [%2] is \"%3\", not 1 or 0; ignored")
                    .arg(file.fileName(), key, text);
    return std::nullopt;
}

void SeedOption(TCustomRegistry& registry, const QString& section,
                const TKeyValueSettings_Boolean& value, std::optional<bool> start_value) {
    // An existing registry value wins, so a choice already stored survives and repeated calls
    // change nothing.
    if (start_value && !registry.ValueExists(section, value.KeyName)) {
        registry.WriteBoolean(section, value, *start_value);
    }
}

}  // namespace

InstallationSettings ReadInstallationSettings(const QString& file_path) {
    InstallationSettings settings;
    settings.FilePath = file_path;
    const QFileInfo info(file_path);
    // Checked separately because QSettings reports no error for a file that does not exist; it
    // would merely look empty.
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
    // A relative path is taken from the INI file's own folder, not the working directory:
    // "../certs/ca.pem" beside /opt/sim/installation.ini becomes /opt/certs/ca.pem. An absolute
    // path keeps its place. An empty value is skipped, as it would otherwise resolve to the folder
    // itself.
    if (const QString ca_file = Text(file, QStringLiteral("update/ca_file")); !ca_file.isEmpty()) {
        settings.CaFile = QDir::cleanPath(info.absoluteDir().absoluteFilePath(ca_file));
    }
    settings.Signature = Text(file, QStringLiteral("update/signature"));
    settings.L30 = Option(file, QStringLiteral("defaults/L30"), settings.Warnings);
    settings.L31 = Option(file, QStringLiteral("defaults/L31"), settings.Warnings);
    settings.L2 = Option(file, QStringLiteral("defaults/L2"), settings.Warnings);
    settings.T01 = Option(file, QStringLiteral("defaults/T01"), settings.Warnings);
    return settings;
}

QString DefaultInstallationFile() {
    return ProgramFolder() + QStringLiteral("/installation.ini");
}

void ApplyInstallationDefaults(TCustomRegistry& registry, const InstallationSettings& settings) {
    SeedOption(registry, registry::kPrg, registry::kL30, settings.L30);
    SeedOption(registry, registry::kPrg, registry::kL31, settings.L31);
    SeedOption(registry, registry::kPrg, registry::kL2, settings.L2);
    SeedOption(registry, registry::kPrg, registry::kT01, settings.T01);
    // L2 seeds a second value as well; each is checked for itself, so one may be written while the
    // other is kept.
    SeedOption(registry, registry::kUpdateNotification, registry::kUpdateNotificationValue,
               settings.L2);
}

}  // namespace t4200::shell
