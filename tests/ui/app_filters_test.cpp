/*
 * Drives the main window through the choices that decide which places are listed and which one is
 * current: the country, the region or province, the search text, a pick on the map or in the
 * ranking, and the reset. A choice first refills the drop-down, then settles the current place,
 * and a new current place is calculated, so the tests read the list, the session and the result
 * text in turn. One group works on a small table whose labels are known in full, another on the
 * shipped table, and one test calls the function that chooses the current place directly. Some
 * tests write the session's filter fields by hand to stand for a map click, and the list follows
 * only at the next filtering or reset.
 */
#include "app/shell_rules.h"
#include "app_test_support.h"
#include "maps/map_style.h"
#include "panels/place_choice.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace soffiora::testing {
namespace {

// In online mode this is the single entry of the drop-down after typing or after a reset.
const QString PLACEHOLDER = QStringLiteral("Premi INVIO per cercare online...");

// Copies the texts in list order, so a comparison checks the order as well as the content.
QStringList combo_items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// The Italian labels of the test table in the order the list shows them. The order matters: the
// first one is the place that becomes current when the country changes or the current place is not
// listed.
const QStringList ITALY = {"Alba (CN)",   "Alba (CN) - Alba Est", "Bologna (BO)",
                           "Bra (CN)",    "Senzadati (PD)",       "Sperduto (PD)",
                           "Torino (TO)", "Zola Predosa (BO)"};

class AppFilters : public AppWindowTest {
protected:
    // No country is chosen here, unlike in the comparison's tests. Tests that need Italy choose it
    // themselves, and the one about the online mode relies on the state the window starts in.
    void SetUp() override { start_with_table(); }
    // Sets the text and then calls the filter itself, so the filtering is tested apart from the
    // handling of keys. Tests that concern the keys send them to the field instead.
    void type(const QString& text) {
        window->input_panel().set_search_text(text);
        window->places().filter_places(window->input_panel().search_text());
    }
};

TEST_F(AppFilters, CountryChangeFollowsEveryStep) {
    choose_country(Country::san_marino);
    EXPECT_EQ(window->session().selected_country.get(), Country::san_marino);
    // Tab positions 1 and 2 are checked both for visibility and for which page they hold, because
    // a hidden tab keeps its index in a QTabWidget.
    EXPECT_TRUE(window->map_area().notebook()->isTabVisible(1));
    EXPECT_TRUE(window->map_area().notebook()->isTabVisible(2));
    EXPECT_EQ(window->map_area().notebook()->indexOf(window->map_area().province_tab()), 1);
    EXPECT_EQ(window->map_area().notebook()->indexOf(window->map_area().wind_tab()), 2);
    EXPECT_EQ(window->map_area().notebook()->tabText(1), QStringLiteral("Mappa Province"));
    EXPECT_EQ(window->map_area().notebook()->tabText(2), QStringLiteral("Mappa del Vento"));
    EXPECT_EQ(window->map_area().flat(MapTab::regions).map_file(),
              QStringLiteral("san_marino_regioni.json"));
    EXPECT_EQ(window->map_area().flat(MapTab::provinces).map_file(),
              QStringLiteral("san_marino_province.json"));
    EXPECT_EQ(combo_items(window->input_panel().location_combo()),
              QStringList({"Acquaviva (RSM)", "Borgo Maggiore (RSM)"}));
    // The change of country makes the first listed label current and calculates it, which is why
    // the result text and the target below belong to Acquaviva.
    EXPECT_EQ(window->session().location.get(), QStringLiteral("Acquaviva (RSM)"));
    // The map is keyed by province code and is replaced at the change: after San Marino it holds
    // RSM alone, after the Vatican VC alone, and in online mode nothing.
    EXPECT_EQ(window->session().province_wind, (std::map<std::string, double>{{"RSM", 4500.0}}));
    EXPECT_TRUE(
        window->input_panel().result_text().startsWith(QStringLiteral("Produzione da tabella")));
    EXPECT_EQ(target_name(*window), QStringLiteral("Acquaviva"));

    choose_country(Country::vatican);
    EXPECT_EQ(combo_items(window->input_panel().location_combo()),
              QStringList{QStringLiteral("Vaticano (VC)")});
    EXPECT_EQ(window->session().province_wind, (std::map<std::string, double>{{"VC", 3600.0}}));

    choose_country(Country::online);
    // Online mode has no map of provinces and no wind map, so their tabs are hidden and both flat
    // maps give up their file. The optional is then empty, not an empty name.
    EXPECT_FALSE(window->map_area().notebook()->isTabVisible(1));
    EXPECT_FALSE(window->map_area().notebook()->isTabVisible(2));
    EXPECT_FALSE(window->map_area().flat(MapTab::regions).map_file().has_value());
    EXPECT_FALSE(window->map_area().flat(MapTab::provinces).map_file().has_value());
    // Italy's places stay listed until a search fills the list; the calculation asks for one.
    EXPECT_EQ(combo_items(window->input_panel().location_combo()), ITALY);
    EXPECT_EQ(window->session().location.get(), ITALY.front());
    EXPECT_TRUE(window->session().province_wind.empty());
    // A place is current in the session, yet nothing is calculated for it: the result area asks
    // for an online place instead.
    EXPECT_EQ(window->input_panel().result_text(),
              QStringLiteral("Cerca e seleziona una località online."));
}

TEST_F(AppFilters, FlagFollowsTheCountry) {
    // The flags are read once, at start-up, off the GUI thread: a change of country reads none
    // (the file gone since changes nothing).
    window.reset();
    start({{QStringLiteral("flag_it.png"), QStringLiteral("flag_it.png")}}); // beside the table
    // Removing the file once the start is complete turns any later read into a failure. The flag
    // can then appear only if it was kept in memory.
    ASSERT_TRUE(QFile::remove(folder_.filePath(QStringLiteral("flag_it.png"))));
    // The expected size is read from the fixture's own copy, so replacing that image does not
    // require a change here.
    const QSize italy = QImage(fixture(QStringLiteral("app/flag_it.png"))).size();
    choose_country(Country::italy);
    EXPECT_EQ(window->input_panel().flag_label()->pixmap().size(), italy);
    EXPECT_EQ(window->places().shown_flag().size(), italy);
    choose_country(Country::online);
    // The blank flag is 16 by 11 pixels. Online mode shows it because it has no flag of its own,
    // and San Marino below because its file is missing.
    EXPECT_EQ(window->input_panel().flag_label()->pixmap().size(), QSize(16, 11));
    // flag_sm.png is missing: the blank flag, and the rest of the change goes on.
    choose_country(Country::san_marino);
    EXPECT_EQ(window->input_panel().flag_label()->pixmap().size(), QSize(16, 11));
    EXPECT_EQ(window->input_panel().location_combo()->count(), 2);
}

TEST_F(AppFilters, SameCountryAgainResetsPlaceAndFilter) {
    choose_country(Country::italy);
    // These lines set up by hand a state far from the default: a place that is not the first, both
    // filters filled and the reset button enabled. Choosing the same country must undo the first
    // two and leave the button alone.
    window->session().location.set(QStringLiteral("Torino (TO)"));
    window->session().selected_region = QStringLiteral("Piemonte");
    window->session().selected_province = QStringLiteral("TO");
    window->map_area().reset_map_button()->setEnabled(true);
    choose_country(Country::italy);
    EXPECT_EQ(window->session().location.get(), ITALY.front());
    EXPECT_FALSE(window->session().selected_region.has_value());
    EXPECT_FALSE(window->session().selected_province.has_value());
    // The button keeps its state until pressed.
    EXPECT_TRUE(window->map_area().reset_map_button()->isEnabled());
}

TEST_F(AppFilters, CountryChangeShowsTheFullListWhateverTheSearchText) {
    choose_country(Country::italy);
    type(QStringLiteral("bo"));
    // Makes sure that the text has narrowed the list, from eight labels to fewer, before the
    // country is chosen again. Otherwise finding the full list afterwards would prove nothing.
    ASSERT_LT(window->input_panel().location_combo()->count(), ITALY.size());
    choose_country(Country::italy);
    EXPECT_EQ(combo_items(window->input_panel().location_combo()), ITALY);
    // The text stays in the field although the list no longer follows it. The two agree again at
    // the next filtering.
    EXPECT_EQ(window->input_panel().search_text(), QStringLiteral("bo"));
}

TEST_F(AppFilters, SearchIsTrimmedAndCaseBlind) {
    choose_country(Country::italy);
    // The text is trimmed at both ends and compared without regard to case, so "  ALBA " and
    // "alba" must give the same two labels.
    type(QStringLiteral("  ALBA "));
    const QStringList spaced = combo_items(window->input_panel().location_combo());
    type(QStringLiteral("alba"));
    EXPECT_EQ(combo_items(window->input_panel().location_combo()), spaced);
    EXPECT_EQ(spaced, QStringList({"Alba (CN)", "Alba (CN) - Alba Est"}));
    // Anywhere in the label: the province code in brackets matches too.
    type(QStringLiteral("(bo)"));
    EXPECT_EQ(combo_items(window->input_panel().location_combo()),
              QStringList({"Bologna (BO)", "Zola Predosa (BO)"}));
}

TEST_F(AppFilters, MatchThatKeepsThePlaceDoesNotRecalculate) {
    choose_country(Country::italy);
    window->session().location.set(QStringLiteral("Alba (CN) - Alba Est"));
    // A marker that any calculation would overwrite. Finding it afterwards shows that filtering
    // did not calculate again, since "est" still lists the current place.
    window->input_panel().show_message(QStringLiteral("untouched"));
    type(QStringLiteral("est"));
    EXPECT_EQ(window->session().location.get(), QStringLiteral("Alba (CN) - Alba Est"));
    EXPECT_EQ(window->input_panel().result_text(), QStringLiteral("untouched"));
    // A match without the current place moves to its first label and calculates.
    type(QStringLiteral("torino"));
    // "torino" does not list Alba Est, so the place has to change, and this time the result text
    // is replaced.
    EXPECT_EQ(window->session().location.get(), QStringLiteral("Torino (TO)"));
    EXPECT_TRUE(
        window->input_panel().result_text().startsWith(QStringLiteral("Produzione da tabella")));
    EXPECT_EQ(target_name(*window), QStringLiteral("Torino"));
}

TEST_F(AppFilters, NoMatchEmptiesTheListAndSaysSo) {
    choose_country(Country::italy);
    type(QStringLiteral("xyz"));
    EXPECT_EQ(window->input_panel().location_combo()->count(), 0);
    // With nothing listed the current place becomes an empty label and does not stay on the
    // previous one, and the details are emptied as well, so no old figures remain beside the
    // message.
    EXPECT_EQ(window->session().location.get(), QString());
    EXPECT_EQ(window->input_panel().result_text(), QStringLiteral("Nessuna località trovata."));
    EXPECT_EQ(window->input_panel().details_text(), QString());
}

TEST_F(AppFilters, RegionFilterWinsOverTheProvince) {
    choose_country(Country::italy);
    // What a map click on Bra leaves behind.
    window->session().selected_region = QStringLiteral("Piemonte");
    window->session().selected_province = QStringLiteral("CN");
    window->session().location.set(QStringLiteral("Bra (CN)"));
    // An empty text matches every label, so what remains in the list is decided by the region and
    // the province alone.
    type(QString());
    // Torino is listed although the selected province is CN, which shows that the province is not
    // applied while a region is set.
    EXPECT_EQ(combo_items(window->input_panel().location_combo()),
              QStringList({"Alba (CN)", "Alba (CN) - Alba Est", "Bra (CN)", "Torino (TO)"}));
    // The region now has a value, but an empty one, which counts as no region. The province CN
    // then applies and Torino drops out of the list.
    window->session().selected_region = QString();
    type(QString());
    EXPECT_EQ(combo_items(window->input_panel().location_combo()),
              QStringList({"Alba (CN)", "Alba (CN) - Alba Est", "Bra (CN)"}));
}

TEST_F(AppFilters, OnlineModeShowsThePlaceholderOnly) {
    // No country has been chosen in this test, so the window is still in the mode it starts in.
    // The place is remembered to show that typing does not move it.
    const QString current = window->session().location.get();
    window->input_panel().show_message(QStringLiteral("kept"));
    type(QStringLiteral("lione"));
    // The typed text is not matched against the places of the table in this mode. The single entry
    // tells the user to press Enter to search online.
    EXPECT_EQ(combo_items(window->input_panel().location_combo()), QStringList{PLACEHOLDER});
    EXPECT_EQ(window->session().location.get(), current);
    EXPECT_EQ(window->input_panel().result_text(), QStringLiteral("kept"));
    // The drop-down still shows the current place.
    EXPECT_EQ(window->input_panel().location_combo()->currentIndex(), -1);
    EXPECT_EQ(window->input_panel().location_combo()->placeholderText(), current);
}

TEST_F(AppFilters, ResetClearsTheGeographicalFilter) {
    choose_country(Country::italy);
    window->session().selected_region = QStringLiteral("Emilia-Romagna");
    window->session().selected_province = QStringLiteral("BO");
    window->map_area().reset_map_button()->setEnabled(true);
    // Entering a region is simulated by calling the handler, so the hover label has something to
    // lose. The check below confirms that its text did change before the reset is tried.
    window->map_area()._on_region_enter(QStringLiteral("Emilia-Romagna"));
    ASSERT_NE(window->map_area().hover_label()->text(), HOVER_DEFAULT_TEXT);
    window->session().location.set(QStringLiteral("Bologna (BO)"));
    window->reset_geographical_filters();
    EXPECT_FALSE(window->session().selected_region.has_value());
    EXPECT_FALSE(window->session().selected_province.has_value());
    EXPECT_FALSE(window->map_area().reset_map_button()->isEnabled());
    EXPECT_EQ(window->map_area().hover_label()->text(),
              QStringLiteral("Passa il mouse sulla mappa per i dettagli"));
    EXPECT_EQ(combo_items(window->input_panel().location_combo()), ITALY);
    // Bologna is in the full list, so the reset keeps it. The reset moves to the first label only
    // when the current place is not listed.
    EXPECT_EQ(window->session().location.get(), QStringLiteral("Bologna (BO)"));
    // In the online mode the reset ends with the placeholder entry.
    choose_country(Country::online);
    window->reset_geographical_filters();
    EXPECT_EQ(combo_items(window->input_panel().location_combo()), QStringList{PLACEHOLDER});
}

TEST_F(AppFilters, ResetMovesToTheFirstLabelWhenThePlaceIsNotListed) {
    choose_country(Country::italy);
    // A map click may pick a place outside the country's list.
    window->session().location.set(QStringLiteral("Acquaviva (RSM)"));
    window->reset_geographical_filters();
    EXPECT_EQ(window->session().location.get(), ITALY.front());
    EXPECT_EQ(target_name(*window), QStringLiteral("Alba"));
}

TEST_F(AppFilters, PickingFromTheDropDownCalculates) {
    choose_country(Country::italy);
    const int torino =
        window->input_panel().location_combo()->findText(QStringLiteral("Torino (TO)"));
    ASSERT_GE(torino, 0);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
    // user. The signal is therefore emitted by hand on the next line, as a click on the entry
    // would.
    window->input_panel().location_combo()->setCurrentIndex(torino);
    Q_EMIT window->input_panel().location_combo()->activated(torino);
    EXPECT_EQ(window->session().location.get(), QStringLiteral("Torino (TO)"));
    EXPECT_EQ(target_name(*window), QStringLiteral("Torino"));
}

// ---------------------------------------------------------------- the place the text means

TEST(PlaceChoice, TheLabelTheTextMeansBecomesCurrent) {
    // A small table in the format of the real file. The labels are built from the first two
    // columns, so the line for Roma with RM becomes "Roma (RM)".
    const LocationTable table =
        parse_locations("luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\n"
                        "Alba;CN;Piemonte;3100;6200;9300\n"
                        "Alba Adriatica;TE;Abruzzo;3000;6000;9000\n"
                        "Arcinazzo Romano;RM;Lazio;4862;9724;14586\n"
                        "Boara Pisani;PD;Veneto;3503;7006;10509\n"
                        "Campagnano di Roma;RM;Lazio;4495;8990;13485\n"
                        "Pisa;PI;Toscana;4477;8954;13431\n"
                        "Roma;RM;Lazio;4296;8592;12888\n");
    ASSERT_EQ(table.size(), 7u);
    const QString arcinazzo = QStringLiteral("Arcinazzo Romano (RM)");
    const QString campagnano = QStringLiteral("Campagnano di Roma (RM)");
    const QString roma = QStringLiteral("Roma (RM)");
    // The listed labels are what the filter has left, in table order. The function picks among
    // them from the typed text and the place that was current before.
    struct Case {
        const char* name;
        QStringList listed;
        QString query, current, expected;
    };
    // An exact label or city name comes first, then a label starting with the text, then the
    // current place if listed, then the first label. So "rom" leaves Campagnano for Roma, which
    // starts with it, while "oma" starts no label and Campagnano stays. With nothing listed the
    // answer is empty, even if a place was current.
    const Case cases[] = {
        {"city before any label containing it", {arcinazzo, campagnano, roma}, "Roma", "", roma},
        {"exact label even when the current place is listed",
         {campagnano, roma},
         "  roma (rm) ",
         campagnano,
         roma},
        {"listed current place stays while no label matches better",
         {arcinazzo, campagnano, roma},
         "oma",
         campagnano,
         campagnano},
        {"a better match replaces the listed current place",
         {arcinazzo, campagnano, roma},
         "rom",
         campagnano,
         roma},
        {"city before a label starting with it",
         {"Alba Adriatica (TE)", "Alba (CN)"},
         "ALBA",
         "Pisa (PI)",
         "Alba (CN)"},
        {"start before containing", {"Boara Pisani (PD)", "Pisa (PI)"}, "pis", "", "Pisa (PI)"},
        {"containing when nothing starts with it",
         {arcinazzo, campagnano},
         "ROMA",
         "Pisa (PI)",
         arcinazzo},
        {"first label for an empty text", {campagnano, roma}, " ", "Pisa (PI)", campagnano},
        {"nothing listed", {}, "roma", roma, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose_current_place(c.listed, table, c.query, c.current), c.expected);
    }
}

// The shipped table, where the first label containing a city's name is often another place.
class AppPlaceChoice : public AppWindowTest {
protected:
    // The shipped table has to be in the folder before the window is built, because the window
    // loads it while starting. The wait is longer than in the comparison's restart, 20 seconds
    // against 10.
    void SetUp() override {
        prepare({});
        ASSERT_TRUE(QFile::copy(data_file(QStringLiteral("comuni_italia.csv")),
                                folder_.filePath(QStringLiteral("comuni_italia.csv"))));
        window = std::make_unique<WindProductionTool>();
        ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 20000));
        choose_country(Country::italy);
    }
    // Typed into the search field as a user types it, after emptying it.
    void type_in_field(const QString& text) {
        QLineEdit* field = window->input_panel().search_entry();
        // Selecting the whole text and pressing Delete empties the field with one change. The
        // characters that follow are sent one by one, so the filter goes through the unfinished
        // words before it reaches the last one.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
};

