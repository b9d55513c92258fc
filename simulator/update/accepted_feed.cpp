#include "update/accepted_feed.h"

#include "shell/registry_layout.h"
#include "update/control_file.h"

namespace t4200::update {
namespace {

namespace registry = shell::registry;

QDateTime ReadIssued(shell::TReg& store) {
    // Written by RememberAcceptedFeed in the control file's own form.
    return QDateTime::fromString(store.ReadString(registry::kAcceptedFeed, registry::kFeedIssued),
                                 Qt::ISODate);
}

}  // namespace

std::optional<QDateTime> NewestAcceptedFeed() {
    shell::TReg store;
    store.SetPath(registry::kSetupPath);
    const QDateTime issued = ReadIssued(store);
    return issued.isValid() ? std::optional(issued.toUTC()) : std::nullopt;
}

void RememberAcceptedFeed(const QDateTime& issued) {
    shell::TReg store;
    store.SetPath(registry::kSetupPath);
    const QDateTime kept = ReadIssued(store);
    if (!kept.isValid() || issued > kept) {
        store.WriteString(registry::kAcceptedFeed, registry::kFeedIssued, IssuedText(issued));
    }
}

}  // namespace t4200::update
