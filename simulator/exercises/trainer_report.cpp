/*
 * Turns a grader's result and the session details into one self-contained HTML page, with its
 * styles inline. Text from the exercise, the trainee and the recording passes through HtmlEscaped
 * before it joins the markup. The task is first wrapped into plain text whose line breaks carry
 * the structure, and those breaks then become tags. The grader is only read, so a report can also
 * be made of a session that is still open.
 */
#include "exercises/trainer_report.h"

#include <cstdio>

#include "text/html_escaped.h"
#include "text/trimmed.h"

namespace t4200 {

namespace {

std::string Row(std::string_view label, std::string_view value) {
    return "<tr><th>" + HtmlEscaped(label) + "</th><td>" + HtmlEscaped(value) + "</td></tr>\n";
}

// The wrapped task as HTML paragraphs, list items on lines of their own.
std::string TaskHtml(std::string_view task) {
    std::string html = "<p>";
    const std::string text = WrappedTask(task);
    // WrappedTask leaves two kinds of break: "\n\n" parts paragraphs and a single '\n' comes
    // before a list item. The second '\n' of a pair is skipped here, or it would add a stray line
    // break to the new paragraph.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            html += HtmlEscaped(std::string_view(&text[i], 1));
        } else if (i + 1 < text.size() && text[i + 1] == '\n') {
            html += "</p>\n<p>";
            ++i;
        } else {
            html += "<br>\n";
        }
    }
    return html + "</p>";
}

}  // namespace

std::string WrappedTask(std::string_view task) {
    std::string text;
    bool paragraph_open = false;
    while (!task.empty()) {
        const auto end = task.find('\n');
        const std::string_view line = Trimmed(task.substr(0, end));
        // The last line has no '\n'; npos + 1 would wrap to 0 and hand back the same text forever.
        task = end == std::string_view::npos ? std::string_view() : task.substr(end + 1);
        if (line.empty()) {
            // Only the first of several empty lines parts the paragraphs, and empty lines at the
            // top add nothing.
            if (paragraph_open) {
                text += "\n\n";
            }
            paragraph_open = false;
            continue;
        }
        if (paragraph_open) {
            // "Set it\nto 5.\n\n- run\n- stop" becomes "Set it to 5.\n\n- run\n- stop": the second
            // line joins with a space, "- run" follows the paragraph break directly and "- stop"
            // gets its own '\n'.
            text += line.starts_with("- ") || line.starts_with("* ") ? '\n' : ' ';
        }
        text += line;
        paragraph_open = true;
    }
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

std::string SessionTimeText(std::int64_t ms) {
    char text[32];
    // The seconds are padded to four characters, so 65300 ms gives 1 and 05.3, "1:05.3". Minutes
    // are not split into hours: 3600000 ms reads "60:00.0".
    std::snprintf(text, sizeof text, "%lld:%04.1f", static_cast<long long>(ms / 60000),
                  static_cast<double>(ms % 60000) / 1000.0);
    return text;
}

std::string TrainerReportHtml(const Grader& grader, const ReportDetails& details) {
    const Exercise& exercise = grader.Exercise();
    const bool passed = grader.Outcome() == Outcome::Passed;
    // A session still running also reads "Not passed", without a reason, as the fail reason is
    // empty until it fails.
    std::string result = passed ? "Passed" : "Not passed";
    if (!grader.FailReason().empty()) {
        result += " (" + grader.FailReason() + ")";
    }
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>" + HtmlEscaped(exercise.Title) +
        " - " + HtmlEscaped(details.Trainee) +
        "</title>\n<style>body{font-family:sans-serif;margin:2em}th{text-align:left;"
        "padding-right:1em}td,th{vertical-align:top;padding:2px 8px}.passed{color:#060}"
        ".failed{color:#a00}pre{background:#f4f4f4;padding:1em}</style>\n</head><body>\n<h1>" +
        HtmlEscaped(exercise.Title) + "</h1>\n<table>\n" + Row("Trainee", details.Trainee) +
        Row("Date", details.Date) + "<tr><th>Result</th><td class=\"" +
        (passed ? "passed" : "failed") + "\"><b>" + HtmlEscaped(result) + "</b></td></tr>\n" +
        Row("Time used", SessionTimeText(grader.ElapsedMs())) +
        Row("Keys used", std::to_string(grader.KeysUsed())) + "</table>\n<h2>Task</h2>\n" +
        TaskHtml(exercise.Task) + "\n<h2>Goals" + (exercise.Ordered ? " (in this order)" : "") +
        "</h2>\n<table>\n<tr><th>Goal</th><th>Reached</th></tr>\n";
    for (std::size_t i = 0; i < exercise.Goals.size(); ++i) {
        // Goals are matched by index, so the grader has to keep one progress entry for each goal,
        // in the exercise's order.
        const GoalProgress& progress = grader.Goals()[i];
        // A state goal that was reached and then lost is no longer Met, so it shows "no" even if a
        // time is still stored.
        const std::string reached =
            progress.Met && progress.ReachedMs ? SessionTimeText(*progress.ReachedMs) : "no";
        html +=
            "<tr><td>" + HtmlEscaped(exercise.Goals[i].Text) + "</td><td>" + reached + "</td></tr>\n";
    }
    html +=
        "</table>\n<h2>Session</h2>\n<p>Replay it with <code>t4200sim-cli --exercise "
        "EXERCISE-FILE SESSION-FILE</code> or open it in the simulator.</p>\n<pre>" +
        HtmlEscaped(details.Recording) + "</pre>\n</body></html>\n";
    return html;
}

}  // namespace t4200
