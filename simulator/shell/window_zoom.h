#pragma once

#include <QActionGroup>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QObject>
#include <QStatusBar>

#include "shell/zoom_view.h"

namespace t4200::shell {

// The zoom of the window's client area and the window's fit to its screen. The user chooses a
// level, remembered for the next start; the window shows the largest level up to it at which it
// and the panes it shows beside and below the panels fit the screen, and keeps on its screen.
class WindowZoom : public QObject {
    Q_OBJECT
public:
    // The height of the menu bar above the client area.
    static constexpr int kMenuHeight = 24;

    explicit WindowZoom(QMainWindow& window);

    // The View menu's zoom entries: in, out, actual size and each level.
    void AddMenuEntries(QMenu& view);
    // What is zoomed, and the panes that take room beside (the exercise) and below it (the
    // status bar and the docked scope) while they are shown.
    void Show(ZoomView& view, QWidget& client_area);
    void FitPanes(QDockWidget& exercise, QStatusBar& status, QDockWidget& scope);

    int Zoom() const { return view_->Zoom(); }
    void SetZoom(int percent);
    // The remembered zoom, or the largest that fits the screen; the window centred on it.
    void OpenAtZoom();
    // Shows the zoom that fits and keeps the window on its screen; after any change of what the
    // window shows.
    void Refit();

private:
    // The screen the window is on, or will open on.
    const QScreen* ScreenToFit() const;
    // What the window adds to the zoomed panels: menu, title bar, and the panes shown beside
    // and below them at the least they take.
    QSize AroundPanels() const;
    bool ZoomFits(int percent) const;
    // The chosen zoom, or the largest below it at which the window and its panes fit the screen.
    int ZoomForScreen() const;
    void ShowZoom(int percent);
    void ShowZoomChoices();
    void FitWindow();
    void KeepOnScreen();
    bool Docked(const QDockWidget* pane) const;

    QMainWindow& window_;
    ZoomView* view_ = nullptr;
    QWidget* client_area_ = nullptr;
    QDockWidget* exercise_ = nullptr;
    QStatusBar* status_ = nullptr;
    QDockWidget* scope_ = nullptr;
    QActionGroup* levels_ = nullptr;
    QAction* zoom_in_ = nullptr;
    QAction* actual_size_ = nullptr;
    // As the user set it, or as it fitted the screen at the start; the shown zoom is smaller while
    // the exercise pane needs the room.
    int chosen_zoom_ = 100;
};

}  // namespace t4200::shell
