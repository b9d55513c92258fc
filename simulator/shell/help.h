#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "shell/chm_archive.h"
#include "shell/help_window.h"

namespace t4200::shell {

// HelpFile: the compiled help file of the program and the window that shows its topics.
class HelpFile : public QObject {
    Q_OBJECT
public:
    // program_folder: where the help file must lie; owner: the window whose help this is (the
    // help window lives as long as this component).
    HelpFile(QString program_folder, QObject* owner);
    ~HelpFile() override;

    // Setting takes the value's base name in the program folder with the extension ".chm". Only a
    // file that is there and can be read becomes the help file; otherwise nothing changes.
    void SetChmFile(const QString& value);
    // The help file's path, or empty when there is none.
    QString ChmFile() const;

    // Shows the topic's page (the topic with the extension ".htm") in the help window. 0 when
    // there is no help file or the file has no such page, else 1.
    int HelpTopic(const QString& topic);

    // The window once a topic has been shown, else nullptr.
    HelpWindow* Window() const { return window_; }

private:
    QString program_folder_;
    std::unique_ptr<ChmArchive> archive_;
    QPointer<HelpWindow> window_;
};

}  // namespace t4200::shell
