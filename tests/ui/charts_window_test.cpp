// The charts, the enlarged view and the PNG export on the real window.
#include "app/settings.h"
#include "app_test_support.h"
#include "charts/chart_geometry.h"
#include "charts/png_export.h"
#include "charts/wind_table.h"
#include "commands/report_export.h"
#include "estimate/chart_image.h"
#include "panels/notice.h"

#include <QDir>
#include <QGraphicsItem>
#include <QGridLayout>
#include <QImageReader>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

using namespace soffiora;
using soffiora::testing::AppWindowTest;
using soffiora::testing::wait_until;

namespace {

QStringList row_texts(QTableWidget* table, int row) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells.append(table->item(row, c) ? table->item(row, c)->text() : QString());
    return cells;
}

class ChartsWindowTest : public AppWindowTest {
protected:
    void start_shown() {
        start_with_table();
        window->resize(1220, 860);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void calculate_for(const QString& label) {
        choose_country(Country::italy);
        window->session().location.set(label);
        window->calculate();
        ASSERT_TRUE(shown_distribution(*window).has_value());
    }
    Canvas* enlarged_canvas() const {
        return qobject_cast<Canvas*>(window->analysis_panel().enlarged_view().component());
    }
    // Waits for the enlarged canvas's first drawing (at its first resize).
    bool enlarged_drawn() {
        return wait_until([this] {
            Canvas* c = enlarged_canvas();
            return c && !c->all_items().isEmpty();
        });
    }
    QGridLayout* panel() const {
        return qobject_cast<QGridLayout*>(window->analysis_panel().layout());
    }
    // What the map cell shows: the map area, or the enlarged view in its place.
    QWidget* in_map_cell() const {
        QLayoutItem* item = panel()->itemAtPosition(1, 0);
        auto* stack = item ? qobject_cast<QStackedWidget*>(item->widget()) : nullptr;
        return stack ? stack->currentWidget() : nullptr;
    }
};

} // namespace

TEST_F(ChartsWindowTest, CalculationDrawsTheThreeSmallChartsWithTheirWorkedGeometry) {
    start_shown();
    calculate_for(QStringLiteral("Torino (TO)"));
    const WindDistribution dist = *shown_distribution(*window);

    // Bar chart: the January bar spans x 43.625 to 52.625 and stacks its ranges from y 155.
    Canvas* chart = window->analysis_panel().canvas(ChartKind::wind_chart);
    QList<QGraphicsItem*> jan;
    for (QGraphicsItem* item : chart->find_withtag("Gen"))
        if (Canvas::tags_of(item).contains("bar"))
            jan.append(item);
    int non_zero = 0;
    for (int count : dist[0])
        non_zero += count > 0;
    ASSERT_EQ(jan.size(), non_zero);
    const QVector<QPointF> first = Canvas::coords_of(jan.first());
    EXPECT_NEAR(first[0].x(), 43.625, 1e-9);
    EXPECT_NEAR(first[1].x(), 52.625, 1e-9);
    EXPECT_NEAR(first[1].y(), 155, 1e-9);
    EXPECT_NEAR(Canvas::coords_of(jan.last())[0].y(), 20, 1e-9); // 31 days reach the top
    EXPECT_EQ(Canvas::text_of(chart->find_withtag("scale").last()), "30g");

    // Rose: centre (125, 85), R = 70; sectors lie over the rings.
    Canvas* rose = window->analysis_panel().canvas(ChartKind::wind_rose);
    EXPECT_EQ(Canvas::coords_of(rose->find_withtag("centre").value(0)),
              (QVector<QPointF>{{122, 82}, {128, 88}}));
    EXPECT_EQ(Canvas::coords_of(rose->find_withtag("ring").last()),
              (QVector<QPointF>{{55, 15}, {195, 155}}));
    EXPECT_EQ(Canvas::text_of(rose->find_withtag("N").value(0)), "N");
    ASSERT_FALSE(rose->find_withtag("sector").isEmpty());

    // Solar: 20 px columns from x 50, drawn in the dark theme the window opens in.
    Canvas* solar = window->analysis_panel().canvas(ChartKind::solar_chart);
    EXPECT_EQ(solar->background(), "#2b2b2b");
    const QList<QGraphicsItem*> jan_solar = solar->find_withtag("Gen");
    ASSERT_EQ(jan_solar.size(), 4);
    EXPECT_NEAR(Canvas::coords_of(jan_solar[0])[0].x(), 50, 1e-9);
    EXPECT_NEAR(Canvas::coords_of(jan_solar[0])[1].x(), 70, 1e-9);
    EXPECT_EQ(Canvas::fill_of(solar->find_withtag("month").value(0)), "lightgray");
    EXPECT_EQ(solar->find_withtag("legend").size(), 8);
    EXPECT_EQ(solar->find_withtag("precip").size(), 1);

    // Each drawing replaces the last one rather than adding to it.
    const int items = chart->all_items().size();
    window->calculate();
    EXPECT_EQ(chart->all_items().size(), items);
}

