#include "shell/pdf_documents.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "shell/link_label.h"

namespace t4200::shell {
namespace {

// xdg-mime answers from a few small files; a stuck one must not freeze the window.
constexpr int kQueryTimeoutMs = 5000;

}  // namespace

QString DefaultPdfApplication() {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("application/pdf")});
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        return {};
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

PdfDocuments::PdfDocuments(QString program_folder, QWidget* parent)
    : program_folder_(std::move(program_folder)) {
    notice_ = [parent](QMessageBox::Icon icon, const QString& text) {
        QMessageBox box(icon, QStringLiteral("T4200 Programming Simulator"), text, QMessageBox::Ok,
                        parent);
        box.exec();
    };
}

bool PdfDocuments::OpenPdfDocument(const QString& name) const {
    if (DefaultPdfApplication().isEmpty()) {
        notice_(QMessageBox::Information,
                QStringLiteral("This option requires a PDF viewer to be installed on your PC."));
        return false;
    }
    const QString path = QDir(program_folder_).filePath(name);
    if (!QFileInfo(path).isFile()) {
        notice_(QMessageBox::Critical, QStringLiteral("PDF File not found!"));
        return false;
    }
    // As the hidden document link does; a failure of the viewer is the desktop's to report.
    OpenTarget(QFileInfo(path).absoluteFilePath());
    return true;
}

}  // namespace t4200::shell
