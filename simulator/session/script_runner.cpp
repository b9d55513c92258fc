/*
 * Feeds a script to a ScriptSession line by line and turns the way the run ends into an exit
 * status. The loop stops at the end of input, at the first refused line, when the output fails or
 * when the session says it has ended. After the loop a failed read is reported ahead of a failed
 * write, and differences decide the status only when both went well.
 */
#include "session/script_runner.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "text/file_text.h"

namespace t4200 {

namespace {

enum class LineRead { Line, TooLong, End };

// Reads up to the next newline, keeping at most kMaxLineLength characters of it.
LineRead ReadLine(std::istream& script, std::string& line) {
    line.clear();
    bool any = false;
    bool too_long = false;
    for (char c = 0; script.get(c);) {
        any = true;
        if (c == '\n') {
            break;
        }
        // A line of exactly 65536 characters still passes. From the next one on, characters are
        // read but dropped, so the stream ends up at the start of the following line.
        if (line.size() < kMaxLineLength) {
            line += c;
        } else {
            too_long = true;
        }
    }
    // An empty line has at least read its newline, so only a stream that gives nothing counts as
    // End. A last line without a newline is still returned.
    if (!any) {
        return LineRead::End;
    }
    return too_long ? LineRead::TooLong : LineRead::Line;
}

}  // namespace

bool WriteFailed(std::ostream& out, std::ostream& errors) {
    if (out && out.flush()) {
        return false;
    }
    errors << "t4200sim-cli: writing the output failed";
    if (errno != 0) {
        errors << ": " << std::strerror(errno);
    }
    errors << '\n';
    return true;
}

int RunScript(ScriptSession& session, std::istream& script, std::ostream& errors) {
    std::ostream& out = session.Out();
    std::string line;
    for (long line_number = 1;; ++line_number) {
        const LineRead read = ReadLine(script, line);
        if (read == LineRead::End) {
            break;
        }
        if (line_number == 1) {
            line = std::string(WithoutByteOrderMark(line));
        }
        std::optional<std::string> error;
        if (read == LineRead::TooLong) {
            error = "longer than " + std::to_string(kMaxLineLength) + " characters";
        } else {
            error = session.Execute(line);
        }
        if (error) {
            // Flushed first so the session's output precedes the error text; if that fails, status
            // 3 wins over the refused line's 2.
            if (WriteFailed(out, errors)) {
                return kExitOutputFailed;
            }
            // A refused parameter set names each of its problems on a line of its own.
            std::istringstream reasons(*error);
            for (std::string reason; std::getline(reasons, reason);) {
                errors << "error: line " << line_number << ": " << reason << '\n';
            }
            return kExitBadInput;
        }
        // A stream that failed stays failed: stop at once rather than run on unseen.
        if (!out && WriteFailed(out, errors)) {
            return kExitOutputFailed;
        }
        if (session.Ended()) {
            break;
        }
    }
    if (script.bad()) {
        out.flush();
        errors << "t4200sim-cli: reading the commands failed\n";
        return kExitBadInput;
    }
    if (WriteFailed(out, errors)) {
        return kExitOutputFailed;
    }
    return session.DifferencesFound() ? kExitSetsDiffer : kExitDone;
}

}  // namespace t4200
