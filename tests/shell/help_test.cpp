/*
 * Checks the help window against the compiled help file of the build tree, and the help texts
 * against the program they describe. Most window tests give a HelpFile a folder and an owner
 * widget, name the file with SetChmFile, ask for a topic with HelpTopic and then look at the
 * browser and the contents tree; the order matters, as the file is looked for when it is named.
 * Other tests read the archive directly to follow its links or search its text. The last test
 * feeds small sitemaps to the contents parser alone.
 */
#include "shell/help.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>

#include "core/simulator.h"
#include "shell/help_contents.h"
#include "shell/simulator_window.h"
#include "support/settings_fixture.h"

using namespace t4200::shell;

namespace {

// The folder of the program in this build tree, where the help file is compiled to.
const QString kDataFolder = QStringLiteral(T4200_DATA_DIR);

// The links of a page to other pages of the help file, resolved against the page.
QStringList PageLinks(const QString& html) {
    // The closing quote must follow without a # in between, so "Keypad.htm" matches but
    // "Keypad.htm#keys" and "#top" do not. Being static, the expression is compiled once.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList links;
    for (auto it = href.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        // A colon marks a target with a scheme, such as https: or mailto:, which leads out of the
        // help file. The others get a leading slash, the form in which the archive lists its
        // paths: "Keypad.htm" becomes "/Keypad.htm".
        if (!target.contains(QLatin1Char(':'))) {
            links.append(QLatin1Char('/') + target);
        }
    }
    return links;
}

// Clicks the link with this target where the browser shows it. The click goes to the window, as
// a user's does, so a window that a modal dialog blocks does not take it.
void ClickLink(HelpBrowser& browser, const QString& target) {
    // Walks the text blocks and the fragments in them, since a link is a fragment whose character
    // format carries the target. The first match is clicked and ends the search.
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() == target) {
                QTextCursor cursor(browser.document());
                // Puts the cursor behind the link's first character, so that a point slightly to
                // its left lies on the link.
                cursor.setPosition(fragment.position() + 1);
                browser.ensureCursorVisible();
                browser.setTextCursor(cursor);
                // Scrolls by the browser's own cursor, so it has to follow setTextCursor, and it
                // has to come before cursorRect, whose coordinates change with scrolling.
                browser.ensureCursorVisible();
                // The rectangle is the narrow caret behind the first letter. Three pixels to the
                // left of its centre is inside that letter.
                const QPoint point = browser.cursorRect(cursor).center() - QPoint(3, 0);
                QWidget* window = browser.window();
                QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                                  browser.viewport()->mapTo(window, point));
                return;
            }
        }
    }
    QFAIL(qPrintable("no link to " + target));
}

// Every page of the built help file, path and HTML, in the archive's order.
QList<std::pair<QString, QString>> HelpPages() {
    QList<std::pair<QString, QString>> pages;
    const auto archive =
        ChmArchive::Open(QDir(kDataFolder).filePath(QStringLiteral("T4200SIM.chm")));
    [&] { QVERIFY(archive); }();
    // A failed check in the lambda above does not leave this function, so the archive may be
    // missing here. The loop then has nothing to do and the list stays empty.
    for (const QString& path : archive ? archive->Paths() : QStringList()) {
        if (path.endsWith(QStringLiteral(".htm"))) {
            pages.append({path, QString::fromUtf8(*archive->Read(path))});
        }
    }
    return pages;
}

}  // namespace

// The tests declare the owner widget before the HelpFile that is given it, so the HelpFile is
// destroyed first.
class HelpTest : public QObject {
    Q_OBJECT
    TemporarySettings settings_;  // the window reads and writes its settings

private Q_SLOTS:
    void topicsOfTheBuiltHelpFile() {
        QWidget owner;
        HelpFile help(kDataFolder, &owner);
        // Only the name counts: the file is looked for in the program folder as .chm.
        help.SetChmFile(QStringLiteral("elsewhere/T4200SIM.hlp"));
        QCOMPARE(help.ChmFile(), QDir(kDataFolder).filePath(QStringLiteral("T4200SIM.chm")));

        // HelpTopic answers 1 for a page it found and 0 otherwise. The window exists from the
        // first topic shown.
        QCOMPARE(help.HelpTopic(QStringLiteral("Welcome")), 1);
        HelpWindow* window = help.Window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->Browser().source(), HelpBrowser::PageUrl(QStringLiteral("Welcome.htm")));
        QCOMPARE(window->Browser().documentTitle(), QStringLiteral("Welcome"));
        QCOMPARE(window->Contents().currentItem()->text(0), QStringLiteral("Welcome"));

