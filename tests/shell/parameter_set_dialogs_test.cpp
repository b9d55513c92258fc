/*
 * Drives the saving, loading and comparing of parameter sets through the real dialogs, against one
 * simulator that is started once and kept for the whole run. A modal dialog blocks the call that
 * opens it, so a test arms WhenModal() first, then makes the call, and checks what the handler
 * recorded once the call has returned. Before each test function and each data row, init() puts
 * C1-01 back to 5.0, which leaves the drive one change away from its defaults. The set files pile
 * up in one temporary folder, so each test uses file names of its own.
 */
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "modal_dialogs.h"
#include "operator/parameter_store.h"
#include "parameter_sets/set_file.h"
#include "parameter_sets/set_load.h"
#include "parameters/parameter_table.h"
#include "shell/compare_dialog.h"
#include "shell/parameter_set_menu.h"

using t4200::shell::CompareDialog;
using Side = CompareDialog::Side;

namespace {

constexpr t4200::ParameterNumber kAccelerationTime{'C', '1', 1};

// Opens without the Text flag, so the line ends reach the disk as written; the file is closed when
// the function returns, so the program can read it at once. A failing QVERIFY returns from this
// helper only: the test is marked as failed, but the caller runs on.
void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

}  // namespace

class ParameterSetDialogsTest : public QObject {
    Q_OBJECT
private:
    // Reads the display text through the view's own model, so the row counts in the order and
    // selection now on show; after a sort or a change of the check box the same row can hold
    // another parameter.
    static QString Cell(CompareDialog& dialog, int row, int column) {
        return dialog.Table().model()->index(row, column).data().toString();
    }
    static int Rows(CompareDialog& dialog) { return dialog.Table().model()->rowCount(); }
    // Asks the drive itself, not a dialog. A parameter without a value gives -1, which matches
    // neither 5.0 nor 7.0, so the comparison fails with a readable number.
    float AccelerationTime() {
        return t4200::GetParameterValue(simulator_.SetUpScenario().Drive, kAccelerationTime)
            .value_or(-1);
    }

    t4200::Simulator simulator_;
    QTemporaryDir folder_;
    QWidget window_;
    // How often the load callback ran. init() sets it to zero, so a test can tell a refused load
    // (0) from a completed one (1).
    int loaded_ = 0;

private Q_SLOTS:
    // Runs once before all tests; if a check fails here, Qt Test runs none of them. Start()
    // returns an empty optional on success and an error otherwise.
    void initTestCase() {
        QCOMPARE(simulator_.Start("/usr/bin/t4200sim"), std::nullopt);
        QVERIFY(folder_.isValid());
        window_.show();
    }
    void init() {
        // Needed before every test because a load changes the shared drive:
        // LoadsAGoodSetAndRefusesABadOne leaves C1-01 at 7.0, while the comparison tests count on
        // 5.0 against the default 10.0.
        t4200::StoreSetting(simulator_.SetUpScenario().Drive, kAccelerationTime, 5.0F);
        loaded_ = 0;
    }

