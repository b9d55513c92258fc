#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/simulator.h"

namespace t4200 {

// Runs the commands of the headless simulator, one line at a time, against one Simulator.
class CliSession {
public:
    CliSession(Simulator& simulator, std::ostream& out);

    // Carries out one line; returns why it could not, or nothing when it was done.
    std::optional<std::string> Execute(std::string_view line);

private:
    using Words = std::span<const std::string>;
    using Command = std::function<void(Words)>;

    void Define(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }
    void PrintMessages();

    Simulator& simulator_;
    std::ostream& out_;
    std::map<std::string, Command, std::less<>> commands_;
    std::vector<std::string> messages_since_state_;
};

// A command that cannot be carried out; the text says why.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace t4200
