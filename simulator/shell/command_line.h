#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace t4200::shell {

// What t4200sim makes of its command line. The simulator's behaviour takes no arguments: anything
// it does not know is ignored (a restart after an update may carry arguments of its own), and the
// toolkit's own options are never handed to the toolkit.
struct CommandLine {
    enum class Action { Run, Help, Version };
    Action Do = Action::Run;
    std::optional<QString> InstallationFile;  // --installation FILE or --installation=FILE
    std::optional<QString> OpenFile;          // an exercise, a recording or a parameter set
    QStringList Ignored;                      // the arguments that have no effect
};

// A parameter set: a text file that begins as one, whatever else it holds.
bool IsParameterSetFile(const QString& path);
// The files the window opens when named on the command line or double-clicked: exercises,
// recorded sessions and parameter sets.
bool IsOpenableFile(const QString& path);

// `arguments` without the program name.
CommandLine ParseCommandLine(const QStringList& arguments);

// The arguments the application object is given: the program name and what it still needs to see.
QStringList ApplicationArguments(const QString& program, const CommandLine& command_line);

QString UsageText();
QString VersionText();

}  // namespace t4200::shell
