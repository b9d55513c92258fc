// Any bytes as the INI texts the programs read, and the settings store's write-read round trip:
// - the update control file's strict INI reader: a text it accepts, written out again, reads back
//   to the same sections, keys and values;
// - the installation file (installation.ini) and the settings store's own file, both hostile:
//   reading them never fails in a way the caller sees;
// - on a clean store, any section, value name and text written (the input's first three lines)
//   read back as written, also with the names in upper case, since the store ignores case.
#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QSettings>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "scratch_folder.h"
#include "settings/installation_settings.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "update/ini_text.h"

namespace {

namespace settings = t4200::settings;
namespace update = t4200::update;

void Fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "%s %s\n", what, qUtf8Printable(detail));
    std::abort();
}

QByteArray IniText(const update::IniSections& sections) {
    QByteArray text;
    for (auto section = sections.begin(); section != sections.end(); ++section) {
        text += '[' + section.key().toUtf8() + "]\n";
        for (auto key = section->begin(); key != section->end(); ++key) {
            text += key.key().toUtf8() + '=' + key->toUtf8() + '\n';
        }
    }
    return text;
}

void StrictReaderRoundTrip(QByteArrayView bytes) {
    const update::IniParseResult first = update::ParseIniText(bytes);
    if (!first.error.isEmpty()) {
        return;
    }
    const QByteArray written = IniText(first.sections);
    const update::IniParseResult second = update::ParseIniText(written);
    if (!second.error.isEmpty() || second.sections != first.sections) {
        Fail("the strict reader reads its sections written out differently:",
             second.error.isEmpty() ? QString::fromUtf8(written) : second.error);
    }
}

// The store's file lies in the scratch folder. QSettings keeps files it has parsed and parses a
// file again only when its size or time differs, so each hostile file gets a time of its own.
QString StoreFile(const t4200::fuzz::ScratchFolder& scratch) {
    static const QString folder = [&scratch] {
        const QString path = QString::fromStdString(scratch.Path()) + QStringLiteral("/store");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
        return path;
    }();
    return folder + QStringLiteral("/MORVANE/T4200SIM.conf");
}

void GiveNewTime(const QString& file) {
    static std::int64_t run = 0;
    const timespec times[2] = {{.tv_sec = 1'000'000'000 + ++run, .tv_nsec = 0},
                               {.tv_sec = 1'000'000'000 + run, .tv_nsec = 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0);
}

void WriteFile(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), bytes.size()) != bytes.size()) {
        Fail("cannot write", path);
    }
}

void ReadHostileFiles(const t4200::fuzz::ScratchFolder& scratch, QByteArrayView bytes) {
    const QString installation = QString::fromStdString(scratch.Path()) + "/installation.ini";
    WriteFile(installation, bytes);
    const settings::InstallationSettings settings =
        settings::ReadInstallationSettings(installation);
    if (!settings.CaFile.isEmpty() && !settings.CaFile.startsWith(u'/')) {
        Fail("the CA file is not absolute:", settings.CaFile);
    }

    const QString storeFile = StoreFile(scratch);
    std::filesystem::create_directories(
        std::filesystem::path(storeFile.toStdString()).parent_path());
    WriteFile(storeFile, bytes);
    GiveNewTime(storeFile);
    settings::SettingsStore store;
    store.SetPath(settings::kSetupPath);
    store.Open();
    store.ReadBoolean(settings::kStartupOptions, settings::kShowSimulatorInformation);
    store.ReadInteger(QString(), settings::kZoom);
    store.ReadString(settings::kProxySettings, settings::kProxyAddress);
    store.ValueExists(settings::kProgram, settings::kVersion.KeyName);
}

void StoreRoundTrip(const t4200::fuzz::ScratchFolder& scratch, std::string_view input) {
    const std::size_t first = input.find('\n');
    const std::size_t second =
        first == std::string_view::npos ? first : input.find('\n', first + 1);
    if (second == std::string_view::npos) {
        return;
    }
    const QString section = QString::fromUtf8(input.substr(0, first));
    const QString name = QString::fromUtf8(input.substr(first + 1, second - first - 1));
    const QString value = QString::fromUtf8(input.substr(second + 1));
    if (name.isEmpty() || name.contains(u'\\') || name.contains(u'/')) {
        return;  // not a value name
    }
    QFile::remove(StoreFile(scratch));
    {
        settings::SettingsStore store;
        store.SetPath(settings::kSetupPath);
        store.WriteString(section, name, value);
        store.Close();
    }
    settings::SettingsStore store;
    store.SetPath(settings::kSetupPath);
    const QString absent = QStringLiteral("(absent)");
    const QString read = store.ReadString(section, name, absent);
    if (read != value) {
        Fail("a value read back differently:", read);
    }
    const QString upperSection = section.toUpper();
    const QString upperName = name.toUpper();
    if (upperSection.compare(section, Qt::CaseInsensitive) == 0 &&
        upperName.compare(name, Qt::CaseInsensitive) == 0 &&
        store.ReadString(upperSection, upperName, absent) != value) {
        Fail("a value read back differently with its names in upper case");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const t4200::fuzz::ScratchFolder scratch;
    scratch.Clear();
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    StrictReaderRoundTrip(bytes);
    ReadHostileFiles(scratch, bytes);
    StoreRoundTrip(scratch, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
