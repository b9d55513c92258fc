/*
 * Keeps one issue time in the settings store under kSetupPath and hands it back in UTC. Both
 * functions open their own store and read through ReadIssued, where text that is no ISO date
 * becomes an invalid time, treated as nothing kept.
 */
#include "update/accepted_feed.h"

#include "settings/settings_keys.h"
#include "update/control_file.h"

namespace t4200::update {
namespace {

QDateTime ReadIssued(settings::SettingsStore& store) {
    // Written by RememberAcceptedFeed in the control file's own form.
    return QDateTime::fromString(store.ReadString(settings::kAcceptedFeed, settings::kFeedIssued),
                                 Qt::ISODate);
}

}  // namespace

std::optional<QDateTime> NewestAcceptedFeed() {
    settings::SettingsStore store;
    store.SetPath(settings::kSetupPath);
    const QDateTime issued = ReadIssued(store);
    return issued.isValid() ? std::optional(issued.toUTC()) : std::nullopt;
}

void RememberAcceptedFeed(const QDateTime& issued) {
    settings::SettingsStore store;
    store.SetPath(settings::kSetupPath);
    const QDateTime kept = ReadIssued(store);
    // An equal or older time writes nothing, so a valid kept time only moves forward.
    if (!kept.isValid() || issued > kept) {
        store.WriteString(settings::kAcceptedFeed, settings::kFeedIssued, IssuedText(issued));
    }
}

}  // namespace t4200::update
