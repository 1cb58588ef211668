/*
 * Carries out three command-line jobs, the estimate of one place, the ranking of many and the
 * comparison of several, and lays their figures out as text and JSON, with CSV for the ranking.
 * Each run function checks its request in a fixed order and returns the first failure as a
 * CommandResult; a request that passes is worked out from the location table and handed to
 * deliver. Several checks return a variant holding either a value or the failure, so the failure
 * has to be looked for before the value is read. The table is only read, and place labels travel
 * as views into it, so it must outlive the run.
 */
#include "commands/estimate_command.h"

#include "commands/command_output.h"
#include "commands/report_export.h"
#include "model/outside_file.h"
#include "model/wind_climate.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <variant>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct EstimateCommandTexts {
    Q_DECLARE_TR_FUNCTIONS(EstimateCommandTexts)
};
} // namespace

// ---------------------------------------------------------------- one place

namespace {

// Columns padded with blanks: the columns in `left` aligned left, the others right; two blanks
// between columns and none at the end of a line.
QString aligned_table(const QStringList& headings, const std::vector<QStringList>& rows,
                      const std::vector<bool>& left) {
    // The headings set the number of columns: a shorter row is allowed, and cells beyond the last
    // heading are left out. Widths count UTF-16 units, not the columns a terminal gives a
    // character. The flags in left are read by column number, so there must be one for every
    // heading.
    std::vector<qsizetype> widths(size_t(headings.size()), 0);
    const auto measure = [&widths](const QStringList& row) {
        for (qsizetype c = 0; c < row.size() && size_t(c) < widths.size(); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], row[c].size());
    };
    // Every row has to be measured before the first line is written, since the last row may hold
    // the widest cell.
    measure(headings);
    for (const QStringList& row : rows)
        measure(row);
    QString out;
    const auto line = [&](const QStringList& row) {
        QString text;
        for (qsizetype c = 0; c < row.size() && size_t(c) < widths.size(); ++c) {
            if (c > 0)
                text += QStringLiteral("  ");
            const qsizetype w = widths[size_t(c)];
            text += left[size_t(c)] ? row[c].leftJustified(w) : row[c].rightJustified(w);
        }
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        out += text + QLatin1Char('\n');
    };
    line(headings);
    for (const QStringList& row : rows)
        line(row);
    return out;
}

double whole(double kwh) {
    // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // A value such as -0.3 rounds to -0, which compares equal to 0 and is replaced below.
    const double w = std::nearbyint(kwh);
    return w == 0 ? 0.0 : w; // no -0 in the output
}

} // namespace

QString estimate_text(const ReportData& data) {
    QString out;
    // Each block ends with an empty line, the last one too, which sets the table apart from the
    // text above it. The pointers spare a copy of the four strings.
    for (const QString* block : {&data.result, &data.details, &data.pv_details, &data.pv_result})
        out += *block + QStringLiteral("\n\n");
    // Thirteen flags, the row's heading and twelve columns of figures; a wind table with more
    // columns than that needs more flags here, because aligned_table reads one for each.
    std::vector<bool> left(13, false);
    left[0] = true;
    out += aligned_table(wind_table_headings(), wind_table_rows(data.distribution), left);
    return out;
}

