// The analysis panel built alone, without the window or its maps (plain widgets stand in the map
// cell): the charts come from the table of charts, a result is shown whole, and without one
// nothing hands figures on.
#include "panels/analysis_panel.h"

#include "canvas/canvas.h"
#include "charts/enlarged_view.h"
#include "estimate/estimate.h"
#include "estimate/estimate_rules.h"
#include "online/climate_fetch.h"
#include "panels/fading.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>

namespace soffiora {
namespace {

// Drives an AnalysisPanel through its states, from waiting to a result, no result and loading, and
// through its tabs and enlarged view. The fixture builds a new, visible panel for each test, and
// result() supplies the figures to show. hand_on_buttons() gathers the copy, export and save
// buttons, so that a test can check them together after each change of state. Several tests walk
// chart_rows(), so a chart added to that table is checked without a new test.
class AnalysisPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.location.set(QStringLiteral("Alba (CN)"));
        // Neither widget gets a parent here and the fixture does not delete them: the panel takes
        // them into its own widget tree, and Qt deletes children with their parent.
        map = new QWidget;
        hover = new QWidget;
        panel = std::make_unique<AnalysisPanel>(session, map, hover);
        panel->resize(900, 700);
        panel->show();
    }
    // The figures come from the real offline estimate, so the texts and the distribution belong
    // together. Tests compare the panel with the same ReportData and hold no figures of their own.
    static ReportData result() {
        LocationRecord record;
        record.kwh_1kw = 3340;
        record.city = "Alba";
        record.province = "CN";
        record.region = "Piemonte";
        return offline_estimate("Alba (CN)", record, 2, 1);
    }
    // The buttons that hand a shown result on.
    std::vector<QPushButton*> hand_on_buttons() const {
        std::vector<QPushButton*> buttons{panel->copy_data_button(), panel->export_pdf_button(),
                                          panel->export_csv_button()};
        // A row without a picture has no canvas and so nothing to save; it is left out.
        for (const ChartRow& row : chart_rows())
            if (row.picture)
                buttons.push_back(panel->save_button(row.kind));
        return buttons;
    }

    // Declared before the panel so that it is destroyed after it, as members go in reverse order
    // and the panel was handed this session.
    Session session;
    QWidget* map = nullptr;
    QWidget* hover = nullptr;
    std::unique_ptr<AnalysisPanel> panel;
};

TEST_F(AnalysisPanelTest, EveryChartOfTheTableSitsOnItsTabWithItsSaveButton) {
    EXPECT_EQ(panel->map_stack()->currentWidget(), map);
    EXPECT_EQ(hover->parentWidget(), panel.get());
    for (const ChartRow& row : chart_rows()) {
        SCOPED_TRACE(row.name.toStdString());
        if (!row.picture) {
            EXPECT_EQ(panel->canvas(row.kind), nullptr);
            continue;
        }
        Canvas* canvas = panel->canvas(row.kind);
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(panel->tab(row.tab)->isAncestorOf(canvas));
        EXPECT_EQ(canvas->accessibleName(), row.name);
        QPushButton* save = panel->save_button(row.kind);
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->text(), row.save_text);
        EXPECT_TRUE(panel->tab(row.tab)->isAncestorOf(save));
        // The button says which chart to save.
        QSignalSpy asked(panel.get(), &AnalysisPanel::save_chart_asked);
        // No result has been shown, so the button is still disabled, and click() does nothing on a
        // disabled button.
        save->setEnabled(true);
        save->click();
        // The spy is made anew for each row, so the count covers this one click, and the check
        // guards the at(0) below.
        ASSERT_EQ(asked.count(), 1);
        EXPECT_EQ(asked.at(0).at(0).value<ChartKind>(), row.kind);
    }
}

