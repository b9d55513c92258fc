#pragma once

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QSslConfiguration>
#include <QStringList>
#include <chrono>
#include <functional>
#include <vector>

#include "update/control_file.h"
#include "update/private_folder.h"
#include "update/update_server.h"
#include "update/update_status.h"

class QCryptographicHash;
class QIODevice;
class QNetworkReply;

namespace t4200::update {

struct ProxySettings {
    QString host;  // empty: no proxy
    quint16 port = 21;
    QString user;
    QString password;
};

struct CheckResult {
    enum class Kind { None, Found, Refused, Error, Cancelled };
    Kind kind = Kind::Error;
    UpdateStatus status = UpdateStatus::Ok;
    QString reason;  // why it was refused or failed, for the user
    ControlFile control;
    std::vector<UpdateFileEntry> updates;  // the files newer than the running program
};

// What an update run asks of its user, in this order. The handlers may run nested event loops.
class UpdateEvents {
public:
    virtual ~UpdateEvents() = default;
    // false stops the run.
    virtual bool DownloadedWhatsNew(const QString& text) = 0;
    // The file names offered; an entry emptied is not downloaded. Cancel() stops the run.
    virtual void GetFileList(QStringList& list) = 0;
    virtual void FileProgress(const QString& fileName, qint64 position, qint64 size) = 0;
    virtual void Status(const QString& text, UpdateStatus status) = 0;
    // Asked when the downloads hold components that need the program to restart; true hands over.
    virtual bool AppRestart() = 0;
};

struct UpdateRunResult {
    bool completed = false;  // every chosen file was downloaded and verified
    bool restart = false;    // the user agreed to restart into the updater
    ControlFile control;
    QStringList downloaded;  // file names in the download folder
};

// The update client: fetches and verifies the control file, its what's-new text and the listed
// files over HTTPS. Every call blocks its caller in a local event loop, so the window keeps
// painting and Cancel() can be called from it.
class UpdateClient : public QObject {
    Q_OBJECT

public:
    UpdateClient(UpdateServer server, QString programVersion, QObject* parent = nullptr);

    void SetProxy(const ProxySettings& proxy);
    void SetReceiveTimeout(std::chrono::milliseconds timeout) { receiveTimeout_ = timeout; }

    // Fetches and checks the feed; the whole check is bounded in time as each request is.
    CheckResult NewVersionAvailable();
    // Downloads one listed file into `folder` as a new file; one that fails its SHA-256 never
    // appears under its name.
    UpdateStatus DownloadFile(const UpdateFileEntry& entry, const PrivateFolder& folder,
                              QString& error,
                              const std::function<void(qint64, qint64)>& progress = {});
    // The whole run: check, what's new, file choice, downloads into the private `folder`, restart
    // question.
    UpdateRunResult DoUpdate(UpdateEvents& events, const QString& folder);
    void Cancel();

private:
    struct Fetched;
    struct Hop {
        QUrl location;  // where a redirect points; empty when the answer is final
    };
    Hop FetchOnce(const QUrl& url, qint64 maxBytes, QIODevice* sink, QCryptographicHash* hash,
                  const std::function<void(qint64, qint64)>& progress, Fetched& fetched);
    Fetched Fetch(const QUrl& url, qint64 maxBytes, QIODevice* sink, QCryptographicHash* hash,
                  const std::function<void(qint64, qint64)>& progress);
    CheckResult CheckFeed();
    bool IsUpdate(const UpdateFileEntry& entry) const;
    // How long a request with this size limit may take in all, and a whole check.
    std::chrono::milliseconds RequestBound(qint64 maxBytes) const;
    std::chrono::milliseconds CheckBound() const;

    UpdateServer server_;
    QString programVersion_;
    std::chrono::milliseconds receiveTimeout_{20000};
    QSslConfiguration tls_;
    QString tlsError_;
    QNetworkAccessManager network_;
    QSet<QNetworkReply*> running_;
    bool cancelled_ = false;
    QDeadlineTimer checkDeadline_{QDeadlineTimer::Forever};
};

}  // namespace t4200::update
