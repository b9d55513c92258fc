#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

namespace t4200::shell {

// A value described once, for the overloads that take a record.
struct TKeyValueSettings_Boolean {
    bool DefaultValue = false;
    QString KeyName;
};
struct TKeyValueSettings_Integer {
    std::int32_t DefaultValue = 0;
    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
    QString KeyName;
};
struct TKeyValueSettings_String {
    QString DefaultValue;
    QString KeyName;
};

enum class TRoot { rHKEY_CURRENT_USER, rHKEY_LOCAL_MACHINE };

// The settings store: string values in keys below Path, named by a section (a sub-key path,
// components separated by backslashes) and a value name. It sits on QSettings (organisation
// "MORVANE", application "T4200SIM"); the current user's file or, for rHKEY_LOCAL_MACHINE, the
// system-wide one. Key paths and value names are case-insensitive, as they were in the store
// the settings come from: an existing key or value keeps the spelling it was created with.
// Nothing is cached here: every read asks the file, so one instance sees what another wrote. No
// failure reaches the caller: a read that fails gives the default, a write that fails is dropped
// (what QSettings cannot save stays in its memory for the rest of the run only).
class TCustomRegistry {
public:
    TCustomRegistry();
    ~TCustomRegistry();
    TCustomRegistry(const TCustomRegistry&) = delete;
    TCustomRegistry& operator=(const TCustomRegistry&) = delete;

    const QString& Path() const { return m_Path; }
    void SetPath(const QString& path) { m_Path = path; }
    const QString& Section() const { return m_Section; }
    void SetSection(const QString& section) { m_Section = section; }
    TRoot Root() const;
    void SetRoot(TRoot root);

    // Whether the key of Path and Section exists; it is never created.
    bool Open();
    // Saves what is pending.
    void Close();

    // Whether the value exists, of any kind.
    bool ValueExists(const QString& section, const QString& key_name);

    bool ReadBoolean(const QString& section, const QString& key_name, bool default_value);
    bool ReadBoolean(const QString& section, const TKeyValueSettings_Boolean& settings);
    std::int32_t ReadInteger(const QString& section, const QString& key_name,
                             std::int32_t default_value);
    std::int32_t ReadInteger(const QString& section, const QString& key_name,
                             std::int32_t default_value, std::int32_t min_value,
                             std::int32_t max_value);
    std::int32_t ReadInteger(const QString& section, const TKeyValueSettings_Integer& settings);
    QString ReadIntegerAsString(const QString& section, const QString& key_name,
                                std::int32_t default_value, std::int32_t min_value,
                                std::int32_t max_value);
    QString ReadIntegerAsString(const QString& section, const TKeyValueSettings_Integer& settings);
    QString ReadString(const QString& section, const QString& key_name,
                       const QString& default_value);
    QString ReadString(const QString& section, const TKeyValueSettings_String& settings);

    void WriteBoolean(const QString& section, const QString& key_name, bool key_value);
    void WriteBoolean(const QString& section, const TKeyValueSettings_Boolean& settings,
                      bool key_value);
    void WriteInteger(const QString& section, const QString& key_name, std::int32_t key_value);
    void WriteInteger(const QString& section, const QString& key_name, std::int32_t key_value,
                      std::int32_t min_value, std::int32_t max_value);
    // Limited to the record's range, like the record's read.
    void WriteInteger(const QString& section, const TKeyValueSettings_Integer& settings,
                      std::int32_t key_value);
    void WriteIntegerAsString(const QString& section, const QString& key_name,
                              const QString& key_value, std::int32_t min_value,
                              std::int32_t max_value);
    void WriteIntegerAsString(const QString& section, const TKeyValueSettings_Integer& settings,
                              const QString& key_value);
    void WriteString(const QString& section, const QString& key_name, const QString& key_value);
    void WriteString(const QString& section, const TKeyValueSettings_String& settings,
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

    QString m_Path;
    QString m_Section;
    std::unique_ptr<QSettings> m_Registry;
};

// The component the forms own; the same interface.
class TReg : public TCustomRegistry {};

// A whole decimal integer of 32 bits, or nothing.
std::optional<std::int32_t> WholeInteger(const QString& text);

}  // namespace t4200::shell
