#pragma once

#include "settings/settings_keys.h"
#include "settings/settings_store.h"

namespace t4200::shell {

// The start-up options in force for this run. They change only at start, when the setup dialog
// is accepted and when an information dialog closes; the main window owns them and lends them
// to the dialogs.
struct StartupOptions {
    bool ShowSimInfoAtStart = true;       // PRG L30
    bool ShowAnnouncementAtStart = true;  // PRG L31
    bool AlternateTerminalBoard = false;  // PRG T01
};

// The options as the settings store keeps them.
inline StartupOptions ReadStartupOptions(settings::SettingsStore& store) {
    return {
        .ShowSimInfoAtStart =
            store.ReadBoolean(settings::kStartupOptions, settings::kShowSimulatorInformation),
        .ShowAnnouncementAtStart =
            store.ReadBoolean(settings::kStartupOptions, settings::kShowProductAnnouncement),
        .AlternateTerminalBoard =
            store.ReadBoolean(settings::kStartupOptions, settings::kAlternateBoard),
    };
}

}  // namespace t4200::shell
