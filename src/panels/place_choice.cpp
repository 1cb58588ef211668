/*
 * Narrows the place list to a country, a region or province and a typed query, then picks which of
 * the remaining places is shown as chosen. Names are compared in the form fold_name gives them, so
 * both sides of a comparison must be folded. The functions keep no state: the table and lists come
 * from the caller, and folded_names lets a caller fold the candidates once and reuse them across
 * queries.
 */
#include "panels/place_choice.h"
#include "session/folding.h"

namespace soffiora {

// The country is captured by value, so the predicate stays usable after this call returns. For the
// online places it accepts no record.
std::function<bool(const LocationRecord&)> peak_predicate(Country country) {
    if (country == Country::online)
        return [](const LocationRecord&) { return false; };
    return [country](const LocationRecord& r) { return belongs_to_country(r, country); };
}

QStringList location_names_for(const LocationTable& table, Country country) {
    QStringList names;
    for (const auto& [label, record] : table)
        if (belongs_to_country(record, country))
            names.append(QString::fromUtf8(label));
    return names;
}

// Region takes precedence: province is looked at only when region is unset or empty. While either
// applies, a label the table lacks is dropped; with neither, the table is not consulted. An empty
// folded query lets all remaining labels through, in candidate order.
QStringList filter_location_names(const QStringList& candidates, const LocationTable& table,
                                  const QString& query, const std::optional<QString>& region,
                                  const std::optional<QString>& province,
                                  const QStringList* folded) {
    const QString needle = fold_name(query);
    const bool by_region = region && !region->isEmpty();
    const bool by_province = !by_region && province && !province->isEmpty();
    const QString region_key = by_region ? region->toLower() : QString();
    const QString province_key = by_province ? province->toLower() : QString();
    // The folded names are matched to the candidates by index, so a list of another size is
    // ignored and each label is folded here instead.
    const bool keys_given = folded && folded->size() == candidates.size();

    QStringList result;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const QString& label = candidates[i];
        if (by_region || by_province) {
            const auto it = table.find(label.toStdString());
            if (it == table.end())
                continue;
            if (by_region && QString::fromUtf8(it->second.region).toLower() != region_key)
                continue;
            if (by_province && QString::fromUtf8(it->second.province).toLower() != province_key)
                continue;
        }
        if (!needle.isEmpty() && !(keys_given ? (*folded)[i] : fold_name(label)).contains(needle))
            continue;
        result.append(label);
    }
    return result;
}

QStringList folded_names(const QStringList& names) {
    QStringList out;
    out.reserve(names.size());
    for (const QString& name : names)
        out.append(fold_name(name));
    return out;
}

namespace {

// Expects a needle already folded. The tests run from the closest match to the loosest, and the
// first that holds decides.
PlaceMatchRank rank_folded(const QString& label, const LocationTable& table,
                           const QString& needle) {
    if (needle.isEmpty())
        return PlaceMatchRank::other;
    const QString folded = fold_name(label);
    if (folded == needle)
        return PlaceMatchRank::label;
    if (const auto it = table.find(label.toStdString()); it != table.end()) {
        const QString city = QString::fromUtf8(it->second.city);
        if (fold_name(city) == needle)
            return PlaceMatchRank::name;
        // A city written "Bolzano/Bozen" is matched by either half, so "Bozen" ranks as name, not
        // merely as contains.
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
        // Smaller ranks are better, so this relies on the enum's order. The strict comparison
        // keeps the earliest label among equals.
        if (const PlaceMatchRank r = rank_folded(label, table, needle); r < best_rank) {
            best = &label;
            best_rank = r;
        }
    }
    // The current place survives a tie: with an empty query all rank as other, so it stays chosen
    // while listed.
    if (*best != current && listed.contains(current) &&
        rank_folded(current, table, needle) == best_rank)
        return current;
    return *best;
}

} // namespace soffiora
