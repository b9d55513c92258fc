/*
 * Opens or makes a folder that only its owner can enter, and writes files into it that appear
 * under their real names only when complete. The checks in PrivateFolder::Open look at the open
 * descriptor, and NewFileInFolder names its files relative to that same descriptor, so the path is
 * not resolved again in between. A new file goes through Open, writing to Device and Commit; it
 * keeps a reference to its folder, which must outlive it.
 */
#include "update/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace t4200::update {
namespace {

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;
constexpr int kNameAttempts = 16;

QString SystemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

std::optional<PrivateFolder> PrivateFolder::Open(const QString& path, QString& error) {
    const QByteArray native = QFile::encodeName(path);
    const QString refused = QStringLiteral(
                                "%1 is not a private folder of yours (your own, mode "
                                "0700, not a link): ")
                                .arg(path);
    struct stat info {};
    bool made = false;
    // lstat does not follow links, so a dangling link counts as existing and is left for the open
    // below to refuse. Other errors also fall through to that open, which reports them.
    if (::lstat(native.constData(), &info) != 0 && errno == ENOENT) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
            ::mkdir(native.constData(), kPrivateFolderMode) != 0) {
            error = QStringLiteral("cannot make the folder %1: %2").arg(path, SystemError());
            return std::nullopt;
        }
        made = true;
    }
    const int descriptor =
        ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        error = refused + (errno == ELOOP || errno == ENOTDIR
                               ? QStringLiteral("it is a link or no folder")
                               : SystemError());
        return std::nullopt;
    }
    // The object owns the descriptor from here on, so the early returns below close it.
    PrivateFolder folder(path, descriptor);
    // A new folder's mode is cut by the umask; what counts is that nobody else can enter it.
    if (made) {
        ::fchmod(descriptor, kPrivateFolderMode);
    }
    if (::fstat(descriptor, &info) != 0) {
        error = refused + SystemError();
        return std::nullopt;
    }
    if (info.st_uid != ::geteuid()) {
        error = refused + QStringLiteral("it belongs to another user");
        return std::nullopt;
    }
    // The mask includes the setuid, setgid and sticky bits, so 02700 is refused as well as 0755;
    // the text shows four octal digits.
    if ((info.st_mode & 07777) != kPrivateFolderMode) {
        error =
            refused + QStringLiteral("its mode is %1").arg(info.st_mode & 07777, 4, 8, QChar(u'0'));
        return std::nullopt;
    }
    return folder;
}

// The source is left with -1, which its destructor skips; otherwise the descriptor would be closed
// twice.
PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)) {}

PrivateFolder::~PrivateFolder() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

NewFileInFolder::NewFileInFolder(const PrivateFolder& folder, QString name)
    : folder_(folder), name_(std::move(name)) {}

NewFileInFolder::~NewFileInFolder() {
    file_.close();
    if (!temporary_.isEmpty()) {
        ::unlinkat(folder_.Descriptor(), temporary_.constData(), 0);
    }
}

bool NewFileInFolder::Open(QString& error) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // Gives a name such as ".a.bin.1z141z3": a leading dot, the real name and a random number
        // in base 36. O_EXCL makes a name already taken fail with EEXIST, and only that error is
        // worth another attempt.
        const QByteArray candidate =
            QFile::encodeName(u'.' + name_ + u'.') +
            QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int descriptor =
            ::openat(folder_.Descriptor(), candidate.constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFileMode);
        if (descriptor >= 0) {
            // Recorded before the QFile is opened, so the destructor removes the file even if that
            // fails.
            temporary_ = candidate;
            if (file_.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
                return true;
            }
            ::close(descriptor);
            error = QStringLiteral("cannot write %1 in %2").arg(name_, folder_.Path());
            return false;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error = QStringLiteral("cannot write %1 in %2: %3").arg(name_, folder_.Path(), SystemError());
    return false;
}

bool NewFileInFolder::Commit(QString& error) {
    // Buffered data has to reach the file before the rename, or an incomplete file could take the
    // real name. After a failure temporary_ stays set and the destructor unlinks the file.
    const bool flushed = file_.flush();
    file_.close();
    if (!flushed || ::renameat(folder_.Descriptor(), temporary_.constData(), folder_.Descriptor(),
                               QFile::encodeName(name_).constData()) != 0) {
        error =
            QStringLiteral("cannot write %1 in %2: %3").arg(name_, folder_.Path(), SystemError());
        return false;
    }
    temporary_.clear();
    return true;
}

}  // namespace t4200::update
