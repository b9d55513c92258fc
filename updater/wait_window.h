#pragma once

#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

namespace t4200::updater {

// The updater's only window: a small borderless panel that asks the user to wait while the
// update runs. Half a second after it is shown, its timer runs the update once and closes it.
class WaitWindow : public QWidget {
    Q_OBJECT

public:
    explicit WaitWindow(std::vector<std::string> args, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void RunUpdate();

    QTimer* run_timer_;
    std::vector<std::string> args_;
};

}  // namespace t4200::updater
