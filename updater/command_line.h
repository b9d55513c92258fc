#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace t4200::updater {

// Splits a command-line text into its arguments. Every character up to and including the space
// separates arguments; a double quote starts or ends a quoted stretch in which separators belong
// to the argument, and the quotes are removed; an empty quoted pair at the start of an argument
// is skipped; a backslash is an ordinary character, so a quoted folder ending in one stays one
// argument. The simulator builds the updater's command line as text and starts the updater with
// the arguments this gives.
std::vector<std::string> SplitCommandLine(std::string_view text);

}  // namespace t4200::updater
