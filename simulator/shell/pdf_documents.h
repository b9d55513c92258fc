#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace t4200::shell {

// The documents delivered next to the program.
inline const QString kQuickStartGuide = QStringLiteral("QSTART01.PDF");
inline const QString kQuickStartProcedure = QStringLiteral("TM.T4200.01.PDF");
inline const QString kTechnicalManual = QStringLiteral("TECHMAN01.PDF");
inline const QString kFlyer = QStringLiteral("FL.T4200.01.PDF");
inline const QString kFlyer4X = QStringLiteral("FL.T4200-4X.01.PDF");
inline const QString kBrochureKB800 = QStringLiteral("BL.KB800.01.PDF");

// The desktop's default application for PDF files (a desktop file name), as xdg-mime reports
// it; empty when none is set or xdg-mime cannot tell.
QString DefaultPdfApplication();

// Opens the documents of the program folder in the desktop's PDF viewer.
class PdfDocuments {
public:
    // Shows a message box; replaceable for tests.
    using Notice = std::function<void(QMessageBox::Icon icon, const QString& text)>;

    PdfDocuments(QString program_folder, QWidget* parent);

    void SetNotice(Notice notice) { notice_ = std::move(notice); }

    // OpenPdfDocument: without a PDF viewer an information box; a document that is not in the
    // program folder an error box; else the viewer opens it. True when it was handed over.
    bool OpenPdfDocument(const QString& name) const;

private:
    QString program_folder_;
    Notice notice_;
};

}  // namespace t4200::shell
