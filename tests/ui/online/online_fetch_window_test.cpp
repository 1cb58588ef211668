// The online climate fetch in the real window: placeholders, the applied data and texts, the
// fallback after a failure, and the rule that only the latest fetch is shown.
#include "commands/report_export.h"
#include "estimate/estimator.h"
#include "online/climate_data.h"
#include "panels/fading.h"
#include "ui/online/online_window_support.h"
#include "ui/shown_state.h"

#include "app/services.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <initializer_list>

namespace soffiora {
namespace {

using testing::FakeServer;
using testing::OnlineWindowTest;

// Same city as testing::ROMA_LABEL but other coordinates. The label is the key of a place, so this
// one counts as new: the climate kept for the first label does not answer for it, and a download
// has to start.
const QString NEAR_ROMA_LABEL = QStringLiteral("Roma (Italy) [lat: 41.8, lon: 12.4]");

// Gives the tests one way to start a fetch and two ways to check a failed one. Routes must be set
// on the server before choose_online_place(), because that call starts the download; after it a
// test either looks at the loading state at once or waits with settle() and then reads the window.
class OnlineFetch : public OnlineWindowTest {
protected:
    // An online place in the table, chosen and calculated as after a search.
    void choose_online_place(const QString& label, LocationRecord record) {
        // The label is the key, so a second call with the same label replaces the record. The
        // record has to be stored before the location is set and calculated, since the calculation
        // starts from the label alone.
        window->session().online_locations.insert_or_assign(label.toStdString(), std::move(record));
        window->session().location.set(label);
        // Returns while the download is still running, which is what lets a test look at the
        // placeholders before it calls settle().
        window->calculate();
    }
    // Builds the record the way online places use it: the country goes into the province field and
    // the country code into the region field. The code may be empty and the coordinates may be
    // missing; both cases have tests of their own.
    static LocationRecord online_place(const char* city, const char* country, const char* code,
                                       std::optional<double> lat, std::optional<double> lon) {
        LocationRecord r;
        // This yield has a part in the figures expected after a failed download, such as 3.340 kWh
        // for a 2 kW turbine; changing it breaks the literal texts in those tests.
        r.kwh_1kw = 3000;
        r.city = city;
        r.province = country;
        r.region = code;
        r.source = "Meteoblue Online";
        r.latitude = lat;
        r.longitude = lon;
        return r;
    }
    // The download failed: one warning box says so, and the data source turned offline.
    void expect_offline_fallback() {
        // A failed ASSERT leaves just this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE. The size has to be checked first because the next
        // lines index messages[0].
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, MessageKind::warning);
        EXPECT_EQ(messages[0].title, QStringLiteral("Errore Connessione"));
        EXPECT_EQ(messages[0].text,
                  QStringLiteral("Impossibile connettersi a Meteoblue per scaricare i dati reali.\n"
                                 "Il programma utilizzerà le stime climatologiche offline."));
        EXPECT_FALSE(window->input_panel().online_mode());
    }
    // The site answered with figures that are no climate: the box says so, not that the site
    // could not be reached.
    void expect_unusable_data_fallback() {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, MessageKind::warning);
        EXPECT_EQ(messages[0].title, QStringLiteral("Dati Non Utilizzabili"));
        EXPECT_EQ(messages[0].text, unusable_data_text());
        // Checked apart from the full text, so that a later rewording of unusable_data_text()
        // still may not blame the connection.
        EXPECT_FALSE(messages[0].text.contains(QStringLiteral("connettersi")));
        EXPECT_FALSE(window->input_panel().online_mode());
    }
    // The days of the speeds chart fixture, which already add up to each month.
    static WindDistribution fixture_distribution() {
        // One row per speed range, one column per month. January, the first column, gives 4 + 8 +
        // 10 + 6 + 2 + 1 + 0 = 31 days; February gives 3 + 7 + 9 + 6 + 2 + 1 + 0 = 28.
        const int days[7][12] = {
            {4, 3, 3, 2, 2, 2, 3, 3, 3, 3, 4, 5},          {8, 7, 7, 6, 7, 8, 9, 9, 8, 8, 8, 9},
            {10, 9, 10, 10, 11, 11, 11, 11, 10, 10, 9, 9}, {6, 6, 7, 8, 8, 7, 6, 6, 7, 7, 6, 5},
            {2, 2, 3, 3, 2, 1, 1, 1, 1, 2, 2, 2},          {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
            {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        WindDistribution d{};
        // Swaps the two indices, because a WindDistribution is indexed by month first: days[1][0],
        // which is 8, becomes d[0][1].
        for (std::size_t k = 0; k < 7; ++k)
            for (std::size_t m = 0; m < 12; ++m)
                d[m][k] = days[k][m];
        return d;
    }
    // Uses the program's own formatter, so the expected texts follow its rounding and its
    // thousands separator.
    static QString kwh(double v) { return QString::fromStdString(format_kwh(v)); }
};

TEST_F(OnlineFetch, ShowsPlaceholdersUntilTheDataArrive) {
    // The page gives no answer, so the window stays in its loading state for as long as the checks
    // below need it.
    server.route(testing::ROMA_PAGE, {200, "text/html", "", FakeServer::Behaviour::hang});
    choose_online_place(testing::ROMA_LABEL, online_place("Roma", "Italy", "IT", 41.9, 12.5));

    // The message fills the first cell and the twelve month cells stay empty, which makes a row of
    // 13 cells like those of real data.
    QStringList loading_row{QStringLiteral("Caricamento dati reali Meteoblue in corso...")};
    for (int m = 0; m < 12; ++m)
        loading_row << QString();
    ASSERT_EQ(table_rows().size(), 1u);
    EXPECT_EQ(table_rows()[0], loading_row);
    EXPECT_EQ(window->input_panel().result_text(),
              QStringLiteral("Download dati Meteoblue e calcolo produzione in corso..."));
    EXPECT_EQ(window->input_panel().details_text(), QStringLiteral("Caricamento..."));
    for (Canvas* canvas : {window->analysis_panel().canvas(ChartKind::wind_chart),
                           window->analysis_panel().canvas(ChartKind::wind_rose)}) {
        const auto items = canvas->all_items();
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(Canvas::text_of(items[0]), QStringLiteral("Caricamento dati meteo..."));
        // value(0) gives a default point when there are no coordinates, so an empty list fails the
        // comparison instead of being read out of range.
        EXPECT_EQ(Canvas::coords_of(items[0]).value(0), QPointF(125, 90));
        EXPECT_EQ(Canvas::fill_of(items[0]), QStringLiteral("#888888"));
    }
    // The solar side keeps what it showed.
    EXPECT_FALSE(canvas_texts(window->analysis_panel().canvas(ChartKind::solar_chart))
                     .contains(QStringLiteral("Caricamento dati meteo...")));
}

TEST_F(OnlineFetch, ADownloadInProgressOffersNoFiguresOfTheLastResult) {
    // A result first: the solar side and every button hand figures on.
    choose_online_place(testing::ROMA_LABEL, online_place("Roma", "Italy", "IT", 41.9, 12.5));
    ASSERT_TRUE(settle());
    ASSERT_NE(window->exportable_result(), nullptr);
    const AnalysisPanel& analysis = window->analysis_panel();
    // The same six widgets are checked three times: enabled with a result, disabled during the
    // download, enabled again afterwards. The list holds whatever hands figures out of the window,
    // so a new export or copy button belongs here too.
    const std::vector<QPushButton*> buttons = {analysis.copy_data_button(),
                                               analysis.save_button(ChartKind::wind_chart),
                                               analysis.save_button(ChartKind::wind_rose),
                                               analysis.save_button(ChartKind::solar_chart),
                                               analysis.export_pdf_button(),
                                               analysis.export_csv_button()};
    for (QPushButton* button : buttons)
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    EXPECT_TRUE(window->analysis_panel().pv_result_text().contains(QStringLiteral("kWh/anno")));

    // The next place's download hangs: the solar chart keeps its picture, faded; the solar
    // texts hold no figure; the placeholders of the table and the wind charts stay plain.
    server.route(testing::ROMA_PAGE, {200, "text/html", "", FakeServer::Behaviour::hang});
    // Needs the second label: testing::ROMA_LABEL would be served from its kept climate and the
    // hanging route would not be reached.
    choose_online_place(NEAR_ROMA_LABEL, online_place("Roma", "Italy", "IT", 41.8, 12.4));
    // Makes sure the window really is loading; without this the checks on disabled buttons could
    // fail for another reason and mislead.
    ASSERT_EQ(window->input_panel().details_text(), QStringLiteral("Caricamento..."));
    for (QPushButton* button : buttons)
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    EXPECT_EQ(window->analysis_panel().pv_result_text(), SOLAR_WAITING_TEXT);
    EXPECT_EQ(window->analysis_panel().pv_details_text(), QString());
    EXPECT_TRUE(is_faded(analysis.canvas(ChartKind::solar_chart)));
    // The list type is written out because the parts are pointers to different widget classes,
    // from which no common element type can be deduced.
    for (QWidget* part : std::initializer_list<QWidget*>{
             window->input_panel().details_label(), analysis.wind_table(),
             analysis.canvas(ChartKind::wind_chart), analysis.canvas(ChartKind::wind_rose)})
        EXPECT_FALSE(is_faded(part));

    // Back to the first place: its climate, kept, is shown at once; the hanging download,
    // awaited by nobody now, is abandoned.
    window->session().location.set(testing::ROMA_LABEL);
    // No settle() between this call and the next check: the result has to be there as soon as
    // calculate() returns, which shows that it came from the kept climate and not from a new
    // download.
    window->calculate();
    ASSERT_NE(window->exportable_result(), nullptr);
    // The hanging route will not answer, so becoming quiet here depends on the download being
    // given up, not on its finishing.
    ASSERT_TRUE(settle(1500));
    for (QPushButton* button : buttons)
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    EXPECT_FALSE(is_faded(analysis.canvas(ChartKind::solar_chart)));
    EXPECT_TRUE(window->analysis_panel().pv_result_text().contains(QStringLiteral("kWh/anno")));
}

// Follows one successful download through table, rose, solar data and the four texts. The expected
// figures are computed here with the same production functions the program offers, then multiplied
// by the quantity of 2 where a text speaks of the whole plant.
TEST_F(OnlineFetch, AppliesTheDownloadedClimateWithTheChosenPlantAndQuantity) {
    // The spaces are deliberate: the field's text has to be read as 2, otherwise the totals below
    // would not be doubled.
    window->input_panel().set_quantity(QStringLiteral(" 2 "));
    window->input_panel().set_turbine_kw(3);
    choose_online_place(testing::ROMA_LABEL, online_place("Roma", "Italy", "IT", 41.9, 12.5));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(messages.empty());

    const WindDistribution expected = fixture_distribution();
    // Asserted before the value is dereferenced on the next line; the rose and the solar data are
    // handled in the same way.
    ASSERT_TRUE(shown_distribution(*window));
    EXPECT_EQ(*shown_distribution(*window), expected);
    const auto rows = table_rows();
    ASSERT_EQ(rows.size(), 7u);
    for (std::size_t k = 0; k < 7; ++k) {
        // Turns the distribution back into table form: the range label first, then that range's
        // days for the twelve months, hence expected[m][k] with the month as the running index.
        QStringList row{QString::fromUtf8(RANGE_LABELS[k])};
        for (std::size_t m = 0; m < 12; ++m)
            row << QString::number(expected[m][k]);
        EXPECT_EQ(rows[k], row);
    }
    ASSERT_TRUE(shown_rose(*window));
    // The rose is indexed by direction first and speed range second, so one entry holds seven
    // counts. They are hours, not days, and need not add up to a month.
    EXPECT_EQ((*shown_rose(*window))[8],
              (RangeCounts{14, 41, 102, 133, 41, 10, 3}));
    ASSERT_TRUE(shown_solar(*window));
    // The solar days keep their fractions, unlike the whole days of the wind table. The first
    // month of one series and the last of another show that neither end is shifted.
    EXPECT_DOUBLE_EQ(shown_solar(*window)->sunny[0], 10.2);
    EXPECT_DOUBLE_EQ(shown_solar(*window)->overcast[11], 9.5);
    // The charts were drawn anew over the placeholders.
    EXPECT_GT(window->analysis_panel().canvas(ChartKind::wind_chart)->all_items().size(), 1);
    EXPECT_FALSE(canvas_texts(window->analysis_panel().canvas(ChartKind::wind_chart))
                     .contains(QStringLiteral("Caricamento dati meteo...")));
    EXPECT_FALSE(canvas_texts(window->analysis_panel().canvas(ChartKind::wind_rose))
                     .contains(QStringLiteral("Caricamento dati meteo...")));

    const SolarData s = *shown_solar(*window);
    const int pv1 = calculate_solar_production(s.sunny, s.partly_cloudy, s.overcast, 1);
    const int pv2 = calculate_solar_production(s.sunny, s.partly_cloudy, s.overcast, 2);
    const int pv3 = calculate_solar_production(s.sunny, s.partly_cloudy, s.overcast, 3);
    // The yield of one turbine of 3 kW. The details show it as it is, the result text shows it
    // times the quantity.
    const int single = calculate_production_from_distribution(expected, 3);
    // The three lines are yields of a single plant of each size; the quantity appears in the
    // heading but does not multiply them.
    EXPECT_EQ(
        window->analysis_panel().pv_details_text(),
        QStringLiteral("Stima produzione solare per 2 × impianto 3 kWp:\n• 1 kWp: %1 kWh/anno\n"
                       "• 2 kWp: %2 kWh/anno\n• 3 kWp: %3 kWh/anno")
            .arg(kwh(pv1), kwh(pv2), kwh(pv3)));
    // Gross is the 3 kWp yield times 2, expected is 70% of that. The factor is applied to the
    // unrounded product and the rounding is left to the formatter, so rounding earlier could shift
    // the last digit.
    EXPECT_EQ(window->analysis_panel().pv_result_text(),
              QStringLiteral("Produzione Solare Lorda: %1 kWh/anno\nCoeff. di Correzione: 70%\n"
                             "Produzione Solare Attesa: %2 kWh/anno")
                  .arg(kwh(pv3 * 2.0), kwh(pv3 * 2.0 * 0.7)));
    EXPECT_EQ(window->input_panel().details_text(),
              QStringLiteral("IT - produzione singola turbina 3 kW: %1 kWh/anno (Online Meteoblue)")
                  .arg(kwh(single)));
    EXPECT_EQ(window->input_panel().result_text(),
              QStringLiteral("Produzione da tabella Meteoblue: %1 kWh/anno\n"
                             "Coefficiente di correzione: 70%\nProduzione attesa: %2 kWh/anno")
                  .arg(kwh(single * 2.0), kwh(single * 2.0 * 0.7)));
    EXPECT_TRUE(window->input_panel().online_mode());
}

TEST_F(OnlineFetch, WithoutACodeTheCountryNamesTheRegionAndNoFlagIsAsked) {
    // With an empty code the details start with the country, where the other tests see "IT". There
    // is then no code to build a flag's path from, so the request count for the flag stays at
    // zero.
    choose_online_place(testing::ROMA_LABEL, online_place("Roma", "Italy", "", 41.9, 12.5));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(window->input_panel().details_text().startsWith(
        QStringLiteral("Italy - produzione singola turbina ")));
    EXPECT_EQ(requests_for("/w40/it.png"), 0);
}

TEST_F(OnlineFetch, WithoutACloudChartTheSolarClimateIsTheOfflineModel) {
    // Replaces just the climate page. The download itself succeeds, which is why no message box is
    // expected although the solar figures come from the model.
    server.route_fixture(testing::ROMA_PAGE, QStringLiteral("online/modelclimate_no_clouds.html"),
                         "text/html");
    choose_online_place(testing::ROMA_LABEL, online_place("Roma", "Italy", "IT", 41.9, 12.5));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(messages.empty());
    // The label stands where the model expects a region: only the latitude counts.
    const SolarData offline =
        soffiora::calculate_offline_solar_data(41.9, 12.5, testing::ROMA_LABEL.toStdString());
    ASSERT_TRUE(shown_solar(*window));
    // Exact comparison is right here: both sides come from the same function with the same
    // arguments, so the smallest difference means that other inputs were used.
    EXPECT_EQ(shown_solar(*window)->sunny, offline.sunny);
    EXPECT_EQ(shown_solar(*window)->overcast, offline.overcast);
}

// Follows a failed page request from the warning box through the offline figures to the log, then
// checks that the failure does not leave the place offline for good.
TEST_F(OnlineFetch, AFailureFallsBackToTheOfflineEstimatesWithAWarning) {
    server.route(testing::ROMA_PAGE, {503, "text/html", "busy", FakeServer::Behaviour::answer});
    choose_online_place(testing::ROMA_LABEL, online_place("Roma", "Italy", "IT", 41.9, 12.5));
    ASSERT_TRUE(settle());

    ASSERT_NO_FATAL_FAILURE(expect_offline_fallback());
    // The offline refresh of a place that is not in the table, with 3000 kWh at 1 kW.
    EXPECT_EQ(window->input_panel().result_text(),
              QStringLiteral("Produzione da tabella stime: 3.340 kWh/anno\n"
                             "Coefficiente di correzione: 70%\nProduzione attesa: 2.338 kWh/anno"));
    // The figures are the model's without coordinates; the details name the place's country as
    // a downloaded result's do.
    EXPECT_EQ(window->input_panel().details_text(),
              QStringLiteral("IT - produzione singola turbina 2 kW: 3.340 kWh/anno"));
    // Seven rows, one per speed range, also prove that the single loading row has gone.
    EXPECT_EQ(table_rows().size(), 7u);

    const QStringList lines = log_lines();
    // Log lines carry the number of their fetch. Falling back starts no new fetch, so the current
    // number is still that of the failed one.
    const QString prefix = QStringLiteral("[%1] ").arg(window->online().current_fetch());
    // The search did succeed; the failure came later, from the page. The error itself has to be
    // logged exactly once.
    EXPECT_TRUE(lines.contains(prefix + QStringLiteral("Found 4 search results")));
    EXPECT_EQ(lines.filter(prefix + QStringLiteral("ERROR: NetworkError: HTTP status 503")).size(),
              1);

    // The next calculation of the online place sets the source back to online.
    window->calculate();
    // Read before settle(): the page still answers 503, so once this second download ends the
    // source turns offline again.
    EXPECT_TRUE(window->input_panel().online_mode());
    ASSERT_TRUE(settle());
}

TEST_F(OnlineFetch, NegativeDaysInTheSpeedsChartFallBackToTheOfflineEstimates) {
    // Every month would add up to 5 - 1 = 4 days, a plausible total. The negative value has to be
    // caught on its own, before any adding up could hide it.
    server.route(testing::SPEEDS_PATH,
                 {200, "application/json",
                  R"({"series":[{"name":"<2 km/h","data":[5,5,5,5,5,5,5,5,5,5,5,5]},)"
                  R"({"name":"2-5 km/h","data":[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1]}]})",
                  FakeServer::Behaviour::answer});
    choose_online_place(testing::ROMA_LABEL, online_place("Roma", "Italy", "IT", 41.9, 12.5));
    ASSERT_TRUE(settle());

    ASSERT_NO_FATAL_FAILURE(expect_unusable_data_fallback());
    EXPECT_EQ(window->input_panel().result_text(),
              QStringLiteral("Produzione da tabella stime: 3.340 kWh/anno\n"
                             "Coefficiente di correzione: 70%\nProduzione attesa: 2.338 kWh/anno"));
    EXPECT_EQ(table_rows().size(), 7u);
    const QString prefix = QStringLiteral("[%1] ERROR: DataError: chart value is negative")
                               .arg(window->online().current_fetch());
    EXPECT_EQ(log_lines().filter(prefix).size(), 1);
}

// Each value, 999999999, fits an int, but sums do not: three ranges in one direction make
// 2999999997 and four directions in one range make 3999999996, both above 2147483647. Whatever
// adds up rose hours has to use a wider type.
TEST_F(OnlineFetch, RoseHoursPastTheIntRangeAreShown) {
    const QByteArray direction_values = "[999999999,999999999,999999999,999999999]";
    QByteArray rose = "{\"series\":[";
    for (const char* name : {"<2 km/h", "2-5 km/h", "5-10 km/h"})
        rose += QByteArray("{\"name\":\"") + name + "\",\"data\":" + direction_values + "},";
    // The last character is the comma after the third series; turning it into the bracket closes
    // the array. The brace that closes the object is added when the route is set.
    rose.back() = ']';
    server.route(testing::ROSE_PATH,
                 {200, "application/json", rose + "}", FakeServer::Behaviour::answer});
    choose_online_place(testing::ROMA_LABEL, online_place("Roma", "Italy", "IT", 41.9, 12.5));
    ASSERT_TRUE(settle());

    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window->input_panel().online_mode());
    ASSERT_TRUE(shown_rose(*window));
    // The last direction and the last range given: the value has to arrive unchanged, neither cut
    // down nor wrapped.
    EXPECT_EQ((*shown_rose(*window))[3][2], 999999999);
    // Sectors are drawn from shares of the total, so finding some shows that the drawing also
    // copes with sums of this size.
    EXPECT_FALSE(window->analysis_panel()
                     .canvas(ChartKind::wind_rose)
                     ->find_withtag(QStringLiteral("sector"))
                     .isEmpty());
}

// Each kind of absurd answer: the offline fall-back, with the unusable-data box.
TEST_F(OnlineFetch, AbsurdFiguresFallBackWithTheUnusableDataMessage) {
    // Writes the same number for each of the twelve months. It takes text and not a double, so
    // that the JSON holds the figure exactly as written in the case.
    const auto twelve = [](const char* value) {
        QByteArray out = "[";
        for (int m = 0; m < 12; ++m)
            out += QByteArray(value) + (m < 11 ? "," : "]");
        return out;
    };
    // One chart's path and the bad answer it gets; the other charts keep their good answers, so
    // the failure can be traced to this body.
    struct Case {
        const char* name;
        QByteArray path;
        QByteArray body;
    };
    // 1e308 is still a finite double, so a test for infinity alone would let it through. In the
    // rose case a valid 3 stands before the -7, so looking at the first value is not enough.
    const Case cases[] = {
        {"1e308 days in a speed class", testing::SPEEDS_PATH,
         R"({"series":[{"name":"<2 km/h","data":)" + twelve("1e308") + "}]}"},
        {"9e8 days in three classes", testing::SPEEDS_PATH,
         R"({"series":[{"name":"<2 km/h","data":)" + twelve("9e8") +
             R"(},{"name":"2-5 km/h","data":)" + twelve("9e8") + "}]}"},
        {"negative rose hours", testing::ROSE_PATH,
         R"({"series":[{"name":"<2 km/h","data":[3,-7]}]})"},
        {"-40 sunny days", testing::CLOUDS_PATH,
         R"({"series":[{"name":"Sunny days","data":)" + twelve("-40") + "}]}"},
        {"1e308 sunny days", testing::CLOUDS_PATH,
         R"({"series":[{"name":"Sunny days","data":)" + twelve("1e308") + "}]}"},
    };
    int place = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the good routes again before one of them is replaced; otherwise the bad chart of
        // the round before would remain and could cause the failure in place of this one.
        route_roma();
        server.route(c.path, {200, "application/json", c.body, FakeServer::Behaviour::answer});
        // The helper expects exactly one box, so those of the round before have to go.
        messages.clear();
        // A place of its own each time, so that nothing kept stands in for the download.
        const double lat = 41.0 + 0.1 * ++place;
        // The label and the record are built from the same latitude, 41.1 in the first round up to
        // 41.5 in the fifth, so each round has a key of its own.
        const QString label = QStringLiteral("Roma (Italy) [lat: %1, lon: 12.5]").arg(lat);
        choose_online_place(label, online_place("Roma", "Italy", "IT", lat, 12.5));
        ASSERT_TRUE(settle());
        ASSERT_NO_FATAL_FAILURE(expect_unusable_data_fallback());
        const ReportData* shown = window->exportable_result();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->source, DataSource::offline_model);
        // Positive yields and an upper bound together show that the model's figures are in use and
        // that nothing of the absurd answer went into them.
        EXPECT_GT(shown->single_turbine, 0);
        EXPECT_GT(shown->pv_kwp[0], 0);
        EXPECT_LT(shown->pv_kwp[2], 100000);
    }
}

