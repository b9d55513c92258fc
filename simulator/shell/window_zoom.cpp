#include "shell/window_zoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "shell/exercise_pane.h"
#include "shell/menu_action.h"

namespace t4200::shell {
namespace {

// The docked trend scope's height where the screen has room for it; on a lower screen it gives up
// height down to the least its chart is read at before the panels zoom out.
constexpr int kScopeHeight = 300;
constexpr int kScopeLeastHeight = 180;
// Room for the title bar and the borders the window manager adds.
constexpr QSize kFrameAllowance(10, 40);

}  // namespace

WindowZoom::WindowZoom(QMainWindow& window) : QObject(&window), window_(window) {}

void WindowZoom::AddMenuEntries(QMenu& view) {
    zoom_in_ = AddMenuAction(view, QStringLiteral("Zoom In"), QKeySequence::ZoomIn);
    zoom_in_->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(zoom_in_, &QAction::triggered, this, [this] { SetZoom(NextZoom(Zoom())); });
    connect(AddMenuAction(view, QStringLiteral("Zoom Out"), QKeySequence::ZoomOut),
            &QAction::triggered, this, [this] { SetZoom(PreviousZoom(Zoom())); });
    actual_size_ =
        AddMenuAction(view, QStringLiteral("Actual Size"), QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(actual_size_, &QAction::triggered, this, [this] { SetZoom(100); });
    view.addSeparator();
    levels_ = new QActionGroup(this);
    for (const int level : kZoomLevels) {
        QAction* action = AddMenuAction(view, QStringLiteral("%1 %").arg(level), {});
        connect(action, &QAction::triggered, this, [this, level] { SetZoom(level); });
        action->setCheckable(true);
        action->setData(level);
        levels_->addAction(action);
    }
}

void WindowZoom::Show(ZoomView& view, QWidget& client_area) {
    view_ = &view;
    client_area_ = &client_area;
}

void WindowZoom::FitPanes(QDockWidget& exercise, QStatusBar& status, QDockWidget& scope) {
    exercise_ = &exercise;
    status_ = &status;
    scope_ = &scope;
}

void WindowZoom::OpenAtZoom() {
    settings::SettingsStore settings;
    settings.SetPath(settings::kSetupPath);
    chosen_zoom_ = settings.ReadInteger(QString(), settings::kZoom);
    chosen_zoom_ = ZoomForScreen();
    ShowZoom(chosen_zoom_);
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
        window_.move(screen->availableGeometry().center() - window_.rect().center());
    }
}

const QScreen* WindowZoom::ScreenToFit() const {
    // Before its first show the window opens on the primary screen.
    return window_.isVisible() ? window_.screen() : QGuiApplication::primaryScreen();
}

bool WindowZoom::Docked(const QDockWidget* pane) const {
    return pane != nullptr && !pane->isHidden() && !pane->isFloating();
}

QSize WindowZoom::AroundPanels() const {
    QSize around = kFrameAllowance + QSize(0, kMenuHeight);
    if (exercise_ != nullptr && !exercise_->isHidden()) {
        around.rwidth() += ExercisePane::kLeastWidth;
    }
    if (status_ != nullptr && !status_->isHidden()) {
        around.rheight() += status_->sizeHint().height();
    }
    if (Docked(scope_)) {
        around.rheight() += kScopeLeastHeight;
    }
    return around;
}

bool WindowZoom::ZoomFits(int percent) const {
    const QScreen* screen = ScreenToFit();
    return screen == nullptr || FittingZoom(percent, client_area_->size(), AroundPanels(),
                                            screen->availableGeometry().size()) == percent;
}

int WindowZoom::ZoomForScreen() const {
    const QScreen* screen = ScreenToFit();
    if (screen == nullptr) {
        return chosen_zoom_;
    }
    return FittingZoom(chosen_zoom_, client_area_->size(), AroundPanels(),
                       screen->availableGeometry().size());
}

void WindowZoom::Refit() {
    ShowZoom(ZoomForScreen());
    KeepOnScreen();
}

void WindowZoom::KeepOnScreen() {
    const QScreen* screen = window_.screen();
    if (screen == nullptr || !window_.isVisible()) {
        return;
    }
    // A window that grew moves up or to the left rather than hang off the screen's edge.
    const QRect area = screen->availableGeometry();
    const QRect frame = window_.frameGeometry();
    const int right_overhang = frame.right() - area.right();
    const int bottom_overhang = frame.bottom() - area.bottom();
    window_.move(
        right_overhang > 0 ? std::max(area.left(), window_.x() - right_overhang) : window_.x(),
        bottom_overhang > 0 ? std::max(area.top(), window_.y() - bottom_overhang) : window_.y());
}

void WindowZoom::ShowZoom(int percent) {
    view_->SetZoom(percent);
    FitWindow();
    ShowZoomChoices();
}

void WindowZoom::ShowZoomChoices() {
    // A level at which the window would not fit the screen is offered greyed out.
    for (QAction* level : levels_->actions()) {
        const int percent = level->data().toInt();
        level->setChecked(percent == view_->Zoom());
        level->setEnabled(percent == kZoomLevels[0] || ZoomFits(percent));
    }
    const int next = NextZoom(Zoom());
    zoom_in_->setEnabled(next != Zoom() && ZoomFits(next));
    actual_size_->setEnabled(ZoomFits(100));
}

void WindowZoom::SetZoom(int percent) {
    chosen_zoom_ = std::clamp(percent, kZoomLevels[0], kZoomLevels[std::size(kZoomLevels) - 1]);
    Refit();
    settings::SettingsStore settings;
    settings.SetPath(settings::kSetupPath);
    settings.WriteInteger(QString(), settings::kZoom.KeyName, view_->Zoom());
}

void WindowZoom::FitWindow() {
    const QScreen* screen = ScreenToFit();
    const QSize available = screen != nullptr ? screen->availableGeometry().size() - kFrameAllowance
                                              : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize size = view_->ZoomedSize() + QSize(0, kMenuHeight);
    // The panes take the room the panels leave, down to their least; their text scrolls.
    if (exercise_ != nullptr && !exercise_->isHidden()) {
        const int width = std::clamp(available.width() - size.width(), ExercisePane::kLeastWidth,
                                     ExercisePane::kWidth);
        exercise_->setFixedWidth(width);
        size.rwidth() += width;
    }
    if (status_ != nullptr && !status_->isHidden()) {
        size.rheight() += status_->sizeHint().height();
    }
    // A docked scope adds its height below the client area; a floating one is a window of its own.
    if (Docked(scope_)) {
        size.rheight() +=
            std::clamp(available.height() - size.height(), kScopeLeastHeight, kScopeHeight);
    }
    window_.setFixedSize(size);
}

}  // namespace t4200::shell
