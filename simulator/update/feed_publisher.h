#pragma once

#include <QString>
#include <QStringList>

namespace t4200::update {

// What `t4200sim-update make` puts into a feed folder.
struct FeedRequest {
    QString secretKeyFile;
    QString baseUrl;  // where the folder will be served; the control file's file URLs start here
    QString outFolder;
    QString version;
    QString signature;
    QString appname;
    QString appcomps;
    QString appparam;
    QString whatsNewFile;  // optional text shown before the file list
    QStringList files;
};

inline const QString kControlFileName = QStringLiteral("T4200SIM.INF");

// Writes the control file, its detached signature and copies of the files; returns an error text,
// empty on success.
QString MakeFeed(const FeedRequest& request);

// Writes a new key pair: the secret file private to its owner (0600), the public one readable.
QString WriteKeyPair(const QString& secretFile, const QString& publicFile);

}  // namespace t4200::update
