#pragma once
// A bound setting: a value that widgets show and edit. set() tells every listener; a widget
// bound to it (see bind.h) keeps itself and the value in step both ways.

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

namespace soffiora {

template <typename T> class Var {
public:
    Var() = default;
    explicit Var(T initial) : value_(std::move(initial)) {}
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;

    const T& get() const { return value_; }
    void set(const T& value) {
        if (value_ == value)
            return;
        value_ = value;
        // A listener may add listeners; walk by index over a snapshot of the count.
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            if (listeners_[i].context)
                listeners_[i].fn(value_);
        }
    }
    // Calls fn(value) after each change while context lives.
    void on_change(QObject* context, std::function<void(const T&)> fn) {
        listeners_.push_back({QPointer<QObject>(context), std::move(fn)});
    }

private:
    struct Listener {
        QPointer<QObject> context;
        std::function<void(const T&)> fn;
    };
    T value_{};
    std::vector<Listener> listeners_;
};

} // namespace soffiora
