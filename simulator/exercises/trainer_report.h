#pragma once

#include <string>
#include <string_view>

#include "exercises/grader.h"

namespace t4200 {

// What the report tells besides the grading: who, when, and the session as a recording.
struct ReportDetails {
    std::string Trainee;
    std::string Date;
    std::string Recording;  // the session as a t4200sim-cli script
};

// A page for the trainer: the exercise, the trainee, the result, each goal with the time it was
// reached, the time and keys used, and the whole session to replay.
std::string TrainerReportHtml(const Grader& grader, const ReportDetails& details);

// The task as it reads: trainers break a long task into lines as they write the file, so the lines
// of a paragraph join with a space, paragraphs are parted by an empty line ("\n\n") and a list
// item ("- ", "* ") starts a line of its own ("\n").
std::string WrappedTask(std::string_view task);

// The text of a session time: "1:05.3" (minutes, seconds and tenths).
std::string SessionTimeText(std::int64_t ms);

}  // namespace t4200
