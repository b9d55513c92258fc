/*
 * Shows pages from a ChmArchive in a browser beside a contents tree. Archive pages are addressed
 * with the chm scheme: PageUrl builds such a URL, loadResource turns it back into an archive path,
 * and FollowLink uses the scheme to tell a page from an outside address. The browser's source is
 * the shared state: links, toolbar actions and contents entries change it, and sourceChanged then
 * brings the title and the tree selection into line. Both classes keep the archive by reference,
 * so it has to outlive them.
 */
#include "shell/help_window.h"

#include <QAction>
#include <QDesktopServices>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include "shell/help_contents.h"

namespace t4200::shell {
namespace {

const QString kScheme = QStringLiteral("chm");
constexpr int kLocalRole = Qt::UserRole;

// Leaves out the fragment, so an address ending in "Setup.htm#top" still matches the page's own
// path.
QString PagePath(const QUrl& url) {
    return url.path();
}

}  // namespace

HelpBrowser::HelpBrowser(const ChmArchive& archive, QWidget* parent)
    : QTextBrowser(parent), archive_(archive) {
    setObjectName(QStringLiteral("HelpBrowser"));
    // Every link comes through FollowLink, so pages of the archive stay in the history and
    // nothing else is loaded as a page.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::FollowLink);
}

// Adds the leading slash where it is missing, so "Welcome.htm" and "/Welcome.htm" give equal URLs;
// OpenContentsEntry relies on this when it compares addresses.
QUrl HelpBrowser::PageUrl(const QString& path) {
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    return url;
}

// QTextBrowser calls this for the page itself and for the pictures and style sheets it names. A
// foreign scheme or an unreadable path gives an empty QVariant.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() != kScheme) {
        return {};
    }
    const auto bytes = archive_.Read(PagePath(name));
    if (!bytes) {
        return {};
    }
    // Text goes out as a QString decoded from UTF-8; other types stay raw bytes, from which
    // QTextDocument makes its pictures.
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) {
        return QString::fromUtf8(*bytes);
    }
    return *bytes;
}

void HelpBrowser::FollowLink(const QUrl& url) {
    if (url.scheme() == kScheme) {
        setSource(url);
    } else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
               url.scheme() == QLatin1String("mailto")) {
        QDesktopServices::openUrl(url);
    }
}

HelpWindow::HelpWindow(const ChmArchive& archive, QWidget* parent)
    : QMainWindow(parent, Qt::Window), archive_(archive) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("T4200 Programming Simulator Help"));
    resize(900, 640);

    auto* splitter = new QSplitter(this);
    contents_ = new QTreeWidget(splitter);
    contents_->setObjectName(QStringLiteral("HelpContents"));
    contents_->header()->hide();
    browser_ = new HelpBrowser(archive, splitter);
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 660});
    setCentralWidget(splitter);

    QToolBar* tools = addToolBar(QStringLiteral("Navigation"));
    tools->setObjectName(QStringLiteral("HelpTools"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* back = tools->addAction(style()->standardIcon(QStyle::SP_ArrowBack),
                                     QStringLiteral("Back"), browser_, &QTextBrowser::backward);
    back->setObjectName(QStringLiteral("HelpBack"));
    back->setShortcut(QKeySequence::Back);
    // The history is empty at first; the availability signals connected below switch Back and
    // Forward from then on.
    back->setEnabled(false);
    QAction* forward =
        tools->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"),
                         browser_, &QTextBrowser::forward);
    forward->setObjectName(QStringLiteral("HelpForward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    QAction* home =
        tools->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Home"),
                         this, [this] { ShowPage(QStringLiteral("/Welcome.htm")); });
    home->setObjectName(QStringLiteral("HelpHome"));
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    // A help window is looked at and put away, as a dialog is.
    auto* close_window = new QAction(QStringLiteral("Close"), this);
    close_window->setObjectName(QStringLiteral("HelpClose"));
    close_window->setShortcuts(
        {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    close_window->setShortcutContext(Qt::WindowShortcut);
    connect(close_window, &QAction::triggered, this, &QWidget::close);
    // The action is in no menu or toolbar, so the window itself must hold it for the shortcuts to
    // work.
    addAction(close_window);

    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::SelectContentsEntry);
    // The keyboard arrives as itemActivated and a single click as itemClicked. A double click can
    // raise both, which OpenContentsEntry absorbs by comparing with the current source.
    connect(contents_, &QTreeWidget::itemActivated, this, &HelpWindow::OpenContentsEntry);
    connect(contents_, &QTreeWidget::itemClicked, this, &HelpWindow::OpenContentsEntry);
    BuildContents();
}

void HelpWindow::BuildContents() {
    QString sitemap_path = QStringLiteral("/Contents.hhc");
    // Falls back to the first path ending in .hhc. If there is none, the name stays as it was, the
    // read below fails too and the tree is hidden.
    if (!archive_.Read(sitemap_path)) {
        for (const QString& path : archive_.Paths()) {
            if (path.endsWith(QStringLiteral(".hhc"), Qt::CaseInsensitive)) {
                sitemap_path = path;
                break;
            }
        }
    }
    const auto sitemap = archive_.Read(sitemap_path);
    if (!sitemap) {
        contents_->hide();
        return;
    }
    QList<QTreeWidgetItem*> parents;
    for (const HelpContentsEntry& entry : ParseHelpContents(QString::fromUtf8(*sitemap))) {
        // The list holds the chain of items down to the last one added, and the depth is cut to
        // its length, so back() has an item whenever depth is above 0. With depths 0, 1, 3, 1 the
        // third entry is cut to 2 and goes under the second; the fourth shrinks the chain to one
        // item and goes under the first.
        const int depth = std::min<int>(entry.Depth, static_cast<int>(parents.size()));
        parents.resize(depth);
        auto* item =
            depth == 0 ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents.back());
        item->setText(0, entry.Name);
        item->setData(0, kLocalRole, entry.Local);
        parents.append(item);
    }
}

bool HelpWindow::ShowPage(const QString& path) {
    const bool found = archive_.Read(path).has_value();
    if (found) {
        browser_->setSource(HelpBrowser::PageUrl(path));
    } else {
        browser_->setHtml(QStringLiteral("<h2>Page not found</h2><p>The help file has no page "
                                         "%1.</p>")
                              .arg(path.toHtmlEscaped()));
    }
    show();
    raise();
    activateWindow();
    return found;
}

void HelpWindow::SelectContentsEntry(const QUrl& url) {
    // Drops the leading slash, because the paths stored in the tree are compared without it.
    const QString page = PagePath(url).mid(1);
    setWindowTitle(QStringLiteral("T4200 Programming Simulator Help - ") +
                   browser_->documentTitle());
    const QSignalBlocker blocker(contents_);
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        if ((*it)->data(0, kLocalRole).toString().compare(page, Qt::CaseInsensitive) == 0) {
            contents_->setCurrentItem(*it);
            return;
        }
    }
    contents_->clearSelection();
}

void HelpWindow::OpenContentsEntry(QTreeWidgetItem* item) {
    const QString local = item->data(0, kLocalRole).toString();
    // An entry without a page does nothing when chosen, and choosing the page already shown does
    // not load it again.
    if (!local.isEmpty() && HelpBrowser::PageUrl(local) != browser_->source()) {
        browser_->setSource(HelpBrowser::PageUrl(local));
    }
}

}  // namespace t4200::shell
