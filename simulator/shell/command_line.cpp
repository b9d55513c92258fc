/*
 * Turns the program's arguments into a CommandLine and sorts files into kinds by their names.
 * ParseCommandLine walks the arguments once and asks IsOpenableFile about a bare name, which
 * relies on KindOfFile and, for text files, on the content. ApplicationArguments then builds a
 * new, short list from the parsed result instead of passing the original arguments on.
 */
#include "shell/command_line.h"

#include <QFile>

#include "parameter_sets/set_file.h"
#include "session/outside_file.h"
#include "session/script_grading.h"

namespace t4200::shell {
namespace {

const QString kInstallation = QStringLiteral("--installation");
const QString kRecordingSuffix =
    QString::fromLatin1(kRecordingExtension.data(), qsizetype(kRecordingExtension.size()));

}  // namespace

FileKind KindOfFile(const QString& path) {
    if (path.endsWith(QStringLiteral(".exercise.toml"), Qt::CaseInsensitive)) {
        return FileKind::Exercise;
    }
    if (path.endsWith(kRecordingSuffix, Qt::CaseInsensitive)) {
        return FileKind::Recording;
    }
    if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
        return FileKind::ParameterSet;
    }
    return FileKind::Other;
}

QString AsRecordingPath(const QString& path) {
    // The suffix is added, not swapped in: "run.txt" keeps its ".txt" and gains the suffix after
    // it. A name that already ends in the suffix, in any letter case, comes back unchanged.
    return KindOfFile(path) == FileKind::Recording ? path : path + kRecordingSuffix;
}

bool IsOpenableFile(const QString& path) {
    switch (KindOfFile(path)) {
        case FileKind::Exercise:
        case FileKind::Recording:
            return true;
        case FileKind::ParameterSet: {
            // One that cannot be read is opened all the same, so that the window says why.
            std::string unread;
            const auto text =
                ReadOutsideFile(QFile::encodeName(path).toStdString(), kLargestSetFile, unread);
            return !text || BeginsAsSetFile(*text);
        }
        case FileKind::Other:
            break;
    }
    return false;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            result.Do = CommandLine::Action::Help;
        } else if (argument == QStringLiteral("--version")) {
            // Help wins in either order: a later `--help` overwrites Version, and a later
            // `--version` stops here.
            if (result.Do != CommandLine::Action::Help) {
                result.Do = CommandLine::Action::Version;
            }
        } else if (argument.startsWith(kInstallation + u'=')) {
            // The name has 14 characters, so the value starts at index 15, after the equals sign.
            // A repeated option replaces the earlier value.
            result.InstallationFile = argument.mid(kInstallation.size() + 1);
        } else if (argument == kInstallation && i + 1 < arguments.size()) {
            // Takes the next argument whatever it looks like and steps the index over it. As the
            // last argument, the option has no value and ends up in Ignored.
            result.InstallationFile = arguments[++i];
        } else if (!argument.startsWith(u'-') && !result.OpenFile && IsOpenableFile(argument)) {
            // The first openable file wins and later ones are ignored. IsOpenableFile is tested
            // last, so options and surplus names cause no file read.
            result.OpenFile = argument;
        } else {
            result.Ignored.append(argument);
        }
    }
    return result;
}

QStringList ApplicationArguments(const QString& program, const CommandLine& command_line) {
    QStringList arguments{program};
    // One word, so that no file name can ever read as one of the toolkit's options.
    if (command_line.InstallationFile) {
        arguments.append(kInstallation + u'=' + *command_line.InstallationFile);
    }
    return arguments;
}

QString UsageText() {
    return QStringLiteral(
        "usage: t4200sim [--installation FILE] [--help] [--version] [FILE]\n"
        "The T4200 Programming Simulator: the drive's keypad, terminal board and motor in a "
        "window.\n"
        "  --installation FILE  read the installation settings (links, update server) from FILE\n"
        "                       instead of installation.ini in the program's data folder\n"
        "  --help               show this text and exit\n"
        "  --version            show the version and exit\n"
        "  FILE                 an exercise (*.exercise.toml), a recorded session\n"
        "                       (*.t4200rec) or a parameter set (*.txt) to open\n"
        "Other arguments are ignored.\n");
}

QString VersionText() {
    // The pieces join at compile time, so T4200_VERSION has to be a string literal.
    return QStringLiteral("t4200sim " T4200_VERSION "\n");
}

}  // namespace t4200::shell
