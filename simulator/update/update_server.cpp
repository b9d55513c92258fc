#include "update/update_server.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "update/feed_signature.h"

namespace t4200::update {
namespace {

// QSettings reads an unquoted value with commas as a list; the keys here are single texts.
QString Text(const QSettings& ini, const QString& key) {
    const QVariant value = ini.value(key);
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(u',');
    }
    return value.toString();
}

}  // namespace

UpdateServerResult ReadUpdateServer(const QString& installationFile) {
    UpdateServerResult result;
    const QFileInfo file(installationFile);
    if (!file.isFile() || !file.isReadable()) {
        result.error =
            QStringLiteral("the installation file %1 cannot be read").arg(installationFile);
        result.notConfigured = true;
        return result;
    }
    QSettings ini(installationFile, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        result.error =
            QStringLiteral("the installation file %1 is not an INI file").arg(installationFile);
        return result;
    }
    ini.beginGroup(QStringLiteral("update"));
    const QString urlText = Text(ini, QStringLiteral("url")).trimmed();
    if (urlText.isEmpty()) {
        result.error =
            QStringLiteral("the installation file names no update server ([update] url)");
        result.notConfigured = true;
        return result;
    }
    UpdateServer server;
    server.url = QUrl(urlText, QUrl::StrictMode);
    // The password goes out with every request, so it may only travel encrypted.
    if (!server.url.isValid() || server.url.scheme() != QStringLiteral("https") ||
        server.url.host().isEmpty() || !server.url.userInfo().isEmpty()) {
        result.error = QStringLiteral(
                           "[update] url must be an https:// address without user "
                           "information: ") +
                       urlText;
        return result;
    }
    server.user = Text(ini, QStringLiteral("user"));
    server.password = Text(ini, QStringLiteral("password"));
    server.publicKey = Text(ini, QStringLiteral("public_key")).trimmed().toLatin1();
    if (!IsFeedPublicKey(server.publicKey)) {
        result.error = QStringLiteral("[update] public_key is not a base64 Ed25519 public key");
        return result;
    }
    server.signature = Text(ini, QStringLiteral("signature"));
    if (server.signature.isEmpty()) {
        result.error = QStringLiteral("[update] signature is empty");
        return result;
    }
    const QString caFile = Text(ini, QStringLiteral("ca_file"));
    if (!caFile.isEmpty()) {
        server.caFile = QDir::cleanPath(file.absoluteDir().absoluteFilePath(caFile));
    }
    result.server = std::move(server);
    return result;
}

}  // namespace t4200::update