TEST_F(OnlineFetch, APlaceWithoutCoordinatesFallsBack) {
    // Both coordinates are absent from the record, and the question marks leave none to be read
    // from the label. This ends in the connection box, not in the one for unusable data.
    choose_online_place(QStringLiteral("Nowhere (Italy) [lat: ?, lon: ?]"),
                        online_place("Nowhere", "Italy", "", std::nullopt, std::nullopt));
    ASSERT_TRUE(settle());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Errore Connessione"));
    EXPECT_FALSE(window->input_panel().online_mode());
}

TEST_F(OnlineFetch, ATablePlaceWithTheOnlineSourceUsesItsOwnRegion) {
    window->places().choose_country(Country::italy);
    settle();
    // A place of the table has no entry in online_locations, so the online source has to be chosen
    // by hand here instead of following from the place.
    window->input_panel().set_online_mode(true);
    window->session().location.set(QStringLiteral("Roma (RM)"));
    window->calculate();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(messages.empty());
    EXPECT_TRUE(window->input_panel().details_text().startsWith(
        QStringLiteral("Lazio - produzione singola turbina 2 kW: ")));
    EXPECT_TRUE(
        window->input_panel().details_text().endsWith(QStringLiteral(" (Online Meteoblue)")));
    // The search gets the bare city name: "Roma (RM)" is sent as "Roma", without the province in
    // brackets.
    EXPECT_EQ(server.requests()[0].query, "query=Roma");
}

