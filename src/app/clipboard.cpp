// Copying the result and the monthly table as plain text, CR LF line ends, which every
// spreadsheet and text editor on the desktop takes as they are.
#include "app/services.h"
#include "app/wind_production_tool.h"
#include "panels/analysis_panel.h"
#include "panels/dialogs.h"
#include "panels/input_panel.h"
#include "panels/notice.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QTableWidget>

namespace soffiora {

// Accepts text with LF, CR LF or a mix of both. The first replacement turns an existing "\r\n"
// into "\r\r\n", and the second folds that back to "\r\n", so the order of the two matters. A CR
// with no LF after it stays as it is.
QString to_crlf(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    out.replace(QStringLiteral("\r\r\n"), QStringLiteral("\r\n"));
    return out;
}

// Returns an empty string when the result is only white space, which copy_result takes as nothing
// to copy and so leaves the clipboard alone.
QString result_clipboard_text(const QString& result) {
    const QString trimmed = result.trimmed();
    if (trimmed.isEmpty())
        return {};
    return to_crlf(WindProductionTool::tr("Risultato") + QStringLiteral("\r\n\r\n") + trimmed);
}

// Joins cells with tabs, headings first, and puts no line end after the last row; with no rows the
// headings alone come back. Cells go in unquoted, so a tab or line break inside one would shift
// the columns.
QString table_clipboard_text(const QStringList& columns, const std::vector<QStringList>& rows) {
    QStringList lines{columns.join(QLatin1Char('\t'))};
    for (const QStringList& row : rows)
        lines.append(row.join(QLatin1Char('\t')));
    return lines.join(QStringLiteral("\r\n"));
}

namespace {
void put_on_clipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}
} // namespace

void WindProductionTool::copy_result() {
    const QString text = result_clipboard_text(inputs_part->result_text());
    if (text.isEmpty())
        return;
    put_on_clipboard(text);
    notice_part->show_notice(tr("Risultato copiato negli appunti"));
}

void WindProductionTool::copy_table_data() {
    put_on_clipboard(table_clipboard_text(WIND_TABLE_COLUMNS, analysis_part->table_rows()));
    show_message(this, MessageKind::information, tr("Copiato"),
                 tr("I dati della tabella sono stati copiati negli appunti!"));
}

void WindProductionTool::copy_table_cells() {
    const QString text = analysis_part->table_selection_text();
    if (text.isEmpty())
        return;
    put_on_clipboard(text);
    // Only the wording of the notice depends on this: with no cell selected it speaks of the whole
    // table.
    const bool all = !analysis_part->wind_table()->selectionModel()->hasSelection();
    notice_part->show_notice(all ? tr("Tabella copiata negli appunti, con le intestazioni")
                                 : tr("Celle copiate negli appunti, con le intestazioni"));
}

} // namespace soffiora