// The solar chart's texts and axes take the theme's colours: a switch draws it again in them,
// so it never shows light-grey text and white axes on white.
TEST_F(ChartsWindowTest, SolarChartIsRedrawnAtEachThemeSwitch) {
    start_shown();
    calculate_for(QStringLiteral("Torino (TO)"));
    Canvas* solar = window->analysis_panel().canvas(ChartKind::solar_chart);
    EXPECT_EQ(solar->background(), "#2b2b2b");
    EXPECT_EQ(Canvas::fill_of(solar->find_withtag("month").value(0)), "lightgray");
    EXPECT_EQ(Canvas::outline_of(solar->find_withtag("axis").value(0)), "white");
    window->toggle_theme(); // to light
    EXPECT_EQ(solar->background(), "white");
    EXPECT_EQ(Canvas::fill_of(solar->find_withtag("month").value(0)), "gray");
    EXPECT_EQ(Canvas::outline_of(solar->find_withtag("axis").value(0)), "black");
    window->toggle_theme(); // and back
    EXPECT_EQ(solar->background(), "#2b2b2b");
    EXPECT_EQ(Canvas::outline_of(solar->find_withtag("axis").value(0)), "white");
}

// The small solar canvas is exactly as tall as its drawing: the legend must lie within it.
TEST_F(ChartsWindowTest, SolarLegendIsInsideTheSmallCanvas) {
    start_shown();
    calculate_for(QStringLiteral("Torino (TO)"));
    window->analysis_panel().details_notebook()->setCurrentWidget(
        window->analysis_panel().tab(AnalysisTab::solar));
    Canvas* solar = window->analysis_panel().canvas(ChartKind::solar_chart);
    ASSERT_TRUE(wait_until([&] { return solar->isVisible(); }));
    // What the view shows of its scene: the drawing is scaled down whole when the canvas is
    // narrower than the drawing's nominal size.
    const QRectF visible = solar->mapToScene(solar->viewport()->rect()).boundingRect();
    for (QGraphicsItem* item : solar->find_withtag("legend")) {
        const QRectF box = item->sceneBoundingRect();
        EXPECT_TRUE(visible.contains(box.center())) << Canvas::text_of(item).toStdString();
        EXPECT_GE(box.top(), 0);
    }
}

