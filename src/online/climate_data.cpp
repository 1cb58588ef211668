/*
 * Handles what the weather site answers: it chooses among search results, builds and checks
 * addresses, finds the chart addresses in a page and turns chart JSON into the distribution, the
 * rose and the day types. A chart body goes through parse_chart_json first, which settles its
 * outer shape and leaves the single figures to the builders. The builders rescale or round, so the
 * two wind checks read the parsed chart, while the day type check reads the finished SolarData.
 * Malformed chart data throws an OnlineError; an unusable address gives an empty optional, and the
 * checks return their finding as a text.
 */
#include "online/climate_data.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace soffiora {
namespace {

// Being noreturn, it serves as a guard: code after a failed test need not return a value of its
// own.
[[noreturn]] void bad_data(const QString& what) {
    throw OnlineError(QStringLiteral("DataError"), what);
}

// Days and hours are never negative, and a count must stay far inside an int before it is
// made one.
int checked_count(double value) {
    // In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4. The
    // sign is tested after rounding, so -0.4 still counts as 0.
    const double rounded = std::nearbyint(value);
    if (rounded < 0)
        bad_data(QStringLiteral("chart value is negative: %1").arg(value));
    // Negated so that NaN, which passes the test above, is caught here. The cast below is
    // undefined for a value that does not fit an int, so it must come last.
    if (!(rounded < 1e9))
        bad_data(QStringLiteral("chart value out of range: %1").arg(value));
    return static_cast<int>(rounded);
}

// A number, or 0.0 for null; throws for anything else.
double chart_number(const QJsonValue& value) {
    if (value.isNull())
        return 0.0;
    if (!value.isDouble())
        bad_data(QStringLiteral("chart value is not a number"));
    return value.toDouble();
}

// Covers characters that would start a query, a fragment or an escape, or act as a separator. '%'
// is in the list for decoded bytes: "%25" would leave a second escape behind. is_safe_slug exempts
// the '%' that opens an escape.
bool has_dangerous_char(char32_t c) {
    return c < 0x20 || c == 0x7F || c == '?' || c == '#' || c == '\\' || c == ':' || c == '%';
}

} // namespace

// "Roma (RM)" gives "Roma"; a label without a parenthesis is only trimmed.
QString search_name_from_label(const QString& label) {
    const qsizetype paren = label.indexOf(QLatin1Char('('));
    return (paren < 0 ? label : label.left(paren)).trimmed();
}

// Returns 0 for an empty list and also when no place has coordinates, so the caller must know that
// the list has an entry before using the index. Missing lat or lon throws only once a place with
// coordinates turns up.
std::size_t best_match_index(const std::vector<SearchPlace>& places, std::optional<double> lat,
                             std::optional<double> lon) {
    std::size_t best = 0;
    double best_distance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const SearchPlace& place = places[i];
        if (!place.lat || !place.lon)
            continue;
        if (!lat || !lon)
            throw OnlineError(QStringLiteral("LookupError"),
                              QStringLiteral("the place has no coordinates to compare with"));
        const double dlat = *place.lat - *lat;
        const double dlon = *place.lon - *lon;
        // Squared degrees are enough to rank by, since a square root would not change the order.
        // For a target at 45, 9, a place at 45.1, 9 scores 0.01 and beats one at 45, 9.2 with
        // 0.04.
        const double d = dlat * dlat + dlon * dlon;
        // The strict comparison keeps the earlier of two equally near places, and so the order of
        // the search results.
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    return best;
}

