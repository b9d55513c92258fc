#pragma once

#include <QFile>
#include <QString>
#include <optional>

namespace t4200::update {

// A folder only its owner can enter, held open so that every file is made in the folder that was
// checked, whatever later happens to its path.
class PrivateFolder {
public:
    // Makes the folder (0700) when it does not exist. Refuses a link, a folder of another user
    // and one with any mode but 0700: others could plant links in it or swap a verified file.
    static std::optional<PrivateFolder> Open(const QString& path, QString& error);

    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    PrivateFolder& operator=(PrivateFolder&&) = delete;
    ~PrivateFolder();

    const QString& Path() const { return path_; }
    int Descriptor() const { return descriptor_; }

private:
    PrivateFolder(QString path, int descriptor) : path_(std::move(path)), descriptor_(descriptor) {}

    QString path_;
    int descriptor_ = -1;
};

// A file made new (mode 0600, no link followed) in a private folder under a hidden name of its
// own. It takes its real name only on Commit, replacing whatever had that name (a link is
// replaced, not followed); uncommitted, it is removed again.
class NewFileInFolder {
public:
    NewFileInFolder(const PrivateFolder& folder, QString name);
    NewFileInFolder(const NewFileInFolder&) = delete;
    NewFileInFolder& operator=(const NewFileInFolder&) = delete;
    ~NewFileInFolder();

    bool Open(QString& error);
    QIODevice& Device() { return file_; }
    bool Commit(QString& error);

private:
    const PrivateFolder& folder_;
    QString name_;
    QByteArray temporary_;  // empty until made
    QFile file_;
};

}  // namespace t4200::update