    // File > Save parameters... with "Only modified parameters" writes the changed ones.
    void SavesTheModifiedParameters() {
        // The path has no extension on purpose of the check below: the saved file must turn up as
        // key.txt, with the extension of the chosen filter.
        const QString path = folder_.filePath(QStringLiteral("key"));
        WhenModal<QFileDialog>([path](QFileDialog& dialog) {
            ChooseFile(dialog, path, QStringLiteral("Only modified parameters (*.txt)"));
        });
        t4200::shell::SaveParameters(window_, simulator_);
        QFile file(path + QStringLiteral(".txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("contents = modified\n")));
        // The leading line end ties the match to the start of a line. C1-01 differs from its
        // default and must be listed; C1-02 was not touched and must be missing.
        QVERIFY(text.contains(QStringLiteral("\nC1-01 = 5.0 ")));
        QVERIFY(!text.contains(QStringLiteral("\nC1-02 =")));
    }

    // A refused file names every problem with its line and changes nothing; a good one is
    // loaded and its changes reported.
    void LoadsAGoodSetAndRefusesABadOne() {
        const QString bad = folder_.filePath(QStringLiteral("bad.txt"));
        WriteFile(bad, "format = 1\nA1-02 = 9\nC1-01 = 99999\nC1-02 = 3\n");
        QString problems;
        // Two dialogs follow each other within one LoadParameters() call, so the handler for the
        // message box is armed from inside the one for the file dialog. Capturing problems by
        // reference works because that call returns only after both have closed.
        WhenModal<QFileDialog>([bad, &problems](QFileDialog& dialog) {
            ChooseFile(dialog, bad);
            WhenModal<QMessageBox>([&problems](QMessageBox& box) {
                problems = box.text() + QLatin1Char('\n') + box.informativeText();
                box.accept();
            });
        });
        t4200::shell::LoadParameters(window_, simulator_,
                                     [this](const t4200::LoadResult&) { ++loaded_; });
        QCOMPARE(problems,
                 QStringLiteral("bad.txt is not a parameter set this drive can take (2 problems). "
                                "No parameter was changed.\n"
                                "Line 2: A1-02 = 9: not a control method (0 V/f, 2 V/f with "
                                "speed feedback, 5 PM motor)\n"
                                "Line 3: C1-01 = 99999: above the maximum 6000.0"));
        QCOMPARE(AccelerationTime(), 5.0F);
        QCOMPARE(loaded_, 0);

        const QString good = folder_.filePath(QStringLiteral("good.txt"));
        // Two parameters are set but only one change is reported: A1-02 = 0 alters nothing, while
        // C1-01 goes from 5.0 to 7.0. The list of changes is in the box's detailed text, not its
        // informative text.
        WriteFile(good, "format = 1\nA1-02 = 0\nC1-01 = 7\n");
        QString report;
        WhenModal<QFileDialog>([good, &report](QFileDialog& dialog) {
            ChooseFile(dialog, good);
            WhenModal<QMessageBox>([&report](QMessageBox& box) {
                report = box.text() + QLatin1Char('\n') + box.detailedText();
                box.accept();
            });
        });
        t4200::shell::LoadParameters(window_, simulator_,
                                     [this](const t4200::LoadResult&) { ++loaded_; });
        QCOMPARE(report,
                 QStringLiteral("good.txt loaded: 1 parameter changed.\nC1-01: 5.0 -> 7.0"));
        QCOMPARE(AccelerationTime(), 7.0F);
        // One call in all, since the refused file before it added none.
        QCOMPARE(loaded_, 1);
    }

    // A refusal says first what the file is not, then at most five problems, with the warning
    // icon; a file that is no set, or no regular file at all, is told as that alone.
    void RefusesWhatIsNoSetInPlainWords_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("told");
        QByteArray binary(3000, '\0');
        for (int i = 0; i < binary.size(); ++i) {
            // A fixed pattern that starts 7, 138, 13. Because 131 is odd, 256 successive steps
            // give 256 different bytes, so the 3000 bytes hold every value, zero included, and are
            // the same on each run.
            binary[i] = static_cast<char>((i * 131 + 7) % 256);
        }
        QTest::newRow("binary") << "noise.txt" << binary
                                << "noise.txt is not a T4200 parameter set. No parameter was "
                                   "changed.\nThe file holds binary data, not text";
        QTest::newRow("empty") << "empty.txt" << QByteArray()
                               << "empty.txt is not a T4200 parameter set. No parameter was "
                                  "changed.\nThe file is empty; a set begins with 'format = 1'";
        QByteArray many = "format = 1\nA1-02 = 0\n";
        for (int i = 1; i <= 7; ++i) {
            many += "Z9-0" + QByteArray::number(i) + " = 1\n";
        }
        QTest::newRow("many problems")
            << "many.txt" << many
            << "many.txt is not a parameter set this drive can take (7 problems). No parameter "
               "was changed.\nLine 3: Z9-01 = 1: no such parameter\nLine 4: Z9-02 = 1: no such "
               "parameter\nLine 5: Z9-03 = 1: no such parameter\nLine 6: Z9-04 = 1: no such "
               "parameter\nLine 7: Z9-05 = 1: no such parameter\n... and 2 more (Show Details...)";
        // In this row and the next, %1 stands for the full path, filled in at the comparison; the
        // rows above expect the bare file name. The text column is not used for either.
        QTest::newRow("folder") << "folder.txt" << QByteArray() << "%1 is a folder.";
        QTest::newRow("fifo") << "fifo.txt" << QByteArray() << "%1 is not a regular file.";
    }
    void RefusesWhatIsNoSetInPlainWords() {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QString, told);
        const QString path = folder_.filePath(name);
        if (name == QStringLiteral("folder.txt")) {
            QVERIFY(QDir(folder_.path()).mkpath(name));
        } else if (name == QStringLiteral("fifo.txt")) {
            // Opening a pipe for reading normally waits until someone opens it for writing. The
            // refusal must therefore come from the kind of file, or the test would hang here.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);  // no one writes
        } else {
            WriteFile(path, text);
        }
        QString shown;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenModal<QMessageBox>([&](QMessageBox& box) {
            // The folder and pipe refusals are a single sentence with no informative text; joining
            // blindly would add a line end that the expected text lacks.
            shown = box.informativeText().isEmpty()
                        ? box.text()
                        : box.text() + QLatin1Char('\n') + box.informativeText();
            icon = box.icon();
            box.accept();
        });
        // Takes the path directly, so no file dialog appears and one handler for the message box
        // is enough.
        t4200::shell::LoadParametersFrom(window_, simulator_, path,
                                         [this](const t4200::LoadResult&) { ++loaded_; });
        // arg() is called only where there is a %1 to fill, as QString prints a warning when the
        // placeholder is missing.
        QCOMPARE(shown, told.contains(QStringLiteral("%1")) ? told.arg(path) : told);
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(loaded_, 0);
    }

