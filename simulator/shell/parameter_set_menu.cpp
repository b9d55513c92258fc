/*
 * Saves, loads and compares the parameter sets of a simulator, with dialogs over the given window.
 * A save asks for a path, takes the full or the modified set according to the chosen filter, and
 * writes it as text under a header of version and time. A load reads the text, hands it to the
 * simulator, and then either shows the refusal or passes the result to the caller before telling
 * what changed. Loading through the dialog and loading from a given path both end in
 * LoadParametersFrom.
 */
#include "shell/parameter_set_menu.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "core/simulator_sets.h"
#include "shell/compare_dialog.h"
#include "shell/program_version.h"
#include "shell/refused_set_box.h"
#include "shell/set_files.h"

namespace t4200::shell {

namespace {

const QString kTitle = QStringLiteral("T4200 Programming Simulator");
const QString kAllFilter = QStringLiteral("All parameters (*.txt)");
const QString kModifiedFilter = QStringLiteral("Only modified parameters (*.txt)");

}  // namespace

void SaveParameters(QWidget& window, const Simulator& simulator) {
    // The dialog takes this as the preselected filter and writes back the one the user picked. The
    // choice is compared with kModifiedFilter below, so the dialog's filter list must be built
    // from the same constants.
    QString filter = kAllFilter;
    QString path = QFileDialog::getSaveFileName(
        &window, QStringLiteral("Save Parameters"), SetFolder() + QStringLiteral("/parameters.txt"),
        kAllFilter + QStringLiteral(";;") + kModifiedFilter, &filter);
    // An empty path means the dialog was cancelled; nothing is remembered or written.
    if (path.isEmpty()) {
        return;
    }
    // A name typed without an ending gets one: "set1" becomes "set1.txt", while "set1.dat" stays
    // as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".txt");
    }
    RememberSetFolder(path);
    const DriveState& drive = simulator.Drive();
    const SetContents contents =
        filter == kModifiedFilter ? SetContents::Modified : SetContents::All;
    const ParameterSet set =
        contents == SetContents::All ? DriveSet(drive) : ModifiedSet(simulator);
    // The inner quotes in the format make UTC literal text, which matches the UTC time taken here.
    const SetHeader header{kProgramVersion.toStdString(),
                           QDateTime::currentDateTimeUtc()
                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"))
                               .toStdString()};
    QString error;
    if (!WriteSetFileText(path, QString::fromStdString(WriteSetFile(drive, set, contents, header)),
                          error)) {
        QMessageBox::warning(&window, kTitle,
                             QStringLiteral("The parameters could not be saved to %1.\n%2")
                                 .arg(QDir::toNativeSeparators(path), error));
    }
}

void LoadParameters(QWidget& window, Simulator& simulator, const SetLoaded& loaded) {
    const QString path =
        QFileDialog::getOpenFileName(&window, QStringLiteral("Load Parameters"), SetFolder(),
                                     QStringLiteral("Parameter sets (*.txt);;All files (*)"));
    if (!path.isEmpty()) {
        LoadParametersFrom(window, simulator, path, loaded);
    }
}

void LoadParametersFrom(QWidget& window, Simulator& simulator, const QString& path,
                        const SetLoaded& loaded) {
    QString error;
    const auto text = ReadSetFileText(path, error);
    if (!text) {
        QMessageBox::warning(&window, kTitle, error);
        return;
    }
    const QString name = QFileInfo(path).fileName();
    const InputOutcome outcome = simulator.Apply(ParameterSetLoad{name.toStdString(), *text});
    // Both paths below read this result, so Apply has to fill SetLoad for a refused set too. The
    // reference points into outcome and is good only as long as that lives.
    const LoadResult& result = *outcome.SetLoad;
    if (!outcome.Done()) {
        ShowRefusedSet(window, name, QStringLiteral("No parameter was changed."), result.Problems,
                       result.NotASet);
        return;
    }
    // Runs before the box, whose exec() blocks, so the caller can show the new state while the
    // user still reads the list. An empty function would throw here.
    loaded(result);
    QStringList changes;
    for (const SetChange& change : result.Changes) {
        changes << QStringLiteral("%1: %2 -> %3")
                       .arg(QString::fromStdString(FormatParameterNumber(change.Number)),
                            QString::fromStdString(change.Before),
                            QString::fromStdString(change.After));
    }
    // A count other than 1 takes the plural, so a set that alters nothing reports "0 parameters
    // changed."
    QMessageBox box(
        QMessageBox::Information, kTitle,
        QStringLiteral("%1 loaded: %2 %3 changed.")
            .arg(name, QString::number(changes.size()),
                 changes.size() == 1 ? QStringLiteral("parameter") : QStringLiteral("parameters")),
        QMessageBox::Ok, &window);
    box.setObjectName(QStringLiteral("LoadedSetBox"));
    box.setDetailedText(changes.join(QLatin1Char('\n')));
    box.exec();
}

void CompareParameters(QWidget& window, Simulator& simulator) {
    CompareDialog dialog(simulator, &window);
    dialog.exec();
}

}  // namespace t4200::shell
