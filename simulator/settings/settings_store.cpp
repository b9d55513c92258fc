/*
 * Every typed read ends in ReadValue and every typed write in WriteValue, so the store holds only
 * text and the conversions sit in the thin methods around them. Both bring the QSettings object up
 * to date with the file, then turn Path and a section into the spelling of the groups already
 * there, and then do the same for the value name. Group paths are kept relative to the root of the
 * store, so a group opened on store_ is closed again before the method returns. Records only
 * supply the name, default and range to the longer overloads.
 */
#include "settings/settings_store.h"

#include <QSettings>
#include <algorithm>

namespace t4200::settings {
namespace {

// The QSettings fallbacks stay at their default, on, so a value missing from the user's own file
// is also looked up in the wider stores, such as the system-wide one.
std::unique_ptr<QSettings> OpenStore(SettingsScope root) {
    const QSettings::Scope scope =
        root == SettingsScope::AllUsers ? QSettings::SystemScope : QSettings::UserScope;
    return std::make_unique<QSettings>(QSettings::NativeFormat, scope, QStringLiteral("MORVANE"),
                                       QStringLiteral("T4200SIM"));
}

// Gives back the spelling found in names, not the caller's. When two names differ only in case,
// the first in the list wins.
std::optional<QString> Matching(const QStringList& names, const QString& name) {
    const auto found = std::find_if(names.begin(), names.end(), [&name](const QString& candidate) {
        return candidate.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == names.end() ? std::nullopt : std::optional<QString>(*found);
}

// QSettings takes a slash in a key as a step into a sub-group, so a name holding one would reach a
// value outside the section asked for.
bool IsValueName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'\\') && !name.contains(u'/');
}

struct ResolvedKey {
    QString group;  // QSettings group path in the spellings found
    // Starts true, so an empty component list stands for the root of the store, which counts as
    // existing.
    bool exists = true;
};

// Each component takes the spelling of an existing group that equals it ignoring case; from the
// first one missing on, the caller's spelling is used.
ResolvedKey ResolveKey(QSettings& settings, const QStringList& components) {
    // With SOFTWARE/ABC stored, the components "software", "abc", "New", "Sub" give the group
    // SOFTWARE/ABC/New/Sub with exists false. No group may be open on settings here, since
    // beginGroup below nests in the one already open.
    ResolvedKey key;
    QStringList resolved;
    for (const QString& component : components) {
        // Below a missing group nothing can exist, so the lookups stop at the first miss and the
        // rest is only appended.
        if (key.exists) {
            settings.beginGroup(resolved.join(u'/'));
            const std::optional<QString> match = Matching(settings.childGroups(), component);
            settings.endGroup();
            if (match) {
                resolved << *match;
                continue;
            }
            key.exists = false;
        }
        resolved << component;
    }
    key.group = resolved.join(u'/');
    return key;
}

}  // namespace

SettingsStore::SettingsStore() : store_(OpenStore(SettingsScope::CurrentUser)) {}

// Defined here because the unique_ptr needs the complete QSettings type, which the header only
// declares.
SettingsStore::~SettingsStore() = default;

SettingsScope SettingsStore::Root() const {
    return store_->scope() == QSettings::SystemScope ? SettingsScope::AllUsers
                                                     : SettingsScope::CurrentUser;
}

void SettingsStore::SetRoot(SettingsScope root) {
    if (root != Root()) {
        // The new store is opened before the old one is destroyed, and the old one saves its
        // pending changes as it goes. Path and Section carry over unchanged.
        store_ = OpenStore(root);
    }
}

QStringList SettingsStore::KeyComponents(const QString& section) const {
    // The absolute path is "\" + Path + "\" + section; empty components (doubled or trailing
    // backslashes) name nothing.
    QString path = path_ + u'\\' + section;
    // Both kinds of slash separate components, so the path "A\B" with the section "C/D\" gives A,
    // B, C, D.
    path.replace(u'/', u'\\');
    return path.split(u'\\', Qt::SkipEmptyParts);
}

// Only this check uses the stored Section; the read and write methods take theirs as an argument
// and need no Open first.
bool SettingsStore::Open() {
    store_->sync();
    return ResolveKey(*store_, KeyComponents(section_)).exists;
}

void SettingsStore::Close() {
    // The QSettings object stays in use, so reads and writes still work afterwards.
    store_->sync();
}

std::optional<QString> SettingsStore::FindValue(const QString& section, const QString& key_name) {
    if (!IsValueName(key_name)) {
        return std::nullopt;
    }
    store_->sync();  // another program may have written since
    const ResolvedKey key = ResolveKey(*store_, KeyComponents(section));
    if (!key.exists) {
        return std::nullopt;
    }
    store_->beginGroup(key.group);
    const std::optional<QString> name = Matching(store_->childKeys(), key_name);
    store_->endGroup();
    if (!name) {
        return std::nullopt;
    }
    // A full key from the root, to be used with no group open.
    return key.group + u'/' + *name;
}

// A value that is not a text counts here too, so this can be true where ReadString still gives its
// default.
bool SettingsStore::ValueExists(const QString& section, const QString& key_name) {
    return FindValue(section, key_name).has_value();
}

std::optional<QString> SettingsStore::ReadValue(const QString& section, const QString& key_name) {
    const std::optional<QString> found = FindValue(section, key_name);
    if (!found) {
        return std::nullopt;
    }
    const QVariant value = store_->value(*found);
    // toString would also convert a number, so the type itself is checked; other kinds of value
    // are treated as missing.
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

void SettingsStore::WriteValue(const QString& section, const QString& key_name,
                               const QString& text) {
    if (!IsValueName(key_name)) {
        return;
    }
    store_->sync();
    const ResolvedKey key = ResolveKey(*store_, KeyComponents(section));
    // Whether the key exists does not matter here: setting the value creates the missing groups.
    store_->beginGroup(key.group);
    // Reusing the spelling found keeps a second value that differs only in case from appearing
    // beside the first.
    const QString name = Matching(store_->childKeys(), key_name).value_or(key_name);
    // The program writes some settings at every start; the file is rewritten whole on each
    // change, so a value that is already stored is left alone.
    const QVariant stored = store_->value(name);
    // A number 5 stored as a number is replaced by the text "5", since ReadValue accepts only
    // text.
    const bool unchanged = stored.typeId() == QMetaType::QString && stored.toString() == text;
    if (!unchanged) {
        store_->setValue(name, text);
    }
    store_->endGroup();
    if (!unchanged) {
        // Saved at once, so that another instance finds the value at its next read.
        store_->sync();
    }
}

std::int32_t SettingsStore::Limit(std::int64_t value, std::int32_t min_value,
                                  std::int32_t max_value) {
    // The value comes in 64 bits but the result never exceeds max_value or falls below the smaller
    // bound, so the cast loses nothing. With the range 75 to 200, 300 gives 200 and 10 gives 75.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(std::max<std::int64_t>(value, min_value), max_value));
}

std::optional<std::int32_t> WholeInteger(const QString& text) {
    bool ok = false;
    // Spaces around the number are accepted; "12.5", "0x10", an empty text and 3000000000, which
    // overflows, all give nothing.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

bool SettingsStore::ReadBoolean(const QString& section, const QString& key_name,
                                bool default_value) {
    const std::optional<QString> text = ReadValue(section, key_name);
    const std::optional<std::int32_t> number = text ? WholeInteger(*text) : std::nullopt;
    // Any number above 0 is true, so "2" is true and "-1" false. A text such as "yes" is no number
    // and gives the default.
    return number ? *number > 0 : default_value;
}

bool SettingsStore::ReadBoolean(const QString& section, const BooleanSetting& settings) {
    return ReadBoolean(section, settings.KeyName, settings.DefaultValue);
}

std::int32_t SettingsStore::ReadInteger(const QString& section, const QString& key_name,
                                        std::int32_t default_value) {
    const std::optional<QString> text = ReadValue(section, key_name);
    // A text that is no number gives the default just as a missing value does.
    return (text ? WholeInteger(*text) : std::nullopt).value_or(default_value);
}

std::int32_t SettingsStore::ReadInteger(const QString& section, const QString& key_name,
                                        std::int32_t default_value, std::int32_t min_value,
                                        std::int32_t max_value) {
    // The default passes through the limits as well. For the zoom record (100, 75 to 200) a stored
    // "500" gives 200 and "abc" gives 100.
    return Limit(ReadInteger(section, key_name, default_value), min_value, max_value);
}

std::int32_t SettingsStore::ReadInteger(const QString& section, const IntegerSetting& settings) {
    return ReadInteger(section, settings.KeyName, settings.DefaultValue, settings.MinValue,
                       settings.MaxValue);
}

QString SettingsStore::ReadIntegerAsString(const QString& section, const QString& key_name,
                                           std::int32_t default_value, std::int32_t min_value,
                                           std::int32_t max_value) {
    // The text is made from the number read, so a stored " 0090 " comes back as "90" when the
    // range allows it.
    return QString::number(ReadInteger(section, key_name, default_value, min_value, max_value));
}

QString SettingsStore::ReadIntegerAsString(const QString& section, const IntegerSetting& settings) {
    return QString::number(ReadInteger(section, settings));
}

QString SettingsStore::ReadString(const QString& section, const QString& key_name,
                                  const QString& default_value) {
    return ReadValue(section, key_name).value_or(default_value);
}

QString SettingsStore::ReadString(const QString& section, const StringSetting& settings) {
    return ReadString(section, settings.KeyName, settings.DefaultValue);
}

void SettingsStore::WriteBoolean(const QString& section, const QString& key_name, bool key_value) {
    WriteValue(section, key_name, key_value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsStore::WriteBoolean(const QString& section, const BooleanSetting& settings,
                                 bool key_value) {
    WriteBoolean(section, settings.KeyName, key_value);
}

void SettingsStore::WriteInteger(const QString& section, const QString& key_name,
                                 std::int32_t key_value) {
    WriteValue(section, key_name, QString::number(key_value));
}

void SettingsStore::WriteInteger(const QString& section, const QString& key_name,
                                 std::int32_t key_value, std::int32_t min_value,
                                 std::int32_t max_value) {
    // Limited before it is stored, so the file itself holds a value within the range.
    WriteInteger(section, key_name, Limit(key_value, min_value, max_value));
}

void SettingsStore::WriteInteger(const QString& section, const IntegerSetting& settings,
                                 std::int32_t key_value) {
    WriteInteger(section, settings.KeyName, key_value, settings.MinValue, settings.MaxValue);
}

void SettingsStore::WriteIntegerAsString(const QString& section, const QString& key_name,
                                         const QString& key_value, std::int32_t min_value,
                                         std::int32_t max_value) {
    // A text that is no whole number leaves the stored value as it was. One out of range is
    // limited instead: "70000" for the proxy port is stored as 65535.
    if (const std::optional<std::int32_t> number = WholeInteger(key_value)) {
        WriteInteger(section, key_name, *number, min_value, max_value);
    }
}

void SettingsStore::WriteIntegerAsString(const QString& section, const IntegerSetting& settings,
                                         const QString& key_value) {
    WriteIntegerAsString(section, settings.KeyName, key_value, settings.MinValue,
                         settings.MaxValue);
}

void SettingsStore::WriteString(const QString& section, const QString& key_name,
                                const QString& key_value) {
    WriteValue(section, key_name, key_value);
}

void SettingsStore::WriteString(const QString& section, const StringSetting& settings,
                                const QString& key_value) {
    WriteString(section, settings.KeyName, key_value);
}

}  // namespace t4200::settings
