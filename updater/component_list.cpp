/*
 * Turns the [FILES] section of a list file into component entries. The INI parser hands the keys
 * to OnKey, which collects them by number in a ListKeys. FILEn and TARGETn are paired after the
 * parsing, so the keys may stand in any order.
 */
#include "updater/component_list.h"

#include <ini.h>
#include <strings.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>

namespace t4200::updater {

namespace {

constexpr std::size_t kMaxValueLength = 128;

struct ListKeys {
    std::optional<std::string> count;
    std::map<long, std::string> files;
    std::map<long, std::string> targets;
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first, so strncasecmp stays within both views, which need not end in
    // a null character.
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The number after a key's prefix ("FILE12" gives 12), when the key is prefix and digits.
std::optional<long> KeyNumber(std::string_view key, std::string_view prefix) {
    if (key.size() <= prefix.size() || !EqualIgnoringCase(key.substr(0, prefix.size()), prefix)) {
        return std::nullopt;
    }
    long number = 0;
    const auto digits = key.substr(prefix.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Only the plain spelling names the entry, as in "FILE12" but not "FILE012" or "FILE+12".
    if (error != std::errc() || end != digits.data() + digits.size() ||
        std::to_string(number) != digits) {
        return std::nullopt;
    }
    // A minus sign passes the check, so "FILE-3" gives -3; such an entry is stored but not listed,
    // as the listing starts at 1.
    return number;
}

std::string ListValue(const char* value) {
    std::string text = std::string(value).substr(0, kMaxValueLength);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// The parser takes a return of 0 as an error, so keys and sections of no interest return 1 as
// well.
int OnKey(void* user, const char* section, const char* name, const char* value) {
    auto& keys = *static_cast<ListKeys*>(user);
    if (!EqualIgnoringCase(section, "FILES")) {
        return 1;
    }
    if (EqualIgnoringCase(name, "COUNT")) {
        if (!keys.count) {
            keys.count = value;
        }
    } else if (const auto file = KeyNumber(name, "FILE")) {
        // try_emplace leaves an existing entry alone, so the first of several equal keys counts,
        // as with COUNT.
        keys.files.try_emplace(*file, ListValue(value));
    } else if (const auto target = KeyNumber(name, "TARGET")) {
        keys.targets.try_emplace(*target, ListValue(value));
    }
    return 1;
}

}  // namespace

std::vector<ComponentEntry> ReadComponentList(const std::string& path) {
    ListKeys keys;
    // A negative result means that the file could not be read at all. A positive one is the line
    // number of a syntax error, and the keys collected are still used.
    if (ini_parse(path.c_str(), OnKey, &keys) < 0) {
        return {};
    }
    const std::string countText = keys.count.value_or("");
    long count = 0;
    const auto [end, error] =
        std::from_chars(countText.data(), countText.data() + countText.size(), count);
    // Text after the digits, as in "2x", makes the count 0, and so does an empty or missing COUNT.
    if (error != std::errc() || end != countText.data() + countText.size()) {
        count = 0;
    }
    // The map is sorted, so its last key is the highest number: COUNT=1000000 with FILE3 as the
    // last file ends after 3 entries.
    const long lastFile = keys.files.empty() ? 0 : keys.files.rbegin()->first;
    std::vector<ComponentEntry> entries;
    for (long number = 1; number <= std::min(count, lastFile); ++number) {
        const auto file = keys.files.find(number);
        const auto target = keys.targets.find(number);
        // A gap in the numbers keeps its place as an entry with an empty file name, which DoExpand
        // refuses and logs.
        entries.push_back({file == keys.files.end() ? "" : file->second,
                           target == keys.targets.end() ? "" : target->second});
    }
    return entries;
}

}  // namespace t4200::updater
