/*
 * Moves text between table widgets and lists of strings, builds the colour legend and passes the
 * charts on to one drawing routine. Copying starts in table_selection_text, which collects
 * headings, selected indexes and the rows from table_rows, then hands them to table_cells_text,
 * which works on plain data and needs no widget. fill_table goes the other way, from strings into
 * the widget's items. Nothing is kept here between calls: the state lives in the widgets and the
 * canvas that the caller passes in.
 */
#include "charts/wind_table.h"

#include "canvas/canvas.h"
#include "canvas/fonts.h"
#include "charts/chart_geometry.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableWidget>
#include <QWidget>

#include <set>

namespace soffiora {

// Each row gets exactly columnCount entries, because a missing item still adds an empty string. A
// column number of the table is therefore a valid index into any row returned.
std::vector<QStringList> table_rows(const QTableWidget* table) {
    std::vector<QStringList> rows;
    if (!table)
        return rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* item = table->item(r, c);
            cells.append(item ? item->text() : QString());
        }
        rows.push_back(cells);
    }
    return rows;
}

// Works on the block spanned by the chosen rows and columns. With headings A, B, C and cells (0,1)
// and (1,2), rows 0 and 1 and columns 0 to 2 are written: row 0 as name, text, blank and row 1 as
// name, blank, text.
QString table_cells_text(const QStringList& headings, const std::vector<QStringList>& rows,
                         const std::vector<std::pair<int, int>>& cells) {
    const int row_count = static_cast<int>(rows.size());
    const int column_count = static_cast<int>(headings.size());
    std::set<int> chosen_rows, chosen_columns;
    for (const auto& [r, c] : cells) {
        // Pairs outside the table are dropped before they can index the headings or rows. A list
        // holding nothing else counts as no choice, so the whole table is written.
        if (r < 0 || r >= row_count || c < 0 || c >= column_count)
            continue;
        chosen_rows.insert(r);
        chosen_columns.insert(c);
    }
    const bool whole = chosen_rows.empty();
    if (whole) {
        for (int r = 0; r < row_count; ++r)
            chosen_rows.insert(r);
        for (int c = 0; c < column_count; ++c)
            chosen_columns.insert(c);
    }
    const std::set<std::pair<int, int>> chosen(cells.begin(), cells.end());
    chosen_columns.insert(0); // every line names its row
    const auto cell = [&](int r, int c) {
        const QStringList& texts = rows[static_cast<std::size_t>(r)];
        // Column 0 is exempt because it is written even when it was not chosen. `whole` is tested
        // too, since `chosen` then holds no valid cell and every other column would come out
        // blank.
        if (c != 0 && !whole && !chosen.count({r, c}))
            return QString();
        // A row may be shorter than the headings; its missing cells become empty texts, so the
        // tabs still line up.
        return c < texts.size() ? texts[c] : QString();
    };
    QStringList lines;
    QStringList line;
    for (const int c : chosen_columns)
        line.append(headings[c]);
    lines.append(line.join(QLatin1Char('\t')));
    for (const int r : chosen_rows) {
        line.clear();
        for (const int c : chosen_columns)
            line.append(cell(r, c));
        lines.append(line.join(QLatin1Char('\t')));
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString table_selection_text(const QTableWidget* table) {
    if (!table)
        return {};
    QStringList headings;
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* item = table->horizontalHeaderItem(c);
        headings.append(item ? item->text() : QString());
    }
    std::vector<std::pair<int, int>> cells;
    // With no selection the list stays empty, which table_cells_text takes as a request for the
    // whole table.
    if (const QItemSelectionModel* selection = table->selectionModel())
        for (const QModelIndex& index : selection->selectedIndexes())
            cells.emplace_back(index.row(), index.column());
    return table_cells_text(headings, table_rows(table), cells);
}

void fill_table(QTableWidget* table, const std::vector<QStringList>& rows) {
    if (!table)
        return;
    // The cells are rewritten in place, and only where their text changes: every new item or
    // changed text makes the table ask its layout again, and that repaints the whole notebook
    // around it. A refill still leaves nothing selected and the first row at the top, as a
    // table filled afresh does.
    if (QItemSelectionModel* selection = table->selectionModel();
        selection && (selection->hasSelection() || selection->currentIndex().isValid()))
        selection->clear();
    const int columns = table->columnCount();
    // Rows beyond the new count go together with their items. Added rows start without items,
    // which the branch for a null item below fills in.
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList& cells = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < columns; ++c) {
            QTableWidgetItem* item = table->item(r, c);
            if (c >= cells.size()) {
                // takeItem gives ownership back to the caller, so the item has to be deleted here;
                // it may be null, which delete accepts. A row of three texts in a table of four
                // columns clears column 3 this way.
                delete table->takeItem(r, c);
                continue;
            }
            const Qt::Alignment alignment =
                c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter);
            if (!item) {
                item = new QTableWidgetItem(cells[c]);
                // Set before the item joins the table, which then owns it, so the alignment causes
                // no change notice of its own.
                item->setTextAlignment(alignment);
                table->setItem(r, c, item);
                continue;
            }
            if (item->text() != cells[c])
                item->setText(cells[c]);
            if (item->textAlignment() != int(alignment))
                item->setTextAlignment(alignment);
        }
    }
    table->scrollToTop();
}

