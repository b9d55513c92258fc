/*
 * Gives a script session its "params" command, which saves, loads and compares parameter sets. A
 * save takes a set from the drive and writes it through a temporary file; a load becomes an input
 * that goes through the session's Apply; a diff resolves two names with SetNamed and prints the
 * comparison. Failures are thrown as CommandError, and a difference found by diff is noted in the
 * session instead.
 */
#include "session/parameter_set_commands.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/simulator_sets.h"
#include "parameter_sets/set_check.h"
#include "parameter_sets/set_compare.h"
#include "parameter_sets/set_load.h"
#include "script/input_text.h"
#include "session/outside_file.h"
#include "session/script_session.h"

namespace t4200 {

namespace {

std::string ReadSetFile(const std::string& path) {
    std::string why;
    auto text = ReadOutsideFile(path, kLargestSetFile, why);
    if (!text) {
        // The reason continues a sentence that begins with the file's name, as in "my.set is a
        // folder".
        throw CommandError(path + " " + why);
    }
    return std::move(*text);
}

// Written beside the target and renamed over it, so a failed write leaves the old file whole.
void WriteSetFileAtomically(const std::string& path, const std::string& text) {
    // The temporary file lies in the target's own folder because a rename cannot cross file
    // systems. A file already there under that name is overwritten.
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        // The flush brings out a write error, such as a full disk, while it can still be reported;
        // the destructor would drop it. The enclosing block closes the stream before the rename.
        if (!file || !(file << text) || !file.flush()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw CommandError("cannot write " + path);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw CommandError("cannot write " + path);
    }
}

std::string NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The text takes 23 characters for a four-digit year, which fits with its terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

ParameterSet SetNamed(Simulator& sim, const std::string& name) {
    // The two reserved words are taken before any file is looked for, so a file called "drive" has
    // to be given as "./drive".
    if (name == "drive") {
        return DriveSet(sim.Drive());
    }
    if (name == "defaults") {
        return DefaultSet(sim.Drive());
    }
    const SetFile file = ParseSetFile(ReadSetFile(name));
    // The file is checked against the drive first, and SetAfterLoading only gets one without
    // problems. What is compared is that function's result for the present drive, not the file's
    // bare contents.
    if (const auto problems = CheckSetFile(sim.Drive(), file, false); !problems.empty()) {
        throw CommandError(SetRefusal(name, problems, !file.NotASet.empty()));
    }
    return SetAfterLoading(sim.Drive(), file);
}

}  // namespace

void DefineParameterSetCommands(ScriptSession& session) {
    session.Define("params", [&session](CommandWords w) {
        constexpr std::string_view kUsage =
            "params save FILE [all|modified] | params load FILE | params diff A B";
        Simulator& sim = session.Sim();
        if (w.size() >= 3 && w.size() <= 4 && w[1] == "save") {
            // Without a fourth word everything is saved: "params save FILE" equals "params save
            // FILE all".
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
            // The line names the file; its contents are read here, where files are.
            auto load = std::get<ParameterSetLoad>(std::get<Input>(ParseInput(w)));
            // This branch makes the same test as Parsed, so the words give a ParameterSetLoad and
            // both std::get calls succeed. Parsing leaves Text empty, so it must be filled before
            // Apply.
            load.Text = ReadSetFile(load.File);
            const InputOutcome outcome = session.Apply(load);
            if (!outcome.Done()) {
                throw CommandError(outcome.Refusal);
            }
            // SetLoad is dereferenced only here, after Done() has ruled out a refusal.
            session.Out() << "loaded " << w[2] << ": " << outcome.SetLoad->Changes.size()
                          << " changed\n";
            for (const SetChange& change : outcome.SetLoad->Changes) {
                session.Out() << "  " << FormatParameterNumber(change.Number) << ' '
                              << change.Before << " -> " << change.After << '\n';
            }
        } else if (w.size() == 4 && w[1] == "diff") {
            const ParameterSet left = SetNamed(sim, w[2]);
            const ParameterSet right = SetNamed(sim, w[3]);
            const auto rows = CompareSets(sim.Drive(), left, right);
            session.Out() << DifferenceTable(rows, w[2], w[3]);
            // The rows may include equal ones, so each is asked whether it differs; one that does
            // is enough. The table is printed either way.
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
