#pragma once
// How the window looks when the program runs with --offline: it starts in "Italia", where it
// can work, the indicator stays offline and every online choice says why it does nothing. The
// option's name is written with word joiners (U+2060, invisible) between its characters, so
// that "--offline" never breaks across lines where a message wraps.

#include <QString>

namespace soffiora {

class WindProductionTool;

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
// Where the window starts with --offline.
inline const QString OFFLINE_START_COUNTRY = QStringLiteral("Italia");
inline const QString OFFLINE_SEARCH_PLACEHOLDER =
    QStringLiteral("Filtra l'elenco (ricerca online disattivata)");

// Marks the built window's online choices when offline_only() is on; otherwise does nothing.
// The "Online (Meteoblue)" choice is disabled, and the indicator, that choice, the country
// drop-down (whose online places cannot be searched) and the search field explain why in their
// tooltips.
void show_offline_choices(WindProductionTool& window);

// With --offline, a window in the online-places mode (where nothing can be searched) turns to
// OFFLINE_START_COUNTRY as if the user had chosen it, which calculates. Returns whether it did.
bool start_in_offline_country(WindProductionTool& window);

} // namespace soffiora
