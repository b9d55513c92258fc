#include "exercises/trainer_report.h"

#include <gtest/gtest.h>

#include "exercise_fixture.h"
#include "exercises/exercise_session.h"

namespace t4200 {
namespace {

using TrainerReportTest = ExerciseTest;

TEST_F(TrainerReportTest, TellsWhoWhatWhenAndHowEscaped) {
    ExerciseSession session(simulator, Parsed(R"(title = "Power <up>"
task = "Switch main power on & wait."
[[goal]]
power = true
[[goal]]
text = "Never happens"
motor = "forward"
)"));
    simulator.Advance(65300);
    simulator.Panel().MainPower.Active = true;
    session.KeyPressed("up");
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

}  // namespace
}  // namespace t4200