// Entries are appended without removing earlier ones, so call this once for a frame.
void _build_chart_legend(QWidget* frame) {
    if (!frame)
        return;
    auto* row = qobject_cast<QBoxLayout*>(frame->layout());
    if (!row) {
        if (frame->layout())
            return; // a frame laid out otherwise is not ours to fill
        // Constructing the layout with the frame installs it there and gives the frame ownership.
        // Margins and spacing are set just for a layout made here; a box layout already present
        // keeps its own.
        row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
    }
    // Labels and colours are read with the same index, so RANGE_COLORS must stay in step with
    // RANGE_LABELS.
    for (size_t i = 0; i < RANGE_LABELS.size(); ++i) {
        auto* entry = new QWidget(frame);
        auto* entry_row = new QHBoxLayout(entry);
        entry_row->setContentsMargins(2, 0, 2, 0);
        entry_row->setSpacing(0);
        auto* swatch = new QWidget(entry);
        swatch->setObjectName(QStringLiteral("legend_swatch"));
        swatch->setFixedSize(10, 10);
        // Its own colour in both themes.
        swatch->setStyleSheet(QStringLiteral("background: %1; border: none;")
                                  .arg(QString::fromLatin1(RANGE_COLORS[i])));
        swatch->setAttribute(Qt::WA_StyledBackground, true);
        auto* label = new QLabel(QString::fromUtf8(RANGE_LABELS[i]), entry);
        label->setFont(segoe_ui(7));
        entry_row->addWidget(swatch, 0, Qt::AlignVCenter);
        entry_row->addSpacing(4);
        entry_row->addWidget(label, 0, Qt::AlignVCenter);
        // The stretch keeps swatch and label together at the left, while the equal factor given to
        // each entry below shares out the frame's width.
        entry_row->addStretch(1);
        entry->setAccessibleName(label->text());
        row->addWidget(entry, 1);
    }
}

// The three drawing handlers by name, each one row of the table of charts; the data a chart does
// not read is left empty.
void _draw_wind_chart(Canvas* canvas, int w, int h, const WindDistribution& dist_data) {
    // The braces fill the chart data by position: distribution, rose, solar.
    draw_chart(canvas, ChartKind::wind_chart, w, h, {dist_data, {}, {}}, Theme::light);
}

void _draw_wind_rose(Canvas* canvas, int w, int h, const WindRoseData& rose_data) {
    draw_chart(canvas, ChartKind::wind_rose, w, h, {{}, rose_data, {}}, Theme::light);
}

// Unlike the two wind handlers, which pass the light theme, this one passes on the caller's.
void _draw_solar_chart(Canvas* canvas, int w, int h, const SolarData& data, Theme theme) {
    draw_chart(canvas, ChartKind::solar_chart, w, h, {{}, {}, data}, theme);
}

} // namespace soffiora
