#pragma once

#include <QLabel>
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

// A label that reads as a link and runs `clicked` when clicked or activated by keyboard.
QLabel* MakeLinkLabel(const QString& caption, const QString& hint, std::function<void()> clicked,
                      QWidget* parent);
// Gives a link label made above a new caption.
void SetLinkCaption(QLabel& label, const QString& caption);

}  // namespace t4200::shell
