// t4200-docgen SOURCE OUTPUT: prints the documents delivered next to the simulator as PDF files:
// the technical manual, whose reference chapters come from the simulator's own tables, and the
// quick start guide and procedure, the two flyers and the brochure from their HTML in SOURCE.
// Needs no display: run it with QT_QPA_PLATFORM=offscreen.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <cstdio>
#include <stdexcept>

#include "core/simulator.h"
#include "docgen/reference_html.h"

namespace {

// Stops the run with its text; main prints it and returns 1.
struct DocumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// OneSheet refuses a document that runs past one page; Numbered takes any length and gives up a
// strip at the foot of the page for the title and page number.
enum class Pages { OneSheet, Numbered };

// File is the name written in OUTPUT and Source the HTML read from SOURCE. Title goes into the
// PDF's properties, a numbered page's footer and the message when a sheet overflows.
struct Document {
    const char* File;
    const char* Source;
    const char* Title;
    Pages Kind;
};

constexpr Document kDocuments[] = {
    {"QSTART01.PDF", "QuickStartGuide.html", "T4200 Quick Start Guide", Pages::Numbered},
    {"TM.T4200.01.PDF", "QuickStartProcedure.html", "T4200 Quick Start Procedure", Pages::Numbered},
    {"FL.T4200.01.PDF", "Flyer.html", "T4200 Flyer", Pages::OneSheet},
    {"FL.T4200-4X.01.PDF", "Flyer4X.html", "T4200-4X Flyer", Pages::OneSheet},
    {"BL.KB800.01.PDF", "BrochureKB800.html", "KB800 Brochure", Pages::OneSheet},
};
// Kept out of kDocuments because ManualHtml assembles its text instead of reading it ready from
// one file.
constexpr const char* kManualFile = "TECHMAN01.PDF";
constexpr const char* kManualSource = "TechnicalManual.html";

// In dots per inch, so the 15 mm margin comes to 15 / 25.4 * 300, about 177 dots.
constexpr int kResolution = 300;
constexpr double kMarginMm = 15.0;

QString ReadSource(const QDir& source, const QString& name) {
    QFile file(source.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        throw DocumentError("cannot read " + file.fileName().toStdString());
    }
    return QString::fromUtf8(file.readAll());
}

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// A help page's body without its links: a printed page has nowhere to go.
QString PrintedBody(const t4200::docgen::ReferencePage& page) {
    QString body = FromStd(page.Body);
    // Drops paragraphs that begin with a link, up to a closing tag at the end of the same line. It
    // must run first, because the next step removes the very anchor tags it looks for.
    body.remove(QRegularExpression(QStringLiteral("<p><a href[^\n]*</p>\n")));
    // Takes away the tags but keeps the words between them: <a href="x.htm">A1-01</a> becomes
    // A1-01.
    body.remove(QRegularExpression(QStringLiteral("<a href=\"[^\"]*\">|</a>")));
    return body;
}

// The manual's hand-written chapters, then the parameter groups, the monitors and the error lists
// as the simulator defines them; one chapter a reference page.
QString ManualHtml(const QDir& source) {
    t4200::Simulator simulator;
    if (const auto error = simulator.Start("t4200-docgen")) {
        throw DocumentError(*error);
    }
    const t4200::DriveState& drive = simulator.Drive();
    QString reference;
    for (const auto& page : t4200::docgen::ParameterGroupPages(drive)) {
        reference += PrintedBody(page);
    }
    reference += PrintedBody(t4200::docgen::MonitorPage(drive));
    reference += PrintedBody(t4200::docgen::ErrorListPage());
    QString html = ReadSource(source, QString::fromUtf8(kManualSource));
    const QString marker = QStringLiteral("<!-- reference -->");
    // Without this check a missing marker would give a manual with no reference chapters and no
    // error, as replace would change nothing.
    if (!html.contains(marker)) {
        throw DocumentError(std::string(kManualSource) + " has no reference marker");
    }
    return html.replace(marker, reference);
}

// Lays the HTML out for the PDF's own resolution, counts the pages, then paints them one by one.
void Print(const QString& html, const QDir& source, const QString& path, const QString& title,
           Pages kind) {
    QPdfWriter writer(path);
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                          QPageLayout::Millimeter);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("T4200 Programming Simulator"));

    QTextDocument document;
    // Set before the layout so that point sizes are measured at the writer's resolution: 10 pt is
    // 10 / 72 * 300, about 42 dots. At screen resolution the text would come out far too small.
    document.documentLayout()->setPaintDevice(&writer);
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    // The closing slash makes the base a directory; without it, relative image names would resolve
    // against the parent of SOURCE.
    document.setBaseUrl(QUrl::fromLocalFile(source.absolutePath() + QLatin1Char('/')));
    // The writer's page margins already surround the text, so the document adds none.
    document.setDocumentMargin(0);
    document.setHtml(html);

    const QRectF area = writer.pageLayout().paintRectPixels(kResolution);
    // A numbered page gives up 0.4 inch, 300 * 0.4 = 120 dots; a single sheet uses the full
    // height.
    const double footer = kind == Pages::Numbered ? kResolution * 0.4 : 0.0;
    const QSizeF body(area.width(), area.height() - footer);
    document.setPageSize(body);
    // Counted after the page size is set, since the page breaks depend on it.
    const int count = document.pageCount();
    if (kind == Pages::OneSheet && count != 1) {
        throw DocumentError(title.toStdString() + " does not fit on one page");
    }

    QPainter painter(&writer);
    // The painter stays inactive when the writer cannot begin, for example when the file cannot be
    // opened.
    if (!painter.isActive()) {
        throw DocumentError("cannot write " + path.toStdString());
    }
    QFont footer_font(QStringLiteral("Liberation Sans"), 8);
    for (int page = 0; page < count; ++page) {
        // The writer starts on its first page, so a call for page 0 would leave a blank sheet in
        // front.
        if (page > 0) {
            writer.newPage();
        }
        painter.save();
        // The document's pages lie below one another in one tall column. With a body 3000 dots
        // high, page index 2 starts at 6000, so the painter moves up by 6000 and the rectangle
        // limits the drawing to that page.
        painter.translate(0, -page * body.height());
        document.drawContents(&painter, QRectF(QPointF(0, page * body.height()), body));
        // Undoes the shift, so that the footer is placed from the top of the sheet and lands in
        // the strip below the body.
        painter.restore();
        if (kind == Pages::Numbered) {
            painter.setFont(footer_font);
            painter.drawText(QRectF(0, body.height(), body.width(), footer),
                             Qt::AlignRight | Qt::AlignBottom,
                             QStringLiteral("%1  \u2013  page %2 of %3")
                                 .arg(title, QString::number(page + 1), QString::number(count)));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Has to exist before fonts and text documents are used. It also takes Qt's own options, such
    // as -platform, out of the arguments, so the count below sees what is left.
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: t4200-docgen SOURCE OUTPUT\n", stderr);
        return 2;
    }
    try {
        const QDir source(arguments[1]);
        QDir output(arguments[2]);
        // Creates the directory with its parents, and succeeds when it is already there.
        if (!output.mkpath(QStringLiteral("."))) {
            throw DocumentError("cannot create " + arguments[2].toStdString());
        }
        Print(ManualHtml(source), source, output.filePath(QString::fromUtf8(kManualFile)),
              QStringLiteral("T4200 Technical Manual"), Pages::Numbered);
        // The first document that fails ends the loop; the PDFs finished before it stay in OUTPUT.
        for (const Document& document : kDocuments) {
            Print(ReadSource(source, QString::fromUtf8(document.Source)), source,
                  output.filePath(QString::fromUtf8(document.File)),
                  QString::fromUtf8(document.Title), document.Kind);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "t4200-docgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
