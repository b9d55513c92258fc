#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace t4200::shell {

// What the information dialogs' links reach: the maker's addresses of the installation and the
// ways to open a web address and a document of the program folder.
struct InformationLinks {
    QString Website;
    QString ProductPage;  // the KB800's page
    std::function<void(const QUrl&)> OpenUrl;
    std::function<void(const QString& file_name)> OpenDocument;
};

}  // namespace t4200::shell
