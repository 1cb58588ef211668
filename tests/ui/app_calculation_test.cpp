/*
 * Drives the application window through its calculation path and checks what the user then sees:
 * result and details texts, the wind table, the solar texts and the recorded target place. A
 * typical test starts the window, picks a country, puts a place label into the session, calls
 * calculate() and reads the panels back. The session, the panels and the estimator are shared by
 * the steps within a test, so several tests change one input at a time and rely on what the
 * previous calculation left behind. The parameterised suite instead feeds the estimator directly
 * and checks one worked example for three quantities.
 */
#include "app/shell_rules.h"
#include "app_test_support.h"
#include "estimate/estimate_rules.h"
#include "estimate/estimator.h"

#include <QComboBox>
#include <QLayout>
#include <QTableWidget>

namespace soffiora::testing {
namespace {

// The expected messages are compared as whole strings, so a change of wording or punctuation in
// the application has to be repeated here.
const QString BAD_QUANTITY = QStringLiteral("Inserisci una quantità valida maggiore di zero.");
const QString ASK_ONLINE = QStringLiteral("Cerca e seleziona una località online.");
const QString NO_DATA = QStringLiteral(
    "File dati non trovati.\nCrea almeno un file CSV con le colonne luogo, provincia, regione, "
    "kwh_1kw_annui, kwh_2kw_annui, kwh_3kw_annui.");
const QString INVALID_PLACE = QStringLiteral("Seleziona una località valida.");

// Flattens a row into a list so that two states of the table can be compared with one equality
// check. A cell without an item becomes an empty string, which avoids dereferencing null.
QStringList table_row(const QTableWidget* table, int row) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells.append(table->item(row, c) ? table->item(row, c)->text() : QString());
    return cells;
}

// A valid calculation for Torino sets the baseline, then refused quantities are tried against it,
// and finally accepted ones show that the window still calculates afterwards.
TEST_F(AppWindowTest, QuantityMessagesKeepThePreviousDetails) {
    start_with_table();
    choose_country(Country::italy);
    window->session().location.set(QStringLiteral("Torino (TO)"));
    window->calculate();
    const QString details = window->input_panel().details_text();
    const QStringList first_row = table_row(window->analysis_panel().wind_table(), 0);
    // Without a real baseline the comparisons below would pass on empty texts, so the test stops
    // here if the first calculation failed.
    ASSERT_TRUE(details.startsWith(QStringLiteral("Piemonte - ")));
    // Covers zero, a negative, a fraction, empty text, letters and a space between digits. Spaces
    // around the number are a different case and are accepted further down.
    for (const char* text : {"0", "-1", "1.5", "", "abc", "1 0"}) {
        window->input_panel().set_quantity(QString::fromUtf8(text));
        // The place changes along with the bad quantity, so a calculation that went ahead would
        // replace the details and the target. Still finding Torino afterwards shows that the
        // quantity is refused before the new place is taken up.
        window->session().location.set(QStringLiteral("Bologna (BO)"));
        window->calculate();
        EXPECT_EQ(window->input_panel().result_text(), BAD_QUANTITY) << text;
        EXPECT_EQ(window->input_panel().details_text(), details) << text;
        EXPECT_EQ(table_row(window->analysis_panel().wind_table(), 0), first_row) << text;
        EXPECT_EQ(target_name(*window), QStringLiteral("Torino")) << text;
    }
    // Beyond the exact limit: its own message, the previous details kept likewise.
    window->input_panel().set_quantity(QStringLiteral("341803250408"));
    window->calculate();
    EXPECT_EQ(window->input_panel().result_text(), problem_text(Problem::quantity_too_large));
    EXPECT_EQ(window->input_panel().details_text(), details);
    // Past an int: calculated in 64 bits, to the kWh.
    window->input_panel().set_quantity(QStringLiteral("1"));
    window->calculate();
    const QString gross_line = window->input_panel().result_text().section('\n', 0, 0);
    const double single = gross_line.section(':', 1).remove(" kWh/anno").remove('.').toDouble();
    ASSERT_GT(single, 0);
    // 2147483648 is 2 to the power 31, one more than a 32-bit signed int can hold. The expected
    // text multiplies the figure as displayed, so the single turbine's production has to be
    // rounded to whole kWh before the quantity is applied; a leftover fraction would grow about
    // two billion times.
    window->input_panel().set_quantity(QStringLiteral("2147483648"));
    window->calculate();
    EXPECT_EQ(window->input_panel().result_text().section('\n', 0, 0),
              QStringLiteral("Produzione da tabella stime: %1 kWh/anno")
                  .arg(QString::fromStdString(format_kwh(single * 2147483648.0))));
    for (const char* text : {" 2 ", "+2"}) {
        window->input_panel().set_quantity(QString::fromUtf8(text));
        window->calculate();
        EXPECT_TRUE(
            window->input_panel().result_text().startsWith(QStringLiteral("Produzione da tabella")))
            << text;
        // Bologna is still the session's place from the loop of refused quantities, and an
        // accepted quantity finally makes it the target.
        EXPECT_EQ(target_name(*window), QStringLiteral("Bologna"));
    }
}

TEST_F(AppWindowTest, AKeyReleaseInTheQuantityCalculatesOnlyWhenItChangedTheText) {
    start_with_table();
    // The dash is a marker that no calculation produces, so finding it again proves that nothing
    // wrote to the result text.
    window->input_panel().show_message(QStringLiteral("-"));
    // Shift, an arrow, Ctrl and Tab change nothing in the field: nothing is calculated.
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Left, Qt::Key_Control, Qt::Key_Tab}) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window->input_panel().quantity_entry(), &release);
        EXPECT_EQ(window->input_panel().result_text(), QStringLiteral("-")) << key;
    }
    // A key that changed the text calculates on its release.
    window->input_panel().quantity_entry()->insert(QStringLiteral("2"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_2, Qt::NoModifier);
    QCoreApplication::sendEvent(window->input_panel().quantity_entry(), &release);
    // No place has been chosen, so the calculation ends in the request for an online place. That
    // message replacing the dash is the sign that it ran.
    EXPECT_EQ(window->input_panel().result_text(), ASK_ONLINE);
}

