#pragma once

#include <QMainWindow>
#include <QTextBrowser>

#include "shell/chm_archive.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace t4200::shell {

// Shows the pages of a compiled help file: the page text reads its pictures and style sheet from
// the archive and follows links inside it; links to the web or to mail go to the desktop.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(const ChmArchive& archive, QWidget* parent);

    // The address of a page of the archive, "chm:///Welcome.htm".
    static QUrl PageUrl(const QString& path);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void FollowLink(const QUrl& url);

    const ChmArchive& archive_;
};

// The help window: the table of contents on the left, the page on the right, Back, Forward and
// Home above. One window per help file; a topic request brings it to the front.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    HelpWindow(const ChmArchive& archive, QWidget* parent);

    // Shows the page and brings the window up; false when the archive has no such page (the
    // window then says so).
    bool ShowPage(const QString& path);

    HelpBrowser& Browser() { return *browser_; }
    QTreeWidget& Contents() { return *contents_; }

private:
    void BuildContents();
    void SelectContentsEntry(const QUrl& url);
    void OpenContentsEntry(QTreeWidgetItem* item);

    const ChmArchive& archive_;
    HelpBrowser* browser_ = nullptr;
    QTreeWidget* contents_ = nullptr;
};

}  // namespace t4200::shell