        QCOMPARE(help.HelpTopic(QStringLiteral("ProgramSetup")), 1);
        // A second topic has to reuse the window already open, so the pointer taken above stays
        // good.
        QCOMPARE(help.Window(), window);
        QCOMPARE(window->Browser().documentTitle(), QStringLiteral("Program setup"));
        QVERIFY(window->Browser().toPlainText().contains(QStringLiteral("Use Proxy Server")));

        // A missing topic gives 0, yet the window stays and tells the reader that the page was not
        // found.
        QCOMPARE(help.HelpTopic(QStringLiteral("NoSuchTopic")), 0);
        QVERIFY(window->Browser().toPlainText().contains(QStringLiteral("Page not found")));
    }

    void withoutAHelpFileHelpDoesNothing() {
        QTemporaryDir folder;
        QWidget owner;
        HelpFile help(folder.path(), &owner);
        help.SetChmFile(folder.filePath(QStringLiteral("T4200SIM.chm")));
        QVERIFY(help.ChmFile().isEmpty());
        QCOMPARE(help.HelpTopic(QStringLiteral("Welcome")), 0);
        QVERIFY(help.Window() == nullptr);

        // The file is looked for when it is set, not when a topic is asked for.
        QVERIFY(QFile::copy(QDir(kDataFolder).filePath(QStringLiteral("T4200SIM.chm")),
                            folder.filePath(QStringLiteral("T4200SIM.chm"))));
        // The file now exists, but SetChmFile ran before it was copied, so there is still no help.
        QCOMPARE(help.HelpTopic(QStringLiteral("Welcome")), 0);
    }

    void aFileThatIsNoHelpFileIsNoHelpFile() {
        QTemporaryDir folder;
        QFile damaged(folder.filePath(QStringLiteral("T4200SIM.chm")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // ITSF is the signature that compiled help files begin with. A check of the first four
        // bytes alone would accept this file, so the refusal has to come from reading further.
        damaged.write("ITSF but not really a compiled help file");
        damaged.close();
        QWidget owner;
        HelpFile help(folder.path(), &owner);
        help.SetChmFile(QStringLiteral("T4200SIM.chm"));
        QVERIFY(help.ChmFile().isEmpty());
        QCOMPARE(help.HelpTopic(QStringLiteral("Welcome")), 0);
    }

    // Every page of the help file, generated or written, is reached from "Welcome" by links, and
    // no link leads to a page the file lacks.
    void everyPageIsReachableFromWelcome() {
        const auto archive =
            ChmArchive::Open(QDir(kDataFolder).filePath(QStringLiteral("T4200SIM.chm")));
        QVERIFY(archive);
        QSet<QString> pages;
        for (const QString& path : archive->Paths()) {
            if (path.endsWith(QStringLiteral(".htm"))) {
                pages.insert(path);
            }
        }
        QVERIFY2(pages.size() > 50, "the parameter group pages are missing");
        QVERIFY(pages.contains(QStringLiteral("/ErrorLists.htm")));
        QVERIFY(pages.contains(QStringLiteral("/RegisterMap.htm")));

        // A breadth-first walk over the links. A page enters reached at the moment it is queued,
        // so it is read once, and pages that link to each other cannot keep the loop going.
        QSet<QString> reached{QStringLiteral("/Welcome.htm")};
        QStringList queue{QStringLiteral("/Welcome.htm")};
        while (!queue.isEmpty()) {
            const QString page = queue.takeFirst();
            const auto html = archive->Read(page);
            // Fails on a link to a page the archive lacks. The walk queues a target before knowing
            // that it exists, so this is where a dead link shows.
            QVERIFY2(html, qPrintable(page + " is linked but not in the help file"));
            for (const QString& link : PageLinks(QString::fromUtf8(*html))) {
                // Other targets, such as a style sheet, are not pages and are not followed.
                if (!reached.contains(link) && link.endsWith(QStringLiteral(".htm"))) {
                    reached.insert(link);
                    queue.append(link);
                }
            }
        }
        // The opposite check: a page that is in the archive but that the walk did not come to.
        for (const QString& page : pages) {
            QVERIFY2(reached.contains(page), qPrintable(page + " cannot be reached"));
        }
    }

    void followALinkThenGoBackAndForward() {
        QWidget owner;
        HelpFile help(kDataFolder, &owner);
        help.SetChmFile(QStringLiteral("T4200SIM.chm"));
        QCOMPARE(help.HelpTopic(QStringLiteral("Welcome")), 1);
        HelpWindow& window = *help.Window();
        // ClickLink sends its click to the native window, which has to be on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* back = window.findChild<QAction*>(QStringLiteral("HelpBack"));
        auto* forward = window.findChild<QAction*>(QStringLiteral("HelpForward"));
        QVERIFY(!back->isEnabled());

        ClickLink(window.Browser(), QStringLiteral("Keypad.htm"));
        QCOMPARE(window.Browser().source(), HelpBrowser::PageUrl(QStringLiteral("Keypad.htm")));
        // The contents tree must follow the browser. It is compared by the entry's title, which
        // differs from the page's file name.
        QCOMPARE(window.Contents().currentItem()->text(0), QStringLiteral("The keypad"));
        QVERIFY(back->isEnabled());

        back->trigger();
        QCOMPARE(window.Browser().source(), HelpBrowser::PageUrl(QStringLiteral("Welcome.htm")));
        QVERIFY(forward->isEnabled());
        forward->trigger();
        QCOMPARE(window.Browser().source(), HelpBrowser::PageUrl(QStringLiteral("Keypad.htm")));

        // A generated page from the contents: the group pages sit below "Parameters".
        const QList<QTreeWidgetItem*> found = window.Contents().findItems(
            QStringLiteral("Parameters B1"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.front()->parent()->text(0), QStringLiteral("Parameters"));
        // Stands in for a click on the entry in the tree, without having to expand its parent and
        // scroll to it.
        Q_EMIT window.Contents().itemClicked(found.front(), 0);
        QCOMPARE(window.Browser().source(), HelpBrowser::PageUrl(QStringLiteral("Group_B1.htm")));
        QVERIFY(window.Browser().toPlainText().contains(
            QStringLiteral("Frequency Reference Selection")));
    }

    // The help, the documents and the built-in exercises say what this drive does: it has no
    // overvoltage trip, and the access level hides no parameter.
    void theBuiltInTextsSayWhatTheDriveDoes() {
        // Each entry begins with its path or file name and a line break, so a failure can name the
        // place by the entry's first line.
        QStringList texts;
        for (const auto& [path, html] : HelpPages()) {
            texts << path + u'\n' + html;
        }
        const QDir source(QStringLiteral(T4200_SOURCE_DIR));
        for (const QString& folder :
             {QStringLiteral("docs/documents"), QStringLiteral("exercises")}) {
            for (const QFileInfo& file : QDir(source.filePath(folder)).entryInfoList(QDir::Files)) {
                QFile text(file.filePath());
                QVERIFY(text.open(QIODevice::ReadOnly));
                texts << file.fileName() + u'\n' + QString::fromUtf8(text.readAll());
            }
        }
        // The search below passes on an empty list. The minimum makes sure that the pages and both
        // folders were really read.
        QVERIFY(texts.size() > 60);
        for (const char* claim : {"(ov)", "overvoltage when", "Operation Only",
                                  "lowest setting of A1-01", "access level (A1-01) and the"}) {
            // simplified() turns each run of white space into one space, so a phrase is found even
            // where the text breaks it over two lines.
            for (const QString& text : texts) {
                QVERIFY2(!text.simplified().contains(QString::fromLatin1(claim)),
                         qPrintable(text.section(u'\n', 0, 0) + u' ' + claim));
            }
        }
    }

    // The help names every menu of the window, every item of it and the item's keys: it knew
    // only the File and Help menus.
    void theHelpDescribesEveryMenu() {
        QString help;
        for (const auto& [path, html] : HelpPages()) {
            // Setting the HTML in a document and taking it back as plain text removes the tags, so
            // a name that is partly in bold still matches. The line break added after each page
            // keeps a match from running over two pages.
            QTextDocument page;
            page.setHtml(html);
            help += page.toPlainText().simplified() + u'\n';
        }
        t4200::Simulator simulator;
        QVERIFY(!simulator.Start("t4200sim"));
        SimulatorWindow window(simulator);
        for (QAction* menu : window.menuBar()->actions()) {
            // The ampersand marks the access key and does not appear on the screen. "&Exercises"
            // is thus looked for as "The Exercises menu".
            const QString title = menu->text().remove(u'&');
            QVERIFY2(help.contains(QStringLiteral("The %1 menu").arg(title)), qPrintable(title));
            for (QAction* item : menu->menu()->actions()) {
                const QString text = item->text().remove(u'&');
                // The zoom levels are named as a range.
                if (item->isSeparator() || text.endsWith(QStringLiteral(" %"))) {
                    continue;
                }
                // An item with a shortcut must appear as its text followed by the keys in
                // brackets, so help that names the item but not its keys fails. The keys are
                // written as the platform shows them.
                const QString shown =
                    item->shortcut().isEmpty()
                        ? text
                        : QStringLiteral("%1 (%2)").arg(
                              text, item->shortcut().toString(QKeySequence::NativeText));
                QVERIFY2(help.contains(shown), qPrintable(title + u' ' + shown));
            }
        }
    }

    // Esc and Ctrl+W put the help window away, wherever in it the keyboard is.
    void escapeOrCtrlWClosesTheWindow() {
        const std::vector<std::pair<const char*, QKeyCombination>> keys{
            {"Esc", QKeyCombination(Qt::Key_Escape)},
            {"Ctrl+W", QKeyCombination(Qt::ControlModifier, Qt::Key_W)}};
        for (const auto& [name, key] : keys) {
            // Tried with the keyboard in the page and in the contents tree, as either widget could
            // take the key for itself. Each pass opens a new window, because a successful one has
            // closed its own.
            for (const bool in_contents : {false, true}) {
                QWidget owner;
                HelpFile help(kDataFolder, &owner);
                help.SetChmFile(QStringLiteral("T4200SIM.chm"));
                QCOMPARE(help.HelpTopic(QStringLiteral("Welcome")), 1);
                HelpWindow& window = *help.Window();
                QVERIFY(QTest::qWaitForWindowActive(&window));
                // The two branches have different pointer types. The cast of one to QWidget lets
                // the other convert to it.
                QWidget* focus =
                    in_contents ? static_cast<QWidget*>(&window.Contents()) : &window.Browser();
                focus->setFocus();
                QTest::keyClick(focus, key.key(), key.keyboardModifiers());
                QVERIFY2(!window.isVisible(), name);
            }
        }
    }

    // The setup dialog asks for help while it is open: the help window must take clicks then,
    // and closing the main window must still end the program.
    void helpAskedForByADialogThatIsOpenCanBeUsed() {
        QWidget owner;
        owner.show();
        QDialog dialog(&owner);
        // A window-modal dialog blocks the window it belongs to. That window is also the owner
        // given to the help, so the help window could be blocked along with it.
        dialog.setWindowModality(Qt::WindowModal);
        // open() returns at once, unlike exec(), so the test can go on while the dialog is up.
        dialog.open();
        HelpFile help(kDataFolder, &owner);
        help.SetChmFile(QStringLiteral("T4200SIM.chm"));
        QCOMPARE(help.HelpTopic(QStringLiteral("ProgramSetup")), 1);
        HelpWindow& window = *help.Window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Qt ends the program when the last window with this attribute closes. Without it, a help
        // window left open does not keep the program running.
        QVERIFY(!window.testAttribute(Qt::WA_QuitOnClose));

        // The click passes through the native window, so it has an effect only if the dialog does
        // not block the help window. The dialog must still be open afterwards.
        ClickLink(window.Browser(), QStringLiteral("TerminalBoard.htm"));
        QCOMPARE(window.Browser().source(),
                 HelpBrowser::PageUrl(QStringLiteral("TerminalBoard.htm")));
        QVERIFY(dialog.isVisible());
    }

    void contentsOfASitemap_data() {
        QTest::addColumn<QString>("sitemap");
        QTest::addColumn<QStringList>("entries");  // depth, name and page of each
        const QString entry = QStringLiteral(
            "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"%1\">"
            "<param name=\"Local\" value=\"%2\"></OBJECT>");
        // The outermost list is depth 0 and a list inside it depth 1. The entity &amp; must come
        // out as a plain ampersand, and the entry after the inner list must be back at depth 0.
        QTest::newRow("nested") << "<ul>" + entry.arg("Welcome", "Welcome.htm") + "<ul>" +
                                       entry.arg("A &amp; B", "ab.htm") + "</ul>" +
                                       entry.arg("Last", "last.htm") + "</ul>"
                                << QStringList{"0 Welcome Welcome.htm", "1 A & B ab.htm",
                                               "0 Last last.htm"};
        // A heading has a name but no page. The expected text ends in a space because the test
        // joins depth, name and page with spaces.
        QTest::newRow("heading without page")
            << "<ul>" +
                   QStringLiteral(
                       "<object type=\"text/sitemap\"><param name=\"Name\" "
                       "value=\"Heading\"></object>") +
                   "</ul>"
            << QStringList{"0 Heading "};
        // Closing tags without an opening one must not lower the depth: Top is at 0, and the three
        // lists opened after it put Deep at 3 - 1 = 2.
        QTest::newRow("unbalanced lists") << "</ul></ul>" + entry.arg("Top", "top.htm") +
                                                 "<ul><ul><ul>" + entry.arg("Deep", "deep.htm")
                                          << QStringList{"0 Top top.htm", "2 Deep deep.htm"};
        // An object with a page but an empty name gives no entry at all.
        QTest::newRow("object without a name")
            << "<ul>" + entry.arg("", "x.htm") + "</ul>" << QStringList{};
    }
    // Runs once for each row. Entries are compared as joined text, so a failure shows depth, name
    // and page together.
    void contentsOfASitemap() {
        QFETCH(QString, sitemap);
        QFETCH(QStringList, entries);
        QStringList parsed;
        for (const HelpContentsEntry& entry : ParseHelpContents(sitemap)) {
            parsed.append(QStringLiteral("%1 %2 %3")
                              .arg(QString::number(entry.Depth), entry.Name, entry.Local));
        }
        QCOMPARE(parsed, entries);
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
