#pragma once

#include <QString>
#include <QStringList>

namespace t4200::update {

// What the simulator hands to the updater after an update run.
struct HandOverRequest {
    qint64 processId = 0;
    bool logging = false;
    QString appname;        // the program to restart: absolute, or a name in programFolder
    QString appparam;       // its arguments as one text
    QString appcomps;       // the downloaded components, separated by spaces
    QString programFolder;  // the program's own folder: the updater's current folder
    QString downloadFolder;
};

// The updater's command line as text: process number, " L " or " X ", the program to restart
// (quoted when it holds a space), its arguments (a single space when there are none; quoted when
// they hold a space), the download folder in quotes with a trailing separator, the components.
QString HandOverCommandLine(const HandOverRequest& request);

}  // namespace t4200::update