TEST_F(AppPlaceChoice, TypingAPlaceNameComputesThatPlace) {
    // The first listed label is given beside the expected place because the two often differ: for
    // "Roma" the list begins with Arcinazzo Romano, yet Roma must be calculated.
    const struct {
        QString typed, place, first_listed;
    } cases[] = {
        {"Roma", "Roma (RM)", "Arcinazzo Romano (RM)"},
        {"Bari", "Bari (BA)", "Barbariga (BS)"},
        {"Pisa", "Pisa (PI)", "Boara Pisani (PD)"},
        {"Lecce", "Lecce (LE)", "Caprarica di Lecce (LE)"},
        // Folded as the command line folds names: accents, apostrophes, blanks, case.
        {"forli", "Forlì (FC)", "Forlimpopoli (FC)"},
        {"laquila", "L'Aquila (AQ)", "L'Aquila (AQ)"},
        {"Sant Antioco", "Sant'Antioco (SU)", "Sant'Antioco (SU)"},
        // One name of a bilingual place is its name.
        {"Bolzano", "Bolzano/Bozen (BZ)", "Bolzano Novarese (NO)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        type_in_field(c.typed);
        EXPECT_EQ(window->session().location.get(), c.place);
        // The target carries the city alone, so the label is cut at the first " (": "Roma (RM)"
        // gives "Roma".
        EXPECT_EQ(target_name(*window), c.place.section(QStringLiteral(" ("), 0, 0));
        EXPECT_TRUE(window->input_panel().result_text().startsWith(
            QStringLiteral("Produzione da tabella")));
        // The list itself is the plain filter's, in table order.
        const QStringList listed =
            filter_location_names(window->places().country_places(), window->session().locations,
                                  c.typed, std::nullopt, std::nullopt);
        EXPECT_EQ(combo_items(window->input_panel().location_combo()), listed);
        // value(0) gives an empty string when the list is empty, so a filter that found nothing
        // fails the comparison instead of reading past the end.
        EXPECT_EQ(listed.value(0), c.first_listed);
    }
    // The exact label wins over the listed current place.
    window->session().location.set(QStringLiteral("Campagnano di Roma (RM)"));
    type_in_field(QStringLiteral("Roma (RM)"));
    EXPECT_EQ(window->session().location.get(), QStringLiteral("Roma (RM)"));
    EXPECT_EQ(target_name(*window), QStringLiteral("Roma"));
}

// ---------------------------------------------------------------- what filters

TEST_F(AppFilters, KeysThatChangeNoTextLeaveTheListAndThePlace) {
    choose_country(Country::italy);
    QLineEdit* field = window->input_panel().search_entry();
    QTest::keyClicks(field, QStringLiteral("bo"));
    ASSERT_EQ(combo_items(window->input_panel().location_combo()),
              QStringList({"Bologna (BO)", "Zola Predosa (BO)"}));
    // A place picked on the map, outside the list: the search that led elsewhere is cleared and
    // the list shows the clicked region's places with it current.
    Q_EMIT window->map_area().place_picked(QStringLiteral("Torino (TO)"),
                                           QStringLiteral("Piemonte"), QStringLiteral("TO"));
    // After "bo" the current place was in Bologna's province. The signal stands for a click on the
    // map, and Torino becomes current although that search did not list it.
    ASSERT_EQ(window->session().location.get(), QStringLiteral("Torino (TO)"));
    EXPECT_EQ(window->input_panel().search_text(), QString());
    const QStringList piedmont = {"Alba (CN)", "Alba (CN) - Alba Est", "Bra (CN)", "Torino (TO)"};
    EXPECT_EQ(combo_items(window->input_panel().location_combo()), piedmont);
    EXPECT_EQ(window->input_panel().location_combo()->currentText(), QStringLiteral("Torino (TO)"));
    // The keys that follow change no text, and nothing else.
    const QString result = window->input_panel().result_text();
    // The search field is empty at this point, so even Backspace has nothing to delete. If a key
    // were taken for an edit, the list or the place could move away from Torino.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Shift, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
                              Qt::Key_End, Qt::Key_Up, Qt::Key_Backspace}) {
        QTest::keyClick(field, key);
        EXPECT_EQ(window->session().location.get(), QStringLiteral("Torino (TO)")) << key;
    }
    EXPECT_EQ(window->input_panel().result_text(), result);
    EXPECT_NE(window->exportable_result(), nullptr);
    EXPECT_EQ(combo_items(window->input_panel().location_combo()), piedmont);
    // Typing and pasting filter again, within the clicked region.
    QTest::keyClicks(field, QStringLiteral("br"));
    // The region of the click still applies, so "br" is searched among the four places of Piemonte
    // and finds Bra.
    EXPECT_EQ(combo_items(window->input_panel().location_combo()), QStringList({"Bra (CN)"}));
    EXPECT_EQ(window->session().location.get(), QStringLiteral("Bra (CN)"));
    field->selectAll();
    // Replaces the selected "br" with "alba" in one step, as pasting does, without any key event.
    // The filter must therefore follow the change of text and not the keys.
    field->insert(QStringLiteral("alba"));
    EXPECT_EQ(combo_items(window->input_panel().location_combo()),
              QStringList({"Alba (CN)", "Alba (CN) - Alba Est"}));
    EXPECT_EQ(window->session().location.get(), QStringLiteral("Alba (CN)"));
}

