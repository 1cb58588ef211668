#pragma once
// Two-way bindings between widgets and Var settings: the widget shows the value, the user's
// edit sets it. Setting a value from code never fires the widget's user-action signals
// (clicked, activated, textEdited), so a bound value never runs a command by itself.

#include "session/var.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringListModel>

namespace soffiora {

inline void bind_line_edit(QLineEdit* edit, Var<QString>& var) {
    edit->setText(var.get());
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&var](const QString& t) { var.set(t); });
    var.on_change(edit, [edit](const QString& t) {
        if (edit->text() != t)
            edit->setText(t);
    });
}

inline void bind_label(QLabel* label, Var<QString>& var) {
    label->setText(var.get());
    var.on_change(label, [label](const QString& t) { label->setText(t); });
}

// A radio button (or check button) that stands for one value of the setting.
template <typename T> void bind_choice(QAbstractButton* button, Var<T>& var, T value) {
    button->setChecked(var.get() == value);
    QObject::connect(button, &QAbstractButton::toggled, button, [&var, value](bool on) {
        if (on)
            var.set(value);
    });
    var.on_change(button, [button, value](const T& v) {
        if (v == value)
            button->setChecked(true);
    });
}

inline void bind_check(QAbstractButton* button, Var<bool>& var) {
    button->setCheckable(true);
    button->setChecked(var.get());
    QObject::connect(button, &QAbstractButton::toggled, button, [&var](bool on) { var.set(on); });
    var.on_change(button, [button](bool on) {
        if (button->isChecked() != on)
            button->setChecked(on);
    });
}

// Shows the setting in a read-only drop-down. A value that is not one of the entries is still
// shown (as the drop-down's placeholder), as the place list needs while it holds a hint entry.
inline void show_combo_value(QComboBox* combo, const QString& value) {
    const QSignalBlocker block(combo);
    const int index = value.isEmpty() ? -1 : combo->findText(value, Qt::MatchExactly);
    combo->setPlaceholderText(index < 0 ? value : QString());
    combo->setCurrentIndex(index);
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
