/*
 * Lays out a resizable dialog with the revision history text and a Close button. The base class
 * calls PrepareToShow, which centres the window, and then loads the text.
 */
#include "shell/revision_history.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace t4200::shell {

TRevisionHistory::TRevisionHistory(const QString& program_folder, QWidget* parent)
    : RichTextDialog(program_folder + QStringLiteral("/T4200SIM_REV.RTF"),
                     QStringLiteral("Revision History Unavailable!"), parent),
      close_(new QPushButton(QStringLiteral("&Close"), this)) {
    setObjectName(QStringLiteral("TREVHIS1"));
    setWindowTitle(QStringLiteral("Revision History"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(614, 478);
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    // The stretch of 1 gives the text the extra height when the dialog grows.
    layout->addWidget(&REVEDIT(), 1);
    layout->addWidget(close_, 0, Qt::AlignRight);
}

void TRevisionHistory::PrepareToShow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // An available area of 1920 x 1040 at the origin has its centre at (959, 519) and the 614
        // x 478 dialog at (306, 238), so the dialog moves to (653, 281).
        move(screen->availableGeometry().center() - rect().center());
    }
}

}  // namespace t4200::shell
