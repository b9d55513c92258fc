#pragma once

#include <optional>
#include <string_view>

namespace t4200 {

// The TOML reader follows a dotted key ("a.b.c = 1") or a table header ("[a.b.c]") one level
// deeper for every part, and tens of thousands of parts overflow the stack. Looks at the text as
// the reader will, skipping texts and comments, and returns the line of the first key of more
// than `most_parts` parts.
std::optional<int> LineOfDeepKey(std::string_view text, int most_parts);

}  // namespace t4200
