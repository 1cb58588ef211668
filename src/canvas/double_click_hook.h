#pragma once
// A double-click anywhere on a widget, for the widgets that have no signal for it (a canvas's
// viewport, a table's).

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace soffiora {

// Calls fn for every double-click on the watched widget, wherever it lands; the click goes on
// to the widget as well.
class DoubleClickHook : public QObject {
public:
    DoubleClickHook(QWidget* watched, std::function<void()> fn)
        : QObject(watched), fn_(std::move(fn)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick)
            fn_();
        return false;
    }

private:
    std::function<void()> fn_;
};

} // namespace soffiora