// Starts a slow fetch and overtakes it with a second one, first with a slow success and then with
// a slow failure. Both records have an empty code, so the details begin with the country and tell
// which fetch is shown: France for the slow one, Italy for the latest.
TEST_F(OnlineFetch, OnlyTheLatestFetchIsShown) {
    // The first fetch's page answers late; the second's at once.
    const QByteArray slow_page = "/en/weather/forecast/modelclimate/slow_france_1";
    // This answer is tied to the query, so searches for other names keep theirs.
    server.route(testing::SEARCH_PATH, "query=Lenta",
                 {200, "application/json",
                  R"({"results":[{"name":"Lenta","country":"France","iso2":"FR","lat":45.0,)"
                  R"("lon":5.0,"url":"slow_france_1"}]})",
                  FakeServer::Behaviour::answer});
    // The late page is a complete, valid one. If it were applied by mistake it would succeed, and
    // the details would name France.
    FakeServer::Response late{200, "text/html",
                              server.fixture_body(QStringLiteral("online/modelclimate_roma.html")),
                              FakeServer::Behaviour::answer, 700};
    server.route(slow_page, late);

    const QString slow_label = QStringLiteral("Lenta (France) [lat: 45.0, lon: 5.0]");
    choose_online_place(slow_label, online_place("Lenta", "France", "", 45.0, 5.0));
    // Read before the second place is chosen, because each new fetch takes the next number.
    const int first_id = window->online().current_fetch();
    choose_online_place(testing::ROMA_LABEL, online_place("Roma", "Italy", "", 41.9, 12.5));
    EXPECT_EQ(window->online().current_fetch(), first_id + 1);
    ASSERT_TRUE(settle());
    // The first fetch, awaited by nobody, was abandoned before its page came.
    EXPECT_LE(requests_for(slow_page), 1);
    EXPECT_TRUE(window->input_panel().details_text().startsWith(QStringLiteral("Italy - ")));

    // A stale failure changes nothing either: no box, the source stays online.
    server.route(slow_page, {500, "text/html", "", FakeServer::Behaviour::answer, 500});
    choose_online_place(slow_label, online_place("Lenta", "France", "", 45.0, 5.0));
    choose_online_place(testing::ROMA_LABEL, online_place("Roma", "Italy", "", 41.9, 12.5));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window->input_panel().online_mode());
    EXPECT_TRUE(window->input_panel().details_text().startsWith(QStringLiteral("Italy - ")));

    // The fetch shown logged under its own number.
    EXPECT_FALSE(log_lines()
                     .filter(QStringLiteral("[%1] Thread started for Roma").arg(first_id + 1))
                     .isEmpty());
}

