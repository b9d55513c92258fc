#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace t4200::settings {
struct InstallationSettings;
}

namespace t4200::update {

// Where updates come from and how they are checked: the installation file's [update] section.
struct UpdateServer {
    QUrl url;  // the control file, always https
    QString user;
    QString password;
    QByteArray publicKey;  // base64 Ed25519 public key the control file must be signed with
    QString caFile;        // absolute path of an extra PEM certificate to trust, or empty
    QString signature;     // the text the control file's [update] signature must carry
};

struct UpdateServerResult {
    std::optional<UpdateServer> server;
    QString error;  // set exactly when `server` is empty
    // True when the installation simply has no update server: the feature is off, not broken.
    bool notConfigured = false;
};

// Checks the installation's [update] settings before any of them is used on the network.
UpdateServerResult UpdateServerFrom(const settings::InstallationSettings& installation);

// The same for an installation file.
UpdateServerResult ReadUpdateServer(const QString& installationFile);

}  // namespace t4200::update