TEST_F(ChartsWindowTest, OpeningBeforeAnyResultUsesTheSyntheticModel) {
    start_shown();
    ASSERT_FALSE(shown_distribution(*window).has_value());
    struct Case {
        QString label;
        double kwh;
    };
    // "Bra (CN)" is in the table with 2900 kWh; an online label is not, and counts as 3200.
    const std::vector<Case> cases = {
        {"Bra (CN)", 2900},
        {"Lione (France) [lat: 45.75, lon: 4.85]", 3200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        window->session().location.set(c.label);
        window->analysis_panel()._open_fullscreen(ChartKind::wind_chart);
        EXPECT_EQ(window->analysis_panel().enlarged_view().distribution(),
                  calculate_monthly_wind_distribution(c.kwh));
        EXPECT_EQ(window->analysis_panel().enlarged_view().rose(),
                  calculate_wind_rose_data(c.label.toStdString(), c.kwh));
        ASSERT_TRUE(enlarged_drawn());
        Canvas* canvas = enlarged_canvas();
        // Drawn at the canvas's own size: the whole plot width, the full month keys.
        const double w = canvas->canvas_width();
        EXPECT_GT(w, 400);
        const QList<QGraphicsItem*> months = canvas->find_withtag("month");
        ASSERT_EQ(months.size(), 12);
        EXPECT_EQ(Canvas::text_of(months[0]), "Gen");
        const double column = (w - 55) / 12;
        EXPECT_NEAR(Canvas::coords_of(months[11])[0].x(), 40 + 11.5 * column, 1e-9);
        EXPECT_NEAR(Canvas::coords_of(months[11])[0].y(), canvas->canvas_height() - 13, 1e-9);
    }
    window->session().location.set(QStringLiteral("Bra (CN)"));
    window->analysis_panel()._open_fullscreen(ChartKind::solar_chart);
    const SolarData expected = calculate_offline_solar_data(
        std::nullopt, std::nullopt, "Bra (CN)"); // the label stands for the region
    EXPECT_EQ(window->analysis_panel().enlarged_view().solar().sunny, expected.sunny);
    EXPECT_EQ(window->analysis_panel().enlarged_view().solar().precip, expected.precip);
    ASSERT_TRUE(enlarged_drawn());
    EXPECT_EQ(enlarged_canvas()->background(), "#2b2b2b"); // the solar chart sets its own
}

TEST_F(ChartsWindowTest, EachKindTakesTheMapAreaWithItsTitleAndLegend) {
    start_shown();
    calculate_for(QStringLiteral("Torino (TO)"));
    struct Case {
        ChartKind kind;
        QString title;
        bool canvas, legend;
    };
    const std::vector<Case> cases = {
        {ChartKind::table, "Tabella di Analisi Velocità del Vento (Giorni/Mese)", false, false},
        {ChartKind::wind_chart, "Grafico Velocità del Vento (Giorni/Mese) - Ingrandito", true,
         true},
        {ChartKind::wind_rose, "Rosa dei Venti (Distribuzione Ore/Direzione) - Ingrandito", true,
         true},
        {ChartKind::solar_chart, "Grafico Nuvoloso, Soleggiato, e Giorni di Pioggia (Ingrandito)",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        QPointer<QWidget> previous = window->analysis_panel().enlarged_view().component();
        window->analysis_panel()._open_fullscreen(c.kind);
        EXPECT_TRUE(window->analysis_panel().enlarged_view().active());
        EXPECT_EQ(window->analysis_panel().enlarged_view().type(), c.kind);
        EXPECT_EQ(in_map_cell(), &window->analysis_panel().enlarged_view());
        EXPECT_FALSE(window->map_area().notebook()->isVisible());
        EXPECT_TRUE(window->analysis_panel().enlarged_view().isVisible());
        EXPECT_TRUE(previous.isNull()); // the earlier component is gone
        auto* title = window->analysis_panel().enlarged_view().findChild<QLabel*>("fs_title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), c.title);
        EXPECT_EQ(title->font().pointSize(), 11);
        EXPECT_TRUE(title->font().bold());
        EXPECT_EQ(window->analysis_panel().enlarged_view().findChildren<QLabel*>("fs_title").size(),
                  1);
        EXPECT_EQ(enlarged_canvas() != nullptr, c.canvas);
        auto* legend = window->analysis_panel().enlarged_view().findChild<QWidget*>("fs_legend");
        EXPECT_EQ(legend != nullptr, c.legend);
        if (legend) {
            EXPECT_EQ(legend->layout()->count(), 7);
        }
        if (c.canvas) {
            ASSERT_TRUE(enlarged_drawn());
            EXPECT_GT(enlarged_canvas()->canvas_height(), 180);
        }
    }
}

TEST_F(ChartsWindowTest, EnlargedTableShowsTheRowsAndFollowsNewResults) {
    start_shown();
    calculate_for(QStringLiteral("Torino (TO)"));
    window->analysis_panel()._open_fullscreen(ChartKind::table);
    auto* table = qobject_cast<QTableWidget*>(window->analysis_panel().enlarged_view().component());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 7);
    ASSERT_EQ(table->columnCount(), 13);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Velocità");
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Gen");
    EXPECT_EQ(table->horizontalHeaderItem(12)->text(), "Dic");
    EXPECT_EQ(table->columnWidth(0), 120);
    EXPECT_GE(table->columnWidth(1), 42);
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(row_texts(table, r), row_texts(window->analysis_panel().wind_table(), r)) << r;

    window->session().location.set(QStringLiteral("Bra (CN)"));
    window->calculate();
    ASSERT_EQ(table->rowCount(), 7);
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(row_texts(table, r), row_texts(window->analysis_panel().wind_table(), r)) << r;
    EXPECT_EQ(table->item(6, 0)->text(), "40-50 km/h");
}

TEST_F(ChartsWindowTest, OpenChartFollowsResultsAndResizes) {
    start_shown();
    calculate_for(QStringLiteral("Torino (TO)"));
    window->analysis_panel()._open_fullscreen(ChartKind::wind_rose);
    ASSERT_TRUE(enlarged_drawn());
    Canvas* canvas = enlarged_canvas();
    const auto centre_of = [&] {
        const QVector<QPointF> box = Canvas::coords_of(canvas->find_withtag("centre").value(0));
        return box.size() == 2 ? (box[0] + box[1]) / 2 : QPointF(-1, -1);
    };
    const auto expected_centre = [&] {
        return QPointF(canvas->canvas_width() / 2.0, canvas->canvas_height() / 2.0 - 5);
    };
    EXPECT_EQ(centre_of(), expected_centre());

    // A new result: the rose is redrawn from it.
    window->session().location.set(QStringLiteral("Alba (CN) - Alba Est"));
    window->calculate();
    EXPECT_EQ(window->analysis_panel().enlarged_view().rose(),
              *shown_rose(*window));
    const int sectors = canvas->find_withtag("sector").size();
    EXPECT_GT(sectors, 0);

    // A larger window: the rose is redrawn at the canvas's new size from the latest data.
    const QSize before(canvas->canvas_width(), canvas->canvas_height());
    window->resize(1400, 1000);
    ASSERT_TRUE(wait_until([&] {
        return QSize(canvas->canvas_width(), canvas->canvas_height()) != before &&
               centre_of() == expected_centre();
    }));
    EXPECT_EQ(window->analysis_panel().enlarged_view().rose(),
              *shown_rose(*window));
    EXPECT_EQ(canvas->find_withtag("sector").size(), sectors);

    // The solar view shows the solar days of the estimate shown.
    window->analysis_panel()._open_fullscreen(ChartKind::solar_chart);
    ASSERT_TRUE(enlarged_drawn());
    EXPECT_EQ(window->analysis_panel().enlarged_view().solar().sunny, shown_solar(*window)->sunny);
}

// The rose's ring values and its "N" never overlap, small or enlarged, at any scale.
TEST_F(ChartsWindowTest, TheRoseKeepsItsNorthClearOfTheRingValues) {
    start_shown();
    calculate_for(QStringLiteral("Torino (TO)"));
    window->analysis_panel()._open_fullscreen(ChartKind::wind_rose);
    ASSERT_TRUE(enlarged_drawn());
    for (Canvas* canvas :
         {window->analysis_panel().canvas(ChartKind::wind_rose), enlarged_canvas()}) {
        SCOPED_TRACE(canvas->objectName().toStdString());
        const QList<QGraphicsItem*> north = canvas->find_withtag("N");
        const QList<QGraphicsItem*> rings = canvas->find_withtag("ring_label");
        ASSERT_EQ(north.size(), 1);
        ASSERT_GE(rings.size(), 2);
        for (QGraphicsItem* ring : rings)
            EXPECT_FALSE(ring->sceneBoundingRect().intersects(north[0]->sceneBoundingRect()))
                << ring->sceneBoundingRect().x() << "," << ring->sceneBoundingRect().y();
    }
}

TEST_F(ChartsWindowTest, ClosingBringsTheMapsBackAndKeepsTheComponentHidden) {
    start_shown();
    calculate_for(QStringLiteral("Torino (TO)"));
    // A click on the small chart opens it; a click on the rose switches the view.
    QTest::mouseClick(window->analysis_panel().canvas(ChartKind::wind_chart)->viewport(),
                      Qt::LeftButton, {}, {50, 50});
    EXPECT_EQ(window->analysis_panel().enlarged_view().type(), ChartKind::wind_chart);
    QTest::mouseClick(window->analysis_panel().canvas(ChartKind::wind_rose)->viewport(),
                      Qt::LeftButton, {}, {50, 50});
    EXPECT_EQ(window->analysis_panel().enlarged_view().type(), ChartKind::wind_rose);
    ASSERT_TRUE(enlarged_drawn());
    QPointer<QWidget> kept = window->analysis_panel().enlarged_view().component();

    auto* close = window->analysis_panel().enlarged_view().findChild<QPushButton*>("fs_close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Chiudi [X]");
    close->click();
    EXPECT_FALSE(window->analysis_panel().enlarged_view().active());
    EXPECT_FALSE(window->analysis_panel().enlarged_view().type().has_value());
    EXPECT_EQ(in_map_cell(), &window->map_area());
    EXPECT_TRUE(window->map_area().notebook()->isVisible());
    EXPECT_FALSE(window->analysis_panel().enlarged_view().isVisible());
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(window->analysis_panel().enlarged_view().component(), kept.data());
    EXPECT_FALSE(kept->isVisible());

    // Closed: a second close and a new result change nothing; a theme switch still reaches
    // the kept canvas.
    window->analysis_panel()._close_fullscreen();
    EXPECT_EQ(in_map_cell(), &window->map_area());
    const int items = enlarged_canvas()->all_items().size();
    window->session().location.set(QStringLiteral("Bra (CN)"));
    window->calculate();
    EXPECT_EQ(enlarged_canvas()->all_items().size(), items);
    EXPECT_NE(window->analysis_panel().enlarged_view().rose(),
              *shown_rose(*window));
    EXPECT_EQ(enlarged_canvas()->background(), "#2b2b2b"); // opened in the dark theme
    window->toggle_theme();                                // dark -> light
    EXPECT_EQ(enlarged_canvas()->background(), "white");
    window->toggle_theme(); // light -> dark
    EXPECT_EQ(enlarged_canvas()->background(), "#2b2b2b");

    // Escape closes it too.
    window->analysis_panel()._open_fullscreen(ChartKind::table);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->analysis_panel().enlarged_view().active());
    EXPECT_EQ(in_map_cell(), &window->map_area());
}

// The map area's cell asks for the room of what it shows: the enlarged view, kept out of sight
// after closing, does not hold the window wider or taller than the maps need.
TEST_F(ChartsWindowTest, TheMapCellAsksOnlyForTheRoomOfWhatItShows) {
    start_shown();
    calculate_for(QStringLiteral("Torino (TO)"));
    QStackedWidget* cell = window->analysis_panel().map_stack();
    const QSize maps_least = cell->minimumSizeHint();
    EXPECT_EQ(maps_least, window->map_area().minimumSizeHint());
    window->analysis_panel()._open_fullscreen(ChartKind::solar_chart); // the widest title
    EXPECT_EQ(cell->currentWidget(), &window->analysis_panel().enlarged_view());
    EXPECT_EQ(cell->minimumSizeHint().width(),
              window->analysis_panel().enlarged_view().minimumSizeHint().width());
    window->analysis_panel()._close_fullscreen();
    EXPECT_EQ(cell->currentWidget(), &window->map_area());
    EXPECT_EQ(cell->minimumSizeHint(), maps_least);
    EXPECT_EQ(cell->sizePolicy(), window->map_area().sizePolicy());
}

// Closed from the keyboard, the view hands the focus to the maps that take its place, so that
// it is not lost with the hidden close button.
TEST_F(ChartsWindowTest, ClosingFromTheKeyboardLeavesTheFocusOnTheMaps) {
    start_shown();
    calculate_for(QStringLiteral("Torino (TO)"));
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->analysis_panel()._open_fullscreen(ChartKind::wind_rose);
    auto* close = window->analysis_panel().enlarged_view().findChild<QPushButton*>("fs_close");
    ASSERT_NE(close, nullptr);
    close->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(wait_until([close] { return close->hasFocus(); }));
    QTest::keyClick(close, Qt::Key_Space);
    EXPECT_FALSE(window->analysis_panel().enlarged_view().active());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(window->map_area().isAncestorOf(focus)) << focus->metaObject()->className();
}

TEST_F(ChartsWindowTest, EnlargedChartOpensOnTheThemesBackgroundAndFollowsTheSwitch) {
    start_shown();
    calculate_for(QStringLiteral("Torino (TO)"));
    ASSERT_TRUE(window->session().dark_theme());
    for (const ChartKind kind : {ChartKind::wind_chart, ChartKind::wind_rose}) {
        window->analysis_panel()._open_fullscreen(kind);
        ASSERT_TRUE(enlarged_drawn());
        EXPECT_EQ(enlarged_canvas()->background(), "#2b2b2b") << int(kind);
    }
    window->toggle_theme();
    EXPECT_EQ(enlarged_canvas()->background(), "white");
    window->analysis_panel()._open_fullscreen(ChartKind::wind_chart);
    EXPECT_EQ(enlarged_canvas()->background(), "white");
    window->toggle_theme();
    EXPECT_EQ(enlarged_canvas()->background(), "#2b2b2b");
    // The table has no background of its own; a switch leaves it alone.
    window->analysis_panel()._open_fullscreen(ChartKind::table);
    window->toggle_theme();
    ASSERT_NE(qobject_cast<QTableWidget*>(window->analysis_panel().enlarged_view().component()),
              nullptr);
    EXPECT_EQ(window->analysis_panel().enlarged_view().component()->parentWidget(),
              &window->analysis_panel().enlarged_view());
}

// ---------------------------------------------------------------- PNG export

class ChartsExportTest : public ChartsWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(out_.isValid());
        start_shown();
        calculate_for(QStringLiteral("Torino (TO)"));
    }
    void TearDown() override {
        set_save_dialog_hook({});
        set_saved_answer_hook({});
        set_folder_opener({});
        ChartsWindowTest::TearDown();
    }
    // Answers the save dialog with the given path, recording the name it offered.
    void answer(const QString& path) {
        set_save_dialog_hook([this, path](const SaveRequest& request) {
            offered.push_back(request.default_name);
            requests.push_back(request);
            return path;
        });
    }
    QTemporaryDir out_;
    std::vector<QString> offered;
    std::vector<SaveRequest> requests;
};

