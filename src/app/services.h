#pragma once
// The small services of the main window: the clipboard texts, the information dialog's texts
// and position, and the look of the connectivity indicator. Everything here works without a
// window.

#include "charts/wind_table.h"
#include "commands/installation.h"
#include "session/translated_text.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

namespace soffiora {

// --- Clipboard ---

// The identifiers of the monthly table's columns, the header line of its copy.
inline const QStringList WIND_TABLE_COLUMNS = {
    QStringLiteral("range"), QStringLiteral("gen"), QStringLiteral("feb"), QStringLiteral("mar"),
    QStringLiteral("apr"),   QStringLiteral("mag"), QStringLiteral("giu"), QStringLiteral("lug"),
    QStringLiteral("ago"),   QStringLiteral("set"), QStringLiteral("ott"), QStringLiteral("nov"),
    QStringLiteral("dic")};

// Every line end as CR LF: each LF becomes CR LF, and a CR LF already there stays one.
QString to_crlf(const QString& text);

// "Risultato", a blank line, then the result with its blanks trimmed, all CR LF; "" when the
// result is blank (nothing is copied then).
QString result_clipboard_text(const QString& result);

// The column identifiers, then one line per row, cells joined by TAB, lines by CR LF, with no
// line end after the last line.
QString table_clipboard_text(const QStringList& columns, const std::vector<QStringList>& rows);

// --- Information dialog ---

inline constexpr int INFO_DIALOG_WIDTH = 450;
inline constexpr int INFO_DIALOG_HEIGHT = 300; // the least height; it grows to its text
// The dialog's height: what its content needs, at least INFO_DIALOG_HEIGHT, at most the
// screen's available height (0: unknown).
int info_dialog_height(int content_height, int screen_room);

// Where the dialog goes so that it sits centred on the main window: the halves of the spare
// width and height, rounded down (towards minus infinity, for a window smaller than the dialog).
QPoint centred_dialog_position(int main_x, int main_y, int main_width, int main_height,
                               int dialog_width = INFO_DIALOG_WIDTH,
                               int dialog_height = INFO_DIALOG_HEIGHT);

inline constexpr TranslatedText INFO_TITLE{
    "soffiora::InfoDialog", QT_TRANSLATE_NOOP("soffiora::InfoDialog", "Informazioni")};
inline constexpr TranslatedText INFO_CLOSE{"soffiora::InfoDialog",
                                           QT_TRANSLATE_NOOP("soffiora::InfoDialog", "Chiudi")};
// The three paragraphs of the dialog's text: what the program does, the privacy notice, the
// developer credit.
QStringList info_paragraphs();
// The paragraphs separated by one empty line.
QString info_text();

} // namespace soffiora
