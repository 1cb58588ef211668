#pragma once
// How outside data reports failure in this program.
//
// Whatever reads bytes from outside (a download, a cached or shipped file, a web page) returns an
// Outcome: the value, or the reason it could not be had, one line a person can read in the debug
// log. Nothing that reads outside data throws past its own function, and nothing returns a bare
// flag: the caller decides on the fallback and may pass the reason on or write it down. A failure
// with more than a message (the climate fetch says which step failed and how) names its own
// failure type as the second argument.

#include <QString>

#include <utility>
#include <variant>

namespace soffiora {

template <typename T, typename Failure = QString> class Outcome {
public:
    Outcome(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    static Outcome failure(Failure why) { return Outcome(std::move(why), 0); }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    // Only when !ok().
    const Failure& error() const { return std::get<1>(state_); }
    // The value, or fallback when there is none.
    T value_or(T fallback) const& { return ok() ? value() : std::move(fallback); }

private:
    Outcome(Failure why, int) : state_(std::in_place_index<1>, std::move(why)) {}
    std::variant<T, Failure> state_;
};

// A step that gives nothing but may fail.
struct Done {};

} // namespace soffiora
