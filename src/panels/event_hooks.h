#pragma once
// Small event filters that the window uses where a widget has no signal for what it needs.

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <utility>

namespace soffiora {

// Calls fn for every key release on the watched widget (arrow keys and Shift included).
class KeyReleaseHook : public QObject {
public:
    KeyReleaseHook(QWidget* watched, std::function<void(int)> fn)
        : QObject(watched), fn_(std::move(fn)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && watched == parent())
            fn_(static_cast<QKeyEvent*>(event)->key());
        return false;
    }

private:
    std::function<void(int)> fn_;
};

// Calls fn when Return, Enter or Space is pressed on the focused watched widget (a small chart
// or the monthly table: the key opens its enlarged view, as a click does), and takes the key.
class ActivateKeyHook : public QObject {
public:
    ActivateKeyHook(QWidget* watched, std::function<void()> fn)
        : QObject(watched), fn_(std::move(fn)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key_event = static_cast<QKeyEvent*>(event);
        const int key = key_event->key();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) ||
            key_event->modifiers() & ~Qt::KeypadModifier)
            return false;
        fn_();
        return true;
    }

private:
    std::function<void()> fn_;
};

// Calls fn when the watched widget, focused, is given the standard key sequence (Ctrl+C: Copy),
// and takes the keys from the widget's own handling and from any shortcut of the window.
class StandardKeyHook : public QObject {
public:
    StandardKeyHook(QWidget* watched, QKeySequence::StandardKey keys, std::function<void()> fn)
        : QObject(watched), keys_(keys), fn_(std::move(fn)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key_event = static_cast<QKeyEvent*>(event);
        if (!key_event->matches(keys_))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // the key press comes here, not to a shortcut
            return true;
        }
        fn_();
        return true;
    }

private:
    QKeySequence::StandardKey keys_;
    std::function<void()> fn_;
};

// Return or Enter on a focused push button of one window clicks it, as Space does. (Outside
// dialogs a button is not "auto default", and Qt then leaves Return to the window.) Watches the
// whole application, so buttons made later (the enlarged view's) are covered too.
class ReturnClicksButtons : public QObject {
public:
    explicit ReturnClicksButtons(QWidget* window) : QObject(window), window_(window) {
        qApp->installEventFilter(this);
    }
    ~ReturnClicksButtons() override {
        if (qApp)
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || button->window() != window_ || !button->isEnabled())
            return false;
        const auto* key_event = static_cast<QKeyEvent*>(event);
        const int key = key_event->key();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) ||
            key_event->modifiers() & ~Qt::KeypadModifier || key_event->isAutoRepeat())
            return false;
        button->click();
        return true;
    }

private:
    QWidget* window_;
};

// Sees the arrow keys pressed anywhere in one window and passes them on untouched, so the
// focused entry still moves its cursor. Watches the whole application because key events go
// to the focused widget, not to the window. A key its receiver ignores travels on to the
// receiver's parents as the same event: each press is acted on once, at its first receiver.
class WindowArrowKeys : public QObject {
public:
    WindowArrowKeys(QWidget* window, std::function<void(int)> fn)
        : QObject(window), window_(window), fn_(std::move(fn)) {
        qApp->installEventFilter(this);
    }
    ~WindowArrowKeys() override {
        if (qApp)
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key_event = static_cast<QKeyEvent*>(event);
        const int key = key_event->key();
        if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != window_)
            return false;
        const bool passed_up = event == last_event_ && key == last_key_ &&
                               key_event->timestamp() == last_timestamp_ && last_receiver_ &&
                               last_receiver_ != widget && widget->isAncestorOf(last_receiver_);
        last_event_ = event;
        last_key_ = key;
        last_timestamp_ = key_event->timestamp();
        last_receiver_ = widget;
        if (!passed_up)
            fn_(key);
        return false;
    }

private:
    QWidget* window_;
    std::function<void(int)> fn_;
    // Only compared, never followed: the event of the last press seen.
    const QEvent* last_event_ = nullptr;
    int last_key_ = 0;
    quint64 last_timestamp_ = 0;
    QPointer<QWidget> last_receiver_;
};

} // namespace soffiora
