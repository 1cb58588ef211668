/*
 * Turns the loader's report into words for the missing-table message, the count of unread rows and
 * the log. load_location_table runs load_locations, passes the filled report to table_load_notes
 * and hands the notes back through its argument, beside the table. Nothing reaches the log until
 * those notes are given to log_table_notes. A file that failed adds to both the message and the
 * log, while a table that was read adds to the log, the count and the empty-table flag.
 */
#include "online/table_load.h"

#include "online/debug_log.h"

#include <QCoreApplication>

#include <algorithm>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct TableLoadTexts {
    // Gives tr() to a struct that is no QObject. The struct's name is the translation context, so
    // renaming it detaches the existing translations.
    Q_DECLARE_TR_FUNCTIONS(TableLoadTexts)
};

// Entries of the table's own, apart from any climate fetch's numbers.
constexpr int TABLE_LOG_ID = 0;
// A file that is wrong throughout would bury the log: the first rows show what is the matter.
constexpr std::size_t MAX_NAMED_ROWS = 200;

QString file_reason(const FileNote& note) {
    switch (note.problem) {
    case FileProblem::not_regular:
        return TableLoadTexts::tr("non è un file normale");
    case FileProblem::too_large:
        // The shift turns bytes into whole mebibytes, rounding down: 8388608 >> 20 is 8.
        return TableLoadTexts::tr("file troppo grande (oltre %1 MB)").arg(MAX_TABLE_BYTES >> 20);
    // Leaves the switch because this text depends on whether the note carries a reason of its own.
    case FileProblem::unreadable:
        break;
    }
    return note.reason.empty() ? TableLoadTexts::tr("lettura non riuscita")
                               : TableLoadTexts::tr("lettura non riuscita (%1)")
                                     .arg(QString::fromStdString(note.reason));
}

QString row_reason(RowProblem problem) {
    switch (problem) {
    case RowProblem::unterminated_quote:
        return QStringLiteral("not read: a quote opens and never closes");
    case RowProblem::nul_byte:
        return QStringLiteral("not read: a NUL byte in the row");
    case RowProblem::missing_cells:
        return QStringLiteral("fewer cells than the header, the missing ones read as empty");
    case RowProblem::extra_cells:
        return QStringLiteral("more cells than the header, the extra ones ignored");
    }
    return {};
}

} // namespace

TableLoadNotes table_load_notes(const LoadReport& report) {
    TableLoadNotes notes;
    for (const FileNote& failed : report.failed) {
        const QString file = QString::fromStdString(failed.file);
        // The two-argument arg() fills both places in one pass, so a "%2" inside a file name is
        // not taken for a placeholder. The leading newline lets the string follow a heading
        // directly.
        notes.problem += QStringLiteral("\n%1: %2").arg(file, file_reason(failed));
        notes.log += QStringLiteral("Location table %1 not read: %2")
                         .arg(file, failed.problem == FileProblem::unreadable
                                        ? QString::fromStdString(failed.reason)
                                        : file_reason(failed));
    }
    for (const TableNotes& table : report.tables) {
        const QString file = QString::fromStdString(table.file);
        if (table.report.encoding == TextEncoding::windows_1252)
            notes.log +=
                QStringLiteral("Location table %1 is not UTF-8: read as Windows-1252").arg(file);
        if (table.report.missing_columns)
            notes.log +=
                QStringLiteral("Location table %1 lacks a required column: no row read").arg(file);
        // Caps the entries for each table separately: with 250 rows noted, 200 get a line of their
        // own and one last entry says "50 more rows like these".
        const std::size_t named = std::min(table.report.rows.size(), MAX_NAMED_ROWS);
        for (std::size_t i = 0; i < named; ++i)
            notes.log += QStringLiteral("Location table %1, line %2: %3")
                             .arg(file)
                             .arg(table.report.rows[i].line)
                             .arg(row_reason(table.report.rows[i].problem));
        if (table.report.rows.size() > named)
            notes.log += QStringLiteral("Location table %1: %2 more rows like these")
                             .arg(file)
                             .arg(table.report.rows.size() - named);
        // Counts the rows beyond the cap too, and adds up over the tables: the 250 rows above
        // count as 250, not 200.
        notes.unread_rows += static_cast<int>(table.report.rows.size());
        // A table without its required columns also has no places, but that has its own log entry
        // and must not pass for an empty one. One empty table is enough to set the flag, whatever
        // the others gave.
        if (table.places == 0 && !table.report.missing_columns)
            notes.empty_file = true;
    }
    return notes;
}

LocationTable load_location_table(TableLoadNotes& notes) {
    LoadReport report;
    LocationTable table = load_locations(report);
    // Replaces the caller's notes whole, so nothing from an earlier load survives.
    notes = table_load_notes(report);
    return table;
}

QString unread_rows_text(int unread_rows) {
    if (unread_rows <= 0)
        return {};
    if (unread_rows == 1)
        return TableLoadTexts::tr("1 riga del file dati non letta (vedi registro)");
    return TableLoadTexts::tr("%1 righe del file dati non lette (vedi registro)").arg(unread_rows);
}

void log_table_notes(const QString& log_path, const TableLoadNotes& notes) {
    for (const QString& entry : notes.log)
        log_msg(log_path, TABLE_LOG_ID, entry);
}

} // namespace soffiora
