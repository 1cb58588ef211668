#pragma once
// Loading the location table with what went wrong put into words: the lines of the missing-table
// message for files that could not be read, the count of rows left out for the window and the
// command line, and one debug-log entry per row, named by its line.

#include "model/locations.h"

#include <QString>
#include <QStringList>

namespace soffiora {

struct TableLoadNotes {
    QString problem;     // "" or, per unreadable file, "\n{file}: {reason}"
    int unread_rows = 0; // rows skipped or read doubtfully, each one in the log
    QStringList log;     // the debug-log entries, in file order
    // A table file was read, its header had every column, and it gave no place: the table is
    // there but empty, which is not the same as missing.
    bool empty_file = false;
};

// load_locations, with its report turned into notes.
LocationTable load_location_table(TableLoadNotes& notes);
TableLoadNotes table_load_notes(const LoadReport& report);

// "N righe del file dati non lette (vedi registro)"; "" when every row was read.
QString unread_rows_text(int unread_rows);

// Writes the notes' entries to the debug log.
void log_table_notes(const QString& log_path, const TableLoadNotes& notes);

} // namespace soffiora
