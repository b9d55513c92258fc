#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/input.h"
#include "script/command_arguments.h"

namespace t4200 {

// One text form of an input: the script line t4200sim-cli reads, a recording holds and a replay
// carries out. ParseInput and InputText are each other's inverse for every input a script holds.

// The words of a script line, split at blanks.
std::vector<std::string> ScriptWords(std::string_view line);

// The words that begin an input's line, in the order the runner's usage names them.
inline constexpr std::string_view kInputWords[] = {"power",  "key",   "switch", "knob",
                                                   "slider", "board", "fault",  "autotune",
                                                   "alarm",  "operr", "store",  "net"};

// The input a line's words name (its first word one of kInputWords, or "params load FILE"), or
// what is wrong with them, in the words the runner has always used. "params" is no input word:
// it also begins the runner's commands that are no input (params save, params diff). A set
// load's line names the file; the front end that reads the line reads the file into its Text.
using ParsedInput = std::variant<Input, std::string>;
ParsedInput ParseInput(CommandWords words);
ParsedInput ParseInputLine(std::string_view line);

// The line that repeats the input ("key up", "knob A1 2.5", "alarm press 7"). Empty for an input
// a script holds no line of: a list's pick alone (the button's line names the entry), the view
// button and the connector cover, a button whose entry is in no list, and a set load whose file
// name holds a blank or a '#'. A set load's line names its file only.
std::string InputText(const Input& input);

// The word of a keypad key ("up", "lore").
std::string_view KeyWord(KeypadKey key);

// A value as a command gives it: the shortest decimal that reads back as the same number.
std::string CommandNumber(double value);

}  // namespace t4200
