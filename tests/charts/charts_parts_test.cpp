// Each part on its own: built on canvases with a Session, without the window or the start-up,
// and heard through its signals (the map views have their own program, test_maparea).
#include "canvas/canvas.h"
#include "charts/enlarged_view.h"
#include "charts/wind_table.h"
#include "common/test_support.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace soffiora {
namespace {

using testing::fixture;

// A refill rewrites the cells it keeps: the new texts and alignments show, a shorter row leaves
// its other cells empty, and nothing stays selected from before.
TEST(WindTablePart, ARefillShowsOnlyTheNewRows) {
    QTableWidget table(0, 13);
    WindDistribution distribution{};
    distribution[0] = {1, 2, 3, 4, 5, 6, 10};
    fill_table(&table, wind_table_rows(distribution));
    table.selectRow(2);
    ASSERT_TRUE(table.selectionModel()->hasSelection());

    distribution[0][6] = 9;
    fill_table(&table, wind_table_rows(distribution));
    EXPECT_EQ(table_rows(&table), wind_table_rows(distribution));
    EXPECT_FALSE(table.selectionModel()->hasSelection());
    EXPECT_FALSE(table.currentIndex().isValid());

    fill_table(&table, {{QStringLiteral("Caricamento..."), QStringLiteral("x")}});
    QStringList loading{QStringLiteral("Caricamento..."), QStringLiteral("x")};
    for (int c = 2; c < 13; ++c)
        loading << QString();
    EXPECT_EQ(table_rows(&table), std::vector<QStringList>{loading});

    fill_table(&table, wind_table_rows(distribution));
    EXPECT_EQ(table_rows(&table), wind_table_rows(distribution));
    EXPECT_EQ(table.item(0, 0)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(table.item(0, 1)->textAlignment(), int(Qt::AlignCenter));
}

TEST(EnlargedViewPart, AsksToBeShownAndHiddenAndFollowsNewResults) {
    Session session;
    WindDistribution distribution{};
    distribution[0][3] = 31;
    ReportData shown;
    shown.distribution = distribution;
    // The view lays out only its own contents: whoever holds it shows it when it opens and
    // hides it when it closes.
    EnlargedView view(session);
    QSignalSpy opened(&view, &EnlargedView::opened);
    QSignalSpy closed(&view, &EnlargedView::closed);

    view._open_fullscreen(ChartKind::table, shown);
    EXPECT_TRUE(view.active());
    EXPECT_EQ(opened.size(), 1);
    auto* table = qobject_cast<QTableWidget*>(view.component());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->parentWidget(), &view);
    EXPECT_EQ(table->accessibleName(), fullscreen_title(ChartKind::table));
    EXPECT_EQ(table_rows(table), wind_table_rows(distribution));

    distribution[0][3] = 30;
    distribution[0][4] = 1;
    shown.distribution = distribution;
    view._redraw_fullscreen_component(shown);
    EXPECT_EQ(table_rows(table), wind_table_rows(distribution));

    // Switching to another component is another opening; the table goes.
    QPointer<QWidget> previous = table;
    view._open_fullscreen(ChartKind::wind_rose, shown);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(previous.isNull());
    ASSERT_NE(qobject_cast<Canvas*>(view.component()), nullptr);

    view._close_fullscreen();
    EXPECT_FALSE(view.active());
    EXPECT_FALSE(view.type().has_value());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_NE(view.component(), nullptr); // kept until the next opening
    view._close_fullscreen();             // closing a closed view does nothing
    EXPECT_EQ(closed.size(), 1);
}

} // namespace
} // namespace soffiora
