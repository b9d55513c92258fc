#include "shell/refused_set_box.h"

#include <QMessageBox>
#include <QStringList>

namespace t4200::shell {

namespace {

// As many problems as a box shows without growing past the screen.
constexpr qsizetype kProblemsInTheBox = 12;

}  // namespace

void ShowRefusedSet(QWidget& parent, const QString& file_name, const QString& consequence,
                    const std::vector<SetProblem>& problems) {
    QStringList lines;
    for (const SetProblem& problem : problems) {
        lines << (problem.Line > 0 ? QStringLiteral("Line %1: ").arg(problem.Line) : QString()) +
                     QString::fromStdString(problem.Text);
    }
    QStringList shown = lines.mid(0, kProblemsInTheBox);
    if (lines.size() > kProblemsInTheBox) {
        shown << QStringLiteral("... and %1 more (Show Details...)")
                     .arg(lines.size() - kProblemsInTheBox);
    }
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("T4200 Programming Simulator"),
        QStringLiteral("%1 is not a parameter set this drive can take (%2 %3). %4")
            .arg(file_name, QString::number(problems.size()),
                 problems.size() == 1 ? QStringLiteral("problem") : QStringLiteral("problems"),
                 consequence),
        QMessageBox::Ok, &parent);
    box.setObjectName(QStringLiteral("RefusedSetBox"));
    box.setInformativeText(shown.join(QLatin1Char('\n')));
    if (lines.size() > kProblemsInTheBox) {
        box.setDetailedText(lines.join(QLatin1Char('\n')));
    }
    box.exec();
}

}  // namespace t4200::shell