// Accepts a relative path of non-empty segments, though one slash at the end may stay. Letters
// outside ASCII pass, either as they are or as escaped bytes.
bool is_safe_slug(const QString& slug) {
    if (slug.isEmpty() || slug.startsWith(QLatin1Char('/')) || slug.contains(QLatin1String("//")))
        return false;
    // Decode percent-escapes once, as the server will, and check both forms: an escape may
    // only stand for a harmless character.
    QString decoded;
    for (qsizetype i = 0; i < slug.size(); ++i) {
        const QChar c = slug[i];
        if (has_dangerous_char(c.unicode()) && c != QLatin1Char('%'))
            return false;
        // Besides spaces, this turns away invisible characters that has_dangerous_char, which
        // looks at ASCII alone, does not cover.
        if (c.isSpace() || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return false;
        if (c == QLatin1Char('%')) {
            bool ok = false;
            const int byte = slug.mid(i + 1, 2).toInt(&ok, 16);
            // The length test is needed for a slug that ends in "%4": the single digit converts
            // well, but the escape is cut short.
            if (!ok || slug.mid(i + 1, 2).size() != 2)
                return false;
            const auto ch = static_cast<char32_t>(byte);
            // Bytes above 0x7F are parts of UTF-8 letters, which are fine.
            if (byte < 0x80 && (has_dangerous_char(ch) || ch == '/' || ch == '.' || ch == ' '))
                return false;
            // The accepted byte is neither a dot nor a slash, so any letter can stand for it in
            // the segment test: "..%41" becomes "..x", which is no parent step.
            decoded += QLatin1Char('x');
            i += 2;
        } else {
            decoded += c;
        }
    }
    const QStringList segments = decoded.split(QLatin1Char('/'));
    // Only whole segments count: "a/../b" is refused, while "a..b" passes.
    for (const QString& segment : segments)
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
    return true;
}

// Gives nothing both for a refused slug and for an address that, once parsed, no longer matches
// the base.
std::optional<QUrl> climate_page_url(const QString& base_url, const QString& slug) {
    if (!is_safe_slug(slug))
        return std::nullopt;
    static const QString page_path = QStringLiteral("/en/weather/forecast/modelclimate/");
    const QUrl base(base_url);
    QUrl url(base_url + page_path + slug);
    // Belt and braces: the address must still be the weather site's climate page.
    if (!url.isValid() || url.scheme() != base.scheme() || url.host() != base.host() ||
        url.port() != base.port() || url.hasQuery() || url.hasFragment() ||
        !url.path().startsWith(base.path() + page_path))
        return std::nullopt;
    return url;
}

// Returns the first match, with its HTML entities still in place; chart_data_url undoes the
// ampersands. The id must come before data-url, and as no '>' may lie between them both belong to
// one tag.
std::optional<QString> find_chart_address(const QString& html, ClimateChart kind) {
    const char* marker = kind == ClimateChart::wind_speeds ? "wind_speeds"
                         : kind == ClimateChart::wind_rose ? "wind_rose"
                                                           : "cloud_coverage";
    // Built per call: one expression object is never shared between fetch threads.
    const QRegularExpression pattern(
        QStringLiteral(R"(id=["\']blooimage["\'][^>]+data-url=["\']([^"\']*%1[^"\']*)["\'])")
            .arg(QLatin1String(marker)));
    const QRegularExpressionMatch match = pattern.match(html);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::optional<QUrl> chart_data_url(const QString& captured, const QString& base_url) {
    const QString scheme = QUrl(base_url).scheme();
    // The captured address is expected to begin with "//" and take its scheme from the base. With
    // a single slash it parses without a host and is refused below.
    QString address = scheme + QLatin1Char(':') + captured;
    address.replace(QLatin1String("&amp;"), QLatin1String("&"));
    const QUrl url(address);
    if (!url.isValid() || url.scheme() != scheme || url.host().isEmpty())
        return std::nullopt;
    return url;
}

// Spaces and case are dropped first, so "2 - 5 km/h" becomes "2-5km/h" and gives 1. A name without
// any of the marks, an empty one included, gives 6, so the result is always a valid index into
// seven classes.
int get_range_idx(const QString& name) {
    QString key = name.toLower();
    key.remove(QLatin1Char(' '));
    static const std::array<const char*, 6> marks = {"<2",    "2-5",   "5-10",
                                                     "10-20", "20-30", "30-40"};
    for (std::size_t k = 0; k < marks.size(); ++k)
        if (key.contains(QLatin1String(marks[k])))
            return static_cast<int>(k);
    return 6;
}

// Looks for English and Italian word stems. The first hit wins, so the order of the tests decides
// for a name that holds two of them.
SkyType sky_type(const QString& name) {
    const QString key = name.toLower();
    auto has = [&](const char* text) { return key.contains(QLatin1String(text)); };
    if (has("precip"))
        return SkyType::precip;
    if (has("sunny") || has("solegg"))
        return SkyType::sunny;
    if (has("partly") || has("parz"))
        return SkyType::partly_cloudy;
    if (has("overcast") || has("copert"))
        return SkyType::overcast;
    return SkyType::none;
}

ClimateChartData parse_chart_json(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        bad_data(QStringLiteral("chart data is not JSON: %1 at byte %2")
                     .arg(error.errorString())
                     .arg(error.offset));
    if (!doc.isObject())
        bad_data(QStringLiteral("chart data is not a JSON object"));
    const QJsonObject root = doc.object();
    ClimateChartData chart;
    // Kept apart from has_series: "{}" sets empty, while an object with other names but no
    // "series" sets neither flag and is returned without an error.
    chart.empty = root.isEmpty();
    const QJsonValue series = root.value(QLatin1String("series"));
    if (series.isUndefined())
        return chart;
    if (!series.isArray())
        bad_data(QStringLiteral("chart \"series\" is not a list"));
    chart.has_series = true;
    for (const QJsonValue& item : series.toArray()) {
        if (!item.isObject())
            bad_data(QStringLiteral("chart series is not an object"));
        const QJsonObject obj = item.toObject();
        ChartSeries s;
        const QJsonValue name = obj.value(QLatin1String("name"));
        // A missing name or data list is tolerated and keeps its default; one of the wrong type
        // throws.
        if (name.isString())
            s.name = name.toString();
        else if (!name.isUndefined())
            bad_data(QStringLiteral("chart series name is not a text"));
        const QJsonValue data = obj.value(QLatin1String("data"));
        if (data.isArray())
            s.data = data.toArray();
        else if (!data.isUndefined())
            bad_data(QStringLiteral("chart series data is not a list"));
        chart.series.push_back(std::move(s));
    }
    return chart;
}

// Scales seven values to whole days that add up to the month exactly. Values 1, 1, 1 and four
// zeros over 31 days give 10.33 each, rounded to 10; the sum is 30, and the first class takes the
// missing day, giving 11, 10, 10.
RangeCounts normalise_month(const std::array<double, 7>& values, int days) {
    double total = 0.0;
    for (double v : values) {
        // A negative share would cancel others out and blow the rest up to absurd counts.
        if (!(v >= 0))
            bad_data(QStringLiteral("chart value is negative: %1").arg(v));
        total += v;
    }
    RangeCounts counts{};
    if (total > 0) {
        for (std::size_t k = 0; k < 7; ++k)
            counts[k] = checked_count(values[k] / total * days);
    } else {
        // A month without any wind figures counts as calm, which also avoids dividing by zero.
        counts[0] = days;
    }
    long long sum = 0;
    for (int c : counts)
        sum += c;
    const int diff = static_cast<int>(days - sum); // each count lies within 0..days
    // The difference can be negative: two equal values over 31 days round from 15.5 to 16 each,
    // and the first drops to 15. Seven roundings shift the sum by 3 at most, while the largest
    // class of a 28-day month holds at least 4, so no count falls below zero.
    if (diff != 0) {
        // The first class holding the largest count absorbs the rounding.
        const auto largest = std::max_element(counts.begin(), counts.end());
        *largest += diff;
    }
    return counts;
}

// Turns the chart around: a series is one speed class with a figure per month, a row of the result
// is one month with a count per class. Months beyond the end of a series stay 0, and figures after
// the twelfth are ignored.
WindDistribution build_distribution(const ClimateChartData& speeds) {
    std::array<std::array<double, 7>, 12> values{};
    for (const ChartSeries& s : speeds.series) {
        const auto k = static_cast<std::size_t>(get_range_idx(s.name));
        const qsizetype months = std::min<qsizetype>(12, s.data.size());
        for (qsizetype m = 0; m < months; ++m)
            values[static_cast<std::size_t>(m)][k] = chart_number(s.data.at(m));
    }
    WindDistribution distribution{};
    for (std::size_t m = 0; m < 12; ++m)
        distribution[m] = normalise_month(values[m], MONTH_DAYS[m]);
    return distribution;
}

// Unlike the months, a direction has no total to meet, so its figures are rounded one by one and
// not rescaled.
WindRoseData build_rose(const ClimateChartData& rose) {
    WindRoseData data{};
    for (const ChartSeries& s : rose.series) {
        const auto k = static_cast<std::size_t>(get_range_idx(s.name));
        const qsizetype directions = std::min<qsizetype>(16, s.data.size());
        for (qsizetype d = 0; d < directions; ++d)
            data[static_cast<std::size_t>(d)][k] = checked_count(chart_number(s.data.at(d)));
    }
    return data;
}

// A chart that is absent, empty or without a series list gives no day types instead of an error,
// so the wind data can be used without them.
std::optional<SolarData> solar_from_clouds(const std::optional<ClimateChartData>& clouds) {
    if (!clouds || clouds->empty || !clouds->has_series)
        return std::nullopt;
    SolarData solar;
    for (const ChartSeries& s : clouds->series) {
        std::array<double, 12>* target = nullptr;
        switch (sky_type(s.name)) {
        case SkyType::precip:
            target = &solar.precip;
            break;
        case SkyType::sunny:
            target = &solar.sunny;
            break;
        case SkyType::partly_cloudy:
            target = &solar.partly_cloudy;
            break;
        case SkyType::overcast:
            target = &solar.overcast;
            break;
        case SkyType::none:
            // Moves on to the next series, since inside a switch continue belongs to the loop;
            // target is therefore set whenever the copy below runs.
            continue;
        }
        // A later series of the same type replaces all twelve months; anything but a number
        // counts as no day.
        for (qsizetype m = 0; m < 12; ++m) {
            const QJsonValue v = m < s.data.size() ? s.data.at(m) : QJsonValue();
            (*target)[static_cast<std::size_t>(m)] = v.isDouble() ? v.toDouble() : 0.0;
        }
    }
    return solar;
}

namespace {

// A chart figure as the checks read it: null is no figure, anything else must be a number.
std::optional<double> figure_of(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    // NaN stands for a value of the wrong type. usable_count refuses it, so a text in the chart is
    // reported and not taken for a gap.
    return value.isDouble() ? value.toDouble() : std::numeric_limits<double>::quiet_NaN();
}

bool usable_count(double value, double most) {
    return std::isfinite(value) && value >= 0 && value <= most;
}

} // namespace

// Must see the chart before build_distribution, which scales any month to its full length and so
// hides figures that do not add up.
std::optional<QString> wind_speeds_problem(const ClimateChartData& speeds) {
    // The figures as the distribution reads them: a later series of a class replaces an earlier.
    std::array<std::array<std::optional<double>, 7>, 12> days{};
    for (const ChartSeries& s : speeds.series) {
        const auto k = static_cast<std::size_t>(get_range_idx(s.name));
        const qsizetype months = std::min<qsizetype>(12, s.data.size());
        for (qsizetype m = 0; m < months; ++m)
            days[static_cast<std::size_t>(m)][k] = figure_of(s.data.at(m));
    }
    for (std::size_t m = 0; m < 12; ++m) {
        const double length = MONTH_DAYS[m];
        double total = 0;
        bool any = false;
        for (const std::optional<double>& d : days[m]) {
            if (!d)
                continue;
            if (!usable_count(*d, length + DAY_ROUNDING))
                return QStringLiteral("wind speeds: %1 days in a class of month %2")
                    .arg(*d)
                    .arg(m + 1);
            // A month with nothing but gaps and zeros is no problem here; normalise_month later
            // puts all its days in the lowest class.
            any = any || *d > 0;
            total += *d;
        }
        // Each of the seven classes may be off by DAY_ROUNDING, so their sum may be off by seven
        // times as much, in either direction.
        if (any && std::abs(total - length) > 7 * DAY_ROUNDING)
            return QStringLiteral("wind speeds: month %1 has %2 days in all classes")
                .arg(m + 1)
                .arg(total);
    }
    return std::nullopt;
}

// With the largest double as limit, this asks only for finite figures that are not negative. The
// 1e9 limit on a count is applied by checked_count in build_rose.
std::optional<QString> wind_rose_problem(const ClimateChartData& rose) {
    for (const ChartSeries& s : rose.series)
        for (const QJsonValue& v : s.data)
            if (const std::optional<double> hours = figure_of(v);
                hours && !usable_count(*hours, std::numeric_limits<double>::max()))
                return QStringLiteral("wind rose: %1 hours in a direction").arg(*hours);
    return std::nullopt;
}

// Serves fresh downloads and cached files alike, as climate_from_json calls it too and passes its
// text on as the reason for the failure.
std::optional<QString> solar_days_problem(const SolarData& solar) {
    const std::array<std::pair<const std::array<double, 12>*, const char*>, 4> types = {{
        {&solar.sunny, "sunny"},
        {&solar.partly_cloudy, "partly cloudy"},
        {&solar.overcast, "overcast"},
        {&solar.precip, "precipitation"},
    }};
    for (std::size_t m = 0; m < 12; ++m) {
        const double length = MONTH_DAYS[m];
        for (const auto& [days, name] : types)
            if (!usable_count((*days)[m], length + DAY_ROUNDING))
                return QStringLiteral("cloud cover: %1 %2 days in month %3")
                    .arg((*days)[m])
                    .arg(QLatin1String(name))
                    .arg(m + 1);
        // Precipitation days are left out of the sum and held only to the length of the month. The
        // sum has no lower limit, because solar_from_clouds reads missing figures as 0 and a month
        // may therefore come out short.
        const double sky = solar.sunny[m] + solar.partly_cloudy[m] + solar.overcast[m];
        if (sky > length + 3 * DAY_ROUNDING)
            return QStringLiteral("cloud cover: %1 sunny, partly cloudy and overcast days in "
                                  "month %2")
                .arg(sky)
                .arg(m + 1);
    }
    return std::nullopt;
}

} // namespace soffiora
