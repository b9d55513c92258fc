#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

namespace t4200::settings {

// A value described once, for the overloads that take a record.
struct BooleanSetting {
    bool DefaultValue = false;
    QString KeyName;
};
struct IntegerSetting {
    std::int32_t DefaultValue = 0;
    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
    QString KeyName;
};
struct StringSetting {
    QString DefaultValue;
    QString KeyName;
};

enum class SettingsScope { CurrentUser, AllUsers };

// The settings store: string values in keys below Path, named by a section (a sub-key path,
// components separated by backslashes) and a value name. It sits on QSettings (organisation
// "MORVANE", application "T4200SIM"); the current user's file or, for SettingsScope::AllUsers, the
// system-wide one. Key paths and value names are case-insensitive, as they were in the store
// the settings come from: an existing key or value keeps the spelling it was created with.
// Nothing is cached here: every read asks the file, so one instance sees what another wrote. No
// failure reaches the caller: a read that fails gives the default, a write that fails is dropped
// (what QSettings cannot save stays in its memory for the rest of the run only).
class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const QString& Path() const { return path_; }
    void SetPath(const QString& path) { path_ = path; }
    const QString& Section() const { return section_; }
    void SetSection(const QString& section) { section_ = section; }
    SettingsScope Root() const;
    void SetRoot(SettingsScope root);

    // Whether the key of Path and Section exists; it is never created.
    bool Open();
    // Saves what is pending.
    void Close();

    // Whether the value exists, of any kind.
    bool ValueExists(const QString& section, const QString& key_name);

    bool ReadBoolean(const QString& section, const QString& key_name, bool default_value);
    bool ReadBoolean(const QString& section, const BooleanSetting& settings);
    std::int32_t ReadInteger(const QString& section, const QString& key_name,
                             std::int32_t default_value);
    std::int32_t ReadInteger(const QString& section, const QString& key_name,
                             std::int32_t default_value, std::int32_t min_value,
                             std::int32_t max_value);
    std::int32_t ReadInteger(const QString& section, const IntegerSetting& settings);
    QString ReadIntegerAsString(const QString& section, const QString& key_name,
                                std::int32_t default_value, std::int32_t min_value,
                                std::int32_t max_value);
    QString ReadIntegerAsString(const QString& section, const IntegerSetting& settings);
    QString ReadString(const QString& section, const QString& key_name,
                       const QString& default_value);
    QString ReadString(const QString& section, const StringSetting& settings);

    void WriteBoolean(const QString& section, const QString& key_name, bool key_value);
    void WriteBoolean(const QString& section, const BooleanSetting& settings, bool key_value);
    void WriteInteger(const QString& section, const QString& key_name, std::int32_t key_value);
    void WriteInteger(const QString& section, const QString& key_name, std::int32_t key_value,
                      std::int32_t min_value, std::int32_t max_value);
    // Limited to the record's range, like the record's read.
    void WriteInteger(const QString& section, const IntegerSetting& settings,
                      std::int32_t key_value);
    void WriteIntegerAsString(const QString& section, const QString& key_name,
                              const QString& key_value, std::int32_t min_value,
                              std::int32_t max_value);
    void WriteIntegerAsString(const QString& section, const IntegerSetting& settings,
                              const QString& key_value);
    void WriteString(const QString& section, const QString& key_name, const QString& key_value);
    void WriteString(const QString& section, const StringSetting& settings,
                     const QString& key_value);

    // The larger of value and min first, then the smaller of that and max (max wins when the
    // range is empty).
    static std::int32_t Limit(std::int64_t value, std::int32_t min_value, std::int32_t max_value);

private:
    // The QSettings key of an existing value, in the spellings found.
    std::optional<QString> FindValue(const QString& section, const QString& key_name);
    // The stored text, or nothing when the key or value is missing or not a text.
    std::optional<QString> ReadValue(const QString& section, const QString& key_name);
    void WriteValue(const QString& section, const QString& key_name, const QString& text);
    QStringList KeyComponents(const QString& section) const;

    QString path_;
    QString section_;
    std::unique_ptr<QSettings> store_;
};

// A whole decimal integer of 32 bits, or nothing.
std::optional<std::int32_t> WholeInteger(const QString& text);

}  // namespace t4200::settings
