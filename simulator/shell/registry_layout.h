#pragma once

#include <QString>

#include "shell/treg.h"

// Every value the simulator keeps in its settings store, with its section and its default when
// absent. All values live below the one key kSetupPath of the current user.
namespace t4200::shell::registry {

inline const QString kSetupPath = QStringLiteral("SOFTWARE\\MORVANE\\T4200SIM\\SETUP");

// Start-up options, edited in the "Program setup" dialog.
inline const QString kPrg = QStringLiteral("PRG");
inline const TKeyValueSettings_Boolean kL30{true, QStringLiteral("L30")};   // simulator information
inline const TKeyValueSettings_Boolean kL31{true, QStringLiteral("L31")};   // product announcement
inline const TKeyValueSettings_Boolean kL2{false, QStringLiteral("L2")};    // check for updates
inline const TKeyValueSettings_Boolean kT01{false, QStringLiteral("T01")};  // alternate board

// The version that last ran; written at every start, read by nothing.
inline const QString kProgram = QStringLiteral("PROGRAM");
inline const TKeyValueSettings_String kVersion{QStringLiteral("-1"), QStringLiteral("VERSION")};

// The window's zoom in percent, directly in the setup key.
inline const TKeyValueSettings_Integer kZoom{100, 75, 200, QStringLiteral("ZOOM")};

// The update dialog's values.
inline const QString kUpdateNotification = QStringLiteral("AutomaticUpdate\\UpdateNotification");
inline const TKeyValueSettings_Boolean kUpdateNotificationValue{
    true, QStringLiteral("UpdateNotification")};
inline const TKeyValueSettings_String kFirstTimeStartID{QString(),
                                                        QStringLiteral("FirstTimeStartID")};

// The issue time of the newest update feed accepted; an older one is refused as a replay.
inline const QString kAcceptedFeed = QStringLiteral("AutomaticUpdate\\Feed");
inline const TKeyValueSettings_String kFeedIssued{QString(), QStringLiteral("Issued")};

inline const QString kProxySettings = QStringLiteral("AutomaticUpdate\\ProxySettings");
inline const TKeyValueSettings_Boolean kProxyUse{false, QStringLiteral("USE")};
inline const TKeyValueSettings_String kProxyAddress{QString(), QStringLiteral("ADDR")};
inline const TKeyValueSettings_Integer kProxyPort{8080, 1, 65535, QStringLiteral("PORT")};
inline const TKeyValueSettings_String kProxyUser{QString(), QStringLiteral("UN")};
// Stored protected for the user; read and write it with ReadProtectedString and
// WriteProtectedString.
inline const TKeyValueSettings_String kProxyPassword{QString(), QStringLiteral("PW")};

}  // namespace t4200::shell::registry
