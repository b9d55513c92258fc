/*
 * Encrypts single settings values with libsodium's secretbox, under a key kept in a file of its
 * own. ProtectText produces the prefix followed by the base64 of nonce, authentication tag and
 * ciphertext, and UnprotectText takes these apart in the same order. Only protecting may create
 * the key file, as a new key could not open a value sealed earlier. The last two functions join
 * this to a SettingsStore.
 */
#include "settings/protected_value.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>
#include <cerrno>

namespace t4200::settings {
namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wipes the key when it goes out of scope.
struct KeyHolder {
    Key key{};
    // Uses sodium_memzero because a compiler may drop an ordinary memset on an object that is
    // about to die.
    ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
};

bool ReadKey(const QString& key_file, Key& key) {
    // O_NOFOLLOW refuses a key file that is itself a symbolic link, and O_CLOEXEC keeps the
    // descriptor from programs started later.
    const int fd =
        ::open(QFile::encodeName(key_file).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    // The checks use the open descriptor, so they concern the very file that is read. It must be a
    // regular file of exactly 32 bytes; after a failure the key's content must not be used.
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
              status.st_size == static_cast<off_t>(key.size()) &&
              ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    return ok;
}

// Writes a new key beside the final name and links it into place, so two programs that start at
// once agree on one key and nobody ever reads half a key.
bool MakeKey(const QString& key_file) {
    const QFileInfo info(key_file);
    if (!QDir().mkpath(info.absolutePath())) {
        return false;
    }
    // mkostemp overwrites the six X in this buffer, so afterwards it holds the real name that link
    // and unlink need.
    QByteArray temp_name = QFile::encodeName(key_file + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temp_name.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) {
        return false;
    }
    KeyHolder fresh;
    randombytes_buf(fresh.key.data(), fresh.key.size());
    // The fsync comes before the link, so the final name is not given to a key that has yet to
    // reach the disk.
    const bool written =
        ::write(fd, fresh.key.data(), fresh.key.size()) == static_cast<ssize_t>(fresh.key.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    // Unlike rename, link fails when the name exists, so a second program cannot replace a key
    // already in use.
    const bool linked =
        written && ::link(temp_name.constData(), QFile::encodeName(key_file).constData()) == 0;
    // Must be worked out before unlink, which may change errno. Losing the race to another program
    // counts as success.
    const bool other_made_it = written && !linked && errno == EEXIST;
    ::unlink(temp_name.constData());
    return linked || other_made_it;
}

bool LoadKey(const QString& key_file, Key& key, bool create) {
    // A repeated sodium_init returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) {
        return false;
    }
    if (ReadKey(key_file, key)) {
        return true;
    }
    // The key is read back from the file because another program's key may have won. An existing
    // file of the wrong size is not replaced: the link reports EEXIST, the second read fails and
    // so does the load.
    return create && MakeKey(key_file) && ReadKey(key_file, key);
}

}  // namespace

QString DefaultKeyFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/MORVANE/T4200SIM/settings.key");
}

std::optional<QString> ProtectText(const QString& clear, const QString& key_file) {
    KeyHolder holder;
    if (!LoadKey(key_file, holder.key, true)) {
        return std::nullopt;
    }
    const QByteArray message = clear.toUtf8();
    // With a 24-byte nonce and a 16-byte tag, a message of 5 bytes takes 45, or 60 characters of
    // base64.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                      Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // Each call needs a fresh nonce, since reusing one under the same key breaks the encryption.
    // The same text therefore gives a different result each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce,
                          holder.key.data());
    return kProtectedPrefix + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> UnprotectText(const QString& stored, const QString& key_file) {
    // A value without the prefix is taken as clear text and returned unchanged, with no key
    // needed.
    if (!stored.startsWith(kProtectedPrefix)) {
        return stored;
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        stored.mid(kProtectedPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    constexpr qsizetype kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    KeyHolder holder;
    // The size test keeps the message length below from going negative; exactly 40 bytes stands
    // for an empty text.
    if (!decoded || decoded.decoded.size() < kOverhead || !LoadKey(key_file, holder.key, false)) {
        return std::nullopt;
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
    QByteArray message(decoded.decoded.size() - kOverhead, Qt::Uninitialized);
    // The length passed in still includes the tag, so 45 stored bytes give 21 here and 5 of
    // message. A wrong key or altered data fails the tag check and yields nothing.
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(message.data()), nonce + crypto_secretbox_NONCEBYTES,
            static_cast<unsigned long long>(decoded.decoded.size() - crypto_secretbox_NONCEBYTES),
            nonce, holder.key.data()) != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(message);
}

// A value that cannot be opened reads as the setting's default, so the caller cannot tell the two
// apart.
QString ReadProtectedString(SettingsStore& store, const QString& section,
                            const StringSetting& settings, const QString& key_file) {
    return UnprotectText(store.ReadString(section, settings), key_file)
        .value_or(settings.DefaultValue);
}

void WriteProtectedString(SettingsStore& store, const QString& section,
                          const StringSetting& settings, const QString& clear,
                          const QString& key_file) {
    // Without a usable key nothing is written: the clear text stays out of the store and the
    // earlier value remains.
    if (const std::optional<QString> sealed = ProtectText(clear, key_file)) {
        store.WriteString(section, settings, *sealed);
    }
}

}  // namespace t4200::settings
