/*
 * Checks the HTML report of a session and the wrapping of its task text. Sessions are given up
 * first, so that the report has a final outcome to show. The report is then searched for fragments
 * rather than compared whole, which leaves its layout free to change.
 */
#include "exercises/trainer_report.h"

#include <gtest/gtest.h>

#include "exercise_fixture.h"
#include "exercises/exercise_session.h"

namespace t4200 {
namespace {

using TrainerReportTest = ExerciseTest;

// Title, task and trainee name contain markup characters, which must come out escaped.
TEST_F(TrainerReportTest, TellsWhoWhatWhenAndHowEscaped) {
    ExerciseSession session(simulator, Parsed(R"(title = "Power <up>"
task = "Switch main power on & wait."
[[goal]]
power = true
[[goal]]
text = "Never happens"
motor = "forward"
)"));
    // 65300 ms is one minute and 5.3 seconds, shown in the report as 1:05.3.
    simulator.Advance(65300);
    simulator.Apply(MainPowerSwitch{true});
    session.KeyPressed(KeypadKey::Up);
    session.Grader().GiveUp();
    const std::string html = TrainerReportHtml(
        session.Grader(), {"Ann <script>", "2026-12-16 10:00", "seed 3\nwait 65300\npower on\n"});
    for (const std::string_view part :
         {"<title>Power &lt;up&gt; - Ann &lt;script&gt;</title>", "<td>Ann &lt;script&gt;</td>",
          "<td>2026-12-16 10:00</td>", "<b>Not passed (given up)</b>",
          "Switch main power on &amp; wait.", "<tr><td>main power on</td><td>1:05.3</td></tr>",
          "<tr><td>Never happens</td><td>no</td></tr>", "<th>Keys used</th><td>1</td>",
          "<pre>seed 3\nwait 65300\npower on\n</pre>"}) {
        EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
    }
    EXPECT_EQ(html.find("<script>"), std::string::npos);
}

// The task as the trainer broke it into lines in the file reads as wrapped paragraphs, in the
// pane and in the report alike.
TEST_F(TrainerReportTest, TaskReadsAsWrappedParagraphs) {
    // Single line breaks and indentation become one space, while a run of blank lines becomes one
    // paragraph break. A line that starts with a dash or an asterisk keeps its own line, and the
    // indented line after it joins it.
    const struct {
        std::string_view file;
        std::string_view wrapped;
    } cases[] = {
        {"\nSet the accel time\n  with the keypad.\n", "Set the accel time with the keypad."},
        {"One.\r\n\n\n\nTwo.\n\n", "One.\n\nTwo."},
        {"Then:\n- run,\n  at 30 Hz\n* and stop", "Then:\n- run, at 30 Hz\n* and stop"},
        {"", ""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(WrappedTask(each.file), each.wrapped) << each.file;
    }

    ExerciseSession session(simulator, Parsed(R"(title = "Lists"
task = """
Run & stop
the motor:
- forward

- reverse"""
[[goal]]
power = true
)"));
    session.Grader().GiveUp();
    const std::string html = TrainerReportHtml(session.Grader(), {});
    // The blank line between the two list entries starts a new paragraph, whereas the first entry
    // follows its text after a line break only.
    EXPECT_NE(html.find("<p>Run &amp; stop the motor:<br>\n- forward</p>\n<p>- reverse</p>"),
              std::string::npos)
        << html;
}

}  // namespace
}  // namespace t4200
