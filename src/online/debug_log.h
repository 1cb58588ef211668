#pragma once
// The debug log of the online climate fetch: debug_log.txt in the per-user data folder (made
// when first written), one line per message, "[{fetch_id}] {message}". Several fetches write at
// once from their own threads.

#include <QString>

namespace soffiora {

inline const QString DEBUG_LOG_FILE = QStringLiteral("debug_log.txt");

// Where the log goes now; read on the GUI thread and handed to the worker.
QString debug_log_path();

// The message as the log holds it: its control characters written out as escapes ("\n", "\r",
// "\t", "\x1B", "\u009B"), so that no text it quotes (a label, a server's answer) can start an
// entry of its own or restyle a terminal showing the log. A line break followed by four spaces,
// the indent of an entry's own continuation lines, stays.
QString log_text(const QString& message);
// The text with every control character written out as an escape, as above, line breaks too:
// the one form of a quoted outside text, in the log and in the command line's messages.
QString escaped_controls(QStringView text);

// "[{fetch_id}] {message}" and a line end; a message of several lines stays one entry.
QString log_line(int fetch_id, const QString& message);

// Appends one entry: open, one write, close. Never fails the caller: a write error is ignored.
void log_msg(const QString& log_path, int fetch_id, const QString& message);
// The same with a name in place of a fetch number: "[{tag}] {message}" (start-up, say).
void log_msg(const QString& log_path, const QString& tag, const QString& message);

} // namespace soffiora
