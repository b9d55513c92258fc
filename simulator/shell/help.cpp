#include "shell/help.h"

#include <QDir>
#include <QFileInfo>

namespace t4200::shell {

HelpFile::HelpFile(QString program_folder, QObject* owner)
    : QObject(owner), program_folder_(std::move(program_folder)) {}

HelpFile::~HelpFile() {
    // The window reads from the archive: it goes first.
    delete window_;
}

void HelpFile::SetChmFile(const QString& value) {
    const QString path =
        QDir(program_folder_)
            .filePath(QFileInfo(value).completeBaseName() + QStringLiteral(".chm"));
    if (!QFileInfo(path).isFile()) {
        return;
    }
    auto archive = ChmArchive::Open(path);
    if (!archive) {
        return;
    }
    delete window_;
    archive_ = std::move(archive);
}

QString HelpFile::ChmFile() const {
    return archive_ ? archive_->FileName() : QString();
}

int HelpFile::HelpTopic(const QString& topic) {
    if (!archive_) {
        return 0;
    }
    if (!window_) {
        // A window of its own, not a child of the main window: a modal dialog that asks for
        // help (the setup dialog) must not block it, and it must not keep the program running.
        window_ = new HelpWindow(*archive_, nullptr);
        window_->setAttribute(Qt::WA_QuitOnClose, false);
    }
    const QString page =
        QLatin1Char('/') + QFileInfo(topic).completeBaseName() + QStringLiteral(".htm");
    return window_->ShowPage(page) ? 1 : 0;
}

}  // namespace t4200::shell