// An empty label, a label that is not in the table and a listed place without its 1 kW figure all
// have to end in the same message.
TEST_F(AppWindowTest, OfflineCountryMessages) {
    start_with_table();
    choose_country(Country::italy);
    window->session().location.set(QString());
    window->calculate();
    EXPECT_EQ(window->input_panel().result_text(), INVALID_PLACE);
    window->session().location.set(QStringLiteral("Nowhere (XX)"));
    window->calculate();
    EXPECT_EQ(window->input_panel().result_text(), INVALID_PLACE);
    // A place whose 1 kW figure is absent is not valid either.
    window->session().location.set(QStringLiteral("Senzadati (PD)"));
    window->calculate();
    EXPECT_EQ(window->input_panel().result_text(), INVALID_PLACE);
}

TEST_F(AppWindowTest, EmptyTableReportsTheMissingData) {
    start({});
    // There is no calculate() call in this test: the message has to be right once the country is
    // chosen, and has to change again on the way back to online.
    choose_country(Country::italy);
    EXPECT_EQ(window->input_panel().result_text(), NO_DATA);
    EXPECT_EQ(window->input_panel().location_combo()->count(), 0);
    choose_country(Country::online);
    EXPECT_EQ(window->input_panel().result_text(), ASK_ONLINE);
}

TEST_F(AppWindowTest, SanMarinoWithoutPlacesAsksForAValidPlace) {
    start({{QStringLiteral("italy_only.csv"), QStringLiteral("comuni_italia.csv")}});
    // Unlike the empty table above, data is loaded here but none of it belongs to the chosen
    // country, so the message asks for a valid place instead of reporting missing files.
    choose_country(Country::san_marino);
    EXPECT_EQ(window->input_panel().location_combo()->count(), 0);
    EXPECT_EQ(window->session().location.get(), QString());
    EXPECT_EQ(window->input_panel().result_text(), INVALID_PLACE);
}

