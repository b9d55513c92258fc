#pragma once

#include <QDateTime>
#include <optional>

namespace t4200::update {

// The issue time of the newest control file this installation has accepted, kept in the user's
// settings, so that an older feed signed with the same key cannot be replayed.
std::optional<QDateTime> NewestAcceptedFeed();

// Keeps `issued` when it is newer than what is kept.
void RememberAcceptedFeed(const QDateTime& issued);

}  // namespace t4200::update
