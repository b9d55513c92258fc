/*
 * Tests a parsed set file against the parameter table, leaving the drive unchanged, and words the
 * outcome for a refusal. The Checker takes over the problems found while parsing, then settles the
 * control method's column, because availability, selections and the running check depend on it,
 * and only then goes through the lines. Each line gets at most one problem here, from the first
 * test it fails. The problems are finally merged by line number, which SetRefusal prints.
 */
#include "parameter_sets/set_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "operator/number_text.h"
#include "operator/parameter_store.h"
#include "parameters/monitor_table.h"
#include "parameters/parameter_model.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {

bool IsWhole(float value) {
    return value == std::nearbyint(value);
}

bool IsParameterAddress(const DriveState& drive, float value) {
    if (value == 0.0F || value == static_cast<float>(kNoAddress)) {
        return true;  // no parameter: the keypad shows " ----"
    }
    return IsWhole(value) && std::any_of(drive.ParameterTable.begin(), drive.ParameterTable.end(),
                                         [&](const ParameterEntry& entry) {
                                             // Table rows with the group letter '-' do not count
                                             // as a parameter an address may point to.
                                             return entry.Address == value &&
                                                    entry.GroupLetter != '-';
                                         });
}

// The value must be whole because the lookup truncates: 1.5 would otherwise be found as selection
// 1. The item must also be marked for the column, so a selection can pass under one control method
// and be refused under another.
bool IsSelection(const ParameterEntry& entry, float value, int column) {
    if (!IsWhole(value)) {
        return false;
    }
    const SelectionItem* item = entry.SelItems.Find(TruncatedTo<int>(value));
    return item != nullptr && item->Modes[static_cast<std::size_t>(column)] != 0;
}

// Keeps references to the drive and the file, so it must not outlive either. One object serves one
// Check: first_line_ is not emptied, and a second run would report the known parameters as set
// again.
class Checker {
public:
    Checker(const DriveState& drive, const SetFile& file, bool running)
        : drive_(drive), file_(file), running_(running), column_(drive.ControlMethodColumn) {}

    std::vector<SetProblem> Check() {
        problems_ = file_.Problems;
        FindControlMethod();
        for (const SetLine& line : file_.Lines) {
            CheckLine(line);
        }
        std::stable_sort(problems_.begin(), problems_.end(),
                         [](const SetProblem& a, const SetProblem& b) { return a.Line < b.Line; });
        return problems_;
    }

private:
    void Problem(const SetLine& line, const std::string& text) {
        problems_.push_back(
            {line.Line, FormatParameterNumber(line.Number) + " = " + line.Text + ": " + text});
    }

    // The column the file's values belong to: its A1-02, or the drive's while that is missing.
    void FindControlMethod() {
        // The first A1-02 line decides; CheckLine reports a later one as set again.
        const auto a1_02 = std::find_if(
            file_.Lines.begin(), file_.Lines.end(),
            [](const SetLine& line) { return line.Number == kControlMethodSelection; });
        if (a1_02 == file_.Lines.end()) {
            problems_.push_back({0, "no A1-02 line: a set names its control method"});
            return;
        }
        // With an unusable A1-02 the drive's column stays in force and method_text_ stays "?", so
        // the other lines can still be checked. CheckLine reports the bad value itself.
        if (IsWhole(a1_02->Value)) {
            if (const auto column = ControlMethodColumnOf(a1_02->Value)) {
                column_ = *column;
                method_text_ = a1_02->Text;
            }
        }
    }

    void CheckLine(const SetLine& line) {
        const ParameterEntry* entry = FindByNumber(drive_, line.Number);
        if (entry == nullptr) {
            Problem(line, FetchMonitor(drive_, line.Number) ? "a monitor, which cannot be set"
                                                            : "no such parameter");
            return;
        }
        if (const auto [first, fresh] = first_line_.try_emplace(entry->ListNo, line.Line); !fresh) {
            Problem(line, "set again (first on line " + std::to_string(first->second) + ")");
            return;
        }
        // A1-03 and A1-02 bypass CheckValue and its limits: the first must be an initialization
        // code, the second a value that selects a column.
        if (line.Number == kInitializeParameters) {
            CheckInitialization(line);
        } else if (line.Number == kControlMethodSelection) {
            if (!IsWhole(line.Value) || !ControlMethodColumnOf(line.Value)) {
                Problem(line,
                        "not a control method (0 V/f, 2 V/f with speed feedback, 5 PM motor)");
            } else {
                CheckRunning(line, *entry);
            }
        } else {
            CheckValue(line, *entry);
        }
    }

