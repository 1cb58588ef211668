#pragma once
// What the command line shows and how it reaches the standard streams: texts made safe for a
// terminal, the one form of every error ("soffiora: {message}", then at most one hint line), and
// writes that are checked, so that a full disk or a closed pipe is never a silent success.

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace soffiora {

// The exit statuses of the command line: done, a failure of the run (no table to read, a write
// that did not go through), a usage error (an option, a value, a place, region or province that
// is not right).
inline constexpr int EXIT_DONE = 0;
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_USAGE = 2;

// The text with its control characters (C0, DEL and C1: line breaks, tabs, ESC, CSI) written out
// as escapes, "\n", "\r", "\t", "\x1B" or "\u009B", so that no byte of a label or an argument can
// move the cursor or restyle a terminal. Everything else is left as it is.
QString printable(const QString& text);
bool has_control_characters(const QString& text);

// A value as a message quotes it: printable, in double quotes, and cut after 100 characters
// ("…" after the cut), so a pasted page does not become the message.
QString quoted(const QString& value);
// A file or folder, quoted and printable but whole: a path cut short names another.
QString quoted_path(const QString& path);

// The hint that follows a mistake in the options.
QString help_hint();

// "soffiora: {message}\n", then "{hint}\n" when there is a hint: the whole of an error as it goes
// to the standard error.
QString error_text(const QString& message, const QString& hint = {});

// Writes the bytes whole and flushes them. Returns "" when they went through, else why not
// (the system's words for errno).
QString write_stream(std::FILE* stream, const QByteArray& bytes);
// Writes the text (UTF-8) to the standard output; a failure is reported on the standard error as
// "soffiora: errore di scrittura: ..." and gives EXIT_FAILED, success gives `status`.
int write_output(const QString& text, int status = EXIT_DONE);
// Writes an error text (UTF-8) to the standard error; gives `status`.
int write_error(const QString& text, int status);
// What a command ends with: its output (if any) to the standard output, then its error text (if
// any) to the standard error. Gives `status`, or EXIT_FAILED when the output could not be written.
int write_outputs(const QString& out, const QString& err, int status);

// A standard output or error that the caller closed (">&-") is held by a descriptor open for
// reading on /dev/null, so that no file the program opens takes its number (and its output),
// and every write to it fails, as it should, instead of landing in that file. Call it first
// thing in main.
void hold_closed_standard_streams();

} // namespace soffiora
