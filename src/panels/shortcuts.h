#pragma once
// The window's keyboard shortcuts, in one table: the window binds them, the buttons name them in
// their tooltips and the information dialog lists them.

#include <QKeySequence>
#include <QString>

#include <vector>

namespace soffiora {

// What a shortcut of the window does.
enum class WindowCommand {
    quit,
    info,
    search,
    export_pdf,
    export_csv,
    ranking,
    copy_cells,
    compare
};

struct ShortcutRow {
    WindowCommand command;
    QKeySequence keys;
    const char* description; // what it does, as the information dialog lists it (translated
                             // there, context "Shortcuts")
};

// Every shortcut of the window, in the order the information dialog lists them.
const std::vector<ShortcutRow>& window_shortcuts();
QKeySequence shortcut_keys(WindowCommand command);
// The keys as a tooltip shows them ("Ctrl+Maiusc+E" spelled the portable way, "Ctrl+Shift+E").
QString shortcut_text(WindowCommand command);
// A tooltip with the command's keys after it: "Salva il risultato … (Ctrl+E)".
QString with_shortcut(const QString& tip, WindowCommand command);
// The list of the shortcuts for the information dialog, one line each: "Ctrl+Q: esci".
QString shortcut_list_text();

// A button's text with its mnemonic marker ("&Calcola") as assistive tools and tests read it:
// without the marker ("Calcola"); a doubled marker stands for itself.
QString without_mnemonic(const QString& text);

} // namespace soffiora
