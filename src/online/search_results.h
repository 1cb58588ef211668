#pragma once
// The weather website's place search: the request address, the answer's places, their labels
// and records, and the order by distance from a clicked point.

#include "model/locations.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <stdexcept>
#include <vector>

namespace soffiora {

inline const QString ONLINE_SOURCE = QStringLiteral("Meteoblue Online");
inline constexpr double ONLINE_KWH_1KW = 3000.0;

// A failure of an online step: what kind of failure, and a one-line description.
class OnlineError : public std::runtime_error {
public:
    OnlineError(QString kind, QString message)
        : std::runtime_error(message.toStdString()), kind_(std::move(kind)),
          message_(std::move(message)) {}
    const QString& kind() const { return kind_; }
    const QString& message() const { return message_; }

private:
    QString kind_;
    QString message_;
};

// Percent-encoding of a query value over its UTF-8 bytes: letters, digits and "_.-~/" stay,
// every other byte becomes "%" and two upper-case hex digits.
QByteArray percent_encode_query(const QString& text);

// base_url + "/en/server/search/query3?query=" + the encoded query.
QUrl search_url(const QString& base_url, const QString& query);

// A real in its shortest decimal form that reads back to the same value, always with a
// decimal point or an exponent: 45.0, 41.9, 1e-05, 1e+16.
QString shortest_real_text(double value);

struct SearchPlace {
    std::optional<QString> name;
    QString country;
    std::optional<double> lat, lon;
    QString lat_text, lon_text; // as the answer wrote them: 45 stays 45, 45.0 stays 45.0
    std::optional<QString> url;
    QString iso2;
};

// The places of a search answer in the service's order. Throws OnlineError when the body is
// not UTF-8 JSON or the places are not shaped as expected; other keys are ignored.
std::vector<SearchPlace> parse_search_results(const QByteArray& body);

// Squared distance in degrees from the clicked point; +infinity without coordinates.
double get_dist(const SearchPlace& place, double lat_click, double lon_click);
// Nearest first; equal distances (and places without coordinates, last) keep their order.
void sort_by_distance(std::vector<SearchPlace>& places, double lat_click, double lon_click);

// "{name} ({country}) [lat: {lat}, lon: {lon}]"; a missing value is written "?".
QString online_label(const SearchPlace& place);
LocationData online_record(const SearchPlace& place);

struct SearchTable {
    LocationTable table; // a repeated label keeps the later place
    QStringList labels;  // every place's label in order, repeats included
};
SearchTable build_search_table(const std::vector<SearchPlace>& places);

} // namespace soffiora
