#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct chmFile;

namespace t4200::shell {

// A compiled help file (.chm) opened for reading with chmlib. Paths are absolute inside the
// archive ("/Welcome.htm") and compare without regard to case, as the help viewer does.
class ChmArchive {
public:
    // The archive, or nothing when the file cannot be read as a compiled help file.
    static std::unique_ptr<ChmArchive> Open(const QString& path);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    const QString& FileName() const { return file_name_; }

    // The object's bytes, or nothing when the archive has no such object or it cannot be read.
    std::optional<QByteArray> Read(const QString& path) const;

    // The paths of the archive's own files, without its internal objects.
    QStringList Paths() const;

private:
    ChmArchive(chmFile* file, QString file_name) : file_(file), file_name_(std::move(file_name)) {}

    chmFile* file_;
    QString file_name_;
};

}  // namespace t4200::shell
