#include "update/update_client.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QVersionNumber>

#include "update/feed_signature.h"

namespace t4200::update {
namespace {

constexpr int kMaxRedirects = 5;
constexpr qsizetype kMaxSignatureBytes = 1024;
constexpr qint64 kMaxDownloadBytes = qint64{1} << 30;

bool SameOrigin(const QUrl& url, const QUrl& origin) {
    return url.scheme() == origin.scheme() &&
           url.host().compare(origin.host(), Qt::CaseInsensitive) == 0 &&
           url.port(443) == origin.port(443);
}

}  // namespace

struct UpdateClient::Fetched {
    QByteArray body;  // when no sink was given
    UpdateStatus status = UpdateStatus::Ok;
    QString error;
    bool cancelled = false;
};

UpdateClient::UpdateClient(UpdateServer server, QString programVersion, QObject* parent)
    : QObject(parent),
      server_(std::move(server)),
      programVersion_(std::move(programVersion)),
      tls_(QSslConfiguration::defaultConfiguration()) {
    if (!server_.caFile.isEmpty() && !tls_.addCaCertificates(server_.caFile)) {
        tlsError_ =
            QStringLiteral("the certificate file %1 holds no PEM certificate").arg(server_.caFile);
    }
    network_.setProxy(QNetworkProxy::NoProxy);
}

void UpdateClient::SetProxy(const ProxySettings& proxy) {
    if (proxy.host.isEmpty()) {
        network_.setProxy(QNetworkProxy::NoProxy);
        return;
    }
    network_.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host, proxy.port, proxy.user,
                                    proxy.password));
}

void UpdateClient::Cancel() {
    cancelled_ = true;
    for (QNetworkReply* reply : std::as_const(running_)) {
        reply->abort();
    }
}

UpdateClient::Fetched UpdateClient::Fetch(const QUrl& url, qint64 maxBytes, QIODevice* sink,
                                          QCryptographicHash* hash,
                                          const std::function<void(qint64, qint64)>& progress) {
    Fetched fetched;
    if (!tlsError_.isEmpty()) {
        fetched.status = UpdateStatus::AccessError;
        fetched.error = tlsError_;
        return fetched;
    }
    // Redirects are followed here, not by Qt, so that each target is checked before any request
    // (and the password with it) goes there.
    QUrl target = url;
    for (int redirects = 0;; ++redirects) {
        const Hop hop = FetchOnce(target, maxBytes, sink, hash, progress, fetched);
        if (hop.location.isEmpty() || fetched.cancelled || fetched.status != UpdateStatus::Ok) {
            return fetched;
        }
        const QUrl next = target.resolved(hop.location);
        const QString display = url.toDisplayString(QUrl::RemoveUserInfo);
        if (!SameOrigin(next, server_.url)) {
            fetched.status = UpdateStatus::AccessError;
            fetched.error = QStringLiteral("%1 redirects away from the update server").arg(display);
            return fetched;
        }
        if (redirects == kMaxRedirects) {
            fetched.status = UpdateStatus::AccessError;
            fetched.error =
                QStringLiteral("%1 redirects more than %2 times").arg(display).arg(kMaxRedirects);
            return fetched;
        }
        target = next;
    }
}

