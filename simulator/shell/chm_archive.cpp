/*
 * Wraps one chmlib handle for the life of the object: Open obtains it, Read and Paths work on it,
 * and the destructor closes it. An archive object is created only around a handle that opened.
 */
#include "shell/chm_archive.h"

#include <chm_lib.h>

#include <QFile>

namespace t4200::shell {
namespace {

// Help pages are small; a larger object is a damaged or hostile file, not a page to show.
constexpr LONGUINT64 kMaxObjectBytes = 32 * 1024 * 1024;

int CollectPath(chmFile*, chmUnitInfo* info, void* context) {
    // chmlib calls this once per entry. `context` is the list that Paths handed over, and the
    // return value keeps the walk going.
    static_cast<QStringList*>(context)->append(QString::fromUtf8(info->path));
    return CHM_ENUMERATOR_CONTINUE;
}

}  // namespace

std::unique_ptr<ChmArchive> ChmArchive::Open(const QString& path) {
    chmFile* file = chm_open(QFile::encodeName(path).constData());
    if (file == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<ChmArchive>(new ChmArchive(file, path));
}

ChmArchive::~ChmArchive() {
    chm_close(file_);
}

std::optional<QByteArray> ChmArchive::Read(const QString& path) const {
    chmUnitInfo info{};
    if (chm_resolve_object(file_, path.toUtf8().constData(), &info) != CHM_RESOLVE_SUCCESS ||
        info.length > kMaxObjectBytes) {
        return std::nullopt;
    }
    // The size limit has already bounded this allocation. The buffer starts uninitialised, so the
    // check for a short read has to stay ahead of the return.
    QByteArray bytes(static_cast<qsizetype>(info.length), Qt::Uninitialized);
    const LONGINT64 read =
        chm_retrieve_object(file_, &info, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                            static_cast<LONGINT64>(info.length));
    if (read != static_cast<LONGINT64>(info.length)) {
        return std::nullopt;
    }
    return bytes;
}

QStringList ChmArchive::Paths() const {
    QStringList paths;
    chm_enumerate(file_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectPath, &paths);
    return paths;
}

}  // namespace t4200::shell