QString estimate_json(const ReportData& data) {
    QJsonObject place{{QStringLiteral("label"), data.label},
                      {QStringLiteral("city"), data.city},
                      {QStringLiteral("province"), data.province},
                      {QStringLiteral("region"), data.region}};
    // The coordinates are optional: a missing one is written as null, so the key is there for
    // every place, and a true 0 stays apart from an unknown value.
    place.insert(QStringLiteral("latitude"),
                 data.latitude ? QJsonValue(*data.latitude) : QJsonValue(QJsonValue::Null));
    place.insert(QStringLiteral("longitude"),
                 data.longitude ? QJsonValue(*data.longitude) : QJsonValue(QJsonValue::Null));

    QJsonObject wind{{QStringLiteral("single_turbine_kwh"), data.single_turbine},
                     {QStringLiteral("gross_kwh"), whole(data.wind_gross)},
                     {QStringLiteral("correction_percent"), CORRECTION_PERCENTAGE},
                     {QStringLiteral("expected_kwh"), whole(data.wind_expected)}};
    QJsonObject solar{{QStringLiteral("kwp_1_kwh"), data.pv_kwp[0]},
                      {QStringLiteral("kwp_2_kwh"), data.pv_kwp[1]},
                      {QStringLiteral("kwp_3_kwh"), data.pv_kwp[2]},
                      {QStringLiteral("gross_kwh"), whole(data.pv_gross)},
                      {QStringLiteral("correction_percent"), CORRECTION_PERCENTAGE},
                      {QStringLiteral("expected_kwh"), whole(data.pv_expected)}};
    QJsonArray table;
    // The distribution is held by month and is turned round here: one object for each wind range,
    // whose days list has one count for each month in the distribution's order.
    for (size_t r = 0; r < RANGE_LABELS.size(); ++r) {
        QJsonArray days;
        for (const RangeCounts& month : data.distribution)
            days.append(month[r]);
        table.append(QJsonObject{{QStringLiteral("range"), QString::fromUtf8(RANGE_LABELS[r])},
                                 {QStringLiteral("days"), days}});
    }
    QJsonArray months;
    for (const char* key : MONTH_KEYS)
        months.append(QString::fromUtf8(key));

    const QJsonObject root{{QStringLiteral("place"), place},
                           {QStringLiteral("source"), data.source == DataSource::online_climate
                                                          ? QStringLiteral("online")
                                                          : QStringLiteral("offline")},
                           {QStringLiteral("kw"), data.kw},
                           {QStringLiteral("quantity"), data.quantity},
                           {QStringLiteral("wind"), wind},
                           {QStringLiteral("solar"), solar},
                           {QStringLiteral("months"), months},
                           {QStringLiteral("monthly_days"), table}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

// ---------------------------------------------------------------- places as people type them

PlaceMatch find_place(const LocationTable& table, const QString& text) {
    // The exact label is looked up before any folding. It therefore wins even when another label
    // folds to the same text, which would make the folded search ambiguous.
    if (const auto it = table.find(text.toStdString()); it != table.end())
        return {it->first, false};
    const QString wanted = fold_name(text);
    // A text of which folding leaves nothing must stop here, or it would match any name that also
    // folds to nothing. It counts as not found, not as ambiguous.
    if (wanted.isEmpty())
        return {};
    std::string_view by_label, by_city;
    int labels = 0, cities = 0;
    for (const auto& [label, record] : table) {
        if (fold_name(QString::fromUtf8(label)) == wanted) {
            by_label = label;
            ++labels;
        }
        if (fold_name(QString::fromUtf8(record.city)) == wanted) {
            by_city = label;
            ++cities;
        }
    }
    // A single matching label wins whatever the cities say, so a place whose label and city fold
    // alike is no conflict. A city decides only when no label matched: 0 labels and 1 city find
    // the place, while 0 labels and 2 cities, or 2 labels, are ambiguous. Nothing matched gives 0
    // + 0, so neither a label nor an ambiguity.
    if (labels == 1)
        return {by_label, false};
    if (labels == 0 && cities == 1)
        return {by_city, false};
    return {std::nullopt, labels + cities > 1};
}

namespace {

// The edit distance of a and b (a swap of two neighbouring letters counts one edit) when it is
// at most `bound`, else bound + 1. Only the band of the usual table within `bound` of its
// diagonal is worked out, in three rolling rows, and the work stops as soon as a whole row of
// the band is beyond the bound: the cost is the shorter text's length times the band's width.
qsizetype bounded_edit_distance(const QString& a, const QString& b, qsizetype bound) {
    const qsizetype n = a.size(), m = b.size(), beyond = bound + 1;
    // Each letter of difference in length costs at least one insertion or deletion, so such a pair
    // needs no table at all.
    if (std::abs(n - m) > bound)
        return beyond;
    // The three rows stand for i - 2, i - 1 and i; the oldest is needed for the swap of two
    // letters. They start as beyond, so a cell no step has written cannot look cheap.
    std::vector<qsizetype> before(size_t(m + 1), beyond), previous(size_t(m + 1), beyond),
        current(size_t(m + 1), beyond);
    // Row 0 is the empty beginning of a: reaching the first j letters of b takes j insertions.
    // Cells past the bound keep their starting value.
    for (qsizetype j = 0; j <= std::min(m, bound); ++j)
        previous[size_t(j)] = j;
    for (qsizetype i = 1; i <= n; ++i) {
        // Cells further than bound from the diagonal cannot hold a distance within it. With bound
        // 2, row 5 works out columns 3 to 7 at most.
        const qsizetype from = std::max<qsizetype>(1, i - bound), to = std::min(m, i + bound);
        // The cells just outside the band read as beyond it.
        current[size_t(from - 1)] = from == 1 ? std::min(i, beyond) : beyond;
        // The band moves one column to the right with each row, so the next row reads this cell as
        // the one above its last.
        if (to < m)
            current[size_t(to + 1)] = beyond;
        // The edge cell takes part in the row's minimum because in the first rows it is column 0,
        // a real cell whose cost is i deletions.
        qsizetype row_best = current[size_t(from - 1)];
        for (qsizetype j = from; j <= to; ++j) {
            const qsizetype cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // The three ways to reach a cell: drop a letter of a, put in a letter of b, or pair
            // the two letters, which costs nothing when they are equal.
            qsizetype best = std::min({previous[size_t(j)] + 1, current[size_t(j - 1)] + 1,
                                       previous[size_t(j - 1)] + cost});
            // Two neighbouring letters in exchanged order are one edit on top of the cell before
            // both. For "ab" and "ba", cell (2, 2) becomes before[0] + 1 = 1, where two
            // replacements would have cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, before[size_t(j - 2)] + 1);
            current[size_t(j)] = std::min(best, beyond);
            row_best = std::min(row_best, current[size_t(j)]);
        }
        // No later row can come back within the bound: an ordinary step never lowers the cost, and
        // a swap adds one to a cell two rows up, which is already at the bound or more when this
        // row is wholly beyond it.
        if (row_best >= beyond)
            return beyond;
        // The two swaps turn the rows round without copying: before gets row i - 1, previous the
        // row just finished, and current the oldest one, to be overwritten. The result is
        // therefore read from previous after the loop, which also holds when a is empty and the
        // loop never ran.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[size_t(m)];
}

// Both texts are compared with what was typed, but only the label is handed back. For "Nuoro (NU)"
// the name is "Nuoro", so a slip is counted against the name without its code; where there is just
// one text, it serves as both.
struct Candidate {
    QString label; // what is offered
    QString name;  // what the text is most likely a spelling of
};

// The most typing slips a text may hold and still suggest a name.
constexpr qsizetype MOST_SLIPS = 4;
// The shortest text that suggests the names holding it: two letters are in too many.
constexpr qsizetype SHORTEST_PART = 3;

// Sorts the candidates into four kinds of match and offers only those of the best kind found,
// nearest first. One label that starts with the text thus keeps out every label that merely
// resembles it. An empty query or a limit of 0 or less offers nothing.
QStringList closest(const std::vector<Candidate>& candidates, const QString& text, int limit) {
    const QString query = fold_name(text);
    if (query.isEmpty() || limit <= 0)
        return {};
    // Lengths are the texts' as written (blanks inside counted), as a person counts slips.
    const qsizetype typed = text.simplified().size();
    // A slip in a short name, more in a long one; never half the text (a two-letter code is no
    // slip of every code that shares one letter with it).
    const qsizetype tolerance = std::clamp<qsizetype>(typed / 4, 1, MOST_SLIPS);
    // The lower the rule the better: 0 for equal texts, 1 for a label that starts with the query,
    // 2 for one that holds it elsewhere, 3 for a spelling within the tolerance. The order is the
    // candidate's index, kept to break ties and to find its label again.
    struct Match {
        int rule;
        qsizetype distance;
        size_t order;
    };
    std::vector<Match> matches;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const QString label = fold_name(candidates[i].label);
        const QString name = fold_name(candidates[i].name);
        if (name == query || label == query) {
            matches.push_back({0, 0, i});
        } else if (query.size() >= SHORTEST_PART && label.contains(query)) {
            // The label holds the text: as many edits from it as it has letters more.
            matches.push_back(
                {label.startsWith(query) ? 1 : 2, candidates[i].label.size() - typed, i});
        } else {
            const qsizetype distance = std::min(bounded_edit_distance(name, query, tolerance),
                                                bounded_edit_distance(label, query, tolerance));
            // Seven letters typed allow 7 / 4 = 1 slip, and sixteen or more allow 4. The second
            // test matters for short texts: with two letters the tolerance is still 1, but 2 * 1 <
            // 2 is false, so no slip is accepted.
            if (distance <= tolerance && 2 * distance < typed)
                matches.push_back({3, distance, i});
        }
    }
    // min_element gives the end of an empty list, which must not be dereferenced below.
    if (matches.empty())
        return {};
    const int best_rule =
        std::min_element(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
            return a.rule < b.rule;
        })->rule;
    std::erase_if(matches, [best_rule](const Match& m) { return m.rule != best_rule; });
    // No two matches share an index, so the result is the same on each run although std::sort is
    // not stable; at equal distance the candidate listed first comes first.
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        return std::tie(a.distance, a.order) < std::tie(b.distance, b.order);
    });
    QStringList out;
    for (const Match& m : matches) {
        if (out.size() == limit)
            break;
        out.append(candidates[m.order].label);
    }
    return out;
}

} // namespace