// How many pixels of the rectangle differ from the colour (a text drawn there, a legend).
static int pixels_unlike(const QImage& image, const QRect& box, const QColor& colour) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y).rgb() != colour.rgb())
                ++count;
    return count;
}

static bool holds_colour(const QImage& image, const QRect& box, const QColor& colour) {
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

// The saved chart is the chart as the enlarged view draws it, large, under its title, the place
// and the inputs, with the legend of the speed ranges, in the theme shown.
TEST_F(ChartsExportTest, SavesTheChartLargeWithItsTitlePlaceAndLegend) {
    struct Case {
        ChartKind kind;
        QString name;
    };
    const std::vector<Case> cases = {{ChartKind::wind_chart, "Grafico_mensile_Torino_TO.png"},
                                     {ChartKind::wind_rose, "Rosa_venti_Torino_TO.png"},
                                     {ChartKind::solar_chart, "Grafico_solare_Torino_TO.png"}};
    for (const Theme theme : {Theme::dark, Theme::light}) {
        window->apply_theme(theme);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name.toStdString() + (theme == Theme::dark ? " dark" : " light"));
            messages.clear();
            offered.clear();
            const QString path = out_.filePath(c.name);
            answer(path);
            window->save_canvas(c.kind);
            ASSERT_EQ(offered, std::vector<QString>{c.name});
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].kind, MessageKind::information);
            EXPECT_EQ(messages[0].title, "Salvato");
            EXPECT_EQ(messages[0].text, "Immagine salvata con successo!");
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), "png");
            const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull());
            const ChartImageLayout layout = chart_image_layout(c.kind);
            EXPECT_EQ(image.size(), layout.size);
            EXPECT_GE(image.width(), 1200);
            EXPECT_TRUE(image == chart_image(c.kind, *window->exportable_result(), theme)
                                     .convertToFormat(QImage::Format_ARGB32));
            // On the theme's background, with a title written above the chart.
            const QColor background(chart_background(theme));
            EXPECT_EQ(image.pixelColor(2, 2).rgb(), background.rgb());
            EXPECT_GT(pixels_unlike(image, layout.title, background), 2000);
            EXPECT_GT(pixels_unlike(image, layout.chart, background), 20000);
            // The wind charts' legend: every range's colour.
            EXPECT_EQ(layout.legend.isEmpty(), c.kind == ChartKind::solar_chart);
            if (!layout.legend.isEmpty()) {
                for (const char* range : RANGE_COLORS)
                    EXPECT_TRUE(holds_colour(image, layout.legend, QColor(range))) << range;
            }
        }
    }
    // What the title's lines say.
    EXPECT_EQ(chart_image_lines(ChartKind::wind_rose, *window->exportable_result()),
              (QStringList{QStringLiteral("Torino (TO), Piemonte"),
                           QStringLiteral("Turbina da 2 kW · stime offline")}));
    window->input_panel().set_quantity(QStringLiteral("3"));
    window->calculate();
    EXPECT_EQ(chart_image_lines(ChartKind::solar_chart, *window->exportable_result()).at(1),
              QStringLiteral("3 impianti fotovoltaici da 2 kWp · stime offline"));
}

