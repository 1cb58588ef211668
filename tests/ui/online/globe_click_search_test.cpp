// A click on the globe in the real window: the country at once, then the reverse lookup's place
// name (or the country name when the lookup fails) goes to the online search.
#include "online/globe_fake_server.h"
#include "online/online_services.h"
#include "online/reverse_geocode.h"
#include "ui/globe_window_support.h"

#include <QUrlQuery>

namespace soffiora {
namespace {

using testing::GlobeFakeServer;

// Drives a click on the real window's globe and checks what reaches the search field and the
// network. SetUp points both the reverse lookup and the place search at one local fake server, so
// their requests land in a single list and are told apart by the path "/reverse". Each test sets
// the lookup's reply if it needs one, clicks, then waits for the search text or the recorded
// requests to change.
class GlobeClickSearchTest : public testing::GlobeWindowTest {
protected:
    void SetUp() override {
        GlobeWindowTest::SetUp();
        ASSERT_TRUE(server.start());
        Endpoints endpoints = window->online().endpoints();
        endpoints.nominatim_base_url = endpoints.meteoblue_base_url = server.base_url();
        window->online().set_endpoints(endpoints);
        // The centre is set in radians, hence DEG, while the tests give screen_of plain degrees.
        window->map_area().globe().set_center(43 * DEG, window->map_area().globe().center_lon());
        window->map_area().globe().set_center(window->map_area().globe().center_lat(), 10 * DEG);
    }
    // The first request that is not the reverse lookup and mentions text: the place search.
    bool searched_for(const QString& text) const {
        // The query arrives percent-encoded, so it is decoded before the text is compared.
        for (const auto& r : server.requests())
            if (r.path != "/reverse" &&
                QUrl::fromPercentEncoding(r.path + "?" + r.query).contains(text))
                return true;
        return false;
    }
    GlobeFakeServer server;
};

TEST_F(GlobeClickSearchTest, CityFromTheLookupIsSearched) {
    server.set_reply("/reverse", {200, R"({"address":{"city":"Firenze","state":"Toscana"}})"});
    window->map_area().globe()._on_globe_click(screen_of(43.77, 11.25));
    // At once: the country, highlighted and in the search field.
    EXPECT_EQ(window->map_area().globe().highlighted_country().value_or(QString()),
              QStringLiteral("Italia"));
    EXPECT_EQ(window->input_panel().search_text(), QStringLiteral("Italia"));
    // The country has to be checked before this wait, because the city replaces it in the same
    // field once the reply is in.
    ASSERT_TRUE(testing::wait_until(
        [&] { return window->input_panel().search_text() == QStringLiteral("Firenze"); }));
    ASSERT_TRUE(testing::wait_until([&] { return searched_for(QStringLiteral("Firenze")); }));

    const auto lookups = [&] {
        QList<GlobeFakeServer::Request> out;
        for (const auto& r : server.requests())
            if (r.path == "/reverse")
                out.append(r);
        return out;
    }();
    // Stops the test here if there was no lookup, since lookups[0] is read below.
    ASSERT_EQ(lookups.size(), 1);
    const QUrlQuery query(QString::fromLatin1(lookups[0].query));
    // The click passes through a screen position, so the coordinates are compared with a tolerance
    // rather than exactly.
    EXPECT_NEAR(query.queryItemValue(QStringLiteral("lat")).toDouble(), 43.77, 1e-6);
    EXPECT_NEAR(query.queryItemValue(QStringLiteral("lon")).toDouble(), 11.25, 1e-6);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("zoom")), QStringLiteral("10"));
    EXPECT_EQ(lookups[0].headers.value("user-agent"), REVERSE_GEOCODE_USER_AGENT);
}

TEST_F(GlobeClickSearchTest, FailedLookupSearchesTheCountry) {
    server.set_reply("/reverse", {500, "{}"});
    window->map_area().globe()._on_globe_click(screen_of(46.5, 2.0));
    EXPECT_EQ(window->input_panel().search_text(), QStringLiteral("Francia"));
    ASSERT_TRUE(testing::wait_until([&] { return searched_for(QStringLiteral("Francia")); }));
    // Checked again after the search has gone out: the failed lookup must leave the country in the
    // field.
    EXPECT_EQ(window->input_panel().search_text(), QStringLiteral("Francia"));
}

TEST_F(GlobeClickSearchTest, ClickOnTheSeaAsksNothing) {
    window->map_area().globe()._on_globe_click(screen_of(40.0, 4.0));
    // The condition never holds, so this waits the full 300 ms, giving an unwanted request time to
    // show up before the list is checked.
    testing::wait_until([] { return false; }, 300);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(window->map_area().globe().highlighted_country());
}

} // namespace
} // namespace soffiora
