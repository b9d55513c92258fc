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

// What the window makes of a file, told by its name alone.
enum class FileKind { Exercise, Recording, ParameterSet, Other };
FileKind KindOfFile(const QString& path);
// The path of a recorded session to save: as given, or with the suffix a recording needs to open
// again as one (File > Open, t4200sim FILE, a double-click).
QString AsRecordingPath(const QString& path);

// The files the window opens when named on the command line or double-clicked: exercises,
// recorded sessions, and text files that begin as a parameter set (other text is not ours) or
// cannot be read (the window then says why).
bool IsOpenableFile(const QString& path);

// `arguments` without the program name.
CommandLine ParseCommandLine(const QStringList& arguments);

// The arguments the application object is given: the program name and what it still needs to see.
QStringList ApplicationArguments(const QString& program, const CommandLine& command_line);

QString UsageText();
QString VersionText();

}  // namespace t4200::shell