// Each "Salva … PNG" button offers its own chart's file name and saves that chart.
TEST_F(ChartsExportTest, EachSaveButtonSavesItsOwnChart) {
    const struct {
        QPushButton* button;
        ChartKind kind;
        QString name;
    } cases[] = {
        {window->analysis_panel().save_button(ChartKind::wind_chart), ChartKind::wind_chart,
         "Grafico_mensile_Torino_TO.png"},
        {window->analysis_panel().save_button(ChartKind::wind_rose), ChartKind::wind_rose,
         "Rosa_venti_Torino_TO.png"},
        {window->analysis_panel().save_button(ChartKind::solar_chart), ChartKind::solar_chart,
         "Grafico_solare_Torino_TO.png"},
    };
    window->analysis_panel().details_notebook()->setCurrentWidget(
        window->analysis_panel().tab(AnalysisTab::solar));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        offered.clear();
        const QString path = out_.filePath(QStringLiteral("by_button_") + c.name);
        answer(path);
        ASSERT_TRUE(c.button->isEnabled());
        c.button->click();
        EXPECT_EQ(offered, std::vector<QString>{c.name});
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.convertToFormat(QImage::Format_ARGB32) ==
                    chart_image(c.kind, *window->exportable_result(),
                                window->session().current_theme)
                        .convertToFormat(QImage::Format_ARGB32));
    }
}

