#pragma once

#include <string>
#include <string_view>

namespace t4200 {

// Text made safe for HTML element content and attribute values.
std::string HtmlEscaped(std::string_view text);

}  // namespace t4200
