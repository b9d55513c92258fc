/*
 * Sets up and runs the local HTTPS server and proxy that update tests talk to. The constructor
 * makes a certificate and a feed key pair in a temporary folder, starts a Python process and
 * learns both ports from its first output line. After that, tests put files below the root and
 * hand the matching settings to the code under test, either as an UpdateServer or as an
 * installation file. If a step of the setup fails, the port stays 0 and started() is false, so a
 * test has to ask that first.
 */
#include "feed_server.h"

#include <QFile>
#include <QFileInfo>

#include "update/feed_publisher.h"
#include "update/feed_signature.h"

namespace t4200::update::testing {
namespace {

// Makes the parent folders first, so a served path such as /feed/sub/a needs no preparation; an
// existing file is replaced.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

FeedServer::FeedServer() {
    const QString cert = work_.filePath(QStringLiteral("cert.pem"));
    const QString key = work_.filePath(QStringLiteral("key.pem"));
    const int made = QProcess::execute(
        QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
         QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
         QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
         QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
         QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // Without both the certificate and the key pair the process is not started, and port_ keeps
    // its 0. An empty result from WriteKeyPair counts as success.
    if (made != 0 ||
        !WriteKeyPair(secretKeyFile(), work_.filePath(QStringLiteral("public.key"))).isEmpty()) {
        return;
    }
    // Trimmed because the key is later written into one line of the installation file.
    publicKey_ = ReadBytes(work_.filePath(QStringLiteral("public.key"))).trimmed();
    QDir().mkpath(root());
    // Only the error channel goes to the test's own output; standard output stays readable here,
    // where the ports arrive.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("python3"),
                   {QStringLiteral(T4200_FEED_SERVER), QStringLiteral("--root"), root(),
                    QStringLiteral("--cert"), cert, QStringLiteral("--key"), key,
                    QStringLiteral("--credentials"), kUser + u':' + kPassword,
                    QStringLiteral("--proxy-credentials"), kProxyUser + u':' + kProxyPassword,
                    QStringLiteral("--proxy-log"), proxyLog()});
    // Generous: a loaded build machine can take seconds to start Python.
    while (!process_.canReadLine() && process_.waitForReadyRead(60000)) {
    }
    // The line holds the server port and then the proxy port, as in "40123 40124". After a timeout
    // or an early exit it is empty, the split does not give two parts and both ports stay 0.
    const QList<QByteArray> ports = process_.readLine().trimmed().split(' ');
    if (ports.size() == 2) {
        port_ = static_cast<quint16>(ports[0].toUInt());
        proxyPort_ = static_cast<quint16>(ports[1].toUInt());
    }
}

FeedServer::~FeedServer() {
    // Closes the process's standard input and gives it 2 seconds to end by itself; then it is
    // killed and waited for, before the members and the temporary folder go.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(2000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

QString FeedServer::url(const QString& path) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(QString::number(port_), path);
}

UpdateServer FeedServer::server(const QString& path) const {
    // The server's own certificate is also the CA file, since it signed itself.
    return UpdateServer{
        QUrl(url(path)), kUser, kPassword, publicKey_, work_.filePath(QStringLiteral("cert.pem")),
        kSignature};
}

QString FeedServer::writeInstallation(const QString& path) const {
    const QString file = work_.filePath(QStringLiteral("installation.ini"));
    // The ca_file entry is relative and fits because the file is written to the folder that holds
    // cert.pem.
    WriteBytes(file,
               QStringLiteral("[update]\nurl=%1\nuser=%2\npassword=\"%3\"\npublic_key=%4\n"
                              "ca_file=cert.pem\nsignature=%5\n")
                   .arg(url(path), kUser, kPassword, QString::fromLatin1(publicKey_), kSignature)
                   .toUtf8());
    return file;
}

void FeedServer::serve(const QString& path, const QByteArray& bytes, bool sign) const {
    WriteBytes(root() + path, bytes);
    // With sign false no signature is written, but one left by an earlier call for the same path
    // stays in place. If signing fails, the .sig file is written empty.
    if (sign) {
        WriteBytes(root() + path + QStringLiteral(".sig"),
                   SignFeed(bytes, ReadBytes(secretKeyFile())).value_or(QByteArray()));
    }
}

}  // namespace t4200::update::testing