TEST_F(AnalysisPanelTest, AResultIsShownWholeAndItsAbsenceOffersNoFigures) {
    // Before the first result nothing can be handed on.
    for (QPushButton* b : hand_on_buttons())
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_EQ(panel->pv_result_text(), SOLAR_WAITING_TEXT);

    const ReportData shown = result();
    panel->show_result(shown);
    EXPECT_TRUE(panel->has_result());
    // The expected rows are worked out from the same distribution, so this checks that the panel
    // passes them on unchanged, not that the rows themselves are right.
    EXPECT_EQ(panel->table_rows(), wind_table_rows(shown.distribution));
    EXPECT_EQ(panel->pv_result_text(), shown.pv_result);
    EXPECT_EQ(panel->pv_details_text(), shown.pv_details);
    for (QPushButton* b : hand_on_buttons())
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    for (const ChartRow& row : chart_rows()) {
        // canvas() gives null for rows without a picture, which are skipped here.
        if (Canvas* canvas = panel->canvas(row.kind)) {
            EXPECT_FALSE(canvas->all_items().isEmpty()) << row.name.toStdString();
            EXPECT_FALSE(is_faded(canvas));
        }
    }

    // Called after a result, so that there is something to take back: the buttons go off again,
    // the table and charts fade, and the solar texts return to their waiting state.
    panel->show_no_result();
    EXPECT_FALSE(panel->has_result());
    for (QPushButton* b : hand_on_buttons())
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(is_faded(panel->wind_table()));
    for (const ChartRow& row : chart_rows()) {
        if (Canvas* canvas = panel->canvas(row.kind)) {
            EXPECT_TRUE(is_faded(canvas)) << row.name.toStdString();
        }
    }
    EXPECT_EQ(panel->pv_result_text(), SOLAR_WAITING_TEXT);
    EXPECT_EQ(panel->pv_details_text(), QString());

    // Loading: the table's placeholder row, drawn plainly.
    panel->show_loading();
    ASSERT_EQ(panel->table_rows().size(), 1u);
    EXPECT_EQ(panel->table_rows()[0].value(0), fetch_loading_row());
    // show_no_result faded the table just before, so this also shows that loading takes the fade
    // away.
    EXPECT_FALSE(is_faded(panel->wind_table()));
}

TEST_F(AnalysisPanelTest, TheEnlargedViewTakesTheMapCellAndGivesItBack) {
    QSignalSpy closed(panel.get(), &AnalysisPanel::enlarged_closed);
    panel->_open_fullscreen(ChartKind::wind_rose);
    EXPECT_EQ(panel->map_stack()->currentWidget(), &panel->enlarged_view());
    EXPECT_EQ(panel->enlarged_view().type(), std::optional<ChartKind>(ChartKind::wind_rose));
    // No result yet: the enlarged picture is faded like the small one.
    EXPECT_TRUE(is_faded(panel->enlarged_view().component()));
    // The result arrives while the enlarged view is open and has to reach that picture too, not
    // just the small charts.
    panel->show_result(result());
    EXPECT_FALSE(is_faded(panel->enlarged_view().component()));
    panel->_close_fullscreen();
    EXPECT_EQ(panel->map_stack()->currentWidget(), map);
    // Closing brings the map back and is announced once.
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(AnalysisPanelTest, TheTabsAreTypes) {
    QSignalSpy changed(panel.get(), &AnalysisPanel::tab_changed);
    // The wind tab has to be the current one at the start, or choosing index 1 might be no change
    // and send no signal.
    EXPECT_EQ(panel->current_tab(), AnalysisTab::wind);
    panel->details_notebook()->setCurrentIndex(1);
    EXPECT_EQ(panel->current_tab(), AnalysisTab::solar);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<AnalysisTab>(), AnalysisTab::solar);
    // The way back goes from the type to the widget, where the step above went from the notebook's
    // index to the type.
    panel->show_tab(AnalysisTab::wind);
    EXPECT_EQ(panel->details_notebook()->currentWidget(), panel->tab(AnalysisTab::wind));
}

} // namespace
} // namespace soffiora
