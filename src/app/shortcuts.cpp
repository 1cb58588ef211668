// The window's keyboard shortcuts (the table is panels/shortcuts.h): each runs the command its
// button runs, and only when that button could be pressed.
#include "panels/shortcuts.h"
#include "app/wind_production_tool.h"
#include "panels/analysis_panel.h"
#include "panels/input_panel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace soffiora {

void WindProductionTool::make_shortcuts() {
    const auto bind = [this](WindowCommand command, auto&& run) {
        auto* shortcut = new QShortcut(shortcut_keys(command), this);
        shortcut->setObjectName(QStringLiteral("shortcut_%1").arg(int(command)));
        connect(shortcut, &QShortcut::activated, this, run);
        return shortcut;
    };
    // Ctrl+Q ends the program from any of its windows, the ranking included.
    bind(WindowCommand::quit, [this] { close(); })->setContext(Qt::ApplicationShortcut);
    bind(WindowCommand::info, [this] { show_info(); });
    bind(WindowCommand::search, [this] {
        QLineEdit* search = inputs_part->search_entry();
        search->setFocus(Qt::ShortcutFocusReason);
        search->selectAll();
    });
    bind(WindowCommand::export_pdf, [this] {
        if (analysis_part->export_pdf_button()->isEnabled())
            export_report_pdf();
    });
    bind(WindowCommand::export_csv, [this] {
        if (analysis_part->export_csv_button()->isEnabled())
            export_csv();
    });
    bind(WindowCommand::compare, [this] {
        if (inputs_part->compare_button()->isEnabled())
            add_to_comparison();
    });
    bind(WindowCommand::ranking, [this] {
        if (inputs_part->rank_button()->isEnabled())
            open_ranking();
    });
}

} // namespace soffiora
