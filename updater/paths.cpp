/*
 * Finds the folders the updater works with and replaces tokens such as {APP} in target folders.
 * ExpandPath looks for names in braces, and TokenFolder gives the folder for each, shaped by
 * AsTokenFolder so that the text after the token can follow directly.
 */
#include "updater/paths.h"

#include <QStandardPaths>
#include <filesystem>

#include "text/letter_case.h"

namespace t4200::updater {

namespace {

// A folder whose own name holds a token would otherwise be expanded without end.
constexpr int kMaxReplacements = 64;

}  // namespace

// An empty text stays empty, as it means the current folder; adding a slash would turn it into the
// root folder.
std::string WithTrailingSlash(std::string s) {
    if (!s.empty() && s.back() != '/') {
        s += '/';
    }
    return s;
}

// Shapes a folder so that "/docs" can follow it: "/opt/" gives "/opt", "/" gives "/.", "pack"
// gives "pack/." and an empty folder gives ".".
std::string AsTokenFolder(std::string s) {
    s = WithTrailingSlash(std::move(s));
    if (s.size() > 1 && s.front() == '/') {
        s.pop_back();
    } else {
        s += '.';
    }
    return s;
}

std::string UserTempFolder() {
    return WithTrailingSlash(
        QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString());
}

std::string UserDocumentsFolder() {
    std::string folder =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    // Stopping at one character keeps the root folder "/" from becoming empty.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

FolderTokens FolderTokens::OfThisSystem() {
    // If the current folder cannot be determined, the path is empty, and {APP} then expands to
    // ".".
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return {.win = "/usr/share",
            .app = current.string(),
            .sys = "/usr/lib",
            .tmp = UserTempFolder(),
            .pf = "/opt"};
}

// Compares exactly, so prefix must already be in upper case, as ExpandPath passes it.
std::optional<std::string> TokenFolder(std::string_view prefix, const FolderTokens& folders) {
    const struct {
        std::string_view name;
        const std::string& folder;
    } tokens[] = {{"WIN", folders.win},
                  {"APP", folders.app},
                  {"SYS", folders.sys},
                  {"TMP", folders.tmp},
                  {"PF", folders.pf}};
    for (const auto& token : tokens) {
        if (prefix == token.name) {
            return AsTokenFolder(token.folder);
        }
    }
    return std::nullopt;
}

std::string ExpandPath(std::string target, const FolderTokens& folders) {
    constexpr std::size_t kNone = std::string::npos;
    std::size_t open = kNone;
    int replacements = 0;
    for (std::size_t i = 0; i < target.size(); ++i) {
        // A second opening brace does not start a new token: "{x{APP}" is read as the one name
        // "X{APP", which is unknown and stays as written.
        if (open == kNone && target[i] == '{') {
            open = i;
        } else if (open != kNone && target[i] == '}') {
            const std::size_t start = open;
            open = kNone;
            // Once the limit is reached, further tokens stay in the text unchanged.
            if (replacements == kMaxReplacements) {
                continue;
            }
            const auto folder = TokenFolder(
                UpperCase(std::string_view(target).substr(start + 1, i - start - 1)), folders);
            if (folder) {
                target.replace(start, i - start + 1, *folder);
                ++replacements;
                // For a token at the very start, this wraps round to the largest value, and the
                // loop's ++i brings it back to 0.
                i = start - 1;  // scan on at the first character of the folder put in
            }
        }
    }
    return WithTrailingSlash(std::move(target));
}

}  // namespace t4200::updater
