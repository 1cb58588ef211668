#include "commands/estimate_command.h"

#include "commands/installation.h"
#include "model/wind_climate.h"
#include "online/debug_log.h"
#include "online/table_load.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>

namespace soffiora {

// ---------------------------------------------------------------- one place

namespace {

// Columns padded with blanks: the columns in `left` aligned left, the others right; two blanks
// between columns and none at the end of a line.
QString aligned_table(const QStringList& headings, const std::vector<QStringList>& rows,
                      const std::vector<bool>& left) {
    std::vector<qsizetype> widths(size_t(headings.size()), 0);
    const auto measure = [&widths](const QStringList& row) {
        for (qsizetype c = 0; c < row.size() && size_t(c) < widths.size(); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], row[c].size());
    };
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
    const double w = std::nearbyint(kwh);
    return w == 0 ? 0.0 : w; // no -0 in the output
}

} // namespace

QString estimate_text(const ReportData& data) {
    QString out;
    for (const QString* block : {&data.result, &data.details, &data.pv_details, &data.pv_result})
        out += *block + QStringLiteral("\n\n");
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
                           {QStringLiteral("source"), data.source == ReportSource::online_climate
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

// ---------------------------------------------------------------- closest names

namespace {

// Without case and accents: "Città" and "CITTA" fold alike.
QString fold(const QString& text) {
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) // most names: nothing to decompose
        return text.toLower();
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.toCaseFolded();
}

// Edit distance where a swap of two neighbouring letters counts as one edit (three rolling rows
// of the usual table).
qsizetype edit_distance(const QString& a, const QString& b) {
    const qsizetype m = b.size();
    std::vector<qsizetype> before(size_t(m + 1)), previous(size_t(m + 1)), current(size_t(m + 1));
    for (qsizetype j = 0; j <= m; ++j)
        previous[size_t(j)] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (qsizetype j = 1; j <= m; ++j) {
            const qsizetype cost = a[i - 1] == b[j - 1] ? 0 : 1;
            qsizetype best = std::min({previous[size_t(j)] + 1, current[size_t(j - 1)] + 1,
                                       previous[size_t(j - 1)] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, before[size_t(j - 2)] + 1);
            current[size_t(j)] = best;
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[size_t(m)];
}

struct Candidate {
    QString label; // what is offered
    QString name;  // what the text is most likely a spelling of
};

QStringList closest(const std::vector<Candidate>& candidates, const QString& text, int limit) {
    const QString query = fold(text.trimmed());
    if (query.isEmpty() || limit <= 0)
        return {};
    // A typo in a short name, more in a long one; never half the text (a two-letter code is
    // no typo of every code that shares one letter with it).
    const qsizetype tolerance = std::max<qsizetype>(1, query.size() / 4);
    const auto near = [&](qsizetype distance) {
        return distance <= tolerance && 2 * distance < query.size();
    };
    struct Match {
        int rule;
        qsizetype distance;
        size_t order;
    };
    std::vector<Match> matches;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const QString label = fold(candidates[i].label);
        const QString name = fold(candidates[i].name);
        const qsizetype distance = edit_distance(name, query);
        int rule = -1;
        if (name == query || label == query)
            rule = 0;
        else if (label.startsWith(query))
            rule = 1;
        else if (label.contains(query))
            rule = 2;
        else if (near(distance))
            rule = 3;
        if (rule >= 0)
            matches.push_back({rule, distance, i});
    }
    if (matches.empty())
        return {};
    const int best_rule =
        std::min_element(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
            return a.rule < b.rule;
        })->rule;
    std::erase_if(matches, [best_rule](const Match& m) { return m.rule != best_rule; });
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
    for (const auto& [label, record] : table)
        candidates.push_back({QString::fromStdString(label), QString::fromStdString(record.city)});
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

std::vector<RankedPlace> rank_places(const LocationTable& table, int kw, const RankFilter& filter,
                                     int top) {
    // Codes and region names are compared as the maps compare them, without regard to case.
    const QString region = filter.region.trimmed().toCaseFolded();
    const QString province = filter.province.trimmed().toCaseFolded();
    std::vector<RankedPlace> ranked;
    ranked.reserve(table.size());
    for (const auto& [label, record] : table) {
        if (!record.kwh_1kw)
            continue;
        if (!region.isEmpty() && QString::fromStdString(record.region).toCaseFolded() != region)
            continue;
        if (!province.isEmpty() &&
            QString::fromStdString(record.province).toCaseFolded() != province)
            continue;
        // The detail refresh's figures for a quantity of one; the rose plays no part in them.
        ReportData data;
        data.kw = kw;
        data.distribution = calculate_monthly_wind_distribution(*record.kwh_1kw, record.latitude,
                                                                record.longitude, record.region);
        data.solar = calculate_offline_solar_data(record.latitude, record.longitude, record.region);
        const EstimateFigures f = report_figures(data);
        const EstimateTotals totals = estimate_totals(f);
        ranked.push_back(
            {label, &record, f.single_turbine, totals.wind.expected, totals.pv_chosen});
    }
    // The table is in label order; a stable sort keeps it among equal figures.
    std::stable_sort(ranked.begin(), ranked.end(), [](const RankedPlace& a, const RankedPlace& b) {
        return a.expected > b.expected;
    });
    if (top > 0 && ranked.size() > size_t(top))
        ranked.resize(size_t(top));
    return ranked;
}

QStringList rank_headings(int kw) {
    return {QStringLiteral("Posizione"),
            QStringLiteral("Località"),
            QStringLiteral("Provincia"),
            QStringLiteral("Regione"),
            QStringLiteral("Turbina %1 kW (kWh/anno)").arg(kw),
            QStringLiteral("Produzione attesa (kWh/anno)"),
            QStringLiteral("Solare %1 kWp (kWh/anno)").arg(kw)};
}

QString rank_text(const std::vector<RankedPlace>& ranked, int kw) {
    std::vector<QStringList> rows;
    rows.reserve(ranked.size());
    for (size_t i = 0; i < ranked.size(); ++i) {
        const RankedPlace& p = ranked[i];
        rows.push_back({QString::number(i + 1), QString::fromStdString(p.label),
                        QString::fromStdString(p.record->province),
                        QString::fromStdString(p.record->region), kwh_text(p.single_turbine),
                        kwh_text(p.expected), kwh_text(p.solar)});
    }
    return aligned_table(rank_headings(kw), rows, {false, true, true, true, false, false, false});
}

QString rank_json(const std::vector<RankedPlace>& ranked, int kw) {
    QJsonArray places;
    for (size_t i = 0; i < ranked.size(); ++i) {
        const RankedPlace& p = ranked[i];
        places.append(
            QJsonObject{{QStringLiteral("rank"), qint64(i + 1)},
                        {QStringLiteral("label"), QString::fromStdString(p.label)},
                        {QStringLiteral("city"), QString::fromStdString(p.record->city)},
                        {QStringLiteral("province"), QString::fromStdString(p.record->province)},
                        {QStringLiteral("region"), QString::fromStdString(p.record->region)},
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
    const std::vector<bool> numeric = {true, false, false, false, true, true, true};
    for (size_t i = 0; i < ranked.size(); ++i) {
        const RankedPlace& p = ranked[i];
        csv += csv_line({QString::number(i + 1), QString::fromStdString(p.label),
                         QString::fromStdString(p.record->province),
                         QString::fromStdString(p.record->region), plain_kwh(p.single_turbine),
                         plain_kwh(p.expected), plain_kwh(p.solar)},
                        numeric);
    }
    return csv;
}

// ---------------------------------------------------------------- the commands

namespace {

constexpr int EXIT_NO_DATA = 1;
constexpr int EXIT_USAGE = 2;

CommandResult failure(int code, const QString& message) {
    return {code, QString(), message + QLatin1Char('\n')};
}

std::optional<QString> check_format(const QString& format) {
    if (format == QLatin1String("text") || format == QLatin1String("json") ||
        format == QLatin1String("csv"))
        return std::nullopt;
    return QStringLiteral("Formato non valido: '%1'. Scegli text, json o csv.").arg(format);
}

QString not_found(const QString& what, const QString& text, const QStringList& suggestions) {
    QString message = QStringLiteral("%1 non trovata: '%2'.").arg(what, text);
    if (!suggestions.isEmpty())
        message += QStringLiteral(" Forse: ") + suggestions.join(QStringLiteral(", "));
    return message;
}

} // namespace

CommandResult run_estimate(const LocationTable& table, const EstimateRequest& request,
                           const QString& table_problem) {
    if (const auto message = check_format(request.format))
        return failure(EXIT_USAGE, *message);
    const std::optional<int> kw = parse_kw(request.kw);
    if (!kw)
        return failure(EXIT_USAGE, bad_kw_message(request.kw));
    // The calculation's own checks and messages, in its order.
    const std::optional<long long> quantity = parse_quantity(request.quantity);
    if (!quantity)
        return failure(EXIT_USAGE, quantity_message(request.quantity));
    if (table.empty())
        return failure(EXIT_NO_DATA, NO_DATA_MESSAGE + table_problem);
    const auto it = table.find(request.place.toStdString());
    if (it == table.end())
        return failure(EXIT_USAGE, not_found(QStringLiteral("Località"), request.place,
                                             closest_labels(table, request.place)));
    if (!it->second.kwh_1kw)
        return failure(EXIT_USAGE, INVALID_PLACE_MESSAGE);

    const ReportData data = offline_estimate(it->first, it->second, *kw, *quantity);
    CommandResult result;
    if (request.format == QLatin1String("json"))
        result.out = estimate_json(data);
    else if (request.format == QLatin1String("csv"))
        result.out = estimate_csv(data);
    else
        result.out = estimate_text(data);
    return result;
}

CommandResult run_rank(const LocationTable& table, const RankRequest& request,
                       const QString& table_problem) {
    if (const auto message = check_format(request.format))
        return failure(EXIT_USAGE, *message);
    const std::optional<int> kw = parse_kw(request.kw);
    if (!kw)
        return failure(EXIT_USAGE, bad_kw_message(request.kw));
    int top = 0;
    if (!request.top.isEmpty()) {
        const std::optional<long long> n = parse_whole_number(request.top);
        if (!n || *n <= 0)
            return failure(EXIT_USAGE,
                           QStringLiteral("Numero di località non valido: '%1'. "
                                          "Inserisci un numero intero maggiore di zero.")
                               .arg(request.top));
        top = static_cast<int>(std::min<long long>(*n, std::numeric_limits<int>::max()));
    }
    if (table.empty())
        return failure(EXIT_NO_DATA, NO_DATA_MESSAGE + table_problem);

    // A region or province that no place has is a typo, not an empty ranking.
    QStringList regions, provinces;
    for (const auto& [label, record] : table) {
        regions.append(QString::fromStdString(record.region));
        provinces.append(QString::fromStdString(record.province));
    }
    regions.removeDuplicates();
    regions.sort();
    provinces.removeDuplicates();
    provinces.sort();
    const auto known = [](const QStringList& names, const QString& name) {
        return names.contains(name.trimmed(), Qt::CaseInsensitive);
    };
    if (!request.region.isEmpty() && !known(regions, request.region))
        return failure(EXIT_USAGE, not_found(QStringLiteral("Regione"), request.region,
                                             closest_names(regions, request.region)));
    if (!request.province.isEmpty() && !known(provinces, request.province))
        return failure(EXIT_USAGE, not_found(QStringLiteral("Provincia"), request.province,
                                             closest_names(provinces, request.province)));

    const std::vector<RankedPlace> ranked =
        rank_places(table, *kw, {request.region, request.province}, top);
    CommandResult result;
    if (request.format == QLatin1String("json"))
        result.out = rank_json(ranked, *kw);
    else if (request.format == QLatin1String("csv"))
        result.out = rank_csv(ranked, *kw);
    else
        result.out = rank_text(ranked, *kw);
    return result;
}

QString command_line_help() {
    return QStringLiteral(
        "Uso: soffiora [opzioni]\n"
        "\n"
        "Senza opzioni apre la finestra del programma.\n"
        "\n"
        "Stime dalla tabella offline, senza finestra e senza rete:\n"
        "  --estimate LOCALITÀ     stima per una località della tabella, per esempio \"Roma "
        "(RM)\"\n"
        "  --rank                  località in ordine di produzione eolica attesa\n"
        "  --kw 1|2|3              potenza della turbina e dell'impianto solare (kW); 2 se omessa\n"
        "  --quantity N            numero di turbine, con --estimate; 1 se omesso\n"
        "  --region NOME           con --rank: solo le località di una regione\n"
        "  --province SIGLA        con --rank: solo le località di una provincia\n"
        "  --top N                 con --rank: solo le prime N località\n"
        "  --format text|json|csv  forma dell'uscita; text se omessa\n"
        "  -h, --help              questo aiuto\n"
        "  --version               la versione del programma\n"
        "\n"
        "Stato di uscita: 0 riuscito, 1 tabella dei dati non trovata, 2 opzioni non valide o\n"
        "località, regione o provincia non trovata.\n");
}

namespace {

void write_utf8(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

int usage_error(const QString& message) {
    write_utf8(stderr, message + QStringLiteral("\nUsa --help per l'elenco delle opzioni.\n"));
    return EXIT_USAGE;
}

// The options of Qt's own window classes (QGuiApplication, QApplication, the X11 platform),
// which the window's QApplication reads from the same arguments.
void add_window_options(QCommandLineParser& parser) {
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
          "qwindowgeometry", "geometry", "qwindowicon", "icon", "qwindowtitle", "title", "session",
          "style", "stylesheet", "display", "name"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

bool is_estimate_command(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        for (const std::string_view name : {"--estimate", "--rank", "--kw", "--quantity",
                                            "--format", "--region", "--province", "--top"})
            if (arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                                arg[name.size()] == '='))
                return true;
    }
    return false;
}

std::optional<int> run_command_line(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QCommandLineParser parser;
    // "-platform offscreen", as Qt writes its own options, and "--kw 2" alike.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption estimate(QStringLiteral("estimate"), QString(),
                                      QStringLiteral("località"));
    const QCommandLineOption rank(QStringLiteral("rank"));
    const QCommandLineOption kw(QStringLiteral("kw"), QString(), QStringLiteral("kw"));
    const QCommandLineOption quantity(QStringLiteral("quantity"), QString(), QStringLiteral("n"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("formato"));
    const QCommandLineOption region(QStringLiteral("region"), QString(), QStringLiteral("nome"));
    const QCommandLineOption province(QStringLiteral("province"), QString(),
                                      QStringLiteral("sigla"));
    const QCommandLineOption top(QStringLiteral("top"), QString(), QStringLiteral("n"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({estimate, rank, kw, quantity, format, region, province, top, help, version});
    add_window_options(parser);

    // An option that needs a value, given last without one.
    if (arguments.size() > 1) {
        const QString last = arguments.back();
        for (const QCommandLineOption* option :
             {&estimate, &kw, &quantity, &format, &region, &province, &top}) {
            const QString name = option->names().first();
            if (last == QStringLiteral("--") + name || last == QStringLiteral("-") + name)
                return usage_error(QStringLiteral("Manca il valore dell'opzione --%1.").arg(name));
        }
    }
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return usage_error(QStringLiteral("Opzione sconosciuta: '--%1'.").arg(unknown.first()));
        return usage_error(QStringLiteral("Argomenti non validi: %1").arg(parser.errorText()));
    }
    if (!parser.positionalArguments().isEmpty())
        return usage_error(
            QStringLiteral("Argomento inatteso: '%1'.").arg(parser.positionalArguments().first()));
    if (parser.isSet(help)) {
        write_utf8(stdout, command_line_help());
        return 0;
    }
    if (parser.isSet(version)) {
        write_utf8(stdout, INFO_HEADING + QStringLiteral(" - ") + INFO_VERSION + QLatin1Char('\n'));
        return 0;
    }
    const bool is_estimate = parser.isSet(estimate), is_rank = parser.isSet(rank);
    if (is_estimate && is_rank)
        return usage_error(QStringLiteral("Usa --estimate oppure --rank, non entrambi."));
    const auto only_with = [&](const QCommandLineOption& option, bool allowed,
                               const QString& commands) -> std::optional<int> {
        if (parser.isSet(option) && !allowed)
            return usage_error(QStringLiteral("L'opzione --%1 vale solo con %2.")
                                   .arg(option.names().first(), commands));
        return std::nullopt;
    };
    const QString both = QStringLiteral("--estimate o --rank");
    for (const auto& [option, allowed, commands] :
         {std::tuple{&kw, is_estimate || is_rank, both},
          std::tuple{&format, is_estimate || is_rank, both},
          std::tuple{&quantity, is_estimate, QStringLiteral("--estimate")},
          std::tuple{&region, is_rank, QStringLiteral("--rank")},
          std::tuple{&province, is_rank, QStringLiteral("--rank")},
          std::tuple{&top, is_rank, QStringLiteral("--rank")}})
        if (const auto code = only_with(*option, allowed, commands))
            return code;
    if (!is_estimate && !is_rank)
        return std::nullopt; // the window

    // No GUI platform: this runs where there is no display.
    int core_argc = argc;
    QCoreApplication app(core_argc, argv);
    set_program_folder(find_data_folder(QCoreApplication::applicationDirPath()).toStdString());
    // The window's names, so that both write the one debug log.
    QCoreApplication::setOrganizationName(ORGANIZATION_NAME);
    QCoreApplication::setApplicationName(APPLICATION_NAME);
    TableLoadNotes notes;
    const LocationTable table = load_location_table(notes);
    log_table_notes(debug_log_path(), notes);
    if (const QString unread = unread_rows_text(notes.unread_rows); !unread.isEmpty())
        write_utf8(stderr, QStringLiteral("soffiora: %1\n").arg(unread));

    CommandResult result;
    if (is_estimate) {
        EstimateRequest request;
        request.place = parser.value(estimate);
        if (parser.isSet(kw))
            request.kw = parser.value(kw);
        if (parser.isSet(quantity))
            request.quantity = parser.value(quantity);
        if (parser.isSet(format))
            request.format = parser.value(format);
        result = run_estimate(table, request, notes.problem);
    } else {
        RankRequest request;
        request.region = parser.value(region);
        request.province = parser.value(province);
        if (parser.isSet(kw))
            request.kw = parser.value(kw);
        request.top = parser.value(top);
        if (parser.isSet(format))
            request.format = parser.value(format);
        result = run_rank(table, request, notes.problem);
    }
    write_utf8(stdout, result.out);
    if (!result.err.isEmpty())
        write_utf8(stderr, result.err);
    return result.exit_code;
}

} // namespace soffiora
