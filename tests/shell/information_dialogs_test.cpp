/*
 * Checks the shell's information dialogs against a temporary folder of generated RTF files. Each
 * test builds a fresh InformationDialogs whose callbacks append to member lists instead of opening
 * anything, then drives the dialogs with open(), clicks and keys, and compares the lists with what
 * was expected. The two start-up options live in the fixture and are shared with the dialogs, so a
 * test can change one between showings and see the dialog's change come back. Calls that block
 * until a dialog closes need a ModalCloser alive beforehand.
 */
#include "shell/information_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace t4200::shell;

namespace {

// Closes every modal dialog as it comes up, noting its title, so exec() returns in a test.
class ModalCloser {
public:
    // The timer fires inside the event loop that exec() runs, so the closer must be constructed
    // before the blocking call; made afterwards, it would never be reached.
    ModalCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The cast gives null both when nothing is modal and when the modal widget is no
            // QDialog, so such ticks do nothing.
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog != nullptr && dialog->isVisible()) {
                Titles.append(dialog->windowTitle());
                dialog->reject();
            }
        });
        // Repeats rather than firing once, because one call may bring up several dialogs in turn
        // and each needs a later tick to close it.
        timer_.start(5);
    }

    QStringList Titles;

private:
    // Being a member, the timer stops when the closer is destroyed, so the lambda's captured this
    // cannot outlive the object.
    QTimer timer_;
};

// The file is flushed and closed when the local QFile goes out of scope, so a dialog opened
// afterwards reads complete content. A failed QVERIFY marks the test as failed but returns only
// from this helper.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

// Qt Test runs each private slot as a test, except that init and cleanup surround every run and a
// slot ending in _data supplies the rows for its namesake.
class InformationDialogsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QWidget> main_window_;
    std::unique_ptr<InformationDialogs> dialogs_;
    // The dialogs read and write these two flags directly: a test may change one after Make() and
    // the next showing takes it.
    bool show_sim_information_ = true;
    bool show_announcement_ = true;
    // Values handed to the store callbacks, in order: l30 for the simulator information option,
    // l31 for the announcement option.
    QList<bool> stored_l30_;
    QList<bool> stored_l31_;
    QStringList messages_;
    QList<QUrl> opened_urls_;
    QStringList opened_documents_;

    // The RTF files need not exist yet when this runs, since a dialog reads its file when shown.
    // Passing an empty product page gives the case without a website link.
    void Make(const QString& product_page = QStringLiteral("https://example.org/kb800")) {
        InformationLinks links{QStringLiteral("https://example.org"), product_page,
                               [this](const QUrl& url) { opened_urls_.append(url); },
                               [this](const QString& file) { opened_documents_.append(file); }};
        dialogs_ = std::make_unique<InformationDialogs>(
            folder_->path(), links,
            InformationDialogs::StartupOption{show_sim_information_,
                                              [this](bool on) { stored_l30_.append(on); }},
            InformationDialogs::StartupOption{show_announcement_,
                                              [this](bool on) { stored_l31_.append(on); }},
            *main_window_);
        dialogs_->SetMessagePresenter(
            [this](QWidget&, const QString& text) { messages_.append(text); });
    }

    // Each file carries its own name as its first line, so a dialog that loaded another dialog's
    // file would be caught.
    void WriteAllFiles() {
        for (const char* name : {"T4200SIM_REV.RTF", "T4200SIM_INF.RTF", "DRIVE_INFO.RTF"}) {
            WriteFile(folder_->filePath(QString::fromLatin1(name)),
                      QByteArray("{\\rtf1 {\\b ") + name + "}\\par second line}");
        }
    }

