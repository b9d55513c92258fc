#include "shell/keypad_keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QKeyEvent>
#include <algorithm>

namespace t4200::shell {
namespace {

// Whether focus given to `widget` ends at `control`: the control itself, or the view of a zoomed
// window that shows the control through its scene.
bool PassesFocusTo(const QWidget& widget, const QWidget* control) {
    if (control == nullptr || &widget == control) {
        return control != nullptr;
    }
    const auto* view = qobject_cast<const QGraphicsView*>(&widget);
    const QGraphicsProxyWidget* proxy = control->window()->graphicsProxyWidget();
    return view != nullptr && proxy != nullptr && proxy->scene() == view->scene();
}

}  // namespace

KeypadKeyboard::KeypadKeyboard(QWidget& window, QWidget& keypad)
    : QObject(&window), keypad_(&keypad) {
    roots_.append(&window);
    qApp->installEventFilter(this);
}

KeypadKeyboard::~KeypadKeyboard() {
    qApp->removeEventFilter(this);
}

void KeypadKeyboard::AddRoot(QWidget& root) {
    roots_.append(&root);
}

QWidget* KeypadKeyboard::OperatedControl() const {
    return operated_ && operated_->hasFocus() ? operated_.data() : nullptr;
}

void KeypadKeyboard::GiveBack() {
    SetOperated(nullptr);
    if (keypad_) {
        keypad_->setFocus(Qt::OtherFocusReason);
    }
}

bool KeypadKeyboard::Belongs(const QWidget& widget) const {
    const QWidget* top = widget.window();
    return std::any_of(roots_.begin(), roots_.end(),
                       [top](const QPointer<QWidget>& root) { return root == top; });
}

void KeypadKeyboard::FocusArrived(QWidget& widget, Qt::FocusReason reason) {
    switch (reason) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            SetOperated(&widget);
            break;
        case Qt::PopupFocusReason:
        case Qt::ActiveWindowFocusReason:
            // The focus comes back after a menu or another window: keep what was chosen.
            if (!PassesFocusTo(widget, operated_)) {
                SetOperated(nullptr);
            }
            break;
        default:
            SetOperated(nullptr);
            break;
    }
}

void KeypadKeyboard::SetOperated(QWidget* control) {
    operated_ = control;
    // A view that shows the zoomed panels passes the focus on to a control that gets the mark.
    if (qobject_cast<QGraphicsView*>(control) != nullptr) {
        return;
    }
    if (mark_ == nullptr && control != nullptr && control->parentWidget() != nullptr) {
        mark_ = new FocusMark(*control->parentWidget());
    }
    if (mark_ != nullptr) {
        mark_->Mark(control);
    }
}

bool KeypadKeyboard::KeyPress(QWidget& receiver, QKeyEvent& event) {
    const auto key = KeypadKeyFor(event.key());
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!key || !plain) {
        return false;
    }
    QWidget* operated = OperatedControl();
    if (operated != nullptr) {
        if (*key == KeypadKey::Esc) {
            GiveBack();
            event.accept();
            return true;
        }
    }
    // A switch or a button is worked with Space alone; no control takes RESET from the keypad.
    if (operated != nullptr && qobject_cast<QAbstractButton*>(operated) == nullptr &&
        *key != KeypadKey::Reset) {
        // The control keeps the keys it uses; the ones it leaves go to the keypad.
        forwarding_ = true;
        QApplication::sendEvent(&receiver, &event);
        forwarding_ = false;
        if (event.isAccepted()) {
            return true;
        }
    }
    // A held key repeats on the keyboard but a keypad key is one press per stroke.
    if (!event.isAutoRepeat()) {
        Q_EMIT KeyPressed(*key);
    }
    // Accepted, or Qt would offer it to the parents as well.
    event.accept();
    return true;
}

bool KeypadKeyboard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::FocusIn) || forwarding_ ||
        !watched->isWidgetType()) {
        return false;
    }
    auto& widget = static_cast<QWidget&>(*watched);
    if (!Belongs(widget)) {
        return false;
    }
    if (type == QEvent::FocusIn) {
        FocusArrived(widget, static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
    return KeyPress(widget, static_cast<QKeyEvent&>(*event));
}

}  // namespace t4200::shell
