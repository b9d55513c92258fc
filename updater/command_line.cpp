/*
 * Cuts a command line into arguments in one pass, with a single index that skips separators and
 * empty quoted pairs and then gathers one argument.
 */
#include "updater/command_line.h"

namespace t4200::updater {

namespace {

// Without the cast, bytes above 127 would be negative where char is signed, and UTF-8 letters
// would separate arguments.
bool IsSeparator(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view text) {
    std::vector<std::string> args;
    std::size_t i = 0;
    for (;;) {
        for (;;) {
            while (i < text.size() && IsSeparator(text[i])) {
                ++i;
            }
            if (text.substr(i, 2) != "\"\"") {
                break;
            }
            i += 2;
        }
        std::string arg;
        while (i < text.size() && !IsSeparator(text[i])) {
            if (text[i] == '"') {
                const std::size_t close = text.find('"', i + 1);
                // A quote that is never closed runs to the end of the text, so "a b without its
                // closing quote gives the argument a b.
                const std::size_t end = close == std::string_view::npos ? text.size() : close;
                arg.append(text.substr(i + 1, end - i - 1));
                i = close == std::string_view::npos ? end : close + 1;
            } else {
                arg += text[i++];
            }
        }
        // The text ends at the first argument that comes out empty.
        if (arg.empty()) {
            return args;
        }
        args.push_back(std::move(arg));
    }
}

}  // namespace t4200::updater
