#pragma once
// How the window looks when the program runs with --offline: the indicator stays offline and
// every online choice says why it does nothing.

#include <QString>

namespace soffiora {

class WindProductionTool;

inline const QString OFFLINE_REASON =
    QStringLiteral("Modalità offline (--offline): il programma non usa la rete.");
inline const QString OFFLINE_SEARCH_TEXT =
    QStringLiteral("La ricerca online non è disponibile: il programma è stato avviato con "
                   "--offline e non usa la rete.");
inline const QString OFFLINE_COUNTRY_TIP =
    QStringLiteral("Modalità offline (--offline): \"Altre località online\" non può cercare; "
                   "Italia, San Marino e Città del Vaticano funzionano senza rete.");
inline const QString OFFLINE_SEARCH_PLACEHOLDER =
    QStringLiteral("Filtra l'elenco (ricerca online disattivata)");

// Marks the built window's online choices when offline_only() is on; otherwise does nothing.
// The "Online (Meteoblue)" choice is disabled, and the indicator, that choice, the country
// drop-down (whose online places cannot be searched) and the search field explain why in their
// tooltips.
void show_offline_choices(WindProductionTool& window);

} // namespace soffiora