// Every confirmation says where the file went: the PDF's and the CSV's box names it and offers
// its folder, which opens through the desktop's handler; the PNG's box keeps its sentence and the
// notice at the window's foot names the file.
TEST_F(ChartsExportTest, ConfirmationsNameTheFileAndOfferItsFolder) {
    std::vector<QString> opened;
    set_folder_opener([&opened](const QString& folder) {
        opened.push_back(folder);
        return true;
    });
    set_saved_answer_hook([](const MessageRecord&) { return true; });
    const QString pdf = out_.filePath(QStringLiteral("report.pdf"));
    answer(pdf);
    window->export_report_pdf();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].offers_folder);
    EXPECT_TRUE(messages[0].text.endsWith(QDir::toNativeSeparators(pdf)));
    EXPECT_EQ(opened, std::vector<QString>{QFileInfo(pdf).absolutePath()});

    // Closing the box opens nothing.
    set_saved_answer_hook({});
    answer(out_.filePath(QStringLiteral("dati.csv")));
    window->export_csv();
    EXPECT_EQ(opened.size(), 1u);

    messages.clear();
    const QString png = out_.filePath(QStringLiteral("rosa.png"));
    answer(png);
    window->save_canvas(ChartKind::wind_rose);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].offers_folder);
    EXPECT_EQ(messages[0].text, QStringLiteral("Immagine salvata con successo!"));
    EXPECT_TRUE(window->notice().isVisible());
    EXPECT_EQ(window->notice().notice_text(),
              QStringLiteral("Immagine salvata: %1").arg(QDir::toNativeSeparators(png)));
    // At the foot of the window, inside it.
    const QRect at(window->notice().mapTo(window.get(), QPoint(0, 0)), window->notice().size());
    EXPECT_TRUE(window->rect().contains(at));
    EXPECT_GT(at.top(), window->height() / 2);
    set_folder_opener({});
}