TEST_F(AppWindowTest, CalculationRecordsTheTargetPlace) {
    start_with_table();
    choose_country(Country::italy);
    window->session().location.set(QStringLiteral("Alba (CN) - Alba Est"));
    window->calculate();
    // The target keeps the bare place name: the province in brackets and the station after the
    // dash are dropped from the label.
    EXPECT_EQ(target_name(*window), QStringLiteral("Alba"));
    // An absent coordinate compares unequal to a number, so this check also fails when no latitude
    // was recorded.
    EXPECT_EQ(target_lat(*window), 44.71);
    EXPECT_EQ(target_lon(*window), 8.05);
    // A place without coordinates: absent target coordinates, estimates all the same.
    window->session().location.set(QStringLiteral("Sperduto (PD)"));
    window->calculate();
    EXPECT_EQ(target_name(*window), QStringLiteral("Sperduto"));
    EXPECT_FALSE(target_lat(*window).has_value());
    EXPECT_FALSE(target_lon(*window).has_value());
    EXPECT_TRUE(
        window->input_panel().result_text().startsWith(QStringLiteral("Produzione da tabella")));
}

TEST_F(AppWindowTest, OnlineChoiceForAPlaceWithoutCoordinatesComputesOffline) {
    start_with_table();
    choose_country(Country::italy);
    window->input_panel().set_online_mode(true);
    window->session().location.set(QStringLiteral("Sperduto (PD)"));
    // Clears the message so that the text checked below can only come from this calculation.
    window->input_panel().show_message(QString());
    window->calculate();
    EXPECT_TRUE(
        window->input_panel().result_text().startsWith(QStringLiteral("Produzione da tabella")));
    // The offline result is a fallback for this one place; the user's online choice has to survive
    // it.
    EXPECT_TRUE(window->input_panel().online_mode());
}

TEST_F(AppWindowTest, OnlinePlaceSetsTheTargetAndTheOnlineChoice) {
    start_with_table();
    LocationRecord record;
    record.kwh_1kw = 3000;
    record.city = "Lione";
    record.province = "France";
    record.region = "";
    record.latitude = 45.76;
    record.longitude = 4.83;
    const QString label = QStringLiteral("Lione (France) [lat: 45.76, lon: 4.83]");
    // The record is stored under the very label that the session's location receives next. The two
    // strings must match exactly, since the label is what links the chosen place to its record.
    window->session().online_locations.insert_or_assign(label.toStdString(), record);
    window->session().location.set(label);
    // Starts from the opposite state, so the online mode seen afterwards must have been switched
    // on by calculate().
    window->input_panel().set_online_mode(false);
    window->calculate();
    EXPECT_TRUE(window->input_panel().online_mode());
    EXPECT_EQ(target_name(*window), QStringLiteral("Lione"));
    EXPECT_EQ(target_lat(*window), 45.76);
}

// One quantity as typed, with the lines expected in the wind and solar result texts. The lines are
// joined with newlines before comparison, so their order and number matter too.
struct RefreshCase {
    const char* quantity;
    QStringList result;
    QStringList pv_result;
};

class AppRefresh : public AppWindowTest, public ::testing::WithParamInterface<RefreshCase> {};