// Calls the two handlers directly with an old number, a case that abandoning the download would
// otherwise keep from arising. The label is the right one, so the number alone has to make the
// difference.
TEST_F(OnlineFetch, AStaleResultHandedInDirectlyIsIgnored) {
    choose_online_place(testing::ROMA_LABEL, online_place("Roma", "Italy", "IT", 41.9, 12.5));
    ASSERT_TRUE(settle());
    const QString shown = window->input_panel().result_text();
    const auto rows = table_rows();
    WindDistribution calm{};
    // Puts all days of each month into the lowest range, 31 for January. The totals are right, so
    // the data would be accepted if they were current, and applying them would visibly change the
    // table and the yield.
    for (std::size_t m = 0; m < 12; ++m)
        calm[m] = RangeCounts{MONTH_DAYS[m], 0, 0, 0, 0, 0, 0};
    ClimateFetchData stale;
    stale.distribution = calm;
    window->estimator()._apply_online_wind_data(window->online().current_fetch() - 1,
                                                testing::ROMA_LABEL, stale);
    window->estimator()._handle_online_fetch_failure(window->online().current_fetch() - 1,
                                                     testing::ROMA_LABEL);
    // Compared with what was noted before the calls: the success handler would change the texts
    // and the table, the failure handler would add a box and turn the source offline.
    EXPECT_EQ(window->input_panel().result_text(), shown);
    EXPECT_EQ(table_rows(), rows);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window->input_panel().online_mode());
}

} // namespace
} // namespace soffiora