private Q_SLOTS:
    // Runs before every data row too, so lists filled by one row cannot leak into the next.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        main_window_ = std::make_unique<QWidget>();
        show_sim_information_ = true;
        show_announcement_ = true;
        stored_l30_.clear();
        stored_l31_.clear();
        messages_.clear();
        opened_urls_.clear();
        opened_documents_.clear();
    }
    // Releases in reverse order of creation: the dialogs hold the main window and the folder's
    // path, so they go first.
    void cleanup() {
        dialogs_.reset();
        main_window_.reset();
        folder_.reset();
    }

    void TheTextShowsFromItsStartWithAVerticalScrollBar() {
        WriteAllFiles();
        Make();
        // The element type is spelled out so that pointers to the different dialog classes convert
        // to their common base.
        for (RichTextDialog* dialog : std::initializer_list<RichTextDialog*>{
                 &dialogs_->RevisionHistory(), &dialogs_->SimInformation(),
                 &dialogs_->SimAdvert()}) {
            dialog->REVEDIT().verticalScrollBar()->setValue(50);
            dialog->open();
            QCoreApplication::processEvents();
            QVERIFY(dialog->isVisible());
            const QString name = QFileInfo(dialog->FilePath()).fileName();
            // Bold markup vanishes and \par becomes a line break, so T4200SIM_REV.RTF must read as
            // "T4200SIM_REV.RTF\nsecond line"; raw RTF would not match.
            QCOMPARE(dialog->REVEDIT().toPlainText(), name + QStringLiteral("\nsecond line"));
            QVERIFY(dialog->REVEDIT().isReadOnly());
            QCOMPARE(dialog->REVEDIT().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(dialog->REVEDIT().verticalScrollBar()->value(), 0);
            dialog->reject();
        }
        QVERIFY(messages_.isEmpty());
    }

    // A missing file and a file that is no rich text both give the dialog's message and close it;
    // the options are still written from their boxes, unchanged.
    void AnUnreadableFileGivesItsMessageAndCloses_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("message");
        const QString rev = QStringLiteral("Revision History Unavailable!");
        const QString inf = QStringLiteral("Simulation Information Unavailable!");
        const QString drive = QStringLiteral("Drive Information Unavailable!");
        // The number indexes the dialogs array in the test: 0 revision history, 1 simulator
        // information, 2 announcement.
        QTest::newRow("revision history missing") << 0 << false << rev;
        QTest::newRow("simulator information missing") << 1 << false << inf;
        QTest::newRow("announcement missing") << 2 << false << drive;
        QTest::newRow("announcement not rich text") << 2 << true << drive;
    }
    void AnUnreadableFileGivesItsMessageAndCloses() {
        QFETCH(int, which);
        QFETCH(bool, present);
        QFETCH(QString, message);
        Make();
        RichTextDialog* dialogs[] = {&dialogs_->RevisionHistory(), &dialogs_->SimInformation(),
                                     &dialogs_->SimAdvert()};
        RichTextDialog& dialog = *dialogs[which];
        if (present) {
            WriteFile(dialog.FilePath(), "Drive information, plain text\n");
        }
        // Makes the two options differ, so that the announcement must store false while the
        // simulator information stores true.
        show_announcement_ = false;
        // The spy is attached before open() so that a finish during the call is counted as well as
        // one that comes later from the event loop.
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.open();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(messages_, QStringList{message});
        // Row 0 leaves both lists empty, because the revision history has no start-up option.
        QCOMPARE(stored_l30_, which == 1 ? QList<bool>{true} : QList<bool>{});
        QCOMPARE(stored_l31_, which == 2 ? QList<bool>{false} : QList<bool>{});
    }

    // Whichever way the dialog closes, its option follows its box and is stored.
    void ClosingStoresTheOption_data() {
        QTest::addColumn<bool>("announcement");
        QTest::addColumn<int>("how");  // 0 the Close button, 1 Esc, 2 the window's close
        for (const bool announcement : {false, true}) {
            const char* name = announcement ? "announcement" : "simulator information";
            QTest::addRow("%s, Close", name) << announcement << 0;
            QTest::addRow("%s, Esc", name) << announcement << 1;
            QTest::addRow("%s, window", name) << announcement << 2;
        }
    }
    void ClosingStoresTheOption() {
        QFETCH(bool, announcement);
        QFETCH(int, how);
        WriteAllFiles();
        Make();
        // The cast gives both branches one type, so a single reference serves either dialog.
        StartupDialog& dialog = announcement ? static_cast<StartupDialog&>(dialogs_->SimAdvert())
                                             : dialogs_->SimInformation();
        bool& option = announcement ? show_announcement_ : show_sim_information_;
        QList<bool>& stored = announcement ? stored_l31_ : stored_l30_;

        // At show the box takes the option; a close without change stores it unchanged.
        option = false;
        dialog.open();
        QVERIFY(!dialog.ShowDialog().isChecked());
        dialog.reject();
        QCOMPARE(stored, QList<bool>{false});

        // Changed while the dialog is hidden, to show that the box is refreshed at each showing
        // and not only at construction.
        option = true;
        dialog.open();
        QVERIFY(dialog.ShowDialog().isChecked());
        QCOMPARE(dialog.ShowDialog().text(), QStringLiteral("Show dialog on start of simulator"));
        QCOMPARE(dialog.ShowDialog().toolTip(),
                 QStringLiteral("Uncheck to hide dialog next time."));
        // Unchecks the box, so the close that follows has a change to store.
        QTest::mouseClick(&dialog.ShowDialog(), Qt::LeftButton);
        switch (how) {
            case 0:
                QTest::mouseClick(&dialog.CloseButton(), Qt::LeftButton);
                break;
            case 1:
                QTest::keyClick(&dialog, Qt::Key_Escape);
                break;
            default:
                dialog.close();
                break;
        }
        QVERIFY(!dialog.isVisible());
        QVERIFY(!option);
        // One false from the unchanged close and one from the unchecked box: each closing stores
        // exactly once, whichever way it came.
        QCOMPARE(stored, (QList<bool>{false, false}));
        // The other dialog's option must not be written.
        QCOMPARE((announcement ? stored_l30_ : stored_l31_), QList<bool>{});
    }

    void TheAnnouncementOpensTheBrochureAndTheProductPage() {
        WriteAllFiles();
        Make();
        TSimAdvert& advert = dialogs_->SimAdvert();
        advert.open();
        QCOMPARE(advert.windowTitle(), QStringLiteral("Product Announcement"));
        QCOMPARE(advert.size(), QSize(1014, 628));
        QCOMPARE(advert.BrochurePicture().toolTip(), QStringLiteral("Click here to open flyer"));
        // Picture, label and link are three targets for one document, hence three equal entries
        // below.
        QTest::mouseClick(&advert.BrochurePicture(), Qt::LeftButton);
        QTest::mouseClick(&advert.BrochureLabel(), Qt::LeftButton);
        QTest::mouseClick(&advert.BrochureLink(), Qt::LeftButton);
        QCOMPARE(opened_documents_, QStringList(3, QStringLiteral("BL.KB800.01.PDF")));

        QVERIFY(advert.WebsiteLink().isVisible());
        QTest::mouseClick(&advert.WebsiteLink(), Qt::LeftButton);
        QCOMPARE(opened_urls_, QList<QUrl>{QUrl(QStringLiteral("https://example.org/kb800"))});
        advert.reject();
    }

    void WithoutAProductPageTheWebsiteLinkIsHidden() {
        WriteAllFiles();
        Make(QString());
        dialogs_->SimAdvert().open();
        // Asked while the dialog is open, since a child of a hidden window reports itself
        // invisible whatever its own state.
        QVERIFY(!dialogs_->SimAdvert().WebsiteLink().isVisible());
        dialogs_->SimAdvert().reject();
    }

    void TheAboutBoxShowsTheVersionAndOpensTheRevisionHistoryOnTop() {
        WriteAllFiles();
        Make();
        AboutDialog& about = dialogs_->AboutBox();
        about.open();
        QCOMPARE(about.windowTitle(), QStringLiteral("About Morvane T4200 Software"));
        QCOMPARE(about.size(), QSize(588, 425));
        QCOMPARE(about.VersionLabel().text(), QStringLiteral("Version 1.8.1.1"));
        QCOMPARE(about.WebsiteLink().text(), QStringLiteral("https://example.org"));
        QCOMPARE(about.WebsiteLink().toolTip(), QStringLiteral("Click here to visit our website"));
        QCOMPARE(about.RevisionButton().toolTip(), QStringLiteral("View Revision History"));
        QTest::mouseClick(&about.WebsiteLink(), Qt::LeftButton);
        QCOMPARE(opened_urls_, QList<QUrl>{QUrl(QStringLiteral("https://example.org"))});

        // The click returns only once the revision history has closed, so the closer has to be
        // running first.
        ModalCloser closer;
        QTest::mouseClick(&about.RevisionButton(), Qt::LeftButton);
        QCOMPARE(closer.Titles, QStringList{QStringLiteral("Revision History")});
        QVERIFY(about.isVisible());
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
    }

    void TheStartUpDialogsComeInTheirOrder_data() {
        QTest::addColumn<bool>("information");
        QTest::addColumn<bool>("announcement");
        QTest::addColumn<QStringList>("titles");
        const QString advert = QStringLiteral("Product Announcement");
        const QString info = QStringLiteral("Simulator Information");
        // The announcement comes before the information, and the list comparison checks that order
        // as well as the titles.
        QTest::newRow("both") << true << true << QStringList{advert, info};
        QTest::newRow("announcement only") << false << true << QStringList{advert};
        QTest::newRow("information only") << true << false << QStringList{info};
        QTest::newRow("neither") << false << false << QStringList{};
    }
    void TheStartUpDialogsComeInTheirOrder() {
        QFETCH(bool, information);
        QFETCH(bool, announcement);
        QFETCH(QStringList, titles);
        WriteAllFiles();
        show_sim_information_ = information;
        show_announcement_ = announcement;
        Make();
        ModalCloser closer;
        // Returns after the last dialog has been closed, so Titles is complete when compared; with
        // both options off it stays empty.
        dialogs_->ShowAtStart();
        QCOMPARE(closer.Titles, titles);
    }
};

// Supplies main() with the application object that widgets require. The moc output is included
// after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(InformationDialogsTest)
#include "information_dialogs_test.moc"
