#pragma once

#include <QDateTime>
#include <string>
#include <string_view>

namespace t4200::updater {

// The update log: one line per entry, appended, written only while logging is on. A log that can
// be neither appended to nor created loses its lines and stops nothing.
class UpdateLog {
public:
    UpdateLog() = default;
    UpdateLog(std::string path, bool enabled) : path_(std::move(path)), enabled_(enabled) {}

    bool Enabled() const { return enabled_; }
    void Log(std::string_view message) const;

    // "dd/mm/yyyy hh:nn:ss : [000] " and the message.
    static std::string FormatLine(const QDateTime& when, std::string_view message);
    // "dd/mm/yyyy hh:nn:ss:zzz", the form of the times in the log's texts.
    static std::string FormatTime(const QDateTime& when);

private:
    std::string path_;
    bool enabled_ = false;
};

}  // namespace t4200::updater
