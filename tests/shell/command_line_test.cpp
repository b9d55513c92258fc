/*
 * Checks how the program's arguments are sorted into a CommandLine: an action, an installation
 * file, at most one file to open, and a list of what was ignored. ApplicationArguments then builds
 * from it the list meant for the toolkit, which holds the program name and the installation option
 * only. The first test is a table of argument lists; the other two make real files, since what
 * happens to a .txt argument depends on its contents and on whether it can be read.
 */
#include "shell/command_line.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using t4200::shell::ApplicationArguments;
using t4200::shell::CommandLine;
using t4200::shell::ParseCommandLine;

class CommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void Parses_data() {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("installation");
        QTest::addColumn<QStringList>("ignored");
        QTest::addColumn<QStringList>("application");
        // The actions travel through the table as int, a type that QtTest can store and print
        // without registering the enum.
        const int run = static_cast<int>(CommandLine::Action::Run);
        const int help = static_cast<int>(CommandLine::Action::Help);
        const int version = static_cast<int>(CommandLine::Action::Version);
        const QStringList program{QStringLiteral("t4200sim")};
        QTest::newRow("nothing") << QStringList{} << run << QString() << QStringList{} << program;
        QTest::newRow("help") << QStringList{"--help"} << help << QString() << QStringList{}
                              << program;
        // Help is chosen although --version comes first, so the order of the two does not matter.
        QTest::newRow("help wins over version")
            << QStringList{"--version", "-h"} << help << QString() << QStringList{} << program;
        QTest::newRow("version") << QStringList{"--version"} << version << QString()
                                 << QStringList{} << program;
        // The option and its value arrive as two words and leave as one, joined by =. In two
        // words, the file name -reverse of a later row would look like an option of its own to the
        // toolkit.
        QTest::newRow("installation file")
            << QStringList{"--installation", "/srv/lab.ini"} << run << "/srv/lab.ini"
            << QStringList{} << QStringList{"t4200sim", "--installation=/srv/lab.ini"};
        QTest::newRow("installation in one word")
            << QStringList{"--installation=lab.ini"} << run << "lab.ini" << QStringList{}
            << QStringList{"t4200sim", "--installation=lab.ini"};
        // A file named like one of the toolkit's options stays a file name.
        QTest::newRow("installation named like an option")
            << QStringList{"--installation", "-reverse"} << run << "-reverse" << QStringList{}
            << QStringList{"t4200sim", "--installation=-reverse"};
        // An unknown option does not take its value along: "windows" and "offscreen" are sorted as
        // words of their own and are ignored too. The order of the ignored words is kept.
        QTest::newRow("the toolkit's options are ignored")
            << QStringList{"-reverse", "-style", "windows", "-platform", "offscreen"} << run
            << QString() << QStringList{"-reverse", "-style", "windows", "-platform", "offscreen"}
            << program;
        QTest::newRow("a restart's arguments are ignored")
            << QStringList{"/update", "C:\\T4200SIM"} << run << QString()
            << QStringList{"/update", "C:\\T4200SIM"} << program;
        // There is room for one file, and the exercise, which comes first, gets it. The recording
        // is then ignored although its kind could be opened. The exercise shows up neither among
        // the ignored words nor in the application's arguments.
        QTest::newRow("an exercise or a recording to open")
            << QStringList{"class/ex1.exercise.toml", "other.t4200rec", "notes.txt"} << run
            << QString() << QStringList{"other.t4200rec", "notes.txt"} << program;
        // Without a value the option itself is ignored, and the program still runs instead of
        // stopping with an error.
        QTest::newRow("installation without a file")
            << QStringList{"--installation"} << run << QString() << QStringList{"--installation"}
            << program;
    }
    void Parses() {
        QFETCH(QStringList, given);
        QFETCH(int, action);
        QFETCH(QString, installation);
        QFETCH(QStringList, ignored);
        QFETCH(QStringList, application);
        // Only one row names a file to open, so the expected file is worked out from the arguments
        // and has no column in the table.
        const QString opened = given.contains(QStringLiteral("class/ex1.exercise.toml"))
                                   ? QStringLiteral("class/ex1.exercise.toml")
                                   : QString();
        const CommandLine command_line = ParseCommandLine(given);
        QCOMPARE(static_cast<int>(command_line.Do), action);
        // Turning a missing value into an empty string lets one column serve both cases, so this
        // check does not tell an absent file from an empty name.
        QCOMPARE(command_line.InstallationFile.value_or(QString()), installation);
        QCOMPARE(command_line.Ignored, ignored);
        QCOMPARE(command_line.OpenFile.value_or(QString()), opened);
        QCOMPARE(ApplicationArguments(QStringLiteral("t4200sim"), command_line), application);
    }
    // A .txt file is opened only when it begins as a parameter set; other text is ignored.
    void OpensATextFileOnlyWhenItIsAParameterSet() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const auto written = [&folder](const char* name, const QByteArray& text) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            // QVERIFY returns without a value when it fails, which does not compile in a lambda
            // that returns a string. The inner lambda takes that return; the failure is recorded,
            // but the outer lambda goes on.
            [&] { QVERIFY(file.open(QIODevice::WriteOnly)); }();
            file.write(text);
            return file.fileName();
        };
        // The format line is present but comes second, after a parameter, so this is no parameter
        // set. In the next file only a comment and an empty line come before it, and these are
        // skipped; the upper-case ending counts as .txt too.
        const QString notes = written("notes.txt", "C1-01 = 7\nformat = 1\n");
        const QString set = written("answer.TXT", "# key\n\nformat = 1\nC1-01 = 7\n");
        // The notes come first and are ignored, which must not use up the one place for a file to
        // open.
        const CommandLine command_line = ParseCommandLine({notes, set});
        QCOMPARE(command_line.OpenFile.value_or(QString()), set);
        QCOMPARE(command_line.Ignored, (QStringList{notes}));

        // An editor's byte order mark is no part of the set.
        const QString marked = written("marked.txt",
                                       "\xEF\xBB\xBF"
                                       "format = 1\nC1-01 = 7\n");
        // The literal above is split after the mark because a hex escape takes all hex digits that
        // follow: in one piece, the f of "format" would become part of \xBF.
        QCOMPARE(ParseCommandLine({notes, marked}).OpenFile.value_or(QString()), marked);
    }
    // A named file that cannot be read goes to the window, which says why, whatever its kind:
    // it used to be dropped with no word.
    void OpensAFileThatCannotBeRead() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.txt")));
        // A FIFO no one writes to is not waited for.
        QCOMPARE(
            ::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo.txt"))).constData(),
                     0600),
            0);
        // The missing names are never created, while the folder and the FIFO are there but cannot
        // be read as files. Opening a FIFO for reading normally blocks until someone writes, so a
        // plain open in the parser would hang this test. Each path is parsed on its own, since a
        // command line has only one place for a file.
        for (const char* name : {"missing.txt", "folder.txt", "fifo.txt", "missing.exercise.toml",
                                 "missing.t4200rec"}) {
            const QString path = folder.filePath(QString::fromLatin1(name));
            const CommandLine command_line = ParseCommandLine({path});
            QCOMPARE(command_line.OpenFile.value_or(QString()), path);
            QVERIFY2(command_line.Ignored.isEmpty(), name);
        }
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
