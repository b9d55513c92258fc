#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

// Acts on the next modal window of type Window once it is up, as a user would; the timer polls
// because each dialog appears only after the one before it has closed.
template <typename Window>
void WhenModal(std::function<void(Window&)> what) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, what = std::move(what)] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window != nullptr && window->isVisible()) {
            poll->deleteLater();
            poll->stop();
            what(*window);
        }
    });
    poll->start(10);
}

// Types the path into the dialog's name field and closes it with that choice. done() rather
// than accept(): accept() checks the name against the folder listing, which the dialog fills in
// a thread of its own; the field is read before the dialog can touch it again.
inline void ChooseFile(QFileDialog& dialog, const QString& path, const QString& filter = {}) {
    if (!filter.isEmpty()) {
        dialog.selectNameFilter(filter);
    }
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name != nullptr);
    name->setText(path);
    static_cast<QDialog&>(dialog).done(QDialog::Accepted);
}
