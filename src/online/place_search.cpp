/*
 * Runs one place search from start to finish: it sends the request, parses the answer, sorts the
 * places by distance when a click came with the search, and builds the table for the list. The
 * outcome starts as failed, so the early error returns only fill in the text, while the empty and
 * the successful paths set their own kind.
 */
#include "online/place_search.h"

#include "online/endpoints.h"
#include "online/http_client.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct PlaceSearchTexts {
    // Gives the struct a tr() whose translation context is the name PlaceSearchTexts; renaming it
    // detaches the existing translations.
    Q_DECLARE_TR_FUNCTIONS(PlaceSearchTexts)
};
} // namespace

SearchOutcome run_search(const SearchArgs& args, const std::atomic<bool>* cancelled) {
    SearchOutcome outcome;
    QNetworkAccessManager nam;
    const HttpResponse response =
        http_get(nam,
                 {search_url(args.base_url, args.query), weather_site_headers(args.base_url),
                  args.timeout_ms, PAGE_BODY_CAP},
                 cancelled);
    if (!response.ok) {
        outcome.error = response.message; // shown to the user
        return outcome;
    }
    std::vector<SearchPlace> places;
    try {
        places = parse_search_results(response.body);
    } catch (const OnlineError&) {
        // The parser's own message is dropped here: the user gets a plain sentence instead.
        outcome.error = PlaceSearchTexts::tr("la risposta della ricerca non è utilizzabile");
        return outcome;
    }
    if (places.empty()) {
        outcome.kind = SearchOutcome::Kind::nothing;
        return outcome;
    }
    if (args.lat_click && args.lon_click)
        sort_by_distance(places, *args.lat_click, *args.lon_click);
    outcome.kind = SearchOutcome::Kind::found;
    outcome.table = build_search_table(places);
    return outcome;
}

} // namespace soffiora
