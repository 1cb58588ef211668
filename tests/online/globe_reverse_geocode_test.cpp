// Reverse geocoding of a globe click: the request, the reading of the answer, and the fallback to
// the country name on every failure, against a fake server on 127.0.0.1.
#include "online/reverse_geocode.h"

#include "online/online_services.h"

#include "common/test_support.h"
#include "online/globe_fake_server.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <optional>

namespace soffiora {
namespace {

using testing::GlobeFakeServer;

// Works from the pure steps of a lookup (number text, request address, reading of the body) up to
// whole lookups over a local socket. lookup() drives OnlineServices and spins the event loop,
// which also lets GlobeFakeServer reply on the same thread. It hands "Italia" in as the fallback,
// so a result of "Italia" marks a failed lookup in the server tests. The last test goes below
// OnlineServices and runs reverse_geocode on OnlineWorkers, to check delivery when the receiving
// context has died.
TEST(GlobeReverseGeocode, ShortestDecimal) {
    const std::pair<double, const char*> cases[] = {
        {45.0, "45"},
        {0.1, "0.1"},
        {-12.5, "-12.5"},
        {1e-5, "0.00001"},
        {69.94, "69.94"},
        {-180.0, "-180"},
        {41.902783, "41.902783"},
        {1.0 / 3.0, "0.3333333333333333"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(shortest_decimal(value), QString::fromLatin1(text));
        EXPECT_EQ(shortest_decimal(value).toDouble(), value); // reads back to the same double
    }
}

TEST(GlobeReverseGeocode, Url) {
    EXPECT_EQ(reverse_geocode_url(QStringLiteral("https://geo.example"), 41.9, 12.5).toString(),
              QStringLiteral("https://geo.example/reverse?lat=41.9&lon=12.5&format=json"
                             "&accept-language=it&zoom=10"));
}

TEST(GlobeReverseGeocode, PlaceFromTheAnswer) {
    const QString fallback = QStringLiteral("Italia");
    // The rows fix the precedence: a city, town or suburb beats the county or state beside it, and
    // a county beats a state. An empty or non-string value is passed over for the next key, so a
    // city of 17 yields the town. A country alone is not taken as a place.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"address":{"city":"Roma","county":"Roma Capitale","state":"Lazio"}})", "Roma"},
        {R"({"address":{"town":"Bra","county":"Cuneo"}})", "Bra"},
        {R"({"address":{"village":"Aosta"}})", "Aosta"},
        {R"({"address":{"hamlet":"Frazione"}})", "Frazione"},
        {R"({"address":{"suburb":"Trastevere","state":"Lazio"}})", "Trastevere"},
        {R"({"address":{"county":"Provincia di Nuoro","state":"Sardegna"}})", "Provincia di Nuoro"},
        {R"({"address":{"state":"Sicilia","country":"Italia"}})", "Sicilia"},
        {R"({"address":{"city":"","town":"Vuota prima"}})", "Vuota prima"},
        {R"({"address":{"city":17,"town":"Numero prima"}})", "Numero prima"},
        {R"({"address":{"country":"Italia","postcode":"00100"}})", "Italia"},
        {R"({"error":"Unable to geocode"})", "Italia"},
        {R"({"address":"Roma"})", "Italia"},
        {R"([{"address":{"city":"Roma"}}])", "Italia"},
        {"<html>Too many requests</html>", "Italia"},
        {"", "Italia"},
    };
    for (const auto& [body, place] : cases)
        EXPECT_EQ(reverse_geocode_place(body, fallback), QString::fromUtf8(place)) << body;
}

// place stays empty when no signal came within the wait, which callers must test before reading
// it.
struct Lookup {
    std::optional<QString> place;
    qint64 elapsed_ms = 0;
};

// One lookup through the online services, as a globe click asks for it.
Lookup lookup(const QString& base, double lat, double lon, int wait_ms = 3000) {
    Endpoints endpoints;
    endpoints.nominatim_base_url = base;
    OnlineServices services(endpoints);
    Lookup result;
    QElapsedTimer clock;
    clock.start();
    // The wait ends at the first signal, so this catches a second one delivered by then. Zero is
    // accepted here because a missing answer is left to the caller's assertion.
    int calls = 0;
    QObject::connect(&services, &OnlineServices::place_found, &services,
                     [&](const QString& place, double found_lat, double found_lon) {
                         EXPECT_EQ(found_lat, lat);
                         EXPECT_EQ(found_lon, lon);
                         result.place = place;
                         result.elapsed_ms = clock.elapsed();
                         ++calls;
                     });
    services._reverse_geocode_thread(lat, lon, QStringLiteral("Italia"));
    testing::wait_until([&] { return result.place.has_value(); }, wait_ms);
    EXPECT_LE(calls, 1);
    return result;
}

TEST(GlobeReverseGeocode, AgainstTheServer) {
    GlobeFakeServer server;
    ASSERT_TRUE(server.start());
    const QByteArray city = R"({"place_id":1,"address":{"city":"Roma","state":"Lazio"}})";
    const QByteArray county = R"({"address":{"county":"Provincia di Nuoro"}})";
    // Far larger than any real answer, though well formed.
    const QByteArray huge =
        R"({"address":{"city":"Roma"},"pad":")" + QByteArray(300 * 1024, 'x') + "\"}";
    struct Case {
        const char* what;
        GlobeFakeServer::Reply reply;
        const char* place;
    };
    // The 503 row carries a readable city, so the status alone must cause the fallback. The
    // cut-off row announces the full length but sends half. The large row holds a city behind
    // 307200 bytes of padding, so its size must cause the fallback.
    const Case cases[] = {
        {"a city", {200, city}, "Roma"},
        {"only a county", {200, county}, "Provincia di Nuoro"},
        {"no address", {200, R"({"error":"Unable to geocode"})"}, "Italia"},
        {"not JSON", {200, "<html>rate limited</html>"}, "Italia"},
        {"error status", {503, city}, "Italia"},
        {"cut off half-way", {200, city, GlobeFakeServer::Mode::truncate}, "Italia"},
        {"far too large", {200, huge}, "Italia"},
    };
    for (const Case& c : cases) {
        // Each round replaces the reply for the same path, while the server keeps collecting
        // requests across rounds.
        server.set_reply("/reverse", c.reply);
        const Lookup got = lookup(server.base_url(), 41.9, 12.5);
        ASSERT_TRUE(got.place) << c.what;
        EXPECT_EQ(*got.place, QString::fromUtf8(c.place)) << c.what;
    }
    // Seven cases must leave exactly seven requests: a failed lookup is not retried, and a
    // repeated position is asked for again.
    ASSERT_EQ(server.requests().size(), qsizetype(std::size(cases)));
    const GlobeFakeServer::Request& request = server.requests().front();
    EXPECT_EQ(request.path, "/reverse");
    EXPECT_EQ(request.query, "lat=41.9&lon=12.5&format=json&accept-language=it&zoom=10");
    EXPECT_EQ(request.headers.value("user-agent"),
              "Mozilla/5.0 (Windows NT 10.0; Win64; x64) Orlume-Tool/1.0");
}

TEST(GlobeReverseGeocode, RefusedConnectionFallsBack) {
    // Relies on nothing listening on port 1 of the loopback address.
    const Lookup got = lookup(QStringLiteral("http://127.0.0.1:1"), 45, 9);
    ASSERT_TRUE(got.place);
    EXPECT_EQ(*got.place, QStringLiteral("Italia"));
}

TEST(GlobeReverseGeocode, SilentServerTimesOutAfterFourSeconds) {
    GlobeFakeServer server;
    ASSERT_TRUE(server.start());
    server.set_reply("/reverse", {200, "", GlobeFakeServer::Mode::hang});
    // The default wait of 3000 ms would end before the four-second time-out, hence 8000.
    const Lookup got = lookup(server.base_url(), 45, 9, 8000);
    ASSERT_TRUE(got.place);
    EXPECT_EQ(*got.place, QStringLiteral("Italia"));
    // The transfer time-out runs on a coarse timer, which may fire up to 5 % early.
    EXPECT_GE(got.elapsed_ms, 3800);
    EXPECT_LT(got.elapsed_ms, 6000);
}

TEST(GlobeReverseGeocode, NothingArrivesOnceTheContextIsGone) {
    GlobeFakeServer server;
    ASSERT_TRUE(server.start());
    server.set_reply("/reverse", {200, R"({"address":{"city":"Roma"}})"});
    OnlineWorkers workers;
    bool called = false;
    {
        // The context dies at the closing brace, before this thread's event loop has run. The
        // server needs that loop to reply, so the answer can only come after the context is gone.
        QObject context;
        workers.run(
            [base = server.base_url()](const std::atomic<bool>& cancelled) {
                return reverse_geocode(base, 41.9, 12.5, QStringLiteral("Italia"), &cancelled);
            },
            &context, [&](const QString&) { called = true; });
    }
    // Without this wait the test could pass merely because the worker had not yet sent its
    // request.
    testing::wait_until([&] { return !server.requests().isEmpty(); }, 3000);
    testing::wait_until([] { return false; }, 200); // let the answer arrive
    EXPECT_FALSE(called);
}

} // namespace
} // namespace soffiora