// The fallback of an online place: not in the table, 3000 kWh, the defaults of a place
// without coordinates and region.
TEST_P(AppRefresh, TextsOfTheWorkedExample) {
    start_with_table();
    window->input_panel().set_quantity(QString::fromUtf8(GetParam().quantity));
    window->input_panel().set_turbine_kw(2);
    // This test bypasses calculate(), so it hands the estimator its inputs itself and keeps them
    // equal to the panel's fields. Text that does not parse falls back to 1, which is why "abc"
    // expects the same figures as "1".
    window->estimator().set_inputs(EstimateInputs{
        2, parse_quantity(QString::fromUtf8(GetParam().quantity)).value_or(1)});
    window->estimator().show_offline({QStringLiteral("Lione (France) [lat: 1, lon: 2]"), {}, true});
    // The text begins with " - " because the region in front of the dash is empty for this place.
    // The figure stays that of a single turbine whatever the quantity.
    EXPECT_EQ(window->input_panel().details_text(),
              QStringLiteral(" - produzione singola turbina 2 kW: 3.340 kWh/anno"));
    EXPECT_EQ(window->input_panel().result_text(), GetParam().result.join(QLatin1Char('\n')));
    // The plant's size, times the quantity when there are several; each size's figure one plant's.
    const QString plants = QString::fromUtf8(GetParam().quantity) == QStringLiteral("2")
                               ? QStringLiteral("2 × impianto 2 kWp")
                               : QStringLiteral("impianto 2 kWp"); // "abc" counts as 1
    // Each size is worked out from the unrounded yield: twice the displayed 1.289 would be 2.578,
    // while 2.579 is expected for 2 kWp.
    EXPECT_EQ(window->analysis_panel().pv_details_text(),
              QStringLiteral("Stima produzione solare per %1:\n• 1 kWp: 1.289 kWh/anno\n"
                             "• 2 kWp: 2.579 kWh/anno\n"
                             "• 3 kWp: 3.868 kWh/anno")
                  .arg(plants));
    // For two plants the gross is 2 × 2579 = 5158, and 70% of that is 3610.6, shown as 3.611.
    // Doubling the single plant's 1.805 would give 3.610, so the correction has to come after the
    // quantity.
    EXPECT_EQ(window->analysis_panel().pv_result_text(),
              GetParam().pv_result.join(QLatin1Char('\n')));
    // The checks below dereference items up to row 6, so a shorter table must stop the test here
    // instead of crashing it.
    ASSERT_EQ(window->analysis_panel().wind_table()->rowCount(), 7);
    EXPECT_EQ(
        table_row(window->analysis_panel().wind_table(), 0),
        QStringList({"< 2 km/h", "1", "1", "1", "1", "1", "2", "2", "2", "1", "1", "1", "1"}));
    EXPECT_EQ(window->analysis_panel().wind_table()->item(6, 0)->text(),
              QStringLiteral("40-50 km/h"));
    EXPECT_EQ(window->analysis_panel().wind_table()->item(0, 0)->textAlignment(),
              int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(window->analysis_panel().wind_table()->item(0, 1)->textAlignment(),
              int(Qt::AlignCenter));
    // Each month's column adds up to its days.
    for (int m = 0; m < 12; ++m) {
        // Column 0 holds the speed labels, so month m is in column m + 1. The cells are whole
        // days, and rounding each one on its own could leave a month a day short or over.
        int days = 0;
        for (int r = 0; r < 7; ++r)
            days += window->analysis_panel().wind_table()->item(r, m + 1)->text().toInt();
        EXPECT_EQ(days, MONTH_DAYS[static_cast<size_t>(m)]) << m;
    }
    // These must hold a value before the distribution is dereferenced below, hence assertions that
    // end the test.
    ASSERT_TRUE(shown_distribution(*window).has_value());
    ASSERT_TRUE(shown_rose(*window).has_value());
    ASSERT_TRUE(shown_solar(*window).has_value());
    // The same 1 as in the first month's cell of the table's first row, so the stored distribution
    // and the displayed table agree.
    EXPECT_EQ((*shown_distribution(*window))[0][0], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Quantities, AppRefresh,
    ::testing::Values(
        RefreshCase{"1",
                    {"Produzione da tabella stime: 3.340 kWh/anno",
                     "Coefficiente di correzione: 70%", "Produzione attesa: 2.338 kWh/anno"},
                    {"Produzione Solare Lorda: 2.579 kWh/anno", "Coeff. di Correzione: 70%",
                     "Produzione Solare Attesa: 1.805 kWh/anno"}},
        RefreshCase{"2",
                    {"Produzione da tabella stime: 6.680 kWh/anno",
                     "Coefficiente di correzione: 70%", "Produzione attesa: 4.676 kWh/anno"},
                    {"Produzione Solare Lorda: 5.158 kWh/anno", "Coeff. di Correzione: 70%",
                     "Produzione Solare Attesa: 3.611 kWh/anno"}},
        // A quantity that does not read as a whole number counts as 1.
        RefreshCase{"abc",
                    {"Produzione da tabella stime: 3.340 kWh/anno",
                     "Coefficiente di correzione: 70%", "Produzione attesa: 2.338 kWh/anno"},
                    {"Produzione Solare Lorda: 2.579 kWh/anno", "Coeff. di Correzione: 70%",
                     "Produzione Solare Attesa: 1.805 kWh/anno"}}),
    [](const auto& info) {
        // Builds the readable part of each test name, which GoogleTest requires to be unique and
        // made of letters, digits and underscores. Only the first character is examined, so a
        // second quantity starting with "a" would clash, and one such as "-1" would give an
        // invalid name.
        return std::string(info.param.quantity[0] == 'a' ? "not_a_number" : info.param.quantity);
    });

TEST_F(AppWindowTest, DetailsNameTheStationAndRepeatIdentically) {
    start_with_table();
    choose_country(Country::italy);
    window->session().location.set(QStringLiteral("Alba (CN) - Alba Est"));
    window->calculate();
    const QString details = window->input_panel().details_text();
    EXPECT_TRUE(details.startsWith(QStringLiteral("Piemonte - produzione singola turbina 2 kW: ")));
    // The station is the part of the place label after the dash, carried over to the end of the
    // details.
    EXPECT_TRUE(details.endsWith(QStringLiteral(" - centralina: Alba Est")));
    const QString result = window->input_panel().result_text();
    // Keeps a copy of the wind rose from the first run, to be compared after the same calculation
    // is repeated with unchanged inputs.
    const auto rose = shown_rose(*window);
    window->calculate();
    EXPECT_EQ(window->input_panel().details_text(), details);
    EXPECT_EQ(window->input_panel().result_text(), result);
    EXPECT_EQ(shown_rose(*window), rose);
    // The turbine size is read again at each calculation.
    window->input_panel().set_turbine_kw(3);
    window->calculate();
    EXPECT_TRUE(window->input_panel().details_text().contains(QStringLiteral("turbina 3 kW: ")));
    // The solar plant takes its size from the turbine field, so changing that one input has to
    // show in both texts.
    EXPECT_TRUE(window->analysis_panel().pv_details_text().startsWith(
        QStringLiteral("Stima produzione solare per impianto 3 kWp:")));
}

TEST_F(AppWindowTest, ALongResultMessageWrapsInsteadOfWideningThePanel) {
    start_with_table();
    choose_country(Country::italy);
    QCoreApplication::processEvents();
    // The left edge of the maps, in window coordinates, marks where the input panel's space ends.
    // It is measured after pending events have run, so that the layout has settled.
    const int maps_left = window->map_area().notebook()->mapTo(window.get(), QPoint(0, 0)).x();
    window->input_panel().show_message(
        QStringLiteral("Download dati Meteoblue e calcolo produzione in corso... ").repeated(3));
    QCoreApplication::processEvents();
    // Forces the layout to be recomputed now; otherwise the old positions could be read and the
    // check would pass without testing anything.
    window->layout()->activate();
    EXPECT_EQ(window->map_area().notebook()->mapTo(window.get(), QPoint(0, 0)).x(), maps_left);
    // The whole message shows: the label needs no more width than it has.
    EXPECT_LE(window->input_panel().result_label()->minimumSizeHint().width(),
              window->input_panel().result_label()->width());
    EXPECT_LE(window->input_panel().result_label()->width(), maps_left);
}

} // namespace
} // namespace soffiora::testing
