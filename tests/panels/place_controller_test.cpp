// The place selection without the window: a change of country, the search, the geographical
// filter, a place chosen on a map or in the ranking, and a saved place's check, on a small table.
#include "panels/place_controller.h"

#include "online/place_search.h"
#include "panels/place_choice.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

namespace soffiora {
namespace {

// Decodes the names as UTF-8 for the accented labels and keeps their order, since the expected
// lists are compared entry by entry.
QStringList labels(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* name : names)
        out.append(QString::fromUtf8(name));
    return out;
}

// One colour throughout lets a test tell whose flag is shown from pixel (0, 0) alone; the ARGB
// format keeps the alpha, so the transparent online flag stays distinct.
QImage flag_of(Qt::GlobalColor colour) {
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Every test gets a fresh session and controller on the small table, and reads the effects in two
// places: the values left in the session and the signals the spies caught.
class PlaceControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile file(QStringLiteral(SOFFIORA_FIXTURES_DIR "/app/comuni_small.csv"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray csv = file.readAll();
        // The 11 places are Italy's 8, San Marino's 2 and the Vatican's 1, the sum of the lists
        // the first test expects. A fatal failure here keeps the test body from running on a wrong
        // table.
        session.locations = parse_locations(std::string_view(csv.constData(), size_t(csv.size())));
        ASSERT_EQ(session.locations.size(), 11u);
        // Each country gets its own colour and its own peaks by province code, so a mix-up between
        // countries shows.
        places.set_country_data({{Country::online, flag_of(Qt::transparent)},
                                 {Country::italy, flag_of(Qt::green)},
                                 {Country::san_marino, flag_of(Qt::blue)},
                                 {Country::vatican, flag_of(Qt::yellow)}},
                                {{Country::online, {}},
                                 {Country::italy, {{"TO", 3500}}},
                                 {Country::san_marino, {{"RSM", 4500}}},
                                 {Country::vatican, {{"VC", 3600}}}});
        places.set_country_places(location_names_for(session.locations, Country::online), {});
    }
    // The last list shown.
    QStringList listed() const {
        // A call that sends no list leaves the previous one here.
        return listed_spy.isEmpty() ? QStringList() : listed_spy.last().at(0).toStringList();
    }

    // The order of these members matters: the controller is built on the session and the spies on
    // the controller, and they are destroyed in reverse.
    Session session;
    PlaceController places{session};
    QSignalSpy listed_spy{&places, &PlaceController::places_listed};
    QSignalSpy calculate_spy{&places, &PlaceController::calculate_asked};
};

// Also the list the online places start with. It holds Senzadati (PD), which fits_country refuses
// further down: a place without a figure is still listed.
const QStringList ITALY =
    labels({"Alba (CN)", "Alba (CN) - Alba Est", "Bologna (BO)", "Bra (CN)", "Senzadati (PD)",
            "Sperduto (PD)", "Torino (TO)", "Zola Predosa (BO)"});

TEST_F(PlaceControllerTest, ACountryListsItsPlacesShowsItsFlagAndPeaksAndCalculatesTheFirst) {
    const struct {
        Country country;
        QStringList places;
        Qt::GlobalColor flag;
        PlaceController::Peaks peaks;
    } cases[] = {
        {Country::san_marino,
         labels({"Acquaviva (RSM)", "Borgo Maggiore (RSM)"}),
         Qt::blue,
         {{"RSM", 4500}}},
        {Country::vatican, labels({"Vaticano (VC)"}), Qt::yellow, {{"VC", 3600}}},
        {Country::italy, ITALY, Qt::green, {{"TO", 3500}}},
        // The online places offer Italy's until a search, and no peaks.
        {Country::online, ITALY, Qt::transparent, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(country_row(c.country).settings_id.toStdString());
        session.selected_region = QStringLiteral("Piemonte"); // cleared by the change
        // Made anew for each case, these three count from zero; the fixture's calculate_spy lives
        // on between cases and has to be cleared.
        QSignalSpy flag(&places, &PlaceController::flag_shown);
        QSignalSpy shown(&places, &PlaceController::country_shown);
        QSignalSpy ready(&places, &PlaceController::country_ready);
        calculate_spy.clear();
        places.choose_country(c.country);
        EXPECT_EQ(session.selected_country.get(), c.country);
        EXPECT_EQ(places.country_places(), c.places);
        EXPECT_EQ(listed(), c.places);
        EXPECT_EQ(session.location.get(), c.places.constFirst());
        EXPECT_FALSE(session.selected_region.has_value());
        EXPECT_FALSE(places.filtered());
        ASSERT_EQ(flag.count(), 1);
        EXPECT_EQ(flag.at(0).at(0).value<QImage>().pixelColor(0, 0), QColor(c.flag));
        EXPECT_EQ(places.shown_flag().pixelColor(0, 0), QColor(c.flag));
        ASSERT_EQ(shown.count(), 1);
        EXPECT_EQ(shown.at(0).at(0).value<Country>(), c.country);
        EXPECT_EQ(ready.count(), 1);
        EXPECT_EQ(session.province_wind, c.peaks);
        EXPECT_EQ(calculate_spy.count(), 1);
    }
}

// The cases run in sequence without a reset, so each starts from the place the last one chose. The
// match ignores case and may lie anywhere: "o" finds Bologna and Sperduto but not Alba or Bra.
TEST_F(PlaceControllerTest, TheSearchNarrowsTheListAndChoosesThePlaceItNames) {
    places.choose_country(Country::italy);
    QSignalSpy nothing(&places, &PlaceController::nothing_found);
    const struct {
        const char* typed;
        QStringList listed;
        const char* chosen;
    } cases[] = {
        {"BRA", labels({"Bra (CN)"}), "Bra (CN)"},
        // The whole name before a label that merely starts with it.
        {"alba", labels({"Alba (CN)", "Alba (CN) - Alba Est"}), "Alba (CN)"},
        {"o", labels({"Bologna (BO)", "Sperduto (PD)", "Torino (TO)", "Zola Predosa (BO)"}),
         "Bologna (BO)"},
        {"zzz", {}, ""},
        {"", ITALY, "Alba (CN)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        calculate_spy.clear();
        nothing.clear();
        // Decides whether a calculation is due. After "zzz" the place is empty, so the empty
        // search that follows chooses Alba (CN) as a new place and calculates once.
        const QString before = session.location.get();
        places.filter_places(QString::fromUtf8(c.typed));
        EXPECT_EQ(places.search_text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(session.location.get(), QString::fromUtf8(c.chosen));
        // A new place is calculated; none found says so instead.
        EXPECT_EQ(calculate_spy.count(), !c.listed.isEmpty() && before != c.chosen ? 1 : 0);
        EXPECT_EQ(nothing.count(), c.listed.isEmpty() ? 1 : 0);
        if (!nothing.isEmpty()) {
            EXPECT_EQ(nothing.at(0).at(0).toString(), NO_PLACE_FOUND);
        }
    }

    // The online places are searched online: the list only says so.
    places.choose_country(Country::online);
    // The change of country has just asked for a calculation of its own, which must not be counted
    // for the search.
    calculate_spy.clear();
    places.filter_places(QStringLiteral("tor"));
    EXPECT_EQ(listed(), QStringList{ONLINE_SEARCH_HINT});
    EXPECT_EQ(calculate_spy.count(), 0);
}

// The filter and the search text work together: a place is listed when it passes both. With "o"
// typed, Emilia-Romagna leaves two of the four matches and the province TO leaves Torino alone.
TEST_F(PlaceControllerTest, TheGeographicalFilterNarrowsTheListAndTurnsToItsCountry) {
    places.choose_country(Country::italy);
    QSignalSpy offered(&places, &PlaceController::filter_reset_offered);
    QSignalSpy changed(&places, &PlaceController::filter_changed);
    QSignalSpy cleared(&places, &PlaceController::filter_cleared);
    places.filter_places(QStringLiteral("o"));

    places.set_filter(QStringLiteral("Emilia-Romagna"), QString());
    EXPECT_EQ(places.filter_region(), QStringLiteral("Emilia-Romagna"));
    EXPECT_EQ(listed(), labels({"Bologna (BO)", "Zola Predosa (BO)"})); // the search still holds
    EXPECT_EQ(session.location.get(), QStringLiteral("Bologna (BO)"));
    ASSERT_EQ(offered.count(), 1);
    EXPECT_TRUE(offered.last().at(0).toBool());
    EXPECT_EQ(changed.count(), 1);

    // The province replaces the region set before: both together would leave nothing, as Torino is
    // not in Emilia-Romagna.
    places.set_filter(QString(), QStringLiteral("TO"));
    EXPECT_EQ(places.filter_province(), QStringLiteral("TO"));
    EXPECT_EQ(listed(), labels({"Torino (TO)"}));

    EXPECT_EQ(cleared.count(), 0);
    places.reset_filter();
    EXPECT_FALSE(places.filtered());
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_FALSE(offered.last().at(0).toBool());
    EXPECT_EQ(listed().size(), 4); // the search's

    // San Marino's region while Italy is shown: its country first.
    places.set_filter(QStringLiteral("San Marino"), QString());
    // A change of country drops the filter, as the first test shows, so the country must turn
    // before the region is stored or the region would be lost.
    EXPECT_EQ(session.selected_country.get(), Country::san_marino);
    EXPECT_EQ(places.filter_region(), QStringLiteral("San Marino"));
}

TEST_F(PlaceControllerTest, APlaceChosenOnAMapOrInTheRankingBecomesCurrentInAListThatShowsIt) {
    places.choose_country(Country::italy);
    places.filter_places(QStringLiteral("bol"));
    QSignalSpy cleared(&places, &PlaceController::search_text_cleared);

    // A map click: its region becomes the filter, the search text is cleared.
    calculate_spy.clear();
    // Bra does not match "bol", so with the search text left in place the chosen place would be
    // missing from its own list.
    places.pick_place(QStringLiteral("Bra (CN)"), QStringLiteral("Piemonte"), QStringLiteral("CN"));
    EXPECT_EQ(session.location.get(), QStringLiteral("Bra (CN)"));
    EXPECT_EQ(places.filter_region(), QStringLiteral("Piemonte"));
    // Torino (TO) is listed although CN was passed: the region filters, not the province.
    EXPECT_EQ(listed(), labels({"Alba (CN)", "Alba (CN) - Alba Est", "Bra (CN)", "Torino (TO)"}));
    EXPECT_TRUE(places.search_text().isEmpty());
    EXPECT_EQ(cleared.count(), 1);
    // One calculation for the whole move, though the search, the filter and the place all changed.
    EXPECT_EQ(calculate_spy.count(), 1);

    // A row of the ranking beyond the filter: the country's whole list.
    places.choose_table_place(QStringLiteral("Bologna (BO)"));
    // Bologna lies outside the Piemonte filter, so the filter has to give way for the list to show
    // it.
    EXPECT_EQ(session.location.get(), QStringLiteral("Bologna (BO)"));
    EXPECT_EQ(listed(), ITALY);

    // Another country's place: its country first.
    places.choose_table_place(QStringLiteral("Borgo Maggiore (RSM)"));
    EXPECT_EQ(session.selected_country.get(), Country::san_marino);
    EXPECT_EQ(session.location.get(), QStringLiteral("Borgo Maggiore (RSM)"));
    EXPECT_EQ(listed(), labels({"Acquaviva (RSM)", "Borgo Maggiore (RSM)"}));

    // A label the table does not hold changes nothing.
    calculate_spy.clear();
    places.choose_table_place(QStringLiteral("Atlantide (XX)"));
    EXPECT_EQ(session.location.get(), QStringLiteral("Borgo Maggiore (RSM)"));
    EXPECT_EQ(calculate_spy.count(), 0);
}

// fits_country asks for three things: the label is in the table, it belongs to the given country,
// and it has a figure. Torino fails for San Marino, Senzadati for want of a figure, Atlantide
// because it is unknown.
TEST_F(PlaceControllerTest, ASavedPlaceComesBackOnlyInItsCountryAndAnOnlinePlaceAlone) {
    const struct {
        const char* label;
        Country country;
        bool fits;
    } cases[] = {
        {"Torino (TO)", Country::italy, true},
        {"Acquaviva (RSM)", Country::san_marino, true},
        {"Torino (TO)", Country::san_marino, false},
        {"Senzadati (PD)", Country::italy, false}, // no figure
        {"Atlantide (XX)", Country::italy, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(places.fits_country(QString::fromUtf8(c.label), c.country), c.fits) << c.label;

    places.choose_country(Country::online);
    LocationData sydney;
    sydney.city = "Sydney";
    sydney.latitude = -33.87;
    sydney.longitude = 151.21;
    calculate_spy.clear();
    places.restore_online_place(QStringLiteral("Sydney (Australia)"), sydney);
    EXPECT_EQ(session.location.get(), QStringLiteral("Sydney (Australia)"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Sydney (Australia)")});
    ASSERT_EQ(session.online_locations.size(), 1u);
    // Stored under the label shown, not the city's name: a lookup must use "Sydney (Australia)".
    EXPECT_EQ(session.online_locations.find("Sydney (Australia)")->second.city, "Sydney");
    EXPECT_EQ(calculate_spy.count(), 1);
}

// A search has two phases. While it runs, the place is empty and a status entry goes out by a
// signal of its own; when the results arrive, their list is sent and the first result is chosen.
TEST_F(PlaceControllerTest, AnOnlineSearchLeavesNoPlaceWhileItRunsThenChoosesTheFirstFound) {
    places.choose_country(Country::online);
    QSignalSpy running(&places, &PlaceController::search_running_listed);
    places.show_search_running();
    EXPECT_TRUE(session.location.get().isEmpty());
    ASSERT_EQ(running.count(), 1);
    EXPECT_EQ(running.at(0).at(0).toStringList(), QStringList{search_running_entry()});
    EXPECT_EQ(running.at(0).at(1).toString(), search_running_location());

    calculate_spy.clear();
    places.show_found_places(labels({"Roma (Italy)", "Rome (United States)"}));
    EXPECT_EQ(session.location.get(), QStringLiteral("Roma (Italy)"));
    EXPECT_EQ(listed(), labels({"Roma (Italy)", "Rome (United States)"}));
    EXPECT_EQ(calculate_spy.count(), 1);
}

} // namespace
} // namespace soffiora
