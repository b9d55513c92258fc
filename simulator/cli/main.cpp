// t4200sim-cli: the simulator without a window. Reads one command per line from a script or
// standard input and prints what the drive shows.
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/folder_grading.h"
#include "core/simulator.h"
#include "script/command_arguments.h"
#include "script/input_text.h"
#include "session/exercise_file_reading.h"
#include "session/outside_file.h"
#include "session/script_grading.h"
#include "session/script_runner.h"
#include "session/script_session.h"
#include "text/quoted_word.h"

namespace {

constexpr std::string_view kUsage =
    "usage: t4200sim-cli [--seed N] [SCRIPT]\n"
    "       t4200sim-cli [--seed N] --model original|realistic [SCRIPT]\n"
    "       t4200sim-cli [--seed N] --exercise FILE SCRIPT|FOLDER\n"
    "       t4200sim-cli [--seed N] --exercise FILE --exercise FILE... FOLDER\n";

// Returns the status so that a caller can report and leave in one statement.
int Usage(std::string_view why) {
    std::cerr << "t4200sim-cli: " << why << '\n' << kUsage;
    return t4200::kExitBadInput;
}

int Help() {
    std::cout << kUsage
              << "The T4200 Programming Simulator without a window: reads one command per line "
                 "from SCRIPT\n"
                 "(or standard input, also for \"-\") and prints what the drive shows.\n"
                 "  --seed N         seed of the random source (default 1)\n"
                 "  --model M        the drive model the script starts in: original (the\n"
                 "                   default) or realistic\n"
                 "  --exercise FILE  grade SCRIPT as a session of the exercise: prints the\n"
                 "                   goal results as JSON, exit status 0 passed, 1 not passed,\n"
                 "                   2 bad input; for a FOLDER, a table of its *.t4200rec files;\n"
                 "                   given several times, each recording is graded against the\n"
                 "                   exercise it names\n"
                 "  --help           show this text and exit\n"
                 "  --version        show the version and exit\n";
    return 0;
}

// --exercise FILE [--exercise FILE...] SCRIPT|FOLDER
int Graded(const std::vector<std::string>& exercise_files, const std::string& script,
           std::uint32_t seed) {
    // Grading has no silent fallback to standard input; "-" must be given for that.
    if (script.empty()) {
        return Usage("--exercise needs a script or a folder of recordings to grade");
    }
    std::vector<t4200::GivenExercise> exercises;
    for (const std::string& path : exercise_files) {
        std::string why;
        auto exercise = t4200::ReadExerciseFile(path, why);
        if (!exercise) {
            std::cerr << "t4200sim-cli: " << path << ": " << why << '\n';
            return t4200::kExitBadInput;
        }
        // Recordings name an exercise by file name without its folder, so a/x and b/x could not be
        // told apart and are refused as duplicates.
        std::string name = std::filesystem::path(path).filename().string();
        for (const t4200::GivenExercise& given : exercises) {
            if (given.FileName == name) {
                return Usage("two exercises are named " + name);
            }
        }
        exercises.push_back({std::move(name), std::move(*exercise)});
    }
    // Done before standard input or output is first used on this path, as the setting is only
    // dependable then.
    std::ios::sync_with_stdio(false);
    std::error_code not_a_folder;
    // With the error_code form a path that does not exist is simply no folder; it goes on to be
    // read as a script and is reported there.
    if (std::filesystem::is_directory(script, not_a_folder)) {
        return t4200::GradeFolder(exercises, seed, script, std::cout, std::cerr);
    }
    // Comes after the folder test, since only a folder can make use of several exercises.
    if (exercises.size() > 1) {
        return Usage("several exercises grade a folder of recordings, not one script");
    }
    std::istringstream recording;
    // For "-" the string stream stays empty and std::cin is passed on below instead, without the
    // size limit applied to files.
    if (script != "-") {
        std::string unread;
        const auto text = t4200::ReadOutsideFile(script, t4200::kMaxRecordingBytes, unread);
        if (!text) {
            std::cerr << "t4200sim-cli: " << script << " " << unread << '\n';
            return t4200::kExitBadInput;
        }
        recording.str(*text);
    }
    // front() is valid because main calls this only with at least one exercise file.
    return t4200::GradeScript(exercises.front().Exercise, seed,
                              script == "-" ? std::cin : recording, std::cout, std::cerr);
}

}  // namespace