TEST(ChartsPngName, NamesThePlace) {
    ReportData data;
    data.city = QStringLiteral("Sant'Antioco");
    data.province = QStringLiteral("SU");
    EXPECT_EQ(chart_file_name(ChartKind::wind_chart, data),
              QStringLiteral("Grafico_mensile_Sant'Antioco_SU.png"));
    data.city = QStringLiteral("San Gavino Monreale");
    EXPECT_EQ(chart_file_name(ChartKind::solar_chart, data),
              QStringLiteral("Grafico_solare_San_Gavino_Monreale_SU.png"));
    data.city = QStringLiteral("a/b:c");
    data.province = QString();
    EXPECT_EQ(chart_file_name(ChartKind::wind_rose, data), QStringLiteral("Rosa_venti_a_b_c.png"));
}

TEST_F(ChartsExportTest, EachDialogSaysWhatItSavesAndOpensWhereTheLastExportWent) {
    const QString first_folder = save_dialog_folder();
    ASSERT_TRUE(QDir(out_.path()).mkpath(QStringLiteral("reports")));
    const QString reports = QDir(out_.filePath(QStringLiteral("reports"))).absolutePath();
    answer(out_.filePath(QStringLiteral("reports/rosa.png")));
    window->save_canvas(ChartKind::wind_rose);
    answer(out_.filePath(QStringLiteral("report.pdf")));
    window->export_report_pdf();
    answer(out_.filePath(QStringLiteral("dati.csv")));
    window->export_csv();
    ASSERT_EQ(requests.size(), 3u);
    const struct {
        const char *title, *filter, *suffix;
    } expected[] = {{"Salva grafico PNG", "Immagine PNG (*.png)", ".png"},
                    {"Salva report PDF", "Documento PDF (*.pdf)", ".pdf"},
                    {"Salva dati CSV", "File CSV (*.csv)", ".csv"}};
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(requests[i].title, QString::fromUtf8(expected[i].title));
        EXPECT_EQ(requests[i].filter, QString::fromUtf8(expected[i].filter));
        EXPECT_EQ(requests[i].default_suffix, QString::fromUtf8(expected[i].suffix));
    }
    // Each opens where the export before it went.
    EXPECT_EQ(requests[0].folder, first_folder);
    EXPECT_EQ(requests[1].folder, reports);
    EXPECT_EQ(requests[2].folder, QDir(out_.path()).absolutePath());

    // Kept between runs in the program's own settings file, in the folder the test chose.
    EXPECT_EQ(QFileInfo(settings_file()).absolutePath(), QDir(folder_.path()).absolutePath());
    EXPECT_EQ(QFileInfo(settings_file()).fileName(), QStringLiteral("soffiora.conf"));
    window.reset();
    EXPECT_EQ(save_dialog_folder(), QDir(out_.path()).absolutePath());
    EXPECT_FALSE(QFileInfo::exists(folder_.filePath(QStringLiteral("QtProject.conf"))));
    // A remembered folder that has gone: the dialog opens where it did at first.
    ASSERT_TRUE(QDir(reports).removeRecursively());
    remember_export_folder(reports + QStringLiteral("/rosa.png"));
    EXPECT_EQ(save_dialog_folder(), first_folder);
}

