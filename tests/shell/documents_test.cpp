/*
 * Checks the way from a click to an opened document: menu entries and help page rows lead to
 * PdfDocuments, which asks the desktop for a PDF viewer, looks for the file and either opens it or
 * gives a notice. Both ends are replaced: TestDesktop decides whether a viewer is set, UrlCatcher
 * collects what would be opened, and Recorder() collects the notices. The larger test drives a
 * whole SimulatorWindow, including its help window; the last one looks at a HelpPage alone.
 */
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "core/simulator.h"
#include "shell/pdf_documents.h"
#include "shell/simulator_window.h"
#include "shell/link_label.h"
#include "url_catcher.h"

using namespace t4200;
using namespace t4200::shell;

namespace {

// A desktop of its own: XDG folders in a temporary folder, with or without a default
// application for PDF files. The child processes (xdg-mime) inherit it.
class TestDesktop {
public:
    TestDesktop() {
        // With these set, xdg-mime would take the session for a certain desktop and could ask that
        // desktop's own tools instead of the folders below.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "XDG_SESSION_DESKTOP"}) {
            qunsetenv(name);
        }
        // The environment belongs to the whole process, so two of these objects cannot be used
        // side by side. All four variables are redirected, because the system's own folders could
        // otherwise supply a PDF viewer.
        for (const auto& [name, folder] :
             {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
              std::pair{"XDG_CONFIG_DIRS", "config-dirs"},
              std::pair{"XDG_DATA_DIRS", "data-dirs"}}) {
            QDir(root_.path()).mkpath(QString::fromUtf8(folder));
            qputenv(name, root_.filePath(QString::fromUtf8(folder)).toLocal8Bit());
        }
    }

    // Two files are needed: the desktop entry declares a program for PDF files, and mimeapps.list
    // makes it the default. Its command is true, which does nothing and succeeds, should it ever
    // be started.
    void SetPdfViewer() {
        QDir(root_.path()).mkpath(QStringLiteral("data/applications"));
        Write(QStringLiteral("data/applications/testviewer.desktop"),
              "[Desktop Entry]\nType=Application\nName=Test viewer\nExec=true %f\n"
              "MimeType=application/pdf;\n");
        Write(QStringLiteral("config/mimeapps.list"),
              "[Default Applications]\napplication/pdf=testviewer.desktop\n");
    }

private:
    // A failed QVERIFY leaves only this function, so the caller goes on, but the test is still
    // marked as failed.
    void Write(const QString& name, const QByteArray& text) {
        QFile file(root_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir root_;
};

}  // namespace

namespace {

// What the desktop was asked to open, by file name.
QStringList OpenedNames(const UrlCatcher& catcher) {
    // Keeps the order and any repeats, so a document opened twice is seen twice. The folder is
    // dropped, which lets the tests compare with the bare document names.
    QStringList names;
    for (const QUrl& url : catcher.Opened) {
        names.append(QFileInfo(url.toLocalFile()).fileName());
    }
    return names;
}

}  // namespace

class DocumentsTest : public QObject {
    Q_OBJECT
private:
    QStringList notices_;
    // Writes icon and text into one string, so that one comparison covers both:
    // QMessageBox::Critical has the value 3, so a missing file gives "3 PDF File not found!".
    PdfDocuments::Notice Recorder() {
        return [this](QMessageBox::Icon icon, const QString& text) {
            notices_.append(QString::number(icon) + QLatin1Char(' ') + text);
        };
    }

private Q_SLOTS:
    void init() { notices_.clear(); }

    void theDesktopTellsWhetherAPdfViewerIsSet() {
        TestDesktop desktop;
        // The same desktop is asked before and after the viewer is set, so an answer kept from the
        // first call would fail the second check.
        QCOMPARE(DefaultPdfApplication(), QString());
        desktop.SetPdfViewer();
        QCOMPARE(DefaultPdfApplication(), QStringLiteral("testviewer.desktop"));
    }

    void openPdfDocument_data() {
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("opened");
        const QString information = QString::number(QMessageBox::Information) + QLatin1Char(' ');
        const QString error = QString::number(QMessageBox::Critical) + QLatin1Char(' ');
        const QString no_viewer =
            information + "This option requires a PDF viewer to be installed on your PC.";
        QTest::newRow("viewer, document") << true << true << QString() << true;
        QTest::newRow("viewer, no document")
            << true << false << error + "PDF File not found!" << false;
        // The viewer is asked about first, even when the document is there.
        QTest::newRow("no viewer, document") << false << true << no_viewer << false;
        QTest::newRow("no viewer, no document") << false << false << no_viewer << false;
    }
    void openPdfDocument() {
        QFETCH(bool, viewer);
        QFETCH(bool, present);
        QFETCH(QString, notice);
        QFETCH(bool, opened);
        TestDesktop desktop;
        if (viewer) {
            desktop.SetPdfViewer();
        }
        QTemporaryDir folder;
        if (present) {
            // An empty file is enough, since only its presence matters here: the catcher takes the
            // request and no viewer reads it.
            QFile document(folder.filePath(kTechnicalManual));
            QVERIFY(document.open(QIODevice::WriteOnly));
        }
        UrlCatcher files;
        PdfDocuments documents(folder.path(), nullptr);
        documents.SetNotice(Recorder());
        QCOMPARE(documents.OpenPdfDocument(kTechnicalManual), opened);
        // Compares the full list, so a second notice or one given beside a successful opening
        // would fail as well.
        QCOMPARE(notices_, notice.isEmpty() ? QStringList{} : QStringList{notice});
        QCOMPARE(OpenedNames(files), opened ? QStringList{kTechnicalManual} : QStringList{});
    }

