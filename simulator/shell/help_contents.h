#pragma once

#include <QList>
#include <QString>

namespace t4200::shell {

// One entry of a help file's table of contents: its caption, the page it opens (empty for a
// heading without a page) and its nesting level, 0 at the top.
struct HelpContentsEntry {
    QString Name;
    QString Local;
    int Depth = 0;
};

// The entries of a contents file (.hhc, HTML with "text/sitemap" objects inside nested lists), in
// order. Whatever does not parse is left out.
QList<HelpContentsEntry> ParseHelpContents(const QString& sitemap);

}  // namespace t4200::shell
