/*
 * Builds and shows the modal warning for a refused set file. Each problem becomes one line of
 * text; the box shows the first kProblemsTold of them and offers the full list as details when
 * there are more.
 */
#include "shell/refused_set_box.h"

#include <QMessageBox>
#include <QStringList>

#include "parameter_sets/set_check.h"

namespace t4200::shell {

void ShowRefusedSet(QWidget& parent, const QString& file_name, const QString& consequence,
                    const std::vector<SetProblem>& problems, bool not_a_set) {
    QStringList lines;
    for (const SetProblem& problem : problems) {
        QString text = QString::fromStdString(problem.Text);
        // A problem without a positive line number gets no prefix, so its own text starts the line
        // and needs the capital. The empty check guards the access to the first character.
        if (problem.Line > 0) {
            text = QStringLiteral("Line %1: %2").arg(QString::number(problem.Line), text);
        } else if (!text.isEmpty()) {
            text[0] = text[0].toUpper();
        }
        lines << text;
    }
    const auto told = static_cast<qsizetype>(kProblemsTold);
    QStringList shown = lines.mid(0, told);
    // With 8 problems and a limit of 5, say, the last line shown reads "... and 3 more (Show
    // Details...)".
    if (lines.size() > told) {
        shown << QStringLiteral("... and %1 more (Show Details...)").arg(lines.size() - told);
    }
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("T4200 Programming Simulator"),
        QStringLiteral("%1 %2. %3")
            .arg(file_name, QString::fromStdString(RefusalHeadline(problems, not_a_set)),
                 consequence),
        QMessageBox::Ok, &parent);
    box.setObjectName(QStringLiteral("RefusedSetBox"));
    box.setInformativeText(shown.join(QLatin1Char('\n')));
    if (lines.size() > told) {
        box.setDetailedText(lines.join(QLatin1Char('\n')));
    }
    box.exec();
}

}  // namespace t4200::shell
