/*
 * Gives registry-style access to settings on top of QSettings. Section and value names are matched
 * ignoring case against what is stored, so a differently spelled name finds the old entry instead
 * of adding another. Typed reads go through ReadValue and fall back to the default when there is
 * no usable text; typed writes turn the value into text and end in WriteValue. The store is
 * synchronised before each lookup, and bounded integers are limited both when read and when
 * written.
 */
#include "shell/treg.h"

#include <QSettings>
#include <algorithm>

namespace t4200::shell {
namespace {

// QSettings has fallbacks on by default, so a lookup in the user scope can also find entries of
// the system scope.
std::unique_ptr<QSettings> OpenStore(TRoot root) {
    const QSettings::Scope scope =
        root == TRoot::rHKEY_LOCAL_MACHINE ? QSettings::SystemScope : QSettings::UserScope;
    return std::make_unique<QSettings>(QSettings::NativeFormat, scope, QStringLiteral("MORVANE"),
                                       QStringLiteral("T4200SIM"));
}

// Returns the stored spelling, not the caller's. If several names differ only in case, the first
// in the list wins.
std::optional<QString> Matching(const QStringList& names, const QString& name) {
    const auto found = std::find_if(names.begin(), names.end(), [&name](const QString& candidate) {
        return candidate.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == names.end() ? std::nullopt : std::optional<QString>(*found);
}

// QSettings takes slashes as group separators, so such a name would reach into another group; an
// empty one names no value.
bool IsValueName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'\\') && !name.contains(u'/');
}

struct ResolvedKey {
    QString group;  // QSettings group path in the spellings found
    bool exists = true;
};

// Each component takes the spelling of an existing group that equals it ignoring case; from the
// first one missing on, the caller's spelling is used.
ResolvedKey ResolveKey(QSettings& settings, const QStringList& components) {
    // With a stored group "options" that has no "display" inside, {"Options", "Display"} gives
    // "options/Display" and exists false: the first part takes the stored spelling, the second is
    // missing and keeps the caller's. After a miss no more groups are searched. An empty list
    // gives the top level, which counts as existing.
    ResolvedKey key;
    QStringList resolved;
    for (const QString& component : components) {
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

TCustomRegistry::TCustomRegistry() : m_Registry(OpenStore(TRoot::rHKEY_CURRENT_USER)) {}

TCustomRegistry::~TCustomRegistry() = default;

TRoot TCustomRegistry::Root() const {
    // Read from the store itself, so there is no second record of the root to keep in step.
    return m_Registry->scope() == QSettings::SystemScope ? TRoot::rHKEY_LOCAL_MACHINE
                                                         : TRoot::rHKEY_CURRENT_USER;
}

void TCustomRegistry::SetRoot(TRoot root) {
    if (root != Root()) {
        // Destroying the old QSettings writes out its pending changes. An unchanged root keeps its
        // store.
        m_Registry = OpenStore(root);
    }
}

QStringList TCustomRegistry::KeyComponents(const QString& section) const {
    // The absolute path is "\" + Path + "\" + section; empty components (doubled or trailing
    // backslashes) name nothing.
    QString path = m_Path + u'\\' + section;
    path.replace(u'/', u'\\');
    return path.split(u'\\', Qt::SkipEmptyParts);
}

bool TCustomRegistry::Open() {
    m_Registry->sync();
    // Only looks: a missing section is reported as false and is not created.
    return ResolveKey(*m_Registry, KeyComponents(m_Section)).exists;
}

void TCustomRegistry::Close() {
    // Writes pending changes and takes in those of others; the store object stays usable
    // afterwards.
    m_Registry->sync();
}

std::optional<QString> TCustomRegistry::FindValue(const QString& section, const QString& key_name) {
    if (!IsValueName(key_name)) {
        return std::nullopt;
    }
    m_Registry->sync();  // another program may have written since
    const ResolvedKey key = ResolveKey(*m_Registry, KeyComponents(section));
    if (!key.exists) {
        return std::nullopt;
    }
    // The group must be closed before either return, because an open one would be put in front of
    // each later key. The result is a full path and therefore needs no open group.
    m_Registry->beginGroup(key.group);
    const std::optional<QString> name = Matching(m_Registry->childKeys(), key_name);
    m_Registry->endGroup();
    if (!name) {
        return std::nullopt;
    }
    return key.group + u'/' + *name;
}

bool TCustomRegistry::ValueExists(const QString& section, const QString& key_name) {
    return FindValue(section, key_name).has_value();
}

std::optional<QString> TCustomRegistry::ReadValue(const QString& section, const QString& key_name) {
    const std::optional<QString> found = FindValue(section, key_name);
    if (!found) {
        return std::nullopt;
    }
    const QVariant value = m_Registry->value(*found);
    // Only text counts. A value of another type, such as a number that another program wrote to
    // the Windows registry, is treated as absent, so the typed reads give their default.
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

void TCustomRegistry::WriteValue(const QString& section, const QString& key_name,
                                 const QString& text) {
    // An unusable name is dropped without a report.
    if (!IsValueName(key_name)) {
        return;
    }
    m_Registry->sync();
    const ResolvedKey key = ResolveKey(*m_Registry, KeyComponents(section));
    m_Registry->beginGroup(key.group);
    // Takes the stored spelling of an existing value, so writing "speed" over "Speed" updates that
    // entry.
    const QString name = Matching(m_Registry->childKeys(), key_name).value_or(key_name);
    // The program writes some settings at every start; the file is rewritten whole on each
    // change, so a value that is already stored is left alone.
    const QVariant stored = m_Registry->value(name);
    // The type test matters for empty text: an absent value also converts to an empty string, and
    // without the test writing "" for the first time would look unchanged and be skipped.
    const bool unchanged = stored.typeId() == QMetaType::QString && stored.toString() == text;
    if (!unchanged) {
        m_Registry->setValue(name, text);
    }
    m_Registry->endGroup();
    if (!unchanged) {
        m_Registry->sync();
    }
}

// With bounds 0 and 400, 70000 gives 400 and -5 gives 0. The wide parameter lets a larger number
// be limited before it is narrowed. Should the bounds be reversed, the upper one wins, as it is
// applied last.
std::int32_t TCustomRegistry::Limit(std::int64_t value, std::int32_t min_value,
                                    std::int32_t max_value) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(std::max<std::int64_t>(value, min_value), max_value));
}

// Accepts a whole decimal number with blanks around it: " 12 " gives 12. Empty text, "1.5",
// "12abc" and numbers beyond 32 bits such as "3000000000" give nothing.
std::optional<std::int32_t> WholeInteger(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

bool TCustomRegistry::ReadBoolean(const QString& section, const QString& key_name,
                                  bool default_value) {
    const std::optional<QString> text = ReadValue(section, key_name);
    const std::optional<std::int32_t> number = text ? WholeInteger(*text) : std::nullopt;
    // Any number above zero is true, while "0" and "-1" are false. Text such as "yes" is no number
    // and gives the default.
    return number ? *number > 0 : default_value;
}

bool TCustomRegistry::ReadBoolean(const QString& section,
                                  const TKeyValueSettings_Boolean& settings) {
    return ReadBoolean(section, settings.KeyName, settings.DefaultValue);
}

std::int32_t TCustomRegistry::ReadInteger(const QString& section, const QString& key_name,
                                          std::int32_t default_value) {
    const std::optional<QString> text = ReadValue(section, key_name);
    return (text ? WholeInteger(*text) : std::nullopt).value_or(default_value);
}

std::int32_t TCustomRegistry::ReadInteger(const QString& section, const QString& key_name,
                                          std::int32_t default_value, std::int32_t min_value,
                                          std::int32_t max_value) {
    // The default passes through the limits as well, so one of 500 with a maximum of 400 comes
    // back as 400.
    return Limit(ReadInteger(section, key_name, default_value), min_value, max_value);
}

std::int32_t TCustomRegistry::ReadInteger(const QString& section,
                                          const TKeyValueSettings_Integer& settings) {
    return ReadInteger(section, settings.KeyName, settings.DefaultValue, settings.MinValue,
                       settings.MaxValue);
}

QString TCustomRegistry::ReadIntegerAsString(const QString& section, const QString& key_name,
                                             std::int32_t default_value, std::int32_t min_value,
                                             std::int32_t max_value) {
    return QString::number(ReadInteger(section, key_name, default_value, min_value, max_value));
}

QString TCustomRegistry::ReadIntegerAsString(const QString& section,
                                             const TKeyValueSettings_Integer& settings) {
    return QString::number(ReadInteger(section, settings));
}

QString TCustomRegistry::ReadString(const QString& section, const QString& key_name,
                                    const QString& default_value) {
    return ReadValue(section, key_name).value_or(default_value);
}

QString TCustomRegistry::ReadString(const QString& section,
                                    const TKeyValueSettings_String& settings) {
    return ReadString(section, settings.KeyName, settings.DefaultValue);
}

void TCustomRegistry::WriteBoolean(const QString& section, const QString& key_name,
                                   bool key_value) {
    // Stored as the digits that ReadBoolean understands, not as words.
    WriteValue(section, key_name, key_value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TCustomRegistry::WriteBoolean(const QString& section,
                                   const TKeyValueSettings_Boolean& settings, bool key_value) {
    WriteBoolean(section, settings.KeyName, key_value);
}

void TCustomRegistry::WriteInteger(const QString& section, const QString& key_name,
                                   std::int32_t key_value) {
    WriteValue(section, key_name, QString::number(key_value));
}

void TCustomRegistry::WriteInteger(const QString& section, const QString& key_name,
                                   std::int32_t key_value, std::int32_t min_value,
                                   std::int32_t max_value) {
    WriteInteger(section, key_name, Limit(key_value, min_value, max_value));
}

void TCustomRegistry::WriteInteger(const QString& section,
                                   const TKeyValueSettings_Integer& settings,
                                   std::int32_t key_value) {
    WriteInteger(section, settings.KeyName, key_value, settings.MinValue, settings.MaxValue);
}

void TCustomRegistry::WriteIntegerAsString(const QString& section, const QString& key_name,
                                           const QString& key_value, std::int32_t min_value,
                                           std::int32_t max_value) {
    // Text that is no whole number leaves the stored value as it was. With limits 0 to 400, "500"
    // is stored as "400", but "3000000000" does not parse and is not written at all.
    if (const std::optional<std::int32_t> number = WholeInteger(key_value)) {
        WriteInteger(section, key_name, *number, min_value, max_value);
    }
}

void TCustomRegistry::WriteIntegerAsString(const QString& section,
                                           const TKeyValueSettings_Integer& settings,
                                           const QString& key_value) {
    WriteIntegerAsString(section, settings.KeyName, key_value, settings.MinValue,
                         settings.MaxValue);
}

void TCustomRegistry::WriteString(const QString& section, const QString& key_name,
                                  const QString& key_value) {
    WriteValue(section, key_name, key_value);
}

void TCustomRegistry::WriteString(const QString& section, const TKeyValueSettings_String& settings,
                                  const QString& key_value) {
    WriteString(section, settings.KeyName, key_value);
}

}  // namespace t4200::shell
