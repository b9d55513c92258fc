#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace t4200::settings {

class SettingsStore;

// The settings of one installation, read from its installation.ini: the maker's addresses, the
// update server and, for computer labs, start values of the start-up options for users who have
// none yet. An empty address or URL means that feature is off.
struct InstallationSettings {
    QString FilePath;  // the file these came from
    bool Found = false;

    // [links]
    QString Website;
    QString Feedback;  // e-mail address
    QString ProductPage;

    // [update]
    QString UpdateUrl;
    QString UpdateUser;
    QString UpdatePassword;
    QString PublicKey;  // Ed25519, base64
    QString CaFile;     // absolute; given relative to the file
    QString Signature;

    // [defaults]
    std::optional<bool> ShowSimulatorInformation;
    std::optional<bool> ShowProductAnnouncement;
    std::optional<bool> CheckForUpdates;
    std::optional<bool> AlternateBoard;

    // Why something could not be used ("installation file ... not found"), for standard error.
    QStringList Warnings;
};

// Reads the file; a missing file or key leaves that setting empty and never fails.
InstallationSettings ReadInstallationSettings(const QString& file_path);

// installation.ini in the program folder.
QString DefaultInstallationFile();

// Gives the user the installation's start values of L30, L31, L2 and T01 where the user has no
// value yet; L2 also starts the update dialog's notification setting, which is what governs the
// update check.
void ApplyInstallationDefaults(SettingsStore& store, const InstallationSettings& settings);

}  // namespace t4200::settings
