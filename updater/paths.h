#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace t4200::updater {

// s with a separator appended when it is not empty and does not end in one.
std::string WithTrailingSlash(std::string s);

// A folder in the form that is put in place of a folder token: an absolute folder without its
// trailing separator; the root, a relative folder or an empty text with "/." at the end (so that
// a later separator still gives a valid folder: "/" gives "/.", "" gives ".").
std::string AsTokenFolder(std::string s);

// The user's temporary folder with a trailing separator.
std::string UserTempFolder();

// How the simulator names the folder of one update run in the temporary folder; the updater
// removes such a folder when the run is over.
inline constexpr std::string_view kRunFolderPrefix = "t4200sim-update-";

// The user's Documents folder without a trailing separator; empty when the desktop cannot tell.
std::string UserDocumentsFolder();

// The folders that the tokens of a list file's target folders stand for.
struct FolderTokens {
    std::string win;  // WIN: shared data
    std::string app;  // APP: the updater's current folder, inherited from the simulator
    std::string sys;  // SYS: system libraries
    std::string tmp;  // TMP: the temporary folder
    std::string pf;   // PF: installed programs

    static FolderTokens OfThisSystem();
};

// The folder for a token name (upper case, without braces) in the form of AsTokenFolder; none
// for a name that is not a token.
std::optional<std::string> TokenFolder(std::string_view prefix, const FolderTokens& folders);

// The target folder with every known "{NAME}" token replaced (names in any case; a replaced
// folder's own tokens are expanded too) and a trailing separator added. Unknown tokens and an
// unclosed "{" stay as they are; an empty target stays empty (the current folder).
std::string ExpandPath(std::string target, const FolderTokens& folders);

}  // namespace t4200::updater