    // While the drive runs, even a valid code is refused, whatever value the table holds.
    void CheckInitialization(const SetLine& line) {
        if (!IsWhole(line.Value) || !IsInitializationCode(TruncatedTo<int>(line.Value))) {
            Problem(line, "not an initialization code (1110, 2220, 3330, 4440 or 5550)");
        } else if (running_) {
            Problem(line, "cannot initialize while the drive runs");
        }
    }

    void CheckValue(const SetLine& line, const ParameterEntry& entry) {
        // Availability is judged for the file's column, not for the method the drive is using now.
        if (!IsParameterAvailableIn(drive_, entry, column_)) {
            Problem(line,
                    "not a parameter of the set's control method (A1-02 = " + method_text_ + ")");
            return;
        }
        const int decimals = DecimalsOfStep(entry.RangeStep);
        // The parser counts decimals without trailing zeros, so a field with two decimals takes
        // 1.230 but not 1.234. Testing this before the limits means that a value with too many
        // decimals is reported for that alone.
        if (line.Decimals > decimals) {
            Problem(line,
                    "more decimals than the parameter takes (" + std::to_string(decimals) + ")");
        } else if (line.Value > entry.MaxValue) {
            Problem(line, "above the maximum " + FixedText(entry.MaxValue, decimals));
        } else if (line.Value < entry.MinValue) {
            Problem(line, "below the minimum " + FixedText(entry.MinValue, decimals));
        } else if (entry.EditType == edit_type::kSelection &&
                   !IsSelection(entry, line.Value, column_)) {
            Problem(line, "not one of the parameter's selections");
        } else if (entry.EditType == edit_type::kParameterAddress &&
                   !IsParameterAddress(drive_, line.Value)) {
            Problem(line, "not the address of a parameter");
        } else {
            CheckRunning(line, entry);
        }
    }

    // The keypad locks every value that may not change while a run command is in force.
    void CheckRunning(const SetLine& line, const ParameterEntry& entry) {
        if (running_ && entry.RunEdit == 0 &&
            line.Value != entry.Values[static_cast<std::size_t>(column_)]) {
            Problem(line, "cannot be changed while the drive runs");
        }
    }

    const DriveState& drive_;
    const SetFile& file_;
    bool running_;
    int column_;
    // The A1-02 text as the file writes it, quoted when a parameter is not available.
    std::string method_text_ = "?";
    std::vector<SetProblem> problems_;
    // The line on which each parameter first appeared, by its ListNo.
    std::map<std::uint16_t, int> first_line_;
};

}  // namespace

std::vector<SetProblem> CheckSetFile(const DriveState& drive, const SetFile& file, bool running) {
    if (!file.NotASet.empty()) {
        return {{0, file.NotASet}};
    }
    return Checker(drive, file, running).Check();
}

std::string RefusalHeadline(const std::vector<SetProblem>& problems, bool not_a_set) {
    if (not_a_set) {
        return "is not a T4200 parameter set";
    }
    return "is not a parameter set this drive can take (" + std::to_string(problems.size()) +
           (problems.size() == 1 ? " problem)" : " problems)");
}

std::string SetRefusal(const std::string& file, const std::vector<SetProblem>& problems,
                       bool not_a_set) {
    const auto told = [](const SetProblem& problem) {
        return (problem.Line > 0 ? "line " + std::to_string(problem.Line) + ": " : "") +
               problem.Text;
    };
    std::string text = file + " " + RefusalHeadline(problems, not_a_set) + ":";
    if (problems.size() == 1) {
        return text + " " + told(problems.front());
    }
    for (std::size_t i = 0; i < problems.size() && i < kProblemsTold; ++i) {
        text += "\n" + file + ": " + told(problems[i]);
    }
    // With 7 problems, five are listed and the last line says "... and 2 more".
    if (problems.size() > kProblemsTold) {
        text +=
            "\n" + file + ": ... and " + std::to_string(problems.size() - kProblemsTold) + " more";
    }
    return text;
}

}  // namespace t4200
