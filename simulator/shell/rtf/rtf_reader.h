#pragma once

#include <string_view>

#include "shell/rtf/rtf_document.h"

namespace t4200::rtf {

// True when the bytes start as a rich-text file does ("{\rtf").
bool LooksLikeRtf(std::string_view bytes);

// Reads groups, \par, \line, \tab, \b, \i, \ul, \fs, \cf with the colour table, \'hh
// (Windows-1252), \uN with its \uc fallback, paragraph alignment and the common special characters.
// Font table, style sheet, document information, pictures and every \* destination are skipped;
// other control words are ignored. Malformed input never fails: the reader returns what it could
// read, in time linear in the input, whatever the nesting, the numbers or the balance of the
// groups.
Document ParseRtf(std::string_view bytes);

}  // namespace t4200::rtf
