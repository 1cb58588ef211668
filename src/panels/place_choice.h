#pragma once
// The place lists' rules: the places of a country choice, search-as-you-type filtering, and
// which place of a filtered list becomes the current one: the place the user means by the
// search text, rather than merely the first label that contains it.

#include "model/locations.h"
#include "session/country.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace soffiora {

// Which places count for the province peaks of a country choice (none in the online mode).
std::function<bool(const LocationRecord&)> peak_predicate(Country country);
// The labels of a country choice, in table (code-point) order.
QStringList location_names_for(const LocationTable& table, Country country);

// Search-as-you-type: the candidates narrowed by the geographical filter (region first, the
// province only when no region is set) and then by the query, folded as people type names
// (`fold_name`: case, accents, apostrophes and blanks), as a substring of the folded label.
// `folded`, when given, holds the candidates already folded, in their order.
QStringList filter_location_names(const QStringList& candidates, const LocationTable& table,
                                  const QString& query, const std::optional<QString>& region,
                                  const std::optional<QString>& province,
                                  const QStringList* folded = nullptr);
// The candidates folded once, for filter_location_names.
QStringList folded_names(const QStringList& names);

// How closely a place answers to a search text, best first; texts compared folded
// (`fold_name`: case, accents, apostrophes, blanks).
enum class PlaceMatchRank {
    label,    // the whole label is the text
    name,     // the place's name is the text, or one name of a bilingual "Bolzano/Bozen"
    starts,   // the label starts with the text
    contains, // the label holds it somewhere
    other,    // listed for another reason (an empty text, the geographical filter)
};
PlaceMatchRank place_match_rank(const QString& label, const LocationTable& table,
                                const QString& query);

// The label to make current once the place list shows `listed` (the search result, in its
// order) for the search text `query`: the first of the best-ranked labels, unless the current
// place is listed and ranks as well as they do, when it stays (so a map click or a choice in
// the list is not undone while the text still names it as well). Empty when the list is.
QString choose_current_place(const QStringList& listed, const LocationTable& table,
                             const QString& query, const QString& current);

} // namespace soffiora
