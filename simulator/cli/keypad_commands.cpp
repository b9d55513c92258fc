/*
 * Registers the "key" command, which looks up its one argument in a table of names and functions
 * and calls the match on the session's simulator. A new key needs a table row and a mention in the
 * usage text.
 */
#include "cli/keypad_commands.h"

#include <array>
#include <string_view>

#include "cli/cli_session.h"
#include "operator/operator_keys.h"
#include "operator/run_keys.h"

namespace t4200 {

namespace {

// Click is a plain function pointer, so a key's function must take just the simulator.
struct KeyCommand {
    std::string_view Name;
    void (*Click)(Simulator&);
};

constexpr std::array<KeyCommand, 8> kKeys = {{
    {"up", PressUpKey},
    {"down", PressDownKey},
    {"enter", PressEnterKey},
    {"esc", PressEscKey},
    {"reset", PressResetKey},
    {"lore", PressLocalRemoteKey},
    {"run", PressRunKey},
    {"stop", PressStopKey},
}};

}  // namespace

void DefineKeypadCommands(CliSession& session) {
    session.Define("key", [&session](CommandWords w) {
        constexpr std::string_view kUsage = "key up|down|enter|esc|reset|lore|run|stop";
        ExpectCount(w, 2, kUsage);
        for (const KeyCommand& key : kKeys) {
            // The match is exact and case-sensitive; "UP" ends in the usage error.
            if (w[1] == key.Name) {
                key.Click(session.Sim());
                return;
            }
        }
        throw CommandError("usage: " + std::string(kUsage));
    });
}

}  // namespace t4200