TEST_F(AppFilters, APlaceChosenInTheRankingClearsTheSearch) {
    choose_country(Country::italy);
    // This text is still in the field when the first case below begins. That case types nothing
    // and chooses Zola Predosa, which "bo" lists.
    QTest::keyClicks(window->input_panel().search_entry(), QStringLiteral("bo"));
    ASSERT_EQ(window->session().location.get(), QStringLiteral("Bologna (BO)"));
    // Chosen where the search still lists it, or where it does not: the search goes either way.
    const struct {
        const char* typed;
        QString chosen;
    } cases[] = {{"", QStringLiteral("Zola Predosa (BO)")}, {"bra", QStringLiteral("Torino (TO)")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The second case starts from the field that the first one left empty, so its text is
        // exactly "bra", which does not list Torino. The order of the cases therefore matters.
        QTest::keyClicks(window->input_panel().search_entry(), QString::fromUtf8(c.typed));
        window->places().choose_table_place(c.chosen);
        EXPECT_EQ(window->session().location.get(), c.chosen);
        EXPECT_EQ(window->input_panel().search_text(), QString());
        // The whole list of the country is back, not just the chosen place, and the drop-down has
        // the chosen one selected in it.
        EXPECT_EQ(combo_items(window->input_panel().location_combo()),
                  window->places().country_places());
        EXPECT_EQ(window->input_panel().location_combo()->currentText(), c.chosen);
    }
}

} // namespace
} // namespace soffiora::testing
