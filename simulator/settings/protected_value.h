#pragma once

#include <QString>
#include <optional>

#include "settings/settings_store.h"

namespace t4200::settings {

// A secret kept in the settings store (the proxy password) is stored sealed with a random key of
// the user's own (libsodium secret-box), so the file never holds it in the clear. The key lives in
// a file only the user can read (0600), made on first use. A sealed value starts with
// kProtectedPrefix; any other value is taken as the clear text an earlier version stored.

inline const QString kProtectedPrefix = QStringLiteral("t4200-secretbox:");

// settings.key in the user's data folder.
QString DefaultKeyFile();

// The sealed form of clear, or nothing when no key could be read or made.
std::optional<QString> ProtectText(const QString& clear, const QString& key_file);
// The clear text of a stored value: a value without the prefix as it is, a sealed one opened
// with the key; nothing when it cannot be opened (key lost or changed, value damaged).
std::optional<QString> UnprotectText(const QString& stored, const QString& key_file);

// The secret of a value, or the record's default when it is absent or cannot be opened.
QString ReadProtectedString(SettingsStore& store, const QString& section,
                            const StringSetting& settings,
                            const QString& key_file = DefaultKeyFile());
// Stores the secret sealed; when it cannot be sealed nothing is written, never the clear text.
void WriteProtectedString(SettingsStore& store, const QString& section,
                          const StringSetting& settings, const QString& clear,
                          const QString& key_file = DefaultKeyFile());

}  // namespace t4200::settings
