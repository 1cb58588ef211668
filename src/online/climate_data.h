#pragma once
// The online climate of a place: which search result is the place, the address of its climate
// page, the chart-data addresses found in that page, and the charts turned into a monthly
// distribution, a wind rose and day types.

#include "model/production.h"
#include "model/wind_climate.h"
#include "online/search_results.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QUrl>

#include <array>
#include <optional>
#include <vector>

namespace soffiora {

// The place name of a label: the text before its first "(", trimmed.
QString search_name_from_label(const QString& label);

// The result nearest to (lat, lon) by squared degrees; ties and places without coordinates
// keep the earliest. Throws OnlineError when a result has coordinates and the target has none.
std::size_t best_match_index(const std::vector<SearchPlace>& places, std::optional<double> lat,
                             std::optional<double> lon);

// A slug from the search answer may only extend the climate page's path: nothing that could
// change the host, the query or the fragment, or climb out of the path, in plain or
// percent-encoded form.
bool is_safe_slug(const QString& slug);
// base_url + "/en/weather/forecast/modelclimate/" + slug; none for an unsafe slug.
std::optional<QUrl> climate_page_url(const QString& base_url, const QString& slug);

enum class ClimateChart { wind_speeds, wind_rose, cloud_coverage };
// Group 1 of the first match of the chart's data-url pattern in the page; none without one.
std::optional<QString> find_chart_address(const QString& html, ClimateChart kind);
// The address as requested: the scheme of base_url (https for the real site) + ":" + the
// captured address, every "&amp;" made "&". None unless it comes out as an address on that
// scheme with a host.
std::optional<QUrl> chart_data_url(const QString& captured, const QString& base_url);

// Speed class 0..6 of a series name.
int get_range_idx(const QString& name);

enum class SkyType { none, precip, sunny, partly_cloudy, overcast };
SkyType sky_type(const QString& name);

struct ChartSeries {
    QString name;
    QJsonArray data;
};
struct ClimateChartData {
    bool empty = true;       // the JSON object had no key at all
    bool has_series = false; // it had "series"
    std::vector<ChartSeries> series;
};
// Throws OnlineError unless the body is a JSON object whose "series", when present, is a list
// of objects with a text "name" and a list "data" (each may be absent).
ClimateChartData parse_chart_json(const QByteArray& body);

// Shares of the seven classes in one month -> whole days adding up to days. Throws OnlineError
// for a negative share.
RangeCounts normalise_month(const std::array<double, 7>& values, int days);
// Throws OnlineError for a value that is neither a number nor null, or is negative.
WindDistribution build_distribution(const ClimateChartData& speeds);
WindRoseData build_rose(const ClimateChartData& rose);
// The day types of the cloud chart; none when there is no usable chart.
std::optional<SolarData> solar_from_clouds(const std::optional<ClimateChartData>& clouds);

// Checks for sense, before downloaded numbers become a result: each returns what is wrong, in
// one line for the debug log, or nothing when the numbers can be days and hours of a real place.
// The site writes whole (or tenths of) days, so a class may exceed its month by half a day and a
// month's seven classes may miss its length by three and a half (seven halves). A month without
// any figure is the site's "no data", which the normalisation makes all calm days.
inline constexpr double DAY_ROUNDING = 0.5;
std::optional<QString> wind_speeds_problem(const ClimateChartData& speeds);
// Every hour of the rose finite and not negative.
std::optional<QString> wind_rose_problem(const ClimateChartData& rose);
// Every day type finite, not negative and at most its month; sunny, partly cloudy and overcast
// days together at most the month (with half a day of rounding each).
std::optional<QString> solar_days_problem(const SolarData& solar);

} // namespace soffiora