    // Every document entry of the menu and of the "Help" page opens its own document; the help
    // entries open the help window on "Welcome".
    void menuAndHelpPageEntries() {
        TestDesktop desktop;
        desktop.SetPdfViewer();
        QTemporaryDir folder;
        for (const QString& name :
             {kQuickStartGuide, kQuickStartProcedure, kTechnicalManual, kFlyer, kFlyer4X}) {
            QFile document(folder.filePath(name));
            QVERIFY(document.open(QIODevice::WriteOnly));
        }
        // Unlike the empty PDF files, the help file is a real copy, because the help window has to
        // show pages from it further down.
        QVERIFY(QFile::copy(QStringLiteral(T4200_DATA_DIR "/T4200SIM.chm"),
                            folder.filePath(QStringLiteral("T4200SIM.chm"))));
        Simulator simulator;
        // The path names a program in the temporary folder, next to the documents made above,
        // although no such program is there. A true result from Start means failure here.
        QVERIFY(!simulator.Start(folder.filePath(QStringLiteral("t4200sim")).toStdString()));
        SimulatorWindow form(simulator);
        form.Documents().SetNotice(Recorder());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        UrlCatcher files;

        const QList<std::pair<QString, QString>> menu = {
            {"T4200 Flyer (PDF)", kFlyer},
            {"T4200 Flyer (NEMA 4X)", kFlyer4X},
            {"T4200 Quick Start Guide (PDF)", kQuickStartGuide},
            {"T4200 Quick Start Procedure (PDF)", kQuickStartProcedure},
            {"T4200 Technical Manual (PDF)", kTechnicalManual},
        };
        for (const auto& [caption, document] : menu) {
            QAction* item = nullptr;
            // Searches all levels of the menus by the exact caption. Should two entries share one,
            // the last one found is used.
            for (QAction* action : form.menuBar()->findChildren<QAction*>()) {
                if (action->text() == caption) {
                    item = action;
                }
            }
            // A failed check returns from the test, so the trigger below is never called on a null
            // action.
            QVERIFY2(item, qPrintable(caption));
            // Emptied for each entry, so that the comparison shows exactly what this one entry
            // opened.
            files.Opened.clear();
            item->trigger();
            QCOMPARE(OpenedNames(files), QStringList{document});
        }

        // Rows of the page: link and icon open the same document.
        const QList<std::pair<int, QString>> page = {
            {0, kQuickStartGuide}, {3, kQuickStartProcedure}, {4, kTechnicalManual}, {5, kFlyer},
            {6, kFlyer4X},
        };
        HelpPage& help_page = form.HelpTab();
        for (const auto& [row, document] : page) {
            files.Opened.clear();
            QTest::mouseClick(&help_page.Link(row), Qt::LeftButton);
            QTest::mouseClick(&help_page.Icon(row), Qt::LeftButton);
            QCOMPARE(OpenedNames(files), (QStringList{document, document}));
        }
        QVERIFY(notices_.isEmpty());

        // The help window is made on first use, so there must be none until the help entry is
        // clicked.
        QVERIFY(form.Help().Window() == nullptr);
        QTest::mouseClick(&help_page.Icon(1), Qt::LeftButton);  // "Program Help"
        QVERIFY(form.Help().Window() && form.Help().Window()->isVisible());
        QCOMPARE(form.Help().Window()->Browser().source(),
                 HelpBrowser::PageUrl(QStringLiteral("Welcome.htm")));
        // Moves away from the start page first; otherwise F1 could do nothing at all and the last
        // check would still pass.
        form.Help().Window()->Browser().setSource(
            HelpBrowser::PageUrl(QStringLiteral("Keypad.htm")));
        // The help window may have become the active one, so the main window is activated again
        // before it is sent the key.
        form.activateWindow();
        QTest::keyClick(&form, Qt::Key_F1);
        QCOMPARE(form.Help().Window()->Browser().source(),
                 HelpBrowser::PageUrl(QStringLiteral("Welcome.htm")));
    }

    void theHelpPageReadsAsItShould() {
        HelpPage page;
        const QStringList links = {"T4200 Quick Start Guide", "Program Help",
                                   "Check for Updates",       "T4200 Quick Start Procedure",
                                   "T4200 Technical Manual",  "T4200 Flyer",
                                   "T4200 Flyer (NEMA 4X)"};
        // The expected captions are indexed by row, so the list must hold kEntryCount texts in the
        // order of the page.
        for (int row = 0; row < HelpPage::kEntryCount; ++row) {
            QCOMPARE(page.Link(row).text(), links[row]);
            QVERIFY(!page.Link(row).toolTip().isEmpty());
            QVERIFY(!page.Icon(row).toolTip().isEmpty());
        }
        QCOMPARE(page.Link(3).toolTip(),
                 QStringLiteral("Click here to open Quick Start Procedure"));
        QCOMPARE(page.Icon(1).toolTip(), QStringLiteral("Click here to activate"));
        QCOMPARE(page.Description(6).text(),
                 QStringLiteral("Flyer T4200-4X Current MicroDrive, 1/8 to 25 HP"));
        // The pictures are looked up when the page is first shown.
        page.show();
        for (int row = 0; row < HelpPage::kEntryCount; ++row) {
            QVERIFY(!page.Icon(row).icon().isNull());
        }
    }
};

// Widgets need a QApplication, which this macro creates, so unlike the guiless tests this one
// needs a Qt platform plugin to run.
QTEST_MAIN(DocumentsTest)
#include "documents_test.moc"
