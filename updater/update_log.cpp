/*
 * Formats log entries and appends them to the log file, which is opened and closed again for each
 * entry.
 */
#include "updater/update_log.h"

#include <fstream>

namespace t4200::updater {

void UpdateLog::Log(std::string_view message) const {
    if (!enabled_) {
        return;
    }
    const std::string line = FormatLine(QDateTime::currentDateTime(), message) + "\n";
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    if (!out) {
        out.open(path_, std::ios::binary | std::ios::trunc);
    }
    out << line;
}

std::string UpdateLog::FormatLine(const QDateTime& when, std::string_view message) {
    // In Qt's format MM is the month and mm the minutes: 5 March 2024, 14:07:09 gives "05/03/2024
    // 14:07:09".
    return when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")).toStdString() + " : [000] " +
           std::string(message);
}

std::string UpdateLog::FormatTime(const QDateTime& when) {
    return when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz")).toStdString();
}

}  // namespace t4200::updater
