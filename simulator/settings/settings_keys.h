#pragma once

#include <QString>

#include "settings/settings_store.h"

// Every value the simulator keeps in its settings store, with its section and its default when
// absent. All values live below the one key kSetupPath of the current user.
namespace t4200::settings {

inline const QString kSetupPath = QStringLiteral("SOFTWARE\\MORVANE\\T4200SIM\\SETUP");

// Start-up options, edited in the "Program setup" dialog.
inline const QString kStartupOptions = QStringLiteral("PRG");
inline const BooleanSetting kShowSimulatorInformation{true, QStringLiteral("L30")};
inline const BooleanSetting kShowProductAnnouncement{true, QStringLiteral("L31")};
inline const BooleanSetting kCheckForUpdates{false, QStringLiteral("L2")};
inline const BooleanSetting kAlternateBoard{false, QStringLiteral("T01")};

// The version that last ran; written at every start, read by nothing.
inline const QString kProgram = QStringLiteral("PROGRAM");
inline const StringSetting kVersion{QStringLiteral("-1"), QStringLiteral("VERSION")};

// The window's zoom in percent, directly in the setup key.
inline const IntegerSetting kZoom{100, 75, 200, QStringLiteral("ZOOM")};

// The update dialog's values.
inline const QString kUpdateNotification = QStringLiteral("AutomaticUpdate\\UpdateNotification");
inline const BooleanSetting kUpdateNotificationValue{true, QStringLiteral("UpdateNotification")};
inline const StringSetting kFirstTimeStartID{QString(), QStringLiteral("FirstTimeStartID")};

// The issue time of the newest update feed accepted; an older one is refused as a replay.
inline const QString kAcceptedFeed = QStringLiteral("AutomaticUpdate\\Feed");
inline const StringSetting kFeedIssued{QString(), QStringLiteral("Issued")};

inline const QString kProxySettings = QStringLiteral("AutomaticUpdate\\ProxySettings");
inline const BooleanSetting kProxyUse{false, QStringLiteral("USE")};
inline const StringSetting kProxyAddress{QString(), QStringLiteral("ADDR")};
inline const IntegerSetting kProxyPort{8080, 1, 65535, QStringLiteral("PORT")};
inline const StringSetting kProxyUser{QString(), QStringLiteral("UN")};
// Stored protected for the user; read and write it with ReadProtectedString and
// WriteProtectedString.
inline const StringSetting kProxyPassword{QString(), QStringLiteral("PW")};

}  // namespace t4200::settings
