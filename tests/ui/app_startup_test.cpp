#include "app/shell_rules.h"
#include "app/startup_splash.h"
#include "app_test_support.h"
#include "common/table_cases.h"
#include "estimate/estimate_rules.h"
#include "online/debug_log.h"
#include "panels/shortcuts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>

namespace soffiora::testing {
namespace {

const QString ASK_ONLINE = QStringLiteral("Cerca e seleziona una località online.");

struct StartupCase {
    const char* name;
    std::vector<std::pair<QString, QString>> files;
    int places; // offered in the place list after start-up
};

class AppStartup : public AppWindowTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(AppStartup, FinishesWhateverTheLocationFile) {
    start(GetParam().files);
    EXPECT_EQ(window->splash(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tool produzione turbine eoliche"));
    EXPECT_EQ(window->minimumSize(), MINIMUM_WINDOW_SIZE);
    EXPECT_EQ(window->session().selected_country.get(), Country::online);
    EXPECT_EQ(window->session().current_theme, Theme::dark);
    ASSERT_NE(window->input_panel().location_combo(), nullptr);
    const int places = GetParam().places;
    if (places >= 0) {
        EXPECT_EQ(window->input_panel().location_combo()->count(), places);
    }
    // The first label becomes the current place; none when the list is empty.
    EXPECT_EQ(window->session().location.get(),
              window->input_panel().location_combo()->count() > 0
                  ? window->input_panel().location_combo()->itemText(0)
                  : QString());
    // The first calculation of the online mode asks for an online place.
    EXPECT_EQ(window->input_panel().result_text(), ASK_ONLINE);
    // The province and wind maps are hidden in the online mode.
    EXPECT_TRUE(window->map_area().notebook()->isTabVisible(0));
    EXPECT_FALSE(window->map_area().notebook()->isTabVisible(1));
    EXPECT_FALSE(window->map_area().notebook()->isTabVisible(2));
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, AppStartup,
    ::testing::Values(
        // Italy's places only: the San Marino and Vatican places stay out of the list.
        StartupCase{"complete", {{"comuni_small.csv", "comuni_italia.csv"}}, 8},
        StartupCase{"empty", {{"header_only.csv", "comuni_italia.csv"}}, 0},
        StartupCase{"missing", {}, 0},
        StartupCase{"wrong_columns", {{"wrong_columns.csv", "comuni_italia.csv"}}, 0},
        // Broken bytes may or may not leave rows (-1: any count); start-up must end.
        StartupCase{"not_utf8", {{"not_utf8.csv", "comuni_italia.csv"}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppWindowTest, StartupTablesAreInstalledOnTheGuiThread) {
    start_with_table();
    EXPECT_EQ(window->session().locations.size(), 11u);
    EXPECT_EQ(window->places().country_places().size(), 8);
    // Peaks over Italy's places only.
    const std::map<std::string, double> peaks = {
        {"BO", 3200.0}, {"CN", 3300.0}, {"PD", 2800.0}, {"TO", 3500.0}};
    EXPECT_EQ(window->session().province_wind, peaks);
    // One flag per choice; blank 16 x 11 where the file is missing.
    ASSERT_EQ(window->places().flags().size(), 4u);
    for (const auto& [name, image] : window->places().flags())
        EXPECT_EQ(image.size(), QSize(16, 11)) << country_row(name).settings_id.toStdString();
}

TEST_F(AppWindowTest, LocalFlagIsReadAtStartup) {
    start({{QStringLiteral("flag_it.png"), QStringLiteral("flag_it.png")}});
    const QImage expected(fixture(QStringLiteral("app/flag_it.png")));
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(window->places().flags().at(Country::italy).size(), expected.size());
    // The label starts with the blank flag of the online mode.
    EXPECT_EQ(window->input_panel().flag_label()->pixmap().size(), QSize(16, 11));
}

TEST_F(AppWindowTest, LogoBecomesHeaderImageAndIcon) {
    start({{QStringLiteral("flag_it.png"), QStringLiteral("logo.png")}});
    const QImage source(fixture(QStringLiteral("app/flag_it.png")));
    const QSize expected((source.width() + 14) / 15, (source.height() + 14) / 15);
    EXPECT_EQ(window->logo().size(), expected);
    ASSERT_NE(window->input_panel().logo_label(), nullptr);
    EXPECT_FALSE(window->windowIcon().isNull());
}

TEST_F(AppWindowTest, LogoThatIsNoImageGivesNoLogo) {
    start({{QStringLiteral("not_an_image.png"), QStringLiteral("logo.png")}});
    EXPECT_TRUE(window->logo().isNull());
    EXPECT_EQ(window->input_panel().logo_label(), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(AppWindowTest, SplashShowsThePercentOfTheBar) {
    prepare({{QStringLiteral("comuni_small.csv"), QStringLiteral("comuni_italia.csv")}});
    WindProductionTool starting;
    ASSERT_NE(starting.splash(), nullptr);
    EXPECT_TRUE(starting.splash()->isVisible());
    EXPECT_FALSE(starting.isVisible());
    EXPECT_EQ(starting.splash()->size(), QSize(450, 310));
    EXPECT_EQ(starting.splash()->status_label()->text(),
              QStringLiteral("Avvio inizializzazione... 0%"));
    std::vector<std::pair<QString, int>> seen;
    ASSERT_TRUE(wait_until([&] {
        if (starting.splash() && starting.splash()->status_label() &&
            (seen.empty() || seen.back().first != starting.splash()->status_label()->text()))
            seen.emplace_back(starting.splash()->status_label()->text(),
                              starting.splash()->progress_bar()->value());
        return starting.startup_complete();
    }));
    EXPECT_EQ(starting.splash(), nullptr);
    EXPECT_TRUE(starting.isVisible());
    ASSERT_FALSE(seen.empty());
    for (const auto& [text, value] : seen)
        EXPECT_TRUE(text.endsWith(QStringLiteral("%1%").arg(value))) << text.toStdString();
}

TEST_F(AppWindowTest, ClosingWhileTheLoaderWaitsEndsAtOnce) {
    // No world file, and a download address that accepts and never answers: the loader sits
    // in its download when the window goes.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    prepare({}, false);
    endpoints.world_data_url =
        QStringLiteral("http://127.0.0.1:%1/world.json").arg(silent.serverPort());
    auto early = std::make_unique<WindProductionTool>(endpoints);
    QElapsedTimer clock;
    ASSERT_TRUE(wait_until([&] {
        return early->splash() && early->splash()->status_label()->text().startsWith(
                                      QStringLiteral("Caricamento confini"));
    }));
    clock.start();
    early.reset();
    EXPECT_LT(clock.elapsed(), 3000);
    QCoreApplication::processEvents(); // any step the loader posted is dropped, not run
}

// A start-up step that gets nothing (no world outlines, and a download that is refused) leaves
// its reason in the debug log, and start-up still reaches the window.
TEST_F(AppWindowTest, AFailedStartUpStepIsWrittenToTheDebugLog) {
    prepare({{QStringLiteral("comuni_small.csv"), QStringLiteral("comuni_italia.csv")}}, false);
    window = std::make_unique<WindProductionTool>(endpoints);
    ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 10000));
    EXPECT_TRUE(window->map_area().globe().outlines().empty());
    QFile log(folder_.filePath(QStringLiteral("debug_log.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[start-up] reading the world outlines failed: no "
                                             "world_countries.json; download failed: ")))
        << text.toStdString();
}

TEST_F(AppWindowTest, InputsHaveBuddiesAndFocusFollowsTheRows) {
    start_with_table();
    const QString labels[] = {QStringLiteral("Nazione"),        QStringLiteral("Sorgente dati"),
                              QStringLiteral("Tipo turbina"),   QStringLiteral("Quantità"),
                              QStringLiteral("Cerca località"), QStringLiteral("Località")};
    std::vector<QWidget*> buddies;
    for (const QString& text : labels) {
        QLabel* found = nullptr;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (QString(label->text()).remove(QLatin1Char('&')) == text)
                found = label;
        ASSERT_NE(found, nullptr) << text.toStdString();
        ASSERT_NE(found->buddy(), nullptr) << text.toStdString();
        buddies.push_back(found->buddy());
    }
    EXPECT_EQ(buddies[0], window->input_panel().country_combo());
    EXPECT_EQ(buddies[3], window->input_panel().quantity_entry());
    EXPECT_EQ(buddies[4], window->input_panel().search_entry());
    EXPECT_EQ(buddies[5], window->input_panel().location_combo());
    // Tab walks the rows in order.
    std::vector<QWidget*> chain;
    for (QWidget* w = window->input_panel().country_combo(); chain.size() < 40;
         w = w->nextInFocusChain()) {
        if (std::find(buddies.begin(), buddies.end(), w) != buddies.end() &&
            std::find(chain.begin(), chain.end(), w) == chain.end())
            chain.push_back(w);
        if (chain.size() == buddies.size())
            break;
    }
    EXPECT_EQ(chain, buddies);
    // Buttons and tabs carry their visible text as accessible name (without the mnemonic's
    // marker, which shows as an underline).
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (!b->text().isEmpty()) {
            EXPECT_EQ(b->accessibleName(), without_mnemonic(b->text())) << b->text().toStdString();
        }
    for (Canvas* canvas : {window->map_area().region_canvas(),
                           window->analysis_panel().canvas(ChartKind::wind_chart),
                           window->analysis_panel().canvas(ChartKind::wind_rose),
                           window->analysis_panel().canvas(ChartKind::solar_chart)})
        EXPECT_FALSE(canvas->accessibleDescription().isEmpty());
}

TEST_F(AppWindowTest, AnalysisPanelIsBuiltAsLaidOut) {
    start_with_table();
    ASSERT_NE(window->analysis_panel().wind_table(), nullptr);
    EXPECT_EQ(window->analysis_panel().wind_table()->columnCount(), 13);
    EXPECT_EQ(window->analysis_panel().wind_table()->rowCount(),
              0); // headings only before the first result
    // The online-places mode: the province and wind maps are out of the notebook until an
    // offline country brings them back.
    EXPECT_EQ(window->map_area().notebook()->count(), 1);
    EXPECT_EQ(window->map_area().notebook()->tabText(0), QStringLiteral("Mappa Regioni"));
    EXPECT_EQ(window->analysis_panel().details_notebook()->tabText(0),
              QStringLiteral("Analisi Impianto Eolico"));
    EXPECT_EQ(window->analysis_panel().details_notebook()->tabText(1),
              QStringLiteral("Analisi Impianto Fotovoltaico"));
    EXPECT_FALSE(window->map_area().reset_map_button()->isEnabled());
    EXPECT_EQ(window->analysis_panel().pv_result_text(),
              QStringLiteral("Attesa caricamento dati solari..."));
    EXPECT_EQ(window->map_area().hover_text(),
              QStringLiteral("Passa il mouse sulla mappa per i dettagli"));
    EXPECT_EQ(window->map_area().anim_style_combo()->count(), 3);
    EXPECT_EQ(window->map_area().anim_style_combo()->currentText(),
              QStringLiteral("Scie (Flusso)"));
    // The enlarged view waits, out of sight, behind the map area in the map area's cell.
    EXPECT_EQ(window->analysis_panel().map_stack()->parentWidget(), &window->analysis_panel());
    EXPECT_EQ(window->analysis_panel().enlarged_view().parentWidget(),
              window->analysis_panel().map_stack());
    EXPECT_EQ(window->analysis_panel().map_stack()->currentWidget(), &window->map_area());
    EXPECT_FALSE(window->analysis_panel().enlarged_view().isVisible());
    // Seven legend entries, each with a 10 x 10 swatch.
    const auto swatches = window->analysis_panel().legend_frame()->findChildren<QWidget*>(
        QStringLiteral("legend_swatch"));
    ASSERT_EQ(swatches.size(), 7);
    for (QWidget* s : swatches)
        EXPECT_EQ(s->size(), QSize(10, 10));
}

} // namespace
} // namespace soffiora::testing

namespace soffiora::testing {
namespace {

TEST_F(AppWindowTest, ArrowKeysTurnTheGlobeAndStillMoveTheCursor) {
    start_with_table();
    QApplication::setActiveWindow(window.get());
    window->input_panel().quantity_entry()->setFocus();
    ASSERT_TRUE(wait_until([this] { return window->input_panel().quantity_entry()->hasFocus(); }));
    window->input_panel().quantity_entry()->setText(QStringLiteral("12"));
    window->input_panel().quantity_entry()->setCursorPosition(2);

    // One step of the globe, taken directly, tells how far one key turns it.
    const double lat0 = window->map_area().globe().center_lat();
    window->map_area().globe()._on_globe_key(Qt::Key_Up);
    const double step = window->map_area().globe().center_lat() - lat0;
    ASSERT_NE(step, 0.0);

    const double lon_before = window->map_area().globe().center_lon();
    QTest::keyClick(window->input_panel().quantity_entry(), Qt::Key_Left);
    EXPECT_EQ(window->input_panel().quantity_entry()->cursorPosition(),
              1); // the entry still has its key
    EXPECT_NE(window->map_area().globe().center_lon(), lon_before);

    // Up is ignored by the entry and travels to its parents: the globe turns once, not once
    // per parent.
    const double lat1 = window->map_area().globe().center_lat();
    QTest::keyClick(window->input_panel().quantity_entry(), Qt::Key_Up);
    EXPECT_DOUBLE_EQ(window->map_area().globe().center_lat() - lat1, step);
}

} // namespace
} // namespace soffiora::testing

namespace soffiora::testing {
namespace {

TEST_F(AppWindowTest, ChartsOpenEnlargedAndEscapeClosesThem) {
    start_with_table();
    choose_country(Country::italy);
    QApplication::setActiveWindow(window.get());
    const std::pair<Canvas*, ChartKind> charts[] = {
        {window->analysis_panel().canvas(ChartKind::wind_chart), ChartKind::wind_chart},
        {window->analysis_panel().canvas(ChartKind::wind_rose), ChartKind::wind_rose},
        {window->analysis_panel().canvas(ChartKind::solar_chart), ChartKind::solar_chart}};
    for (const auto& [canvas, kind] : charts) {
        QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_TRUE(window->analysis_panel().enlarged_view().active()) << int(kind);
        EXPECT_EQ(window->analysis_panel().enlarged_view().type(), kind);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_FALSE(window->analysis_panel().enlarged_view().active()) << int(kind);
    }
    // The table takes a double-click; a single click leaves it alone.
    QTest::mouseClick(window->analysis_panel().wind_table()->viewport(), Qt::LeftButton, {},
                      QPoint(10, 10));
    EXPECT_FALSE(window->analysis_panel().enlarged_view().active());
    QTest::mouseDClick(window->analysis_panel().wind_table()->viewport(), Qt::LeftButton, {},
                       QPoint(10, 10));
    EXPECT_TRUE(window->analysis_panel().enlarged_view().active());
    EXPECT_EQ(window->analysis_panel().enlarged_view().type(), ChartKind::table);
    // Another button than the left one opens nothing.
    window->analysis_panel()._close_fullscreen();
    QTest::mousePress(window->analysis_panel().canvas(ChartKind::wind_rose)->viewport(),
                      Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseRelease(window->analysis_panel().canvas(ChartKind::wind_rose)->viewport(),
                        Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_FALSE(window->analysis_panel().enlarged_view().active());
}

} // namespace
} // namespace soffiora::testing

namespace soffiora::testing {
namespace {

TEST_F(AppWindowTest, TableThatIsNoFileStartsAndSaysWhy) {
    for (const NotAFileCase& c : not_a_file_tables()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(make_not_a_file(c, folder_.filePath(QStringLiteral("comuni_italia.csv"))));
        start({});
        choose_country(Country::italy);
        EXPECT_EQ(window->input_panel().result_text(),
                  problem_text(Problem::no_data) + QLatin1Char('\n') + NOT_A_FILE_REASON);
        EXPECT_EQ(window->input_panel().details_text(), QString());
        window.reset();
    }
}

// Every file the window reads, a pipe nobody writes to, an endless device or a folder: the start
// ends (within the usual wait), the window shows, and choosing Italy (its maps and flag read
// anew) stays answered; what the thing is stays as it was.
TEST_F(AppWindowTest, ShippedFilesThatAreNoFilesNeverHoldTheStartUp) {
    const QString shipped[] = {QStringLiteral("logo.png"), QStringLiteral("flag_it.png"),
                               QStringLiteral("regioni.json"), QStringLiteral("province.json"),
                               QStringLiteral("world_countries.json")};
    prepare({{QStringLiteral("comuni_small.csv"), QStringLiteral("comuni_italia.csv")}});
    for (const QString& name : shipped) {
        for (const NotAFileCase& c : not_a_file_tables()) {
            SCOPED_TRACE(name.toStdString() + ": " + c.name);
            ASSERT_TRUE(make_not_a_file(c, folder_.filePath(name)));
            window = std::make_unique<WindProductionTool>(endpoints);
            ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 10000));
            EXPECT_TRUE(window->isVisible());
            choose_country(Country::italy);
            window->session().location.set(QStringLiteral("Alba (CN)"));
            window->calculate();
            EXPECT_FALSE(window->input_panel().result_text().isEmpty());
            EXPECT_FALSE(QFileInfo(folder_.filePath(name)).isFile() &&
                         !QFileInfo(folder_.filePath(name)).isSymLink());
            window.reset();
        }
        QDir(folder_.filePath(name)).removeRecursively();
        QFile::remove(folder_.filePath(name));
    }
}

TEST_F(AppWindowTest, RowsNotReadAreCountedOnceAndNamedInTheLog) {
    prepare({});
    QFile table(folder_.filePath(QStringLiteral("comuni_italia.csv")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\n"
                "Alba;CN;Piemonte;3100;6200;9300\n"
                "Bra;CN;Piemonte\n"
                "Cuneo;CN;Piemonte;3000;6000;9000\n");
    table.close();
    start({});
    const QString note = QStringLiteral("1 riga del file dati non letta (vedi registro)");
    EXPECT_TRUE(window->input_panel().details_text().endsWith(note))
        << window->input_panel().details_text().toStdString();
    QFile log(debug_log_path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("comuni_italia.csv, line 3: fewer cells than the header"));

    // The next result's details take its place.
    choose_country(Country::italy);
    window->session().location.set(QStringLiteral("Alba (CN)"));
    window->calculate();
    EXPECT_FALSE(window->input_panel().details_text().contains(note));
}

} // namespace
} // namespace soffiora::testing
