/*
 * Picks the current place by ranking each listed label against the folded search text, a smaller
 * rank being a better match; the list's order and the place already current settle ties.
 */
#include "app/place_choice.h"
#include "session/folding.h"

namespace soffiora {

namespace {

PlaceMatchRank rank_folded(const QString& label, const LocationTable& table,
                           const QString& needle) {
    // Every string starts with an empty one, so without this a blank search would rank all labels
    // as starts.
    if (needle.isEmpty())
        return PlaceMatchRank::other;
    const QString folded = fold_name(label);
    if (folded == needle)
        return PlaceMatchRank::label;
    if (const auto it = table.find(label.toStdString()); it != table.end()) {
        const QString city = QString::fromUtf8(it->second.city);
        if (fold_name(city) == needle)
            return PlaceMatchRank::name;
        // A city written "A/B" matches a search for "A" or "B" alone.
        for (const QString& part : city.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            if (fold_name(part) == needle)
                return PlaceMatchRank::name;
    }
    if (folded.startsWith(needle))
        return PlaceMatchRank::starts;
    return folded.contains(needle) ? PlaceMatchRank::contains : PlaceMatchRank::other;
}

} // namespace

PlaceMatchRank place_match_rank(const QString& label, const LocationTable& table,
                                const QString& query) {
    return rank_folded(label, table, fold_name(query));
}

QString choose_current_place(const QStringList& listed, const LocationTable& table,
                             const QString& query, const QString& current) {
    if (listed.isEmpty())
        return {};
    const QString needle = fold_name(query);
    const QString* best = &listed.constFirst();
    PlaceMatchRank best_rank = rank_folded(*best, table, needle);
    for (const QString& label : listed) {
        if (best_rank == PlaceMatchRank::label)
            break;
        // Strictly less, so the earliest of equally ranked labels is kept.
        if (const PlaceMatchRank r = rank_folded(label, table, needle); r < best_rank) {
            best = &label;
            best_rank = r;
        }
    }
    // The current place stays only if listed and ranked level with the best: when both merely
    // start with the text it stays, but an exact label displaces it.
    if (*best != current && listed.contains(current) &&
        rank_folded(current, table, needle) == best_rank)
        return current;
    return *best;
}

} // namespace soffiora
