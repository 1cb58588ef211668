// The place-search answer: any bytes in; out places or an OnlineError, never anything else.
// Coordinates written back as text read as the same numbers, every place gets its label, the
// table holds only labels of the list, the order by distance is an order, and the fetch's best
// match is one of the nearest.
#include "fuzz_support.h"
#include "online/climate_data.h"
#include "online/search_results.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

void check_text(const QString& text, const std::optional<double>& value) {
    if (!value)
        return;
    bool ok = false;
    const double read = text.toDouble(&ok);
    FUZZ_CHECK(ok);
    FUZZ_CHECK(read == *value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    std::vector<soffiora::SearchPlace> places;
    try {
        places = soffiora::parse_search_results(body);
    } catch (const soffiora::OnlineError& e) {
        FUZZ_CHECK(!e.message().isEmpty());
        return 0;
    }
    for (const soffiora::SearchPlace& place : places) {
        check_text(place.lat_text, place.lat);
        check_text(place.lon_text, place.lon);
    }

    const soffiora::SearchTable table = soffiora::build_search_table(places);
    FUZZ_CHECK(table.labels.size() == qsizetype(places.size()));
    FUZZ_CHECK(table.table.size() <= places.size());
    for (const auto& [label, record] : table.table) {
        FUZZ_CHECK(table.labels.contains(QString::fromUtf8(label)));
        FUZZ_CHECK(record.kwh_1kw == soffiora::ONLINE_KWH_1KW);
    }

    constexpr double lat = 41.9, lon = 12.5;
    if (!places.empty()) {
        const std::size_t best = soffiora::best_match_index(places, lat, lon);
        FUZZ_CHECK(best < places.size());
        const double best_distance = soffiora::get_dist(places[best], lat, lon);
        for (const soffiora::SearchPlace& place : places)
            if (place.lat && place.lon)
                FUZZ_CHECK(!(soffiora::get_dist(place, lat, lon) < best_distance));
    }
    soffiora::sort_by_distance(places, lat, lon);
    for (std::size_t i = 1; i < places.size(); ++i) {
        const double a = soffiora::get_dist(places[i - 1], lat, lon);
        const double b = soffiora::get_dist(places[i], lat, lon);
        FUZZ_CHECK(!(b < a) || std::isnan(a) || std::isnan(b));
    }
    return 0;
}
