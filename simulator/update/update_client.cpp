/*
 * Asks an HTTPS server for a signed feed, works out which listed files are newer than the running
 * program and downloads the chosen ones. DoUpdate runs the whole sequence and calls its
 * UpdateEvents between the steps, while NewVersionAvailable does the check alone. Requests pass
 * through Fetch, which follows redirects, and FetchOnce, which runs one request in a nested event
 * loop. The feed's signature is checked before the feed is parsed, and SHA-256 values from the
 * feed then decide whether the what's-new text and the files are accepted. Cancel() sets
 * cancelled_, which stays set until the next check starts.
 */
#include "update/update_client.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "update/accepted_feed.h"
#include "update/feed_signature.h"

namespace t4200::update {
namespace {

constexpr int kMaxRedirects = 5;
constexpr qsizetype kMaxSignatureBytes = 1024;
// Also decides how long one download may last, since RequestBound turns the size limit into a
// time.
constexpr qint64 kMaxDownloadBytes = qint64{1} << 30;
// What is read from the network but not yet handled; beyond it the network waits for the reader.
constexpr qint64 kReadBufferBytes = 256 * 1024;
// The body of an error or a redirect is only read to be thrown away.
constexpr qint64 kMaxErrorBodyBytes = 64 * 1024;
// A request may take as long as its size limit needs at this speed, on top of the idle time-out.
constexpr qint64 kMinimumBytesPerSecond = 64 * 1024;

// For error texts: 20000 ms gives "20" and 20015 ms gives "20.015".
QString Seconds(std::chrono::milliseconds duration) {
    return QString::number(static_cast<double>(duration.count()) / 1000.0);
}

// A missing port counts as 443, so a URL with ":443" and one without a port are the same origin. A
// different scheme, host or port is not. Host names are compared without regard to case.
bool SameOrigin(const QUrl& url, const QUrl& origin) {
    return url.scheme() == origin.scheme() &&
           url.host().compare(origin.host(), Qt::CaseInsensitive) == 0 &&
           url.port(443) == origin.port(443);
}

}  // namespace

// What one Fetch, with all its redirects, came to. A cancelled request keeps status Ok, so callers
// have to test cancelled as well as status before they use the body.
struct UpdateClient::Fetched {
    QByteArray body;  // when no sink was given
    UpdateStatus status = UpdateStatus::Ok;
    QString error;
    bool cancelled = false;
};

// A certificate file that cannot be used does not fail the construction. The text is kept in
// tlsError_, and Fetch then answers every request with it instead of connecting without the
// certificates the installation asked for.
UpdateClient::UpdateClient(UpdateServer server, QString programVersion, QObject* parent)
    : QObject(parent),
      server_(std::move(server)),
      programVersion_(std::move(programVersion)),
      tls_(QSslConfiguration::defaultConfiguration()) {
    if (!server_.caFile.isEmpty() && !tls_.addCaCertificates(server_.caFile)) {
        tlsError_ =
            QStringLiteral("the certificate file %1 holds no PEM certificate").arg(server_.caFile);
    }
    // Set explicitly, because a new QNetworkAccessManager would otherwise follow the
    // application-wide proxy. Connections stay direct until SetProxy names a host.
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

// Aborting a reply makes it emit finished, which only tells the loop in FetchOnce to quit. The
// reply leaves running_ later, after that loop has returned, so the set does not change while it
// is walked here.
void UpdateClient::Cancel() {
    cancelled_ = true;
    for (QNetworkReply* reply : std::as_const(running_)) {
        reply->abort();
    }
}

// Gets one file, over several requests if the server redirects. With a sink the data goes there
// and body stays empty; without one it collects in body. A hash, if given, sees the same bytes.
// Only the data of a 200 answer is taken, so the bodies of redirects never mix into the result.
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
    // Counts redirects already followed. Five are followed, so a file may cost six requests; if
    // the sixth answer redirects again, redirects is 5 and the fetch fails. This also ends a
    // circle of redirects.
    for (int redirects = 0;; ++redirects) {
        const Hop hop = FetchOnce(target, maxBytes, sink, hash, progress, fetched);
        if (hop.location.isEmpty() || fetched.cancelled || fetched.status != UpdateStatus::Ok) {
            return fetched;
        }
        // Location may be relative, so it is resolved against the URL that sent it, not against
        // the first one.
        const QUrl next = target.resolved(hop.location);
        const QString display = url.toDisplayString(QUrl::RemoveUserInfo);
        // Compared with the configured server and not with the previous hop. It has to come before
        // the next FetchOnce, which attaches the user name and password to whatever URL it is
        // given.
        if (!SameOrigin(next, server_.url)) {
            fetched.status = UpdateStatus::AccessError;
            fetched.error = QStringLiteral("%1 redirects away from the update server").arg(display);
            return fetched;
        }
        if (redirects == kMaxRedirects) {
            fetched.status = UpdateStatus::AccessError;
            fetched.error = QStringLiteral("%1 redirects more than %2 times")
                                .arg(display, QString::number(kMaxRedirects));
            return fetched;
        }
        target = next;
    }
}

// Runs one request and blocks in a local event loop until it finishes, is aborted or the
// application exits. The outcome goes into fetched; a non-empty location in the returned Hop asks
// Fetch to go on. The lambdas below hold references to locals of this call, so the reply must have
// ended before it returns.
UpdateClient::Hop UpdateClient::FetchOnce(const QUrl& url, qint64 maxBytes, QIODevice* sink,
                                          QCryptographicHash* hash,
                                          const std::function<void(qint64, qint64)>& progress,
                                          Fetched& fetched) {
    Hop hop;
    QNetworkRequest request(url);
    request.setSslConfiguration(tls_);
    // Qt 6 follows redirects by default; the manual policy hands the 3xx answer back so that Fetch
    // can check its target.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("T4200SIM-update"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // Every URL reaching here is https on the configured server (checked when it was read).
    if (!server_.user.isEmpty()) {
        // Sent with the first request instead of waiting for a 401 challenge, and built again for
        // each hop.
        request.setRawHeader(
            "Authorization",
            "Basic " + (server_.user + u':' + server_.password).toUtf8().toBase64());
    }

    QNetworkReply* reply = network_.get(request);
    reply->setReadBufferSize(kReadBufferBytes);
    // Makes the reply reachable for Cancel(), which may be called from the event loop below.
    running_.insert(reply);
    QEventLoop loop;
    QTimer receiveTimer;
    receiveTimer.setSingleShot(true);
    QTimer overallTimer;
    overallTimer.setSingleShot(true);
    const std::chrono::milliseconds requestBound = RequestBound(maxBytes);
    bool timedOut = false;
    bool overdue = false;
    bool tooLarge = false;
    bool enough = false;  // stopped reading on purpose: the status decides
    qint64 received = 0;
    // The status is known once the headers are in. Only 200 counts: the body of any other answer
    // is neither stored nor hashed, nor reported as progress.
    const auto succeeded = [reply] {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    };

    // This handler and the others set their flag before abort(), because abort() ends the reply
    // with OperationCanceledError whatever the cause. Without the flag, a time-out could not be
    // told from a cancel by the user.
    QObject::connect(&receiveTimer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(&overallTimer, &QTimer::timeout, reply, [&] {
        overdue = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        receiveTimer.start(receiveTimeout_);
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (!succeeded()) {
            // Not the file, but counted all the same: an endless error answer is no answer.
            if (received > kMaxErrorBodyBytes) {
                // Keeps this abort from being taken for a cancel below. A 404 with a body of 100
                // KiB is cut off after 64 KiB and still ends as UpdateNotFound, because its status
                // is already known.
                enough = true;
                reply->abort();
            }
            return;
        }
        // Tested before the chunk is hashed or written, so the sink never gets more than maxBytes.
        // A file of exactly maxBytes passes. The count is of bytes that arrived, so it does not
        // depend on a length stated by the server.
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
            // The status is set before the abort, and the evaluation below leaves a status that is
            // not Ok as it is, so the disk error is what the user gets to read.
            fetched.status = UpdateStatus::FileReplaceError;
            fetched.error = QStringLiteral("cannot write the download: ") + sink->errorString();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [&](qint64 done, qint64 total) {
                         receiveTimer.start(receiveTimeout_);
                         // Qt gives a total of -1 when the server states no length. The bytes
                         // received so far then serve as the total, so the receiver never sees a
                         // negative size.
                         if (progress && succeeded()) {
                             progress(done, total < 0 ? done : total);
                         }
                     });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    receiveTimer.start(receiveTimeout_);
    // Every byte re-arms the idle time-out; this one bounds the whole request, and the check.
    const auto checkLeft =
        std::chrono::ceil<std::chrono::milliseconds>(checkDeadline_.remainingTimeAsDuration());
    // Outside NewVersionAvailable the deadline is Forever and the request's own bound applies.
    // Within a check the shorter of the two wins, which matters when redirects add requests, since
    // each alone would get a full bound. The choice is kept because it decides which error text is
    // shown.
    const bool checkEndsFirst = !checkDeadline_.isForever() && checkLeft < requestBound;
    overallTimer.start(checkEndsFirst ? checkLeft : requestBound);
    // The application's exit ends this loop too; the reply is then still running.
    loop.exec();
    running_.remove(reply);
    // When the application exits, the loop returns although the reply is still active. It is
    // aborted here while the locals used by its handlers still exist.
    const bool interrupted = !reply->isFinished();
    if (interrupted) {
        reply->abort();
    }
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString display = url.toDisplayString(QUrl::RemoveUserInfo);
    const QString code = QString::number(httpStatus);
    // The order of these cases matters. Aborts made by this function come first, since each also
    // leaves OperationCanceledError on the reply; only then can that error mean a cancel. The HTTP
    // status comes before the general network error, because it tells the user more.
    if (fetched.status != UpdateStatus::Ok) {
        // the sink's write error is already set
    } else if (timedOut) {
        fetched.status = UpdateStatus::AccessError;
        fetched.error = QStringLiteral("the server sent nothing for %1 s: %2")
                            .arg(Seconds(receiveTimeout_), display);
    } else if (overdue && checkEndsFirst) {
        fetched.status = UpdateStatus::AccessError;
        fetched.error = QStringLiteral("the check for updates took longer than %1 s")
                            .arg(Seconds(CheckBound()));
    } else if (overdue) {
        fetched.status = UpdateStatus::AccessError;
        fetched.error =
            QStringLiteral("%1 took longer than %2 s").arg(display, Seconds(requestBound));
    } else if (tooLarge) {
        fetched.status = UpdateStatus::IncorrectSource;
        fetched.error =
            QStringLiteral("%1 is larger than %2 bytes").arg(display, QString::number(maxBytes));
    } else if (!enough && (interrupted || cancelled_ ||
                           reply->error() == QNetworkReply::OperationCanceledError)) {
        fetched.cancelled = true;
    } else if (httpStatus >= 300 && httpStatus < 400 && !enough &&
               reply->hasRawHeader(QByteArrayLiteral("Location"))) {
        // Only handed back, not followed. An empty value is an error here, since Fetch would
        // otherwise take the empty location for a final answer.
        hop.location = QUrl(QString::fromUtf8(reply->rawHeader(QByteArrayLiteral("Location"))));
        if (hop.location.isEmpty()) {
            fetched.status = UpdateStatus::AccessError;
            fetched.error = QStringLiteral("%1 redirects nowhere").arg(display);
        }
    } else if (httpStatus == 404 || httpStatus == 410) {
        fetched.status = UpdateStatus::UpdateNotFound;
        fetched.error = QStringLiteral("%1 is not on the server (HTTP %2)").arg(display, code);
    } else if (httpStatus == 401 || httpStatus == 403 || httpStatus == 407) {
        fetched.status = UpdateStatus::AccessError;
        fetched.error =
            QStringLiteral("the server refused the user name or password (HTTP %1)").arg(code);
    } else if (httpStatus != 0 && httpStatus != 200) {
        fetched.status = UpdateStatus::AccessError;
        fetched.error = QStringLiteral("%1 answered HTTP %2").arg(display, code);
    } else if (reply->error() != QNetworkReply::NoError) {
        fetched.status = UpdateStatus::AccessError;
        fetched.error = display + QStringLiteral(": ") + reply->errorString();
    }
    reply->deleteLater();
    return hop;
}

// With the default 20 s time-out and the 1 GiB limit this is 1073741824 * 1000 / 65536 = 16384000
// ms plus 20000 ms, 16404 s in all. For the 1024 bytes of a signature only 15 ms are added. The
// multiplication comes first to keep the milliseconds and is far from the 64-bit limit at these
// sizes.
std::chrono::milliseconds UpdateClient::RequestBound(qint64 maxBytes) const {
    return receiveTimeout_ + std::chrono::milliseconds(maxBytes * 1000 / kMinimumBytesPerSecond);
}

// A check reads two files, the control file and its signature, so their bounds are added.
// Redirects get no extra time.
std::chrono::milliseconds UpdateClient::CheckBound() const {
    return RequestBound(kMaxControlFileBytes) + RequestBound(kMaxSignatureBytes);
}

// If PlainVersion yields nothing for either version text, the entry is not offered.
bool UpdateClient::IsUpdate(const UpdateFileEntry& entry) const {
    // Only a strictly newer version: an old feed signed with the same key must not roll back.
    const auto offered = PlainVersion(entry.newversion);
    const auto running = PlainVersion(programVersion_);
    return offered && running && *offered > *running;
}

// Sets the deadline that every FetchOnce of the check looks at and lifts it afterwards. Left in
// place, it would also cut short the downloads that DoUpdate starts next.
CheckResult UpdateClient::NewVersionAvailable() {
    checkDeadline_.setRemainingTime(CheckBound());
    CheckResult result = CheckFeed();
    checkDeadline_ = QDeadlineTimer(QDeadlineTimer::Forever);
    return result;
}

// The order of the steps is part of the check: signature over the raw bytes, then parsing, then
// the signature text, then the issue time. Only a feed that passed them all is remembered and
// compared with the running version.
CheckResult UpdateClient::CheckFeed() {
    cancelled_ = false;
    CheckResult result;
    // Turns a failed fetch into a result. A cancelled fetch has status Ok and stays Cancelled;
    // IncorrectSource, as for a file above its size limit, becomes Refused instead of Error.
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
    // Only the path is extended, so "/a/feed" becomes "/a/feed.sig" and a query in the URL stays
    // behind it.
    QUrl signatureUrl = server_.url;
    signatureUrl.setPath(server_.url.path() + QStringLiteral(".sig"));
    const Fetched signature = Fetch(signatureUrl, kMaxSignatureBytes, nullptr, nullptr, {});
    if (signature.cancelled || signature.status != UpdateStatus::Ok) {
        return failed(signature);
    }
    // Set ahead, so each early return below reports a refusal. The last lines replace it with None
    // or Found.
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
    // A feed without an issue time is taken only until this installation has accepted one with
    // it: feeds published before the time was written still work, and once a dated feed came,
    // an undated one can only be an old one replayed.
    const std::optional<QDateTime> newest = NewestAcceptedFeed();
    const QDateTime& issued = result.control.issued;
    // An equal issue time passes, otherwise the same feed could be checked only once.
    if (newest && (!issued.isValid() || issued < *newest)) {
        result.status = UpdateStatus::IncorrectSource;
        result.reason =
            QStringLiteral(
                "the control file was issued %1, before the feed of %2 "
                "that this installation already accepted")
                .arg(issued.isValid() ? IssuedText(issued) : QStringLiteral("at no stated time"),
                     IssuedText(*newest));
        return result;
    }
    // Done even if the feed offers nothing newer, so an older one is refused from now on. It must
    // stay behind the signature check: a forged feed with a far issue time could otherwise block
    // the real ones.
    if (issued.isValid()) {
        RememberAcceptedFeed(issued);
    }
    for (const UpdateFileEntry& entry : result.control.files) {
        if (IsUpdate(entry)) {
            result.updates.push_back(entry);
        }
    }
    result.kind = result.updates.empty() ? CheckResult::Kind::None : CheckResult::Kind::Found;
    return result;
}

// The data is written and hashed in one pass, and Commit gives the file its name only after the
// hash has matched.
UpdateStatus UpdateClient::DownloadFile(const UpdateFileEntry& entry, const PrivateFolder& folder,
                                        QString& error,
                                        const std::function<void(qint64, qint64)>& progress) {
    // Written under a name of its own and renamed only when verified, so a file that fails its
    // check never appears under its own name.
    NewFileInFolder file(folder, entry.FileName());
    if (!file.Open(error)) {
        return UpdateStatus::FileReplaceError;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const Fetched fetched = Fetch(entry.url, kMaxDownloadBytes, &file.Device(), &hash, progress);
    if (fetched.cancelled) {
        error = QStringLiteral("the download was cancelled");
        return UpdateStatus::Ok;
    }
    if (fetched.status != UpdateStatus::Ok) {
        error = fetched.error;
        return fetched.status;
    }
    // Both sides are the raw digest, not its hex text.
    if (hash.result() != entry.sha256) {
        error = QStringLiteral("%1 does not match its SHA-256 in the control file")
                    .arg(entry.FileName());
        return UpdateStatus::SignatureError;
    }
    return file.Commit(error) ? UpdateStatus::Ok : UpdateStatus::FileReplaceError;
}

// Each early return leaves completed false. A cancel ends the run without a report, a failure is
// passed to events.Status first. A check that finds nothing newer does not stop here: the run goes
// on with an empty file list.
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
        // The text is compared with the digest from the signed feed before the user sees any of
        // it.
        if (QCryptographicHash::hash(whatsNew.body, QCryptographicHash::Sha256) !=
            check.control.whatsnewSha256) {
            report(UpdateStatus::SignatureError,
                   QStringLiteral("the what's-new text does not match its SHA-256"));
            return run;
        }
        // The handler may run its own event loop, so Cancel() can have been called even though it
        // returned true.
        if (!events.DownloadedWhatsNew(QString::fromUtf8(whatsNew.body)) || cancelled_) {
            return run;
        }
    }

    QString error;
    const std::optional<PrivateFolder> downloads = PrivateFolder::Open(folder, error);
    if (!downloads) {
        report(UpdateStatus::FileReplaceError, error);
        return run;
    }
    // Runs parallel to check.updates: the position in the list is the only link between a name and
    // its entry. A handler may empty names but must not add, remove or reorder them. With the
    // second of three names emptied, entries 0 and 2 are downloaded.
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
        const UpdateStatus status =
            DownloadFile(entry, *downloads, error, [&events, &entry](qint64 position, qint64 size) {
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

    // The components are file names separated by spaces. With "a.exe b.dll" and a downloaded
    // "B.DLL" the restart question is asked; if only other files were downloaded, it is not.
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