QStringList closest_labels(const LocationTable& table, const QString& text, int limit) {
    std::vector<Candidate> candidates;
    candidates.reserve(table.size());
    // The city goes in as the name, so a misspelt city is measured against the city itself as well
    // as against the label, and the smaller distance counts.
    for (const auto& [label, record] : table)
        candidates.push_back({QString::fromUtf8(label), QString::fromUtf8(record.city)});
    return closest(candidates, text, limit);
}

QStringList closest_names(const QStringList& names, const QString& text, int limit) {
    std::vector<Candidate> candidates;
    candidates.reserve(size_t(names.size()));
    for (const QString& name : names)
        candidates.push_back({name, name});
    return closest(candidates, text, limit);
}

// ---------------------------------------------------------------- ranking

std::vector<RankedPlace> rank_places(const LocationTable& table, const EstimateInputs& inputs,
                                     const RankFilter& filter, int top) {
    // The filters are folded once, before the loop. An empty one lets every place through, and so
    // does one that folds to nothing; run_rank therefore passes on only names it has found in the
    // table.
    const QString region = fold_name(filter.region);
    const QString province = fold_name(filter.province);
    // A region or province text recurs from place to place: each one is folded once.
    using Verdicts = std::map<std::string_view, bool>;
    const auto passes = [](Verdicts& known, std::string_view value, const QString& wanted) {
        if (wanted.isEmpty())
            return true;
        // try_emplace adds the value with a provisional false and says whether it was new; only
        // then is it folded and compared. A hundred places of one region cost one fold and a
        // hundred lookups. The keys are views of the table's texts, which stay put during the
        // loop.
        const auto [verdict, added] = known.try_emplace(value, false);
        if (added)
            verdict->second = fold_name(QString::fromUtf8(value)) == wanted;
        return verdict->second;
    };
    // Two maps, because the same text may be both a region and a province, and the verdict depends
    // on the filter it was compared with.
    Verdicts regions, provinces;
    std::vector<RankedPlace> ranked;
    ranked.reserve(table.size());
    for (const auto& [label, record] : table) {
        // A place without the 1 kW figure has nothing to rank by and is left out, filter or no
        // filter. The tests come before the estimate, so only places that stay are worked out.
        if (!record.kwh_1kw || !passes(regions, record.region, region) ||
            !passes(provinces, record.province, province))
            continue;
        // The figures of the place's offline estimate, as the window shows them.
        const ReportData data = offline_figures(record, false, {inputs.kw, inputs.quantity});
        // The solar figure of the same size as the turbine: with sizes that start at 1, kw 2 gives
        // index 1. The clamp keeps a size outside the list at the first or last figure instead of
        // reading past the array.
        const size_t chosen = size_t(std::clamp(inputs.kw - TURBINE_SIZES.front(), 0,
                                                int(data.pv_kwp.size()) - 1));
        ranked.push_back({std::string(label), record, data.single_turbine, data.wind_expected,
                          data.pv_kwp[chosen]});
    }
    // The table is in label order; a stable sort keeps it among equal figures.
    std::stable_sort(ranked.begin(), ranked.end(), [](const RankedPlace& a, const RankedPlace& b) {
        // Compares the figures before whole() rounds them, so two places that show the same kWh
        // may still be in a definite order. The comparison has to be strict: with >=, equal
        // figures would break the rule the sort relies on.
        return a.expected > b.expected;
    });
    // The cut comes after the sort, so that it keeps the best places and not the first in the
    // table. A top of 0 keeps them all.
    if (top > 0 && ranked.size() > size_t(top))
        ranked.resize(size_t(top));
    return ranked;
}

