#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// Points the user's settings and data folders at a fresh temporary folder, so a test never sees
// or touches the real ones.
class TemporarySettings {
public:
    TemporarySettings() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder());
    }

    QString Folder() const { return dir_.path(); }
    // The file the store writes for organisation MORVANE, application T4200SIM.
    QString SettingsFile() const { return Folder() + QStringLiteral("/MORVANE/T4200SIM.conf"); }
    // The same file read directly, as another program would.
    std::unique_ptr<QSettings> Raw() const {
        return std::make_unique<QSettings>(SettingsFile(), QSettings::IniFormat);
    }

private:
    QTemporaryDir dir_;
};
