#pragma once
// What the window says of its online choices when the program runs with --offline. The
// option's name is written with word joiners (U+2060, invisible) between its characters, so
// that "--offline" never breaks across lines where a message wraps; the texts name it as %1,
// filled in when they are read, so a translation keeps the joiners too.

#include "session/translated_text.h"

#include <QString>

namespace soffiora {

// The option's name as the texts below write it.
inline const QString OFFLINE_OPTION_SHOWN = QStringLiteral("-\u2060-\u2060offline");

// A text that names the option as %1, read in the language in force with the option filled in.
struct OfflineText {
    const char* source;
    QString text() const {
        return QCoreApplication::translate("OfflineTexts", source).arg(OFFLINE_OPTION_SHOWN);
    }
    operator QString() const { return text(); }
};

inline constexpr OfflineText OFFLINE_REASON{
    QT_TRANSLATE_NOOP("OfflineTexts", "Modalità offline (%1): il programma non usa la rete.")};
inline constexpr OfflineText OFFLINE_SEARCH_TEXT{
    QT_TRANSLATE_NOOP("OfflineTexts", "La ricerca online non è disponibile: il programma è stato "
                                      "avviato con %1 e non usa la rete.")};
inline constexpr OfflineText OFFLINE_COUNTRY_TIP{
    QT_TRANSLATE_NOOP("OfflineTexts", "Modalità offline (%1): \"Altre località online\" non può "
                                      "cercare; Italia, San Marino e Città del Vaticano "
                                      "funzionano senza rete.")};
inline constexpr TranslatedText OFFLINE_SEARCH_PLACEHOLDER{
    "OfflineTexts",
    QT_TRANSLATE_NOOP("OfflineTexts", "Filtra l'elenco (ricerca online disattivata)")};

} // namespace soffiora