    // It opens on the live drive against the defaults, showing only what differs.
    void ComparesTheDriveWithItsDefaults() {
        CompareDialog dialog(simulator_);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.Source(Side::Left).currentText(), QStringLiteral("Drive"));
        QCOMPARE(dialog.Source(Side::Right).currentText(), QStringLiteral("Defaults"));
        // The single row is the 5.0 that init() stored. Its columns are number, name, left value,
        // right value and unit, so the drive's 5.0 stands before the default 10.0.
        QCOMPARE(Rows(dialog), 1);
        const QStringList row = {Cell(dialog, 0, 0), Cell(dialog, 0, 1), Cell(dialog, 0, 2),
                                 Cell(dialog, 0, 3), Cell(dialog, 0, 4)};
        QCOMPARE(row, QStringList({"C1-01", "Acceleration Time 1", "5.0", "10.0", "sec."}));
    }

    // Space on the check box shows every parameter; the number column sorts in table order.
    void ShowsEverythingInTableOrder() {
        CompareDialog dialog(simulator_);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.OnlyDifferences().setFocus();
        QTest::keyClick(&dialog.OnlyDifferences(), Qt::Key_Space);
        QVERIFY(!dialog.OnlyDifferences().isChecked());
        QVERIFY(Rows(dialog) > 350);
        QCOMPARE(Cell(dialog, 0, 0), QStringLiteral("A1-01"));
        QCOMPARE(Cell(dialog, 3, 0), QStringLiteral("A1-06"));  // table order, not text order
        dialog.Table().sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(Cell(dialog, 0, 0), QStringLiteral("O4-13"));
    }

    // A file chosen with the keyboard on the right appears under its name, as the drive would
    // hold it after loading it; so can a second file on the left.
    void ComparesFiles() {
        const QString key = folder_.filePath(QStringLiteral("answer.txt"));
        // C1-01 is not named in this file, yet the right side shows 10.0 for it and not the
        // drive's 5.0. That is why two rows differ below, although the file changes only C1-02
        // against the defaults.
        WriteFile(key, "format = 1\nA1-03 = 2220\nA1-02 = 0\nC1-02 = 4\n");
        CompareDialog dialog(simulator_);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The key press below opens the file dialog and does not return until it has closed, so
        // the handler has to be waiting by then.
        WhenModal<QFileDialog>([key](QFileDialog& file) { ChooseFile(file, key); });
        dialog.Source(Side::Right).setFocus();
        QTest::keyClick(&dialog.Source(Side::Right), Qt::Key_Down);  // Defaults -> File...
        QCOMPARE(dialog.Source(Side::Right).currentText(), QStringLiteral("answer.txt"));
        QCOMPARE(dialog.Table().model()->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("answer.txt"));
        QCOMPARE(Rows(dialog), 2);  // C1-01 (the drive's change) and C1-02 (the key's)
        QCOMPARE(Cell(dialog, 1, 0), QStringLiteral("C1-02"));
        QCOMPARE(Cell(dialog, 1, 3), QStringLiteral("4.0"));
        dialog.Table().sortByColumn(3, Qt::AscendingOrder);  // by size: 4.0 before 10.0
        QCOMPARE(Cell(dialog, 0, 0), QStringLiteral("C1-02"));

        // A file dialog closed without a choice leaves the side as it was.
        WhenModal<QFileDialog>([](QFileDialog& file) { file.reject(); });
        QTest::keyClick(&dialog.Source(Side::Right), Qt::Key_Up);  // answer.txt -> File...
        // The key moved the box on to "File...", so after the rejected dialog it must go back to
        // the name of the file still being compared.
        QCOMPARE(dialog.Source(Side::Right).currentText(), QStringLiteral("answer.txt"));
        QCOMPARE(Rows(dialog), 2);

        // Gives the left side the same settings under another name. Both sides are worked out from
        // the same drive, so no value differs and the list of differences is empty.
        dialog.SetSide(Side::Left, QStringLiteral("other.txt"),
                       t4200::SetAfterLoading(simulator_.Drive(),
                                              t4200::ParseSetFile("format = 1\nA1-03 = 2220\n"
                                                                  "A1-02 = 0\nC1-02 = 4\n")));
        QCOMPARE(Rows(dialog), 0);
    }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The .moc file is included below because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(ParameterSetDialogsTest)
#include "parameter_set_dialogs_test.moc"