TEST_F(ChartsExportTest, CancelWritesNothingAndSaysNothing) {
    answer(QString());
    window->save_canvas(ChartKind::wind_rose);
    EXPECT_EQ(offered, std::vector<QString>{"Rosa_venti_Torino_TO.png"});
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QDir(out_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ChartsExportTest, FailuresReportTheErrorAndLeaveNoFile) {
    const QString prefix = QStringLiteral("Impossibile salvare l'immagine: ");
    struct Case {
        QString path;
        QString leftover; // a file that must not exist afterwards
    };
    const std::vector<Case> cases = {
        {out_.filePath("missing/folder/grafico.png"), out_.filePath("missing")},
        // Another extension is refused rather than given PNG bytes under a wrong name.
        {out_.filePath("grafico.jpg"), out_.filePath("grafico.jpg")},
        {out_.filePath("grafico"), out_.filePath("grafico")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        messages.clear();
        answer(c.path);
        window->save_canvas(ChartKind::wind_chart);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, MessageKind::error);
        EXPECT_EQ(messages[0].title, "Errore");
        EXPECT_TRUE(messages[0].text.startsWith(prefix)) << messages[0].text.toStdString();
        EXPECT_GT(messages[0].text.size(), prefix.size()); // the failure's own message follows
        EXPECT_FALSE(QFileInfo::exists(c.leftover));
    }
    EXPECT_TRUE(
        QDir(out_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // An upper-case extension is still a PNG name.
    messages.clear();
    answer(out_.filePath("GRAFICO.PNG"));
    window->save_canvas(ChartKind::wind_chart);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Salvato");
}

TEST(ChartsPng, AFailedWriteKeepsTheEarlierFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("grafico.png");
    QImage first(8, 6, QImage::Format_RGB32);
    first.fill(Qt::red);
    ASSERT_TRUE(write_png(first, path).isEmpty());
    // A null image cannot be written: the earlier file stays whole.
    EXPECT_FALSE(write_png(QImage(), path).isEmpty());
    const QImage back(path);
    ASSERT_EQ(back.size(), QSize(8, 6));
    EXPECT_EQ(back.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"grafico.png"});
}

// ---------------------------------------------------------------- report and CSV export

TEST_F(ChartsExportTest, TheExportsWriteTheShownOfflineResult) {
    const ReportData* shown = window->exportable_result();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(window->analysis_panel().export_pdf_button()->isEnabled());
    EXPECT_TRUE(window->analysis_panel().export_csv_button()->isEnabled());
    // The place, the inputs and the texts are the window's.
    EXPECT_EQ(shown->label, "Torino (TO)");
    EXPECT_EQ(shown->city, "Torino");
    EXPECT_EQ(shown->province, "TO");
    EXPECT_EQ(shown->region, "Piemonte");
    EXPECT_TRUE(shown->latitude.has_value());
    EXPECT_EQ(shown->kw, window->input_panel().turbine_kw());
    EXPECT_EQ(shown->source, DataSource::offline_model);
    EXPECT_FALSE(shown->download_date.isValid());
    EXPECT_EQ(shown->result, window->input_panel().result_text());
    EXPECT_EQ(shown->details, window->input_panel().details_text());
    EXPECT_EQ(shown->pv_result, window->analysis_panel().pv_result_text());
    EXPECT_EQ(shown->distribution, *shown_distribution(*window));
    // The expected figure the result shows, as the CSV writes it (no thousands separator).
    const QString expected_line = window->input_panel().result_text().split('\n').value(2);
    QString expected_figure = expected_line.section(':', 1).trimmed();
    expected_figure.remove(" kWh/anno").remove('.');
    EXPECT_EQ(plain_kwh(shown->wind_expected), expected_figure);

    const QString csv_path = out_.filePath("stima.csv");
    answer(csv_path);
    window->analysis_panel().export_csv_button()->click();
    ASSERT_EQ(offered, std::vector<QString>{"Stima_Torino (TO).csv"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::information);
    // The box names the file and offers its folder.
    EXPECT_EQ(messages[0].text, QStringLiteral("File CSV salvato con successo: %1")
                                    .arg(QDir::toNativeSeparators(csv_path)));
    EXPECT_TRUE(messages[0].offers_folder);
    QFile csv(csv_path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")); // UTF-8 with its mark, for spreadsheets
    const QString csv_text = QString::fromUtf8(bytes.mid(3));
    EXPECT_EQ(csv_text, estimate_csv(*shown));
    EXPECT_TRUE(csv_text.contains(expected_figure));

    messages.clear();
    offered.clear();
    const QString pdf_path = out_.filePath("report.pdf");
    answer(pdf_path);
    window->analysis_panel().export_pdf_button()->click();
    ASSERT_EQ(offered, std::vector<QString>{"Report_Torino (TO).pdf"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Report salvato con successo: %1")
                                    .arg(QDir::toNativeSeparators(pdf_path)));
    EXPECT_TRUE(messages[0].offers_folder);
    QFile pdf(pdf_path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(ChartsExportTest, NothingToExportAfterAnErrorAndAFailedWriteSaysSo) {
    // A quantity that is not valid replaces the result with a message: the exports go grey.
    window->input_panel().set_quantity(QStringLiteral("0"));
    window->calculate();
    EXPECT_EQ(window->exportable_result(), nullptr);
    EXPECT_FALSE(window->analysis_panel().export_pdf_button()->isEnabled());
    EXPECT_FALSE(window->analysis_panel().export_csv_button()->isEnabled());
    answer(out_.filePath("x.csv"));
    window->export_csv();
    EXPECT_TRUE(offered.empty());
    EXPECT_TRUE(messages.empty());

    window->input_panel().set_quantity(QStringLiteral("3"));
    window->calculate();
    ASSERT_NE(window->exportable_result(), nullptr);
    EXPECT_EQ(window->exportable_result()->quantity, 3);
    // A search that finds no place puts its message in the result's place: nothing to export.
    window->input_panel().set_search_text(QStringLiteral("nessun luogo così"));
    window->places().filter_places(window->input_panel().search_text());
    ASSERT_EQ(window->input_panel().result_text(), QStringLiteral("Nessuna località trovata."));
    EXPECT_EQ(window->exportable_result(), nullptr);
    EXPECT_FALSE(window->analysis_panel().export_csv_button()->isEnabled());
    window->input_panel().set_search_text(QString());
    window->places().filter_places(window->input_panel().search_text());
    ASSERT_NE(window->exportable_result(), nullptr);
    for (const bool pdf : {true, false}) {
        SCOPED_TRACE(pdf ? "pdf" : "csv");
        messages.clear();
        answer(out_.filePath(pdf ? "missing/report.pdf" : "missing/stima.csv"));
        pdf ? window->export_report_pdf() : window->export_csv();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, MessageKind::error);
        EXPECT_TRUE(messages[0].text.startsWith(pdf ? "Impossibile salvare il report: "
                                                    : "Impossibile salvare il file CSV: "))
            << messages[0].text.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(out_.filePath("missing")));
}