// Reads the options from left to right, then either grades or runs a plain script. The first
// argument that ends the program wins: "--help" after an unknown option is never reached.
// Repeating --seed or --model keeps the last value, while --exercise collects them all.
int main(int argc, char** argv) {
    // A closed pipe is a write that fails, told and ended with status 3, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    // The fixed default makes runs without --seed start from the same random source.
    std::uint32_t seed = 1;
    std::optional<t4200::DriveModel> model;
    std::string script;
    std::vector<std::string> exercise_files;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            return Help();
        }
        if (args[i] == "--version") {
            std::cout << "t4200sim-cli " T4200_VERSION "\n";
            return 0;
        }
        if (args[i] == "--seed") {
            if (i + 1 == args.size()) {
                return Usage("--seed needs a number");
            }
            try {
                // The increment steps over the value so that the loop does not take it for a
                // script; the check above ensures that there is one.
                seed = t4200::SeedArgument(args[++i]);
            } catch (const t4200::CommandError&) {
                return Usage("--seed needs a whole number from 0 to 4294967295");
            }
        } else if (args[i] == "--model") {
            // A missing name and an unknown one both leave `model` empty, so one check serves
            // both.
            model = i + 1 == args.size() ? std::nullopt : t4200::ModelNamed(args[++i]);
            if (!model) {
                return Usage("--model needs original or realistic");
            }
        } else if (args[i] == "--exercise") {
            if (i + 1 == args.size()) {
                return Usage("--exercise needs an exercise file");
            }
            exercise_files.emplace_back(args[++i]);
        } else if (!script.empty() || (args[i].starts_with("-") && args[i] != "-")) {
            // Reached by a second script or an unknown option: in "a.txt b.txt" it is b.txt that
            // is refused. A lone "-" is let through as the name for standard input.
            return Usage("unexpected argument " + t4200::QuotedWord(args[i]));
        } else {
            script = args[i];
        }
    }

    if (!exercise_files.empty()) {
        // Tested after the loop so that the order of the two options does not matter.
        if (model) {
            return Usage("an exercise names the drive model it needs; --model is for a script");
        }
        return Graded(exercise_files, script, seed);
    }

    std::ifstream file;
    if (!script.empty() && script != "-") {
        // Opened before the simulator is built, so a wrong path ends the program without starting
        // a drive.
        file.open(script);
        if (!file) {
            std::cerr << "t4200sim-cli: cannot read " << script << '\n';
            return t4200::kExitBadInput;
        }
    }
    // The file is open only if a script was named; no argument and "-" both lead to standard
    // input.
    std::istream& input = file.is_open() ? file : std::cin;

    std::ios::sync_with_stdio(false);
    t4200::Simulator simulator(seed);
    std::error_code ignored;
    // On Linux this link leads to the running program, however it was called. If it cannot be read
    // the path is empty and Start is called all the same.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    // Start comes before the model choice and the session, and its failure ends the program before
    // any line of input is read.
    if (const auto error = simulator.Start(program.string())) {
        std::cout << "message: " << *error << std::endl;
        return t4200::kExitFatalStart;
    }
    // Without --model nothing is applied and the simulator keeps the model it started with.
    if (model) {
        // Main power is off at the start, so the choice is never refused.
        simulator.Apply(t4200::ModelChoice{*model});
    }
    // Declared after the simulator it works on, so it is destroyed first.
    t4200::ScriptSession session(simulator, std::cout);
    // The script's status becomes the exit status of the program.
    return t4200::RunScript(session, input, std::cerr);
}
