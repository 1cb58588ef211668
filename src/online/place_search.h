#pragma once
// The worker side of the online place search: one request, its places turned into labels and
// records, nearest first when the search comes from a click on the globe.

#include "online/search_results.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <optional>

namespace soffiora {

// While a search runs: the place list's one entry, and what its drop-down shows (no place is
// chosen meanwhile).
inline QString search_running_entry() {
    return QCoreApplication::translate("PlaceSearch", "Ricerca online in corso...");
}
inline QString search_running_location() {
    return QCoreApplication::translate("PlaceSearch", "Ricerca in corso...");
}

struct SearchArgs {
    QString query; // trimmed
    std::optional<double> lat_click, lon_click;
    QString base_url;
    int timeout_ms = 8000;
};

struct SearchOutcome {
    enum class Kind { found, nothing, failed };
    Kind kind = Kind::failed;
    SearchTable table; // found
    QString error;     // failed: one line in Italian, for the user
};

// The worker's body. Blocks on its own event loop: call it on a worker thread.
SearchOutcome run_search(const SearchArgs& args, const std::atomic<bool>* cancelled = nullptr);

} // namespace soffiora
