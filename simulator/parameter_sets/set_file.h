#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parameter_sets/set_values.h"

namespace t4200 {

// The format this program writes and the newest it reads.
inline constexpr int kSetFormat = 1;

// A parameter set is a few kilobytes; a file far larger is not one and is not read.
inline constexpr std::size_t kLargestSetFile = std::size_t{1} << 20;

// One thing wrong with a set file; line 0 stands for the file as a whole.
struct SetProblem {
    int Line = 0;
    std::string Text;

    friend bool operator==(const SetProblem&, const SetProblem&) = default;
};

// One "number = value" line as written.
struct SetLine {
    int Line = 0;
    ParameterNumber Number;
    float Value = 0.0F;
    int Decimals = 0;  // written after the point, trailing zeros left out
    std::string Text;  // the value as written
};

// A set file read line by line, before its values are checked against the table.
struct SetFile {
    std::vector<SetLine> Lines;
    std::vector<SetProblem> Problems;
    // Why the text is no parameter set at all ("the file is empty"); empty when it begins as one.
    // Such a text is not read further: its lines would only list what it is not.
    std::string NotASet;
};

struct SetHeader {
    std::string Program;  // the version of the program that writes the set
    std::string Saved;    // the date and time it was written
};

// Reads the text of a set file: its header ("format = 1" first, then "program", "saved" and
// "contents"), its "number = value" lines and "#" comments. Finds what is wrong with the form of
// each line; the values are checked by CheckSetFile. Binary data, an empty text or one whose
// first line is not the format line is no set at all.
SetFile ParseSetFile(std::string_view text);

// Whether a text begins as a set file does: its first line that is more than a comment is the
// format line. Tells a set file from any other text file of the same suffix.
bool BeginsAsSetFile(std::string_view text);

// The text of a set file holding the set, A1-02 and A1-03 first, each line with the name of its
// parameter as a comment.
std::string WriteSetFile(const DriveState& drive, const ParameterSet& set, SetContents contents,
                         const SetHeader& header);

}  // namespace t4200
