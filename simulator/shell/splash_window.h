#pragma once

#include <QWidget>

namespace t4200::shell {

// TLOADING: the borderless splash shown while the simulator starts. A click on its picture hides
// it at once; the main window destroys it later.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

    // Shows the splash centred on the screen and paints it before the start goes on.
    void ShowNow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool painted_ = false;
};

}  // namespace t4200::shell
