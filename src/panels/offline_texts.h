#pragma once
// What the window says of its online choices when the program runs with --offline. The
// option's name is written with word joiners (U+2060, invisible) between its characters, so
// that "--offline" never breaks across lines where a message wraps.

#include <QString>

namespace soffiora {

#define SOFFIORA_OFFLINE_OPTION "-\u2060-\u2060offline"
// The option's name as the texts below write it.
inline const QString OFFLINE_OPTION_SHOWN = QStringLiteral(SOFFIORA_OFFLINE_OPTION);
inline const QString OFFLINE_REASON =
    QStringLiteral("Modalità offline (" SOFFIORA_OFFLINE_OPTION "): il programma non usa la rete.");
inline const QString OFFLINE_SEARCH_TEXT = QStringLiteral(
    "La ricerca online non è disponibile: il programma è stato avviato con " SOFFIORA_OFFLINE_OPTION
    " e non usa la rete.");
inline const QString OFFLINE_COUNTRY_TIP =
    QStringLiteral("Modalità offline (" SOFFIORA_OFFLINE_OPTION "): \"Altre località online\" "
                   "non può cercare; Italia, San Marino e Città del Vaticano funzionano senza "
                   "rete.");
#undef SOFFIORA_OFFLINE_OPTION
inline const QString OFFLINE_SEARCH_PLACEHOLDER =
    QStringLiteral("Filtra l'elenco (ricerca online disattivata)");

} // namespace soffiora
