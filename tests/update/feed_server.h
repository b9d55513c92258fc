#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "update/update_server.h"

namespace t4200::update::testing {

// A real HTTPS server on 127.0.0.1 (Python's http.server with ssl) serving a folder, with a
// certificate made for this run by openssl and trusted through the installation's ca_file. It also
// runs a CONNECT proxy that logs the tunnels it opens.
class FeedServer {
public:
    static inline const QString kUser = QStringLiteral("trainer");
    static inline const QString kPassword = QStringLiteral("s3cret:pass");
    static inline const QString kProxyUser = QStringLiteral("proxyuser");
    static inline const QString kProxyPassword = QStringLiteral("proxypass");
    static inline const QString kSignature = QStringLiteral("ZKV4200SM");

    FeedServer();
    ~FeedServer();
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    bool started() const { return port_ != 0; }
    QString root() const { return work_.filePath(QStringLiteral("root")); }
    QString work() const { return work_.path(); }
    quint16 proxyPort() const { return proxyPort_; }
    QString proxyLog() const { return work_.filePath(QStringLiteral("proxy.log")); }
    QString url(const QString& path) const;

    // Public and secret key of the feed, base64.
    QByteArray publicKey() const { return publicKey_; }
    QString secretKeyFile() const { return work_.filePath(QStringLiteral("secret.key")); }

    // The server settings an installation pointing at `path` on this server would have.
    UpdateServer server(const QString& path = QStringLiteral("/feed/T4200SIM.INF")) const;
    // Writes an installation file for `path` (relative ca_file) and returns its path.
    QString writeInstallation(const QString& path = QStringLiteral("/feed/T4200SIM.INF")) const;
    // Serves `bytes` at `path` below the root, signed with the feed key unless `sign` is false.
    void serve(const QString& path, const QByteArray& bytes, bool sign = true) const;

private:
    QTemporaryDir work_;
    QProcess process_;
    quint16 port_ = 0;
    quint16 proxyPort_ = 0;
    QByteArray publicKey_;
};

}  // namespace t4200::update::testing
