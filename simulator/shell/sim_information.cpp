/*
 * Shows the simulator information text as a start-up dialog. The base class supplies the text
 * widget, the bottom row and the start-up check box logic; the constructor adds a heading with a
 * picture and sets the fixed size.
 */
#include "shell/sim_information.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/information_artwork.h"
#include "shell/widgets/picture.h"

namespace t4200::shell {

TSimInformation::TSimInformation(const QString& program_folder, bool& show_at_start,
                                 OptionStore store, QWidget* parent)
    : StartupDialog(program_folder + QStringLiteral("/T4200SIM_INF.RTF"),
                    QStringLiteral("Simulation Information Unavailable!"), show_at_start,
                    std::move(store), parent) {
    setObjectName(QStringLiteral("TSimInformation"));
    setWindowTitle(QStringLiteral("Simulator Information"));
    setFixedSize(663, 610);

    auto* title = new QLabel(QStringLiteral("Operator Programming Simulator Information"));
    QFont title_font = title->font();
    // Starts from the label's own font, so only size and weight differ from the rest of the
    // dialog.
    title_font.setPointSize(14);
    title_font.setBold(true);
    title->setFont(title_font);
    auto* picture = new Picture(artwork::DriveFront);
    picture->setFixedSize(110, 160);

    auto* head = new QHBoxLayout;
    head->addWidget(picture);
    head->addWidget(title, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    // The stretch of 1 gives the text all the height the heading and bottom row leave.
    layout->addWidget(&REVEDIT(), 1);
    layout->addWidget(&BottomRow());
}

}  // namespace t4200::shell