// Seven columns, used by both the text and the CSV. The cells in rank_text and rank_csv and the
// flags beside them follow this order by position alone, so a column added here has to be added in
// each of them.
QStringList rank_headings(int kw) {
    return {EstimateCommandTexts::tr("Posizione"),
            EstimateCommandTexts::tr("Località"),
            EstimateCommandTexts::tr("Provincia"),
            EstimateCommandTexts::tr("Regione"),
            EstimateCommandTexts::tr("Turbina %1 kW (kWh/anno)").arg(kw),
            EstimateCommandTexts::tr("Produzione attesa (kWh/anno)"),
            EstimateCommandTexts::tr("Solare %1 kWp (kWh/anno)").arg(kw)};
}

QString rank_text(const std::vector<RankedPlace>& ranked, int kw) {
    std::vector<QStringList> rows;
    rows.reserve(ranked.size());
    for (size_t i = 0; i < ranked.size(); ++i) {
        const RankedPlace& p = ranked[i];
        // The rank is the position in the list, so equal figures still get different numbers.
        // Table texts pass through printable here because this form is meant for a terminal; the
        // JSON and CSV forms take them as they are.
        rows.push_back({QString::number(i + 1), printable(QString::fromStdString(p.label)),
                        printable(QString::fromUtf8(p.record.province)),
                        printable(QString::fromUtf8(p.record.region)), kwh_text(p.single_turbine),
                        kwh_text(p.expected), kwh_text(p.solar)});
    }
    return aligned_table(rank_headings(kw), rows, {false, true, true, true, false, false, false});
}

