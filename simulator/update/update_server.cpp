/*
 * Turns the installation's [update] settings into either a filled UpdateServer or an error text,
 * stopping at the first setting that fails. Reading by path loads the settings and hands them to
 * the same checks. Only an installation that was not found or has an empty url sets notConfigured;
 * a url, key or signature that fails its check leaves it false.
 */
#include "update/update_server.h"

#include "settings/installation_settings.h"
#include "update/feed_signature.h"

namespace t4200::update {

UpdateServerResult UpdateServerFrom(const settings::InstallationSettings& installation) {
    UpdateServerResult result;
    if (!installation.Found || installation.UpdateUrl.isEmpty()) {
        // Without a found installation the error is its first warning; value(0) gives an empty
        // string if the list has none.
        result.error = installation.Found
                           ? QStringLiteral("%1 names no update server ([update] url)")
                                 .arg(installation.FilePath)
                           : installation.Warnings.value(0);
        result.notConfigured = true;
        return result;
    }
    UpdateServer server;
    // StrictMode makes a malformed address invalid, where the tolerant default would try to repair
    // it.
    server.url = QUrl(installation.UpdateUrl, QUrl::StrictMode);
    // The password goes out with every request, so it may only travel encrypted.
    if (!server.url.isValid() || server.url.scheme() != QStringLiteral("https") ||
        server.url.host().isEmpty() || !server.url.userInfo().isEmpty()) {
        result.error =
            QStringLiteral("[update] url must be an https:// address without user information: ") +
            installation.UpdateUrl;
        return result;
    }
    server.user = installation.UpdateUser;
    server.password = installation.UpdatePassword;
    server.publicKey = installation.PublicKey.toLatin1();
    if (!IsFeedPublicKey(server.publicKey)) {
        result.error = QStringLiteral("[update] public_key is not a base64 Ed25519 public key");
        return result;
    }
    server.signature = installation.Signature;
    if (server.signature.isEmpty()) {
        result.error = QStringLiteral("[update] signature is empty");
        return result;
    }
    server.caFile = installation.CaFile;
    result.server = std::move(server);
    return result;
}

UpdateServerResult ReadUpdateServer(const QString& installationFile) {
    return UpdateServerFrom(settings::ReadInstallationSettings(installationFile));
}

}  // namespace t4200::update
