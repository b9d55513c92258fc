// Any bytes as a rich-text file of the information dialogs. Besides memory errors and undefined
// behaviour: the text read is UTF-8, its size grows at most linearly with the input, and every
// font size is one the window can set.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "shell/rtf/rtf_reader.h"
#include "utf8_check.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    t4200::rtf::LooksLikeRtf(bytes);
    const t4200::rtf::Document document = t4200::rtf::ParseRtf(bytes);
    std::size_t textBytes = 0;
    for (const auto& paragraph : document.paragraphs) {
        for (const auto& run : paragraph.runs) {
            if (!t4200::fuzz::IsUtf8(run.text)) {
                Fail("a run's text is not UTF-8");
            }
            if (run.format.font_size_half_points <= 0 || run.format.font_size_half_points > 3276) {
                Fail("a font size the window cannot set");
            }
            textBytes += run.text.size();
        }
    }
    // Every input byte gives at most one character of at most three bytes (U+FFFD, U+2028 and
    // the Windows-1252 punctuation); one paragraph at least.
    if (textBytes > 3 * size || document.paragraphs.size() > size + 1) {
        Fail("the text read grows faster than the input");
    }
    return 0;
}