QString rank_json(const std::vector<RankedPlace>& ranked, int kw) {
    QJsonArray places;
    for (size_t i = 0; i < ranked.size(); ++i) {
        const RankedPlace& p = ranked[i];
        // The index is turned into qint64 because QJsonValue has no constructor for size_t, and
        // the choice between its number types would be ambiguous.
        places.append(
            QJsonObject{{QStringLiteral("rank"), qint64(i + 1)},
                        {QStringLiteral("label"), QString::fromStdString(p.label)},
                        {QStringLiteral("city"), QString::fromUtf8(p.record.city)},
                        {QStringLiteral("province"), QString::fromUtf8(p.record.province)},
                        {QStringLiteral("region"), QString::fromUtf8(p.record.region)},
                        {QStringLiteral("single_turbine_kwh"), p.single_turbine},
                        {QStringLiteral("expected_kwh"), whole(p.expected)},
                        {QStringLiteral("solar_kwh"), p.solar}});
    }
    const QJsonObject root{{QStringLiteral("kw"), kw},
                           {QStringLiteral("correction_percent"), CORRECTION_PERCENTAGE},
                           {QStringLiteral("places"), places}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

QString rank_csv(const std::vector<RankedPlace>& ranked, int kw) {
    QString csv = csv_line(rank_headings(kw));
    // One flag a column, in the headings' order: the rank and the three energy figures are
    // numbers, the three names between them are text.
    const std::vector<bool> numeric = {true, false, false, false, true, true, true};
    for (size_t i = 0; i < ranked.size(); ++i) {
        const RankedPlace& p = ranked[i];
        csv += csv_line({QString::number(i + 1), QString::fromStdString(p.label),
                         QString::fromUtf8(p.record.province), QString::fromUtf8(p.record.region),
                         plain_kwh(p.single_turbine), plain_kwh(p.expected), plain_kwh(p.solar)},
                        numeric);
    }
    return csv;
}

// ---------------------------------------------------------------- the commands

std::vector<std::pair<QString, QString>> province_names() {
    std::map<QString, QStringList> names_of; // code -> every map area's name
    const QDir folder(QString::fromStdString(program_folder()));
    for (const CountryRow& country : countries()) {
        // A country without a province map, or whose map cannot be read, is passed over: the list
        // then has fewer names, and no error is raised.
        if (country.province.isEmpty())
            continue;
        const FileRead file = read_outside_file(
            QFile::encodeName(folder.filePath(country.province)).toStdString(), MAX_MAP_FILE_BYTES);
        if (!file.ok)
            continue;
        // fromRawData does not copy the bytes, so file has to live until the parsing is done; the
        // features hold their own data afterwards. Broken JSON gives an empty document, each step
        // below yields an empty value, and the loop does not run.
        const QJsonArray features = QJsonDocument::fromJson(QByteArray::fromRawData(
                                                                file.bytes.data.get(),
                                                                qsizetype(file.bytes.size)))
                                        .object()
                                        .value(QLatin1String("features"))
                                        .toArray();
        for (const QJsonValue& feature : features) {
            const QJsonObject properties =
                feature.toObject().value(QLatin1String("properties")).toObject();
            const QString name = properties.value(QLatin1String("provincia")).toString();
            const QString code = properties.value(QLatin1String("sigla")).toString();
            if (!name.isEmpty() && !code.isEmpty())
                names_of[code].append(name);
        }
    }
    std::vector<std::pair<QString, QString>> names;
    for (const auto& [code, areas] : names_of) {
        // A code found on more than one map area stands for no single name and is left out. This
        // is why all maps are read before the first pair is made.
        if (areas.size() != 1)
            continue;
        names.emplace_back(areas.front(), code);
        // "Bolzano/Bozen": either name alone too.
        if (areas.front().contains(QLatin1Char('/')))
            for (const QString& part : areas.front().split(QLatin1Char('/'), Qt::SkipEmptyParts))
                names.emplace_back(part.trimmed(), code);
    }
    return names;
}

namespace {

CommandResult usage_failure(const QString& message, const QString& hint = {}) {
    return {EXIT_USAGE, QString(), error_text(message, hint)};
}

QString suggestion_hint(const QStringList& suggestions) {
    // No suggestion gives an empty hint, and error_text then leaves the second line out instead of
    // printing a bare "Forse:".
    if (suggestions.isEmpty())
        return {};
    QStringList shown;
    for (const QString& suggestion : suggestions)
        shown.append(printable(suggestion));
    return EstimateCommandTexts::tr("Forse: %1").arg(shown.join(QStringLiteral(", ")));
}

// The missing table: which folder was looked in, and why its files could not be read; or the
// table that is there and empty.
CommandResult missing_table(const QString& table_problem, bool table_empty) {
    const QString folder =
        quoted_path(QFileInfo(QString::fromStdString(program_folder())).absoluteFilePath());
    // The two messages tell a table that was read and holds no place from files that were not
    // read; both end with EXIT_FAILED, since the options were right.
    QString message =
        table_empty
            ? EstimateCommandTexts::tr("file dati vuoto: nessuna località letta nella cartella %1")
                  .arg(folder)
            : EstimateCommandTexts::tr("file dati non trovati nella cartella %1").arg(folder);
    // Split first, escaped after: printable would turn the line breaks into visible "\n" and leave
    // nothing to split on. Joined with "; ", several problems stay on the message's one line.
    QStringList problems = table_problem.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& problem : problems)
        problem = printable(problem);
    if (!problems.isEmpty())
        message += QStringLiteral(" (%1)").arg(problems.join(QStringLiteral("; ")));
    // The window's own advice: which columns such a file needs.
    return {EXIT_FAILED, QString(),
            error_text(message, problem_text(table_empty ? Problem::empty_data : Problem::no_data)
                                    .section(QLatin1Char('\n'), 1))};
}

// The checks both commands make first, in this order: the format, the turbine's size.
struct CommonValues {
    OutputFormat format = OutputFormat::text;
    int kw = 2;
};
std::variant<CommonValues, CommandResult> common_values(const QString& format_text,
                                                        const QString& kw_text, FormatUse use) {
    const std::optional<OutputFormat> format = parse_format(format_text);
    // Two things can be wrong here: a name that is no format, and a format this command does not
    // write; both give the same message with the formats that use allows. Both values go into one
    // arg call, so a "%2" typed by the user stays as typed.
    if (!format || !format_writes(output_format(*format), use))
        return usage_failure(
            EstimateCommandTexts::tr("formato non valido per --format: %1 (scegli %2)")
                .arg(quoted(format_text), format_names(use)));
    const std::optional<int> kw = parse_kw(kw_text);
    if (!kw)
        return usage_failure(EstimateCommandTexts::tr("potenza non valida per --kw: %1 (scegli %2)")
                                 .arg(quoted(kw_text), turbine_sizes_text()));
    return CommonValues{*format, *kw};
}

// A file written, or the failure that says where and why not.
CommandResult written_to(const QString& path, const QString& failure) {
    if (failure.isEmpty())
        return {};
    return {EXIT_FAILED, QString(),
            error_text(EstimateCommandTexts::tr("errore di scrittura: %1: %2")
                           .arg(quoted_path(path), printable(failure)))};
}

// The bytes of an output's name as the system has them; "-" is the standard output's.
QByteArray output_file_name(const QString& output, const QByteArray& typed) {
    // The typed bytes come first because a name that is not valid in the file system's encoding
    // may not survive the way to QString and back. The encoded text serves only when there are
    // none.
    const QByteArray name = typed.isEmpty() ? QFile::encodeName(output) : typed;
    return name == "-" ? QByteArrayLiteral("/dev/stdout") : name;
}

// Writes a command's file: as tools do, a pipe is waited on until a program reads it.
CommandResult write_output_file(const QString& output, const QByteArray& typed,
                                const QByteArray& bytes) {
    return written_to(output, write_named_file(output_file_name(output, typed), bytes,
                                               PipeWait::for_reader));
}

// What a command made goes to the standard output, or to its file: whole or not at all, starting
// as the format's files start (a CSV file with the byte-order mark the window's CSV has).
CommandResult deliver(const QByteArray& bytes, OutputFormat format, const QString& output,
                      const QByteArray& output_name) {
    const OutputFormatRow& row = output_format(format);
    // Only a format that has a not_made text treats empty bytes as a failure; for the others an
    // empty result is passed on. The test comes before the output is opened, so a failed result
    // leaves an existing file alone.
    if (bytes.isEmpty() && !row.not_made.isEmpty())
        return written_to(output, row.not_made);
    // Without --output the bytes become text again and the caller prints them. That way back works
    // for UTF-8 only, so formats made only as a file have to be refused by file_needed beforehand.
    // The "-" output is not empty: it takes the file's way, with the format's opening bytes.
    if (output.isEmpty())
        return {EXIT_DONE, QString::fromUtf8(bytes), QString()};
    return write_output_file(output, output_name, row.file_start + bytes);
}

// The quantity --quantity gives, as the calculation checks it.
std::variant<long long, CommandResult> checked_quantity(const QString& text) {
    const std::optional<long long> quantity = parse_quantity(text);
    if (quantity)
        return *quantity;
    // parse_quantity says only that it failed; quantity_problem is asked afterwards, to tell a
    // number that is too large from a text that is no positive whole number.
    const QString rule = quantity_problem(text) == Problem::quantity_too_large
                             ? EstimateCommandTexts::tr("le stime restano esatte fino a %1 unità")
                                   .arg(kwh_text(double(MAX_EXACT_QUANTITY)))
                             : EstimateCommandTexts::tr("un numero intero maggiore di zero");
    return usage_failure(EstimateCommandTexts::tr("quantità non valida per --quantity: %1 (%2)")
                             .arg(quoted(text), rule));
}

// The label of the place a text names, one with a figure to estimate from, or the failure that
// suggests the closest.
std::variant<std::string_view, CommandResult> estimated_place(const LocationTable& table,
                                                              const QString& text) {
    const PlaceMatch match = find_place(table, text);
    if (!match.label) {
        // The suggestions serve both an unknown and an ambiguous text. If nothing is close enough,
        // the hint points to --rank, which lists the places.
        const QStringList suggestions = closest_labels(table, text);
        return usage_failure(
            (match.ambiguous ? EstimateCommandTexts::tr("località ambigua: %1")
                             : EstimateCommandTexts::tr("località non trovata: %1"))
                .arg(quoted(text)),
            suggestions.isEmpty()
                ? EstimateCommandTexts::tr("Usa \"soffiora --rank\" per l'elenco delle località.")
                : suggestion_hint(suggestions));
    }
    // The label came out of this table, so at() finds it. A place can be known and still lack the
    // figure the estimate starts from, and that is reported apart from a misspelt name.
    if (!table.at(*match.label).kwh_1kw)
        return usage_failure(
            EstimateCommandTexts::tr("la località %1 non ha una stima di produzione")
                .arg(quoted(QString::fromUtf8(*match.label))));
    return *match.label;
}

// A format made only as a file needs --output: the usage error that says so, else none.
std::optional<CommandResult> file_needed(OutputFormat format, const QString& output) {
    // A result here means failure and nullopt means go on, the reverse of the value checks above.
    if (!output_format(format).file_only || !output.isEmpty())
        return std::nullopt;
    return usage_failure(
        EstimateCommandTexts::tr("il formato %1 va scritto in un file: aggiungi --output FILE")
            .arg(output_format(format).name));
}

} // namespace

CommandResult run_estimate(const LocationTable& table, const EstimateRequest& request,
                           const QString& table_problem, bool table_empty) {
    // The options are checked before the table, so a mistyped one is reported even when the data
    // files are missing. The order is format, size, output, quantity, table, place, and only the
    // first mistake is shown.
    const auto common = common_values(request.format, request.kw, FormatUse::estimate);
    if (const auto* failed = std::get_if<CommandResult>(&common))
        return *failed;
    const auto [format, kw] = std::get<CommonValues>(common);
    if (const auto failed = file_needed(format, request.output))
        return *failed;
    // The calculation's own checks, in its order.
    const auto quantity = checked_quantity(request.quantity);
    if (const auto* failed = std::get_if<CommandResult>(&quantity))
        return *failed;
    if (table.empty())
        return missing_table(table_problem, table_empty);
    const auto place = estimated_place(table, request.place);
    if (const auto* failed = std::get_if<CommandResult>(&place))
        return *failed;
    const std::string_view label = std::get<std::string_view>(place);
    const ReportData data =
        offline_estimate(label, table.at(label), kw, std::get<long long>(quantity));
    // The format's row supplies the function that turns the data into bytes, so no choice between
    // formats is made here. common_values has already refused a format whose row does not write an
    // estimate.
    return deliver(output_format(format).estimate(data), format, request.output,
                   request.output_name);
}

namespace {

// The regions as they are called in English, the language a user of another country reaches
// for ("Sardinia"): never accepted, but the Italian name is offered first.
const std::pair<const char*, const char*> REGION_EXONYMS[] = {
    {"aosta valley", "Valle d'Aosta"},   {"apulia", "Puglia"},
    {"lombardy", "Lombardia"},           {"piedmont", "Piemonte"},
    {"sardinia", "Sardegna"},            {"sicily", "Sicilia"},
    {"tuscany", "Toscana"},              {"latium", "Lazio"},
    {"the marches", "Marche"},           {"marches", "Marche"},
    {"south tyrol", "Trentino-Alto Adige"}, {"trentino south tyrol", "Trentino-Alto Adige"},
    {"friuli venezia giulia", "Friuli-Venezia Giulia"}, {"vatican", "Vaticano"},
    {"vatican city", "Vaticano"},
};

// The one name of `names` a text stands for, compared folded, or the failure that names the
// closest ones (for a region, its Italian name first when the text is its English one).
std::variant<QString, CommandResult> known_name(const QStringList& names, const QString& text,
                                                const QString& what) {
    const QString wanted = fold_name(text);
    // The name is returned as the table spells it, not as it was typed. The test for an empty text
    // keeps one that folds to nothing from matching a name that does the same.
    for (const QString& name : names)
        if (!wanted.isEmpty() && fold_name(name) == wanted)
            return name;
    QStringList offered;
    // The English names are compared with == against folded text, so they have to be written in
    // folded form: small letters, blanks for hyphens. For "Sardinia" the folded "sardinia" leads
    // to "Sardegna", which is offered only if names has it, so the hint cannot name a region the
    // filter would then refuse.
    for (const auto& [english, italian] : REGION_EXONYMS)
        if (wanted == QLatin1String(english))
            for (const QString& name : names)
                if (fold_name(name) == fold_name(QString::fromUtf8(italian)))
                    offered.append(name);
    for (const QString& close : closest_names(names, text))
        if (!offered.contains(close))
            offered.append(close);
    // Names found through the English list stand first and count towards the five, so they are not
    // the ones cut off.
    return usage_failure(what.arg(quoted(text)), suggestion_hint(offered.mid(0, 5)));
}

// A province by its code, else by its name (the one code all places of that name share).
std::variant<QString, CommandResult> known_province(const QStringList& codes, const QString& text) {
    const QString wanted = fold_name(text);
    // Codes are tried first, so a plain code such as "NU" is settled without reading the map
    // files.
    for (const QString& code : codes)
        if (!wanted.isEmpty() && fold_name(code) == wanted)
            return code;
    QStringList named; // "Nuoro (NU)", the names offered
    QString found;
    for (const auto& [name, code] : province_names()) {
        // The maps may know provinces in which the table has no place; naming or offering one
        // would only lead to an empty ranking.
        if (!codes.contains(code))
            continue;
        // The same name may come up more than once with the same code. If it comes with a second
        // code, the first one found stands.
        if (fold_name(name) == wanted && (found.isEmpty() || found == code))
            found = code;
        named.append(QStringLiteral("%1 (%2)").arg(name, code));
    }
    if (!found.isEmpty())
        return found;
    std::vector<Candidate> candidates;
    // The name is the part before " (", so "Nuoro (NU)" is compared as "Nuoro" when slips are
    // counted. The bare codes are added after these: a code without a name in the maps can then be
    // suggested too, and at equal distance the fuller form comes first.
    for (const QString& label : named)
        candidates.push_back({label, label.section(QStringLiteral(" ("), 0, 0)});
    for (const QString& code : codes)
        candidates.push_back({code, code});
    return usage_failure(EstimateCommandTexts::tr("provincia non trovata: %1").arg(quoted(text)),
                         suggestion_hint(closest(candidates, text, 5)));
}

} // namespace

CommandResult run_rank(const LocationTable& table, const RankRequest& request,
                       const QString& table_problem, bool table_empty) {
    const auto common = common_values(request.format, request.kw, FormatUse::rank);
    if (const auto* failed = std::get_if<CommandResult>(&common))
        return *failed;
    const auto [format, kw] = std::get<CommonValues>(common);
    int top = 0;
    if (request.top) {
        const std::optional<long long> n = parse_whole_number(*request.top);
        if (!n || *n <= 0)
            return usage_failure(
                EstimateCommandTexts::tr("numero non valido per --top: %1 (%2)")
                    .arg(quoted(*request.top),
                         // A whole number past 64 bits is a number all the same.
                         quantity_problem(*request.top) == Problem::quantity_too_large
                             ? EstimateCommandTexts::tr("troppo grande")
                             : EstimateCommandTexts::tr("un numero intero maggiore di zero")));
        // rank_places takes an int, so a larger number is held at its maximum: 3000000000 becomes
        // 2147483647. That still lists everything unless more places than this are ranked.
        top = static_cast<int>(std::min<long long>(*n, std::numeric_limits<int>::max()));
    }
    if (table.empty())
        return missing_table(table_problem, table_empty);

    // A region or province that no place has is a mistake, not an empty ranking.
    QStringList regions, codes;
    for (const auto& [label, record] : table) {
        regions.append(QString::fromUtf8(record.region));
        codes.append(QString::fromUtf8(record.province));
    }
    // The lists have one entry for each place, so a region would come up many times among the
    // suggestions without this. Sorting also fixes their order, because closest puts names at
    // equal distance in the order it was given.
    for (QStringList* names : {&regions, &codes}) {
        names->removeDuplicates();
        names->sort();
    }
    RankFilter filter;
    QStringList given; // the filters as typed, for a ranking they leave empty
    if (request.region) {
        const auto region = known_name(regions, *request.region,
                                       EstimateCommandTexts::tr("regione non trovata: %1"));
        if (const auto* failed = std::get_if<CommandResult>(&region))
            return *failed;
        // The filter gets the table's own spelling, while given keeps what the user typed, for the
        // message below.
        filter.region = std::get<QString>(region);
        given.append(QStringLiteral("--region ") + quoted(*request.region));
    }
    if (request.province) {
        const auto province = known_province(codes, *request.province);
        if (const auto* failed = std::get_if<CommandResult>(&province))
            return *failed;
        filter.province = std::get<QString>(province);
        given.append(QStringLiteral("--province ") + quoted(*request.province));
    }

    // The quantity is fixed at 1, so the expected production ranks the places for a single turbine
    // of the chosen size.
    const std::vector<RankedPlace> ranked = rank_places(table, {kw, 1}, filter, top);
    // Each filter is known to exist by now, but the two may have no place in common, or the places
    // left may all lack a figure. That is a failure of the run with EXIT_FAILED, not a usage
    // error.
    if (ranked.empty())
        return {EXIT_FAILED, QString(),
                error_text(
                    given.isEmpty()
                        ? EstimateCommandTexts::tr("nessuna località da elencare")
                        : EstimateCommandTexts::tr("nessuna località da elencare con %1")
                              .arg(given.size() > 1
                                       ? EstimateCommandTexts::tr("%1 e %2").arg(given[0], given[1])
                                       : given[0]))};
    return deliver(output_format(format).rank(ranked, kw).toUtf8(), format, request.output,
                   request.output_name);
}

// ---------------------------------------------------------------- places side by side

namespace {

// The key a row of figures has in the JSON; none for a text row.
QString json_key(ComparisonRowKind kind) {
    switch (kind) {
    case ComparisonRowKind::wind_gross:
        return QStringLiteral("wind_gross_kwh");
    case ComparisonRowKind::wind_expected:
        return QStringLiteral("wind_expected_kwh");
    case ComparisonRowKind::pv_gross:
        return QStringLiteral("solar_gross_kwh");
    case ComparisonRowKind::pv_expected:
        return QStringLiteral("solar_expected_kwh");
    case ComparisonRowKind::mean_speed:
        return QStringLiteral("mean_wind_speed_kmh");
    case ComparisonRowKind::windy_days:
        return QStringLiteral("windy_days_percent");
    // A kind without a key is left out of the JSON, figures and best mark alike, so a new kind of
    // figure needs its own case here.
    default:
        return {};
    }
}

// A figure as the table shows it: whole, or with its decimals.
double shown_figure(double value, int decimals) {
    // For one decimal, 12.34 becomes 123.4, is rounded to 123 and gives 12.3. With no decimals the
    // scale is 1 and only the rounding is left.
    const double scale = std::pow(10.0, decimals);
    return whole(value * scale) / scale;
}

} // namespace

QString comparison_text(const Comparison& comparison) {
    const QString mark = QStringLiteral(" *");
    QStringList headings{comparison_place_heading()};
    for (const ReportData& place : comparison.places)
        headings.append(printable(place.label));
    std::vector<QStringList> rows;
    bool marked = false;
    for (const ComparisonRow& row : comparison.rows) {
        QStringList cells{row.heading};
        for (qsizetype p = 0; p < row.cells.size(); ++p) {
            // The flag is read for text rows as well, so best must have an entry for each cell
            // even in a row that has no best figure.
            const bool best = row.best[size_t(p)];
            marked = marked || best;
            // The star is part of the cell before aligned_table measures it, so marked cells widen
            // their column and the lines stay aligned. It is added after printable, which sees the
            // table's text alone.
            cells.append(printable(row.cells[p]) + (best ? mark : QString()));
        }
        rows.push_back(cells);
    }
    QString out = aligned_table(headings, rows, std::vector<bool>(size_t(headings.size()), true));
    if (marked)
        out += EstimateCommandTexts::tr("\n* il valore migliore della riga\n");
    return out;
}

QString comparison_json(const Comparison& comparison) {
    QJsonArray places;
    for (std::size_t p = 0; p < comparison.places.size(); ++p) {
        const ReportData& data = comparison.places[p];
        const bool online = data.source == DataSource::online_climate;
        QJsonObject place{{QStringLiteral("label"), data.label},
                          {QStringLiteral("city"), data.city},
                          {QStringLiteral("province"), data.province},
                          {QStringLiteral("region"), data.region},
                          {QStringLiteral("source"),
                           online ? QStringLiteral("online") : QStringLiteral("offline")},
                          {QStringLiteral("download_date"),
                           online && data.download_date.isValid()
                               ? QJsonValue(data.download_date.toString(Qt::ISODate))
                               : QJsonValue(QJsonValue::Null)},
                          {QStringLiteral("kw"), data.kw},
                          {QStringLiteral("quantity"), data.quantity}};
        QJsonArray best;
        for (const ComparisonRow& row : comparison.rows) {
            const QString key = json_key(row.kind);
            // Text rows have to be skipped before the next step: their values are empty, and
            // values[p] would read past the end.
            if (key.isEmpty())
                continue;
            place.insert(key, shown_figure(row.values[p], row.decimals));
            if (row.best[p])
                best.append(key);
        }
        QJsonArray months;
        for (double month : comparison.monthly_expected[p])
            months.append(whole(month));
        place.insert(QStringLiteral("monthly_wind_expected_kwh"), months);
        place.insert(QStringLiteral("best"), best);
        places.append(place);
    }
    QJsonArray month_keys;
    for (const char* key : MONTH_KEYS)
        month_keys.append(QString::fromUtf8(key));
    const QJsonObject root{{QStringLiteral("months"), month_keys},
                           {QStringLiteral("places"), places}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

CommandResult run_compare(const LocationTable& table, const CompareRequest& request,
                          const QString& table_problem, bool table_empty) {
    // The number of places is checked before anything else, the format included, so too long a
    // list is refused without looking up a single name.
    if (request.places.isEmpty())
        return usage_failure(EstimateCommandTexts::tr("manca il valore dell'opzione --compare"));
    if (request.places.size() > qsizetype(MAX_COMPARED_PLACES))
        return usage_failure(
            EstimateCommandTexts::tr("troppe località per --compare: %1 (al massimo %2)")
                .arg(request.places.size())
                .arg(MAX_COMPARED_PLACES));
    const auto common = common_values(request.format, request.kw, FormatUse::compare);
    if (const auto* failed = std::get_if<CommandResult>(&common))
        return *failed;
    const auto [format, kw] = std::get<CommonValues>(common);
    if (const auto failed = file_needed(format, request.output))
        return *failed;
    const auto quantity = checked_quantity(request.quantity);
    if (const auto* failed = std::get_if<CommandResult>(&quantity))
        return *failed;
    if (table.empty())
        return missing_table(table_problem, table_empty);
    std::vector<ReportData> places;
    // The first place that fails ends the command, so no comparison is made of the others. The
    // places keep the order they were typed in, and nothing in this loop drops one that is named
    // twice.
    for (const QString& text : request.places) {
        const auto place = estimated_place(table, text);
        if (const auto* failed = std::get_if<CommandResult>(&place))
            return *failed;
        const std::string_view label = std::get<std::string_view>(place);
        places.push_back(
            offline_estimate(label, table.at(label), kw, std::get<long long>(quantity)));
    }
    // The list is moved into compare_places and not used again here, which spares a copy of every
    // place's report data.
    return deliver(output_format(format).compare(compare_places(std::move(places))), format,
                   request.output, request.output_name);
}

} // namespace soffiora