UpdateClient::Hop UpdateClient::FetchOnce(const QUrl& url, qint64 maxBytes, QIODevice* sink,
                                          QCryptographicHash* hash,
                                          const std::function<void(qint64, qint64)>& progress,
                                          Fetched& fetched) {
    Hop hop;
    QNetworkRequest request(url);
    request.setSslConfiguration(tls_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("T4200SIM-update"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // Every URL reaching here is https on the configured server (checked when it was read).
    if (!server_.user.isEmpty()) {
        request.setRawHeader(
            "Authorization",
            "Basic " + (server_.user + u':' + server_.password).toUtf8().toBase64());
    }

    QNetworkReply* reply = network_.get(request);
    running_.insert(reply);
    QEventLoop loop;
    QTimer receiveTimer;
    receiveTimer.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    qint64 received = 0;
    const auto succeeded = [reply] {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    };

    QObject::connect(&receiveTimer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        receiveTimer.start(receiveTimeout_);
        const QByteArray chunk = reply->readAll();
        if (!succeeded()) {
            return;  // the body of an error or a redirect is not the file
        }
        received += chunk.size();
        if (received > maxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        if (hash != nullptr) {
            hash->addData(chunk);
        }
        if (sink == nullptr) {
            fetched.body += chunk;
        } else if (sink->write(chunk) != chunk.size()) {
            fetched.status = UpdateStatus::FileReplaceError;
            fetched.error = QStringLiteral("cannot write the download: ") + sink->errorString();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [&](qint64 done, qint64 total) {
                         receiveTimer.start(receiveTimeout_);
                         if (progress && succeeded()) {
                             progress(done, total < 0 ? done : total);
                         }
                     });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    receiveTimer.start(receiveTimeout_);
    // The application's exit ends this loop too; the reply is then still running.
    loop.exec();
    running_.remove(reply);
    const bool interrupted = !reply->isFinished();
    if (interrupted) {
        reply->abort();
    }
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString display = url.toDisplayString(QUrl::RemoveUserInfo);
    if (fetched.status != UpdateStatus::Ok) {
        // the sink's write error is already set
    } else if (timedOut) {
        fetched.status = UpdateStatus::AccessError;
        fetched.error = QStringLiteral("the server sent nothing for %1 s: %2")
                            .arg(static_cast<double>(receiveTimeout_.count()) / 1000.0)
                            .arg(display);
    } else if (tooLarge) {
        fetched.status = UpdateStatus::IncorrectSource;
        fetched.error = QStringLiteral("%1 is larger than %2 bytes").arg(display).arg(maxBytes);
    } else if (interrupted || cancelled_ ||
               reply->error() == QNetworkReply::OperationCanceledError) {
        fetched.cancelled = true;
    } else if (httpStatus >= 300 && httpStatus < 400 &&
               reply->hasRawHeader(QByteArrayLiteral("Location"))) {
        hop.location = QUrl(QString::fromUtf8(reply->rawHeader(QByteArrayLiteral("Location"))));
        if (hop.location.isEmpty()) {
            fetched.status = UpdateStatus::AccessError;
            fetched.error = QStringLiteral("%1 redirects nowhere").arg(display);
        }
    } else if (httpStatus == 404 || httpStatus == 410) {
        fetched.status = UpdateStatus::UpdateNotFound;
        fetched.error =
            QStringLiteral("%1 is not on the server (HTTP %2)").arg(display).arg(httpStatus);
    } else if (httpStatus == 401 || httpStatus == 403 || httpStatus == 407) {
        fetched.status = UpdateStatus::AccessError;
        fetched.error = QStringLiteral("the server refused the user name or password (HTTP %1)")
                            .arg(httpStatus);
    } else if (httpStatus != 0 && httpStatus != 200) {
        fetched.status = UpdateStatus::AccessError;
        fetched.error = QStringLiteral("%1 answered HTTP %2").arg(display).arg(httpStatus);
    } else if (reply->error() != QNetworkReply::NoError) {
        fetched.status = UpdateStatus::AccessError;
        fetched.error = display + QStringLiteral(": ") + reply->errorString();
    }
    reply->deleteLater();
    return hop;
}

bool UpdateClient::IsUpdate(const UpdateFileEntry& entry) const {
    // Entries without a version are always offered; versioned ones only when newer than this build.
    const QVersionNumber offered = QVersionNumber::fromString(entry.newversion);
    return offered.isNull() || offered > QVersionNumber::fromString(programVersion_);
}

CheckResult UpdateClient::NewVersionAvailable() {
    cancelled_ = false;
    CheckResult result;
    const auto failed = [&result](const Fetched& fetched) {
        result.kind = fetched.cancelled ? CheckResult::Kind::Cancelled : CheckResult::Kind::Error;
        result.status = fetched.status;
        result.reason = fetched.error;
        if (fetched.status == UpdateStatus::IncorrectSource) {
            result.kind = CheckResult::Kind::Refused;
        }
        return result;
    };
    const Fetched control = Fetch(server_.url, kMaxControlFileBytes, nullptr, nullptr, {});
    if (control.cancelled || control.status != UpdateStatus::Ok) {
        return failed(control);
    }
    QUrl signatureUrl = server_.url;
    signatureUrl.setPath(server_.url.path() + QStringLiteral(".sig"));
    const Fetched signature = Fetch(signatureUrl, kMaxSignatureBytes, nullptr, nullptr, {});
    if (signature.cancelled || signature.status != UpdateStatus::Ok) {
        return failed(signature);
    }
    result.kind = CheckResult::Kind::Refused;
    if (!VerifyFeedSignature(control.body, signature.body, server_.publicKey)) {
        result.status = UpdateStatus::SignatureError;
        result.reason =
            QStringLiteral("the control file is not signed with this installation's key");
        return result;
    }
    ControlFileResult parsed = ParseControlFile(control.body, server_.url);
    if (!parsed.control) {
        result.status = UpdateStatus::IncorrectSource;
        result.reason = parsed.error;
        return result;
    }
    result.control = std::move(*parsed.control);
    if (result.control.signature != server_.signature) {
        result.status = UpdateStatus::SignatureError;
        result.reason = QStringLiteral("the control file carries another signature text");
        return result;
    }
    for (const UpdateFileEntry& entry : result.control.files) {
        if (IsUpdate(entry)) {
            result.updates.push_back(entry);
        }
    }
    result.kind = result.updates.empty() ? CheckResult::Kind::None : CheckResult::Kind::Found;
    return result;
}

UpdateStatus UpdateClient::DownloadFile(const UpdateFileEntry& entry, const QString& folder,
                                        QString& error,
                                        const std::function<void(qint64, qint64)>& progress) {
    // QSaveFile writes beside the target and renames only on commit, so a file that fails its
    // check never appears under its own name.
    QSaveFile file(QDir(folder).filePath(entry.FileName()));
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return UpdateStatus::FileReplaceError;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const Fetched fetched = Fetch(entry.url, kMaxDownloadBytes, &file, &hash, progress);
    if (fetched.cancelled) {
        error = QStringLiteral("the download was cancelled");
        return UpdateStatus::Ok;
    }
    if (fetched.status != UpdateStatus::Ok) {
        error = fetched.error;
        return fetched.status;
    }
    if (hash.result() != entry.sha256) {
        error = QStringLiteral("%1 does not match its SHA-256 in the control file")
                    .arg(entry.FileName());
        return UpdateStatus::SignatureError;
    }
    if (!file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return UpdateStatus::FileReplaceError;
    }
    return UpdateStatus::Ok;
}

UpdateRunResult UpdateClient::DoUpdate(UpdateEvents& events, const QString& folder) {
    UpdateRunResult run;
    const auto report = [&events](UpdateStatus status, const QString& reason) {
        events.Status(reason, status);
    };
    CheckResult check = NewVersionAvailable();
    if (check.kind == CheckResult::Kind::Cancelled) {
        return run;
    }
    if (check.kind == CheckResult::Kind::Error || check.kind == CheckResult::Kind::Refused) {
        report(check.status, check.reason);
        return run;
    }
    run.control = check.control;

    if (!check.control.whatsnew.isEmpty()) {
        const Fetched whatsNew =
            Fetch(check.control.whatsnew, kMaxControlFileBytes, nullptr, nullptr, {});
        if (whatsNew.cancelled) {
            return run;
        }
        if (whatsNew.status != UpdateStatus::Ok) {
            report(whatsNew.status, whatsNew.error);
            return run;
        }
        if (QCryptographicHash::hash(whatsNew.body, QCryptographicHash::Sha256) !=
            check.control.whatsnewSha256) {
            report(UpdateStatus::SignatureError,
                   QStringLiteral("the what's-new text does not match its SHA-256"));
            return run;
        }
        if (!events.DownloadedWhatsNew(QString::fromUtf8(whatsNew.body)) || cancelled_) {
            return run;
        }
    }

    QStringList list;
    for (const UpdateFileEntry& entry : check.updates) {
        list.append(entry.FileName());
    }
    events.GetFileList(list);
    if (cancelled_) {
        return run;
    }
    for (qsizetype index = 0; index < list.size(); ++index) {
        if (list[index].isEmpty()) {
            continue;
        }
        const UpdateFileEntry& entry = check.updates[static_cast<size_t>(index)];
        QString error;
        const UpdateStatus status =
            DownloadFile(entry, folder, error, [&events, &entry](qint64 position, qint64 size) {
                events.FileProgress(entry.FileName(), position, size);
            });
        if (cancelled_) {
            return run;
        }
        if (status != UpdateStatus::Ok) {
            report(status, error);
            return run;
        }
        run.downloaded.append(entry.FileName());
    }
    run.completed = true;

    const QStringList components = check.control.appcomps.split(u' ', Qt::SkipEmptyParts);
    const bool componentDownloaded = std::any_of(
        components.begin(), components.end(),
        [&run](const QString& name) { return run.downloaded.contains(name, Qt::CaseInsensitive); });
    if (check.control.appupdate && !check.control.appname.isEmpty() && componentDownloaded) {
        run.restart = events.AppRestart();
    }
    return run;
}

}  // namespace t4200::update
