/*
 * Adds the `params` command, which saves the drive's parameters to a file, loads a file into the
 * drive or compares two sets. Saving builds the whole text before the disk is touched; loading
 * hands the file's text to LoadParameterSet and prints the changes it reports. For a comparison
 * each side first becomes a ParameterSet, whether it comes from the drive, the defaults or a file.
 * The helpers report failure by throwing CommandError, so the lines after a call run only when it
 * succeeded.
 */
#include "cli/parameter_set_commands.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli_session.h"
#include "parameter_sets/set_check.h"
#include "parameter_sets/set_compare.h"
#include "parameter_sets/set_load.h"

namespace t4200 {

namespace {

// A parameter set is a few kilobytes; anything far larger is not one and is not read whole.
constexpr std::uintmax_t kLargestSetFile = 1U << 20;

std::string ReadSetFile(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A failed size query is not an error yet: the read below decides whether the path is
    // readable. A file of exactly 1048576 bytes still passes.
    if (!error && size > kLargestSetFile) {
        throw CommandError(path + ": larger than 1 MiB, not a parameter set");
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // Inserting an empty file's buffer sets failbit on `text`, so this branch is also entered for
    // an empty file. The two checks inside then find nothing wrong and the empty text is returned,
    // leaving the verdict to the parser.
    if (!file || !(text << file.rdbuf()) || text.str().size() > kLargestSetFile) {
        if (text.str().size() > kLargestSetFile) {
            throw CommandError(path + ": larger than 1 MiB, not a parameter set");
        }
        if (!file.is_open() || file.bad()) {
            throw CommandError("cannot read " + path);
        }
    }
    return text.str();
}

// Written beside the target and renamed over it, so a failed write leaves the old file whole.
void WriteSetFileAtomically(const std::string& path, const std::string& text) {
    // The temporary sits in the target's own directory, so the rename stays within one file
    // system. An existing file of that name is overwritten.
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        // The explicit flush brings a late write error, such as a full disk, to light here; the
        // destructor would swallow it.
        if (!file || !(file << text) || !file.flush()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw CommandError("cannot write " + path);
        }
    }
    // The block above has closed the stream by now, so the rename moves a completely written file.
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw CommandError("cannot write " + path);
    }
}

// Every problem of the file on its own line, each naming the file and the line.
[[noreturn]] void Refuse(const std::string& path, const std::vector<SetProblem>& problems) {
    std::string text;
    for (const SetProblem& problem : problems) {
        if (!text.empty()) {
            text += '\n';
        }
        text += path + ": " +
                (problem.Line > 0 ? "line " + std::to_string(problem.Line) + ": " : "") +
                problem.Text;
    }
    throw CommandError(text);
}

std::string NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The format yields 23 characters for a four-digit year, plus the terminator, so 32 bytes are
    // enough.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

ParameterSet SetNamed(Simulator& sim, const std::string& name) {
    // The two reserved words win over files of the same name; such a file can still be given as
    // "./drive".
    if (name == "drive") {
        return DriveSet(sim.Drive());
    }
    if (name == "defaults") {
        return DefaultSet(sim.Drive());
    }
    const SetFile file = ParseSetFile(ReadSetFile(name));
    // Refuse throws, so SetAfterLoading only receives a file in which the check found no problem.
    if (const auto problems = CheckSetFile(sim.Drive(), file, false); !problems.empty()) {
        Refuse(name, problems);
    }
    return SetAfterLoading(sim.Drive(), file);
}

}  // namespace

void DefineParameterSetCommands(CliSession& session) {
    // The handler keeps a reference to the session, so the session has to outlive its command
    // table. w[0] is the command word itself, which makes "params save FILE" three words long.
    session.Define("params", [&session](CommandWords w) {
        constexpr std::string_view kUsage =
            "params save FILE [all|modified] | params load FILE | params diff A B";
        Simulator& sim = session.Sim();
        if (w.size() >= 3 && w.size() <= 4 && w[1] == "save") {
            const std::string contents = w.size() == 4 ? w[3] : "all";
            if (contents != "all" && contents != "modified") {
                throw CommandError("usage: " + std::string(kUsage));
            }
            const SetContents which = contents == "all" ? SetContents::All : SetContents::Modified;
            const ParameterSet set =
                which == SetContents::All ? DriveSet(sim.Drive()) : ModifiedSet(sim);
            WriteSetFileAtomically(
                w[2], WriteSetFile(sim.Drive(), set, which, {T4200_VERSION, NowText()}));
            session.Out() << "saved " << w[2] << ": " << set.size() << " parameters\n";
        } else if (w.size() == 3 && w[1] == "load") {
            const LoadResult result = LoadParameterSet(sim, ReadSetFile(w[2]));
            if (!result.Problems.empty()) {
                Refuse(w[2], result.Problems);
            }
            session.Out() << "loaded " << w[2] << ": " << result.Changes.size() << " changed\n";
            for (const SetChange& change : result.Changes) {
                session.Out() << "  " << FormatParameterNumber(change.Number) << ' '
                              << change.Before << " -> " << change.After << '\n';
            }
        } else if (w.size() == 4 && w[1] == "diff") {
            // The left side is resolved first, so when both names are bad only the left one is
            // reported.
            const ParameterSet left = SetNamed(sim, w[2]);
            const ParameterSet right = SetNamed(sim, w[3]);
            const auto rows = CompareSets(sim.Drive(), left, right);
            session.Out() << DifferenceTable(rows, w[2], w[3]);
            // The table is printed either way; the session is told of a difference only if at
            // least one row differs.
            if (std::any_of(rows.begin(), rows.end(),
                            [](const CompareRow& row) { return row.Differs; })) {
                session.NoteDifference();
            }
        } else {
            throw CommandError("usage: " + std::string(kUsage));
        }
    });
}

}  // namespace t4200
