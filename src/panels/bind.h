#pragma once
// Two-way bindings between widgets and Var settings: the widget shows the value, the user's
// edit sets it, however it is made (mouse, keyboard, or an assistive tool that sets the text or
// toggles the button without a key or a click). Setting a value from code shows it with the
// widget's signals blocked, so a bound value never runs a command by itself and no change
// comes back round.

#include "estimate/estimate_rules.h"
#include "panels/accessibility.h"
#include "session/var.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTimer>

#include <functional>
#include <memory>

namespace soffiora {

inline void bind_line_edit(QLineEdit* edit, Var<QString>& var) {
    edit->setText(var.get());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [&var](const QString& t) { var.set(t); });
    var.on_change(edit, [edit](const QString& t) {
        if (edit->text() != t) {
            const QSignalBlocker block(edit);
            edit->setText(t);
        }
    });
}

// Runs command after a change of the entry's text that no typing made: an assistive tool's
// "set text" (typing is handled by the key hooks, and a bound value set from code changes the
// text with the signals blocked). Typing emits textEdited with textChanged, in one call; the
// check runs once that call is over.
inline void on_text_set_from_outside(QLineEdit* edit, std::function<void()> command) {
    struct Count {
        int changes = 0, edits = 0;
    };
    auto count = std::make_shared<Count>();
    QObject::connect(edit, &QLineEdit::textEdited, edit, [count] { ++count->edits; });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, count, command] {
        if (count->changes++ > 0)
            return; // the check is already queued
        QTimer::singleShot(0, edit, [count, command] {
            const bool typed = count->edits > 0;
            *count = {};
            if (!typed)
                command();
        });
    });
}

// Sets a label's text. A label read by its text (one with no accessible name of its own: the
// results, the details, the map's hover text, the connection state) then tells assistive tools
// that its name changed, so a screen reader announces the new text.
inline void set_label_text(QLabel* label, const QString& text) {
    const QString shown =
        label->property(FIGURE_TEXT_PROPERTY).toBool() ? join_figures_to_units(text) : text;
    if (label->text() == shown)
        return;
    label->setText(shown);
    if (label->accessibleName().isEmpty())
        send_accessibility_event(label, QAccessible::NameChanged);
}

inline void bind_label(QLabel* label, Var<QString>& var) {
    set_label_text(label, var.get());
    var.on_change(label, [label](const QString& t) { set_label_text(label, t); });
}

// A label of figures bound to a text: shown with each figure joined to its unit, read by
// assistive tools (and kept in the setting) with ordinary spaces. Qt keeps the accessible
// interface made at a widget's first reading: mark the label FIGURE_TEXT_PROPERTY as soon as
// it is made, before anything (its accessible description) is set.
inline void bind_figures_label(QLabel* label, Var<QString>& var) {
    label->setProperty(FIGURE_TEXT_PROPERTY, true);
    bind_label(label, var);
}

// A radio button (or check button) that stands for one value of the setting.
template <typename T> void bind_choice(QAbstractButton* button, Var<T>& var, T value) {
    button->setChecked(var.get() == value);
    QObject::connect(button, &QAbstractButton::toggled, button, [&var, value](bool on) {
        if (on)
            var.set(value);
    });
    var.on_change(button, [button, value](const T& v) {
        if (v == value && !button->isChecked()) {
            const QSignalBlocker block(button);
            button->setChecked(true);
        }
    });
}

inline void bind_check(QAbstractButton* button, Var<bool>& var) {
    button->setCheckable(true);
    button->setChecked(var.get());
    QObject::connect(button, &QAbstractButton::toggled, button, [&var](bool on) { var.set(on); });
    var.on_change(button, [button](bool on) {
        if (button->isChecked() != on) {
            const QSignalBlocker block(button);
            button->setChecked(on);
        }
    });
}

// Runs command once for each change a user makes to a checkable button, however it is made: a
// click (also on the radio that is already checked, which still runs it), the keyboard, or an
// assistive tool's toggle, which changes the state with no click. A click emits toggled and then
// clicked in one call; a toggle is checked once that call is over, and runs the command only
// when no click came with it. only_on: a radio, whose command runs for the one it checks.
inline void on_user_toggle(QAbstractButton* button, std::function<void()> command,
                           bool only_on = true) {
    struct Count {
        int toggles = 0, clicks = 0;
    };
    auto count = std::make_shared<Count>();
    QObject::connect(button, &QAbstractButton::clicked, button, [count, command] {
        if (count->toggles > 0)
            ++count->clicks; // the click that made the pending toggle
        command();
    });
    QObject::connect(button, &QAbstractButton::toggled, button,
                     [button, count, command, only_on](bool on) {
                         if (only_on && !on)
                             return;
                         if (count->toggles++ > 0)
                             return; // the check is already queued
                         QTimer::singleShot(0, button, [count, command] {
                             const bool clicked = count->clicks > 0;
                             *count = {};
                             if (!clicked)
                                 command();
                         });
                     });
}

// Shows the setting in a read-only drop-down. A value that is not one of the entries is still
// shown (as the drop-down's placeholder), as the place list needs while it holds a hint entry;
// assistive tools, which read no placeholder, get it as the description.
inline void show_combo_value(QComboBox* combo, const QString& value) {
    const QSignalBlocker block(combo);
    const int index = value.isEmpty() ? -1 : combo->findText(value, Qt::MatchExactly);
    combo->setPlaceholderText(index < 0 ? value : QString());
    combo->setCurrentIndex(index);
    combo->setAccessibleDescription(index < 0 ? value : QString());
}

// Replaces the entries of a drop-down made by bind_combo, keeping the setting shown.
inline void set_combo_values(QComboBox* combo, const QStringList& values, const QString& current) {
    {
        const QSignalBlocker block(combo);
        if (auto* model = qobject_cast<QStringListModel*>(combo->model()))
            model->setStringList(values);
        else {
            combo->clear();
            combo->addItems(values);
        }
    }
    show_combo_value(combo, current);
}

inline void bind_combo(QComboBox* combo, Var<QString>& var) {
    // A plain string-list model: the place list holds thousands of labels and is replaced at
    // every key release of the search field.
    if (!qobject_cast<QStringListModel*>(combo->model())) {
        const QStringList existing = [combo] {
            QStringList l;
            for (int i = 0; i < combo->count(); ++i)
                l.append(combo->itemText(i));
            return l;
        }();
        combo->setModel(new QStringListModel(existing, combo));
    }
    show_combo_value(combo, var.get());
    QObject::connect(combo, &QComboBox::activated, combo,
                     [combo, &var](int index) { var.set(combo->itemText(index)); });
    var.on_change(combo, [combo](const QString& v) { show_combo_value(combo, v); });
}

} // namespace soffiora
