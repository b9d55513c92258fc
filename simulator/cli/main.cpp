// t4200sim-cli: the simulator without a window. Reads one command per line from a script or
// standard input and prints what the drive shows.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_session.h"
#include "parameters/quoted_word.h"
#include "cli/script_runner.h"
#include "core/simulator.h"

namespace {

constexpr std::string_view kUsage = "usage: t4200sim-cli [--seed N] [SCRIPT]\n";

int Usage(std::string_view why) {
    std::cerr << "t4200sim-cli: " << why << '\n' << kUsage;
    return t4200::kExitBadInput;
}

int Help() {
    std::cout << kUsage
              << "The T4200 Programming Simulator without a window: reads one command per line "
                 "from SCRIPT\n"
                 "(or standard input, also for \"-\") and prints what the drive shows.\n"
                 "  --seed N   seed of the random source (default 1)\n"
                 "  --help     show this text and exit\n"
                 "  --version  show the version and exit\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint32_t seed = 1;
    std::string script;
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
            const std::string_view text = args[++i];
            const auto result = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
                return Usage("--seed needs a whole number from 0 to 4294967295");
            }
        } else if (!script.empty() || (args[i].starts_with("-") && args[i] != "-")) {
            return Usage("unexpected argument " + t4200::QuotedWord(args[i]));
        } else {
            script = args[i];
        }
    }

    std::ifstream file;
    if (!script.empty() && script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "t4200sim-cli: cannot read " << script << '\n';
            return t4200::kExitBadInput;
        }
    }
    std::istream& input = file.is_open() ? file : std::cin;

    std::ios::sync_with_stdio(false);
    t4200::Simulator simulator(seed);
    std::error_code ignored;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    if (const auto error = simulator.Start(program.string())) {
        std::cout << "message: " << *error << std::endl;
        return t4200::kExitFatalStart;
    }
    t4200::CliSession session(simulator, std::cout);
    return t4200::RunScript(session, input, std::cerr);
}