namespace soffiora {
namespace {

// Adds the export side: a hook replaces the save dialog, so that a click on an export button
// writes to a path chosen by the test.
class OnlineExport : public OnlineFetch {
protected:
    void TearDown() override {
        // The hook outlives a test unless it is emptied, and one of the lambdas refers to a local
        // variable of its test. Left in place, a later export would call it with a dangling
        // reference.
        set_save_dialog_hook({});
        OnlineFetch::TearDown();
    }
};

TEST_F(OnlineExport, TheDownloadedResultIsExportedWithItsSourceAndDate) {
    // Delayed rather than hanging: the checks need a moment in which the download still runs, but
    // it has to finish afterwards.
    server.route(testing::ROMA_PAGE,
                 {200, "text/html", server.fixture_body(QStringLiteral("online/modelclimate_roma.html")),
                  FakeServer::Behaviour::answer, 500});
    choose_online_place(testing::ROMA_LABEL, online_place("Roma", "Italy", "IT", 41.9, 12.5));
    // Nothing to export while the download runs.
    EXPECT_EQ(window->exportable_result(), nullptr);
    EXPECT_FALSE(window->analysis_panel().export_pdf_button()->isEnabled());
    EXPECT_FALSE(window->analysis_panel().export_csv_button()->isEnabled());
    ASSERT_TRUE(settle());
    // Fetched once the download is over, as it is null before. It is used again after both
    // exports, which therefore may not replace the result.
    const ReportData* shown = window->exportable_result();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(window->analysis_panel().export_pdf_button()->isEnabled());
    EXPECT_EQ(shown->source, DataSource::online_climate);
    EXPECT_EQ(shown->download_date, QDate::currentDate());
    EXPECT_EQ(shown->city, "Roma");
    EXPECT_EQ(shown->province, "Italy");
    EXPECT_EQ(shown->region, "IT");
    EXPECT_EQ(shown->latitude, 41.9);
    EXPECT_EQ(shown->longitude, 12.5);
    EXPECT_EQ(shown->distribution, fixture_distribution());
    EXPECT_EQ(shown->result, window->input_panel().result_text());
    EXPECT_EQ(shown->details, window->input_panel().details_text());

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // Declared outside the loop to gather the proposed names of both exports in the order of the
    // clicks.
    std::vector<QString> offered;
    for (const char* suffix : {".csv", ".pdf"}) {
        SCOPED_TRACE(suffix);
        messages.clear();
        const QString path = out.filePath(QStringLiteral("export") + suffix);
        // The path is captured by value because it changes with each round, the list by reference
        // because it has to survive them.
        set_save_dialog_hook([&offered, path](const SaveRequest& request) {
            offered.push_back(request.default_name);
            return path;
        });
        (QString(suffix) == ".csv" ? window->analysis_panel().export_csv_button()
                                   : window->analysis_panel().export_pdf_button())
            ->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, MessageKind::information);
        EXPECT_GT(QFileInfo(path).size(), 0);
    }
    // The proposed names keep city and country but leave out the coordinates in square brackets.
    EXPECT_EQ(offered, (std::vector<QString>{"Stima_Roma (Italy).csv", "Report_Roma (Italy).pdf"}));
    QFile csv(out.filePath("export.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // The CSV starts with the three bytes of the UTF-8 byte order mark. They are cut off before
    // the text is compared, since estimate_csv() returns it without them.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    EXPECT_EQ(text, estimate_csv(*shown));
    EXPECT_TRUE(text.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
}

TEST_F(OnlineExport, TheOfflineFallBackIsExportedAsTheOfflineModel) {
    server.route(testing::ROMA_PAGE, {503, "text/html", "busy", FakeServer::Behaviour::answer});
    choose_online_place(testing::ROMA_LABEL, online_place("Roma", "Italy", "IT", 41.9, 12.5));
    ASSERT_TRUE(settle());
    const ReportData* shown = window->exportable_result();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->source, DataSource::offline_model);
    // A default QDate is invalid, and that is how a result without a download is told apart.
    EXPECT_FALSE(shown->download_date.isValid());
    EXPECT_EQ(shown->result, window->input_panel().result_text());
}

// An online place whose download failed is still an online place: its CSV and PDF name its
// country, code and coordinates, with the offline source and no download date.
TEST_F(OnlineExport, TheFallBackOfAnOnlinePlaceExportsAsAnOnlinePlace) {
    server.route(testing::ROMA_PAGE, {503, "text/html", "busy", FakeServer::Behaviour::answer});
    // Four decimals, so that an export which rounds the coordinates would be noticed.
    const QString bern = QStringLiteral("Bern (Switzerland) [lat: 46.9481, lon: 7.4474]");
    choose_online_place(bern, online_place("Bern", "Switzerland", "CH", 46.9481, 7.4474));
    ASSERT_TRUE(settle());
    ASSERT_NE(window->exportable_result(), nullptr);
    ASSERT_EQ(window->exportable_result()->source, DataSource::offline_model);

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    for (const char* suffix : {".csv", ".pdf"}) {
        const QString path = out.filePath(QStringLiteral("export") + suffix);
        set_save_dialog_hook([path](const SaveRequest&) { return path; });
        (QString(suffix) == ".csv" ? window->analysis_panel().export_csv_button()
                                   : window->analysis_panel().export_pdf_button())
            ->click();
        ASSERT_GT(QFileInfo(path).size(), 0) << suffix;
    }
    QFile csv(out.filePath(QStringLiteral("export.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll().mid(3)).split(QStringLiteral("\r\n"));
    // Skips the first line and takes the next seven, so their order is checked along with their
    // content.
    const QStringList place_rows = lines.mid(1, 7);
    // Decimals are written with a comma, since the semicolon separates the fields. The download
    // date keeps its row, with an empty value.
    EXPECT_EQ(place_rows, (QStringList{"Località;" + bern, "Paese;Switzerland", "Codice paese;CH",
                                       "Latitudine;46,9481", "Longitudine;7,4474",
                                       "Sorgente dati;Offline (Stime)", "Data download;"}));
    EXPECT_TRUE(lines.filter(QStringLiteral("Provincia;")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("Regione;")).isEmpty());

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "poppler-utils is needed (scripts/setup.sh)";
    QProcess process;
    // The final "-" sends the text to standard output, where it can be read without another file.
    process.start(pdftotext, {QStringLiteral("-raw"), out.filePath(QStringLiteral("export.pdf")),
                              QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(60000));
    // Line breaks and runs of spaces become single spaces, so a phrase that the PDF wraps is still
    // found.
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Paese: Switzerland (CH)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("46,9481° N, 7,4474° E")));
    EXPECT_TRUE(text.contains(QStringLiteral("Offline (Stime)")));
    EXPECT_FALSE(text.contains(QStringLiteral("Provincia:")));
    EXPECT_FALSE(text.contains(QStringLiteral("scaricato il"))); // no download date
}

} // namespace
} // namespace soffiora
