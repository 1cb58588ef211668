// The comparison in the window: "Confronta", Ctrl+K and the ranking's button add places, the
// "Confronto" tab shows them (the best figure marked in bold with a star and said to be the best),
// removes, moves and shows them again, offers the inputs shown to all, exports what --compare
// writes, and comes back at the next start, a downloaded place from its kept climate.
#include "app/comparison_settings.h"
#include "app_test_support.h"
#include "commands/comparison_export.h"
#include "commands/estimate_command.h"
#include "common/pdf_reading.h"
#include "estimate/comparison_chart.h"
#include "estimate/comparison_list.h"
#include "estimate/estimate.h"
#include "panels/comparison_view.h"
#include "panels/notice.h"
#include "panels/ranking_dialog.h"
#include "panels/shortcuts.h"

#include <QAccessible>
#include <QFrame>

#include <algorithm>
#include <QHeaderView>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace soffiora;
using soffiora::testing::AppWindowTest;
using soffiora::testing::wait_until;
using Action = ComparisonView::PlaceAction;

namespace {

// The labels have the form "city (province)", the same form the location table is keyed by, so
// they serve both to choose a place and to compare with what the window shows.
const QString TORINO = QStringLiteral("Torino (TO)");
const QString BOLOGNA = QStringLiteral("Bologna (BO)");
const QString BRA = QStringLiteral("Bra (CN)");

// Each test drives a real window whose location table is loaded and whose country is Italy. The
// helpers read the list of compared places and the table on the tab separately, so a test can
// notice when one has changed without the other.
class WindowComparison : public AppWindowTest {
protected:
    void SetUp() override {
        // An ASSERT inside a called function returns from that function alone. The wrapper stops
        // the set-up too, so no country is chosen in a window that failed to start.
        ASSERT_NO_FATAL_FAILURE(start_with_table());
        choose_country(Country::italy);
    }
    void TearDown() override {
        // The hook is set through a free function and outlives the test body, while the export
        // test's lambda captures locals by reference. It is emptied here so that nothing can call
        // it after those locals are gone.
        set_save_dialog_hook({});
        AppWindowTest::TearDown();
    }
    // Plays the end of one session and the start of the next. The old window is closed and
    // destroyed before the new one is built, so what the new one shows has to come from what was
    // kept, not from a window still alive. References and pointers into the old window are invalid
    // after this call.
    void restart() {
        window->close();
        window.reset();
        window = std::make_unique<WindProductionTool>(endpoints);
        ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 10000));
    }
    // The place calculated for the inputs, then "Confronta".
    void add(const QString& label, int kw = 2, const char* quantity = "1") {
        // The inputs go in before the place is chosen, because choosing the place is what
        // calculates. The result then belongs to these inputs and not to those left by an earlier
        // call. They also stay in the panel afterwards, which some tests rely on.
        window->input_panel().set_turbine_kw(kw);
        window->input_panel().set_quantity(QString::fromLatin1(quantity));
        window->places().choose_table_place(label);
        // Adding takes the result shown, so the click below would add nothing, or another place,
        // if these two checks did not hold. Callers that add in a loop wrap the call to stop at
        // the first failure.
        ASSERT_NE(window->exportable_result(), nullptr);
        ASSERT_EQ(window->exportable_result()->label, label);
        window->input_panel().compare_button()->click();
    }
    ComparisonView& view() { return window->analysis_panel().comparison_view(); }
    // Read from the window's list of places in column order, not from the table. Comparing it with
    // column_headings() therefore checks that the table followed the list.
    QStringList labels() {
        QStringList shown;
        for (const ComparedPlace& p : window->comparison().places())
            shown << p.label;
        return shown;
    }
    QStringList column_headings() {
        QStringList headings;
        for (int c = 0; c < view().table()->columnCount(); ++c)
            headings << view().table()->horizontalHeaderItem(c)->text();
        return headings;
    }
    // The shortcut is found by its object name, which ends in the number of the command, and its
    // signal is emitted directly. No key event is sent, so the test does not depend on the window
    // having the keyboard focus.
    void press(WindowCommand command) {
        auto* shortcut =
            window->findChild<QShortcut*>(QStringLiteral("shortcut_%1").arg(int(command)));
        ASSERT_NE(shortcut, nullptr);
        Q_EMIT shortcut->activated();
    }
};

TEST_F(WindowComparison, ConfrontaAndCtrlKAddTheShownPlaceWithItsInputsOnlyWhileOneIsShown) {
    QPushButton* compare = window->input_panel().compare_button();
    EXPECT_TRUE(view().hint()->text().contains(QStringLiteral("Ctrl+K")));
    // isVisibleTo() tells whether the widget would be visible if the given ancestor were, so the
    // check also holds while the tab is not the current one or the window is not on screen.
    EXPECT_FALSE(view().table()->isVisibleTo(&view()));
    EXPECT_FALSE(view().export_csv_button()->isEnabled());

    add(TORINO, 3, "2");
    // Only the power changes here. The quantity is still the 2 that add() left in the panel, so
    // Bologna is expected with 1 kW and quantity 2, while Torino keeps its own 3 kW and quantity
    // 2.
    window->input_panel().set_turbine_kw(1);
    window->places().choose_table_place(BOLOGNA);
    press(WindowCommand::compare);
    EXPECT_EQ(labels(), (QStringList{TORINO, BOLOGNA}));
    EXPECT_EQ(window->comparison().places()[0].inputs, (EstimateInputs{3, 2}));
    EXPECT_EQ(window->comparison().places()[1].inputs, (EstimateInputs{1, 2}));
    EXPECT_EQ(window->notice().notice_text(),
              QStringLiteral("«Bologna (BO)» aggiunta al confronto (2 di 6)."));
    EXPECT_EQ(column_headings(), (QStringList{TORINO, BOLOGNA}));
    EXPECT_TRUE(view().export_csv_button()->isEnabled());

    // No result shown (a quantity the estimate cannot use): nothing to add, and it says why.
    window->input_panel().set_quantity(QStringLiteral("0"));
    // With quantity 0 the calculation leaves no exportable result, and this is the state that both
    // the button and the shortcut have to respect.
    window->calculate();
    ASSERT_EQ(window->exportable_result(), nullptr);
    EXPECT_FALSE(compare->isEnabled());
    EXPECT_TRUE(compare->accessibleDescription().contains(QStringLiteral("nessun risultato")));
    // The signal is emitted although the button is disabled, so the refusal has to come from the
    // command itself. The size staying at 2 shows that nothing was added.
    press(WindowCommand::compare);
    EXPECT_EQ(window->comparison().size(), 2);
    EXPECT_TRUE(compare->toolTip().endsWith(QStringLiteral("(Ctrl+K)")));
}

TEST_F(WindowComparison, TheTableMarksTheBestNotByColourAloneAndThePlacesMoveAndGo) {
    add(TORINO);
    add(BOLOGNA);
    add(BRA);
    QTableWidget* table = view().table();
    // The expected texts and marks come from the comparison computed for the same places, so the
    // test checks how the table presents them and does not depend on particular figures.
    const Comparison comparison = window->comparison().comparison();
    ASSERT_EQ(table->rowCount(), int(comparison.rows.size()));
    ASSERT_EQ(table->columnCount(), 3);
    // Counts the cells that went through the marked branch. Without the check after the loops, a
    // comparison that marked nothing at all would pass.
    int best_cells = 0;
    for (int r = 0; r < table->rowCount(); ++r) {
        const ComparisonRow& row = comparison.rows[size_t(r)];
        EXPECT_EQ(table->verticalHeaderItem(r)->text(), row.heading);
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem* item = table->item(r, c);
            const QString spoken = item->data(Qt::AccessibleTextRole).toString();
            // A best cell differs in three ways that need no colour: the star in its text, the
            // bold font and the spoken suffix. The spoken text is built from the plain cell, so
            // the star is not read out.
            if (row.best[size_t(c)]) {
                ++best_cells;
                EXPECT_EQ(item->text(), QStringLiteral("★ ") + row.cells[c]);
                EXPECT_TRUE(item->font().bold());
                EXPECT_EQ(spoken, row.cells[c] + QStringLiteral(", migliore"));
            } else {
                EXPECT_EQ(item->text(), row.cells[c]);
                EXPECT_FALSE(item->font().bold());
                EXPECT_FALSE(spoken.contains(QStringLiteral("migliore")));
            }
        }
    }
    EXPECT_GT(best_cells, 0);

    // Every place's buttons are named for a screen reader by the place; the ends cannot move on.
    for (int p = 0; p < 3; ++p)
        for (Action a : {Action::show, Action::left, Action::right, Action::remove}) {
            // Buttons are addressed by column position, not by place. After a move the same
            // position belongs to another place, which the clicks further down depend on.
            QPushButton* b = view().place_button(p, a);
            EXPECT_TRUE(b->accessibleDescription().contains(labels()[p]))
                << b->accessibleDescription().toStdString();
            EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus);
        }
    EXPECT_FALSE(view().place_button(0, Action::left)->isEnabled());
    EXPECT_FALSE(view().place_button(2, Action::right)->isEnabled());

    // From Torino, Bologna, Bra, moving column 0 right gives Bologna, Torino, Bra. Moving column 2
    // left then gives Bologna, Bra, Torino, and removing column 0 leaves Bra, Torino.
    view().place_button(0, Action::right)->click();
    EXPECT_EQ(labels(), (QStringList{BOLOGNA, TORINO, BRA}));
    EXPECT_EQ(column_headings(), labels());
    view().place_button(2, Action::left)->click();
    EXPECT_EQ(labels(), (QStringList{BOLOGNA, BRA, TORINO}));
    view().place_button(0, Action::remove)->click();
    EXPECT_EQ(labels(), (QStringList{BRA, TORINO}));
    EXPECT_EQ(column_headings(), labels());
    // The view holds six roses however many places there are. With two places left, the roses at
    // positions 0 and 1 are used and the one at position 2 is hidden.
    EXPECT_EQ(view().roses().size(), 6u);
    EXPECT_TRUE(view().roses()[1]->isVisibleTo(&view()));
    EXPECT_FALSE(view().roses()[2]->isVisibleTo(&view()));
}

TEST_F(WindowComparison, AScreenReaderReadsEachCellWithItsHeadingsAndTheChartsFollowTheTheme) {
    add(TORINO);
    add(BOLOGNA, 3, "4");
    // From here on the table is read through Qt's accessibility interfaces, the way a screen
    // reader reaches it, so the names checked are those really handed out and not the data stored
    // in the items.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view().table());
    ASSERT_NE(table, nullptr);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    const Comparison comparison = window->comparison().comparison();
    ASSERT_EQ(cells->columnCount(), 2);
    ASSERT_EQ(cells->rowCount(), int(comparison.rows.size()));
    for (int r = 0; r < cells->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            QAccessibleInterface* cell = cells->cellAt(r, c);
            ASSERT_NE(cell, nullptr);
            const ComparisonRow& row = comparison.rows[size_t(r)];
            // The three cases of a cell's spoken name: an empty cell says that it has no value
            // instead of staying silent, a best cell adds the suffix, and any other cell is its
            // text.
            EXPECT_EQ(cell->text(QAccessible::Name),
                      row.cells[c].isEmpty() ? QStringLiteral("nessun valore")
                      : row.best[size_t(c)]  ? row.cells[c] + QStringLiteral(", migliore")
                                             : row.cells[c]);
            const QList<QAccessibleInterface*> columns = cell->tableCellInterface()->columnHeaderCells();
            const QList<QAccessibleInterface*> rows = cell->tableCellInterface()->rowHeaderCells();
            // Qt hands the header cells out unregistered: its cache deletes them with the view.
            for (QAccessibleInterface* header : columns + rows)
                QAccessible::uniqueId(header);
            // The sizes are checked after the headers have been registered, because a failing
            // ASSERT leaves the test at once and would leave those interfaces without an owner.
            // They also guard the index 0 used below.
            ASSERT_EQ(columns.size(), 1);
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(columns[0]->text(QAccessible::Name), labels()[c]);
            EXPECT_EQ(rows[0]->text(QAccessible::Name), row.heading);
        }

    // The charts are painted again in the other theme: background and legend texts.
    const auto legend_colours = [this] {
        // Collects the fill of the legend texts from the list of items the chart is painted from,
        // so the colours can be compared without examining pixels. Two places give two entries.
        QStringList colours;
        for (const ChartItem& item : view().bars()->picture())
            if (item.kind == ChartItem::Kind::text && item.tags.contains(QStringLiteral("legend")))
                colours << item.fill;
        return colours;
    };
    // The test needs the window to start in the dark theme, otherwise the change to the light one
    // below would prove nothing.
    ASSERT_TRUE(window->session().dark_theme());
    const QStringList dark = legend_colours();
    ASSERT_EQ(dark.size(), 2);
    EXPECT_EQ(view().bars()->background(), chart_background(Theme::dark));
    EXPECT_EQ(view().roses()[0]->background(), chart_background(Theme::dark));
    window->apply_theme(Theme::light);
    EXPECT_EQ(view().bars()->background(), chart_background(Theme::light));
    EXPECT_EQ(view().roses()[1]->background(), chart_background(Theme::light));
    EXPECT_NE(legend_colours(), dark);
    // The light theme's chart is the PDF's own.
    EXPECT_EQ(legend_colours()[0],
              grouped_bars_picture(ComparisonView::BARS_WIDTH, ComparisonView::BARS_HEIGHT,
                                   {BarSeries{TORINO, {}}})[1]
                  .fill);
}

TEST_F(WindowComparison, ASeventhPlaceIsRefusedAndTheSamePlaceTakesItsColumnAgain) {
    // These six fill the comparison. The place added after them is the seventh, and the position
    // of Bologna, 1, is used again at the end.
    const QString places[] = {TORINO,
                              BOLOGNA,
                              BRA,
                              QStringLiteral("Zola Predosa (BO)"),
                              QStringLiteral("Acquaviva (RSM)"),
                              QStringLiteral("Borgo Maggiore (RSM)")};
    for (const QString& place : places)
        ASSERT_NO_FATAL_FAILURE(add(place));
    EXPECT_EQ(window->comparison().size(), 6);
    // The seventh place is still calculated and shown, so the checks inside add() pass. It is the
    // click on the button that is refused, leaving the size at 6 with a notice that says why.
    ASSERT_NO_FATAL_FAILURE(add(QStringLiteral("Vaticano (VC)")));
    EXPECT_EQ(window->comparison().size(), 6);
    EXPECT_TRUE(window->notice().notice_text().startsWith(
        QStringLiteral("Il confronto contiene già 6 località")));
    // A place already present is recognised even while the list is full. Bologna stays in position
    // 1, its inputs go from 2 kW and quantity 1 to 3 kW and quantity 5, and the notice says it was
    // there before.
    ASSERT_NO_FATAL_FAILURE(add(BOLOGNA, 3, "5"));
    EXPECT_EQ(labels()[1], BOLOGNA);
    EXPECT_EQ(window->comparison().places()[1].inputs, (EstimateInputs{3, 5}));
    EXPECT_TRUE(window->notice().notice_text().contains(QStringLiteral("era già nel confronto")));
}

TEST_F(WindowComparison, OtherInputsAreOfferedToAllAndShowingAPlaceAgainBringsItsResult) {
    add(TORINO, 2, "1");
    add(BOLOGNA, 2, "1");
    // The bar is hidden while the panel's inputs equal those of the places. Both were added with 2
    // kW and quantity 1, so setting 3 kW brings it up, and applying 3 kW and quantity 4 to them
    // makes it go again.
    QFrame* bar = view().apply_bar();
    EXPECT_FALSE(bar->isVisibleTo(&view()));
    window->input_panel().set_turbine_kw(3);
    EXPECT_TRUE(bar->isVisibleTo(&view()));
    window->input_panel().set_quantity(QStringLiteral("4"));
    EXPECT_TRUE(bar->isVisibleTo(&view()));
    view().apply_button()->click();
    EXPECT_FALSE(bar->isVisibleTo(&view()));
    for (const ComparedPlace& p : window->comparison().places())
        EXPECT_EQ(p.inputs, (EstimateInputs{3, 4}));

    // Torino again, as compared: the place, its inputs and its figures, at once.
    window->input_panel().set_turbine_kw(1);
    // Bra and 1 kW take the window away from Torino and its inputs, so that showing Torino again
    // has to restore the place, the power and the result.
    window->places().choose_table_place(BRA);
    view().place_button(0, Action::show)->click();
    EXPECT_EQ(window->session().location.get(), TORINO);
    EXPECT_EQ(window->input_panel().turbine_kw(), 3);
    EXPECT_EQ(window->input_panel().quantity(), QStringLiteral("4"));
    ASSERT_NE(window->exportable_result(), nullptr);
    EXPECT_EQ(window->exportable_result()->result, window->comparison().places()[0].shown.result);
}

TEST_F(WindowComparison, TheRankingAddsItsFocusedRowForItsInputs) {
    window->input_panel().set_turbine_kw(3);
    window->open_ranking();
    RankingDialog* dialog = window->ranking_dialog();
    ASSERT_NE(dialog, nullptr);
    const std::vector<RankingRow> rows = dialog->shown_rows();
    // The test works on the second row, so rows[1] must exist.
    ASSERT_GE(rows.size(), 2u);
    // The second row is made current, not the first, so a button that ignored the current row and
    // took the top one would fail. The model's row 1 is expected to be rows[1] of the shown rows.
    dialog->table_view()->setCurrentIndex(dialog->table_view()->model()->index(1, 1));
    dialog->compare_button()->click();
    ASSERT_EQ(labels(), QStringList{rows[1].label});
    EXPECT_EQ(window->comparison().places()[0].inputs.kw, 3);
    EXPECT_EQ(window->comparison().places()[0].shown.wind_expected, rows[1].expected);
    dialog->close();
}

TEST_F(WindowComparison, TheExportsWriteWhatTheCommandLineWritesForTheSamePlaces) {
    for (const QString& place : {TORINO, BOLOGNA, BRA})
        ASSERT_NO_FATAL_FAILURE(add(place, 3, "2"));
    // The hook returns this variable by reference, so assigning it before a click decides where
    // that export is written. The hook also records what the window asked for.
    QString next_path;
    std::vector<SaveRequest> asked;
    set_save_dialog_hook([&](const SaveRequest& request) {
        asked.push_back(request);
        return next_path;
    });
    for (const char* format : {"csv", "pdf"}) {
        SCOPED_TRACE(format);
        const QString extension = QStringLiteral(".") + QLatin1String(format);
        next_path = folder_.filePath(QStringLiteral("window") + extension);
        const QString command_path = folder_.filePath(QStringLiteral("command") + extension);
        // Cleared before the click, so the count of one below refers to this export alone.
        messages.clear();
        if (extension == QLatin1String(".csv"))
            view().export_csv_button()->click();
        else
            view().export_pdf_button()->click();
        ASSERT_FALSE(asked.empty());
        EXPECT_TRUE(asked.back().default_name.endsWith(extension));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, MessageKind::information);

        // The command takes its inputs as text, so 3 kW and quantity 2 are given as strings. It
        // runs inside the test process on the window's own location table, which leaves the two
        // ways of exporting as the only difference.
        CompareRequest request;
        request.places = {TORINO, BOLOGNA, BRA};
        request.kw = QStringLiteral("3");
        request.quantity = QStringLiteral("2");
        request.format = QString::fromLatin1(format);
        request.output = command_path;
        const CommandResult command = run_compare(window->session().locations, request);
        ASSERT_EQ(command.exit_code, 0) << command.err.toStdString();
        QFile from_window(next_path), from_command(command_path);
        ASSERT_TRUE(from_window.open(QIODevice::ReadOnly));
        ASSERT_TRUE(from_command.open(QIODevice::ReadOnly));
        // The CSV files must agree byte for byte. For the PDF the extracted text is compared, so
        // differences in drawing or metadata do not count here. Looking for Torino first keeps two
        // empty texts from passing as equal.
        if (extension == QLatin1String(".csv")) {
            EXPECT_EQ(from_window.readAll(), from_command.readAll());
        } else {
            const QString text = soffiora::testing::read_pdf(next_path).text;
            EXPECT_TRUE(text.contains(TORINO));
            EXPECT_EQ(text, soffiora::testing::read_pdf(command_path).text);
        }
    }

    // A file that cannot be written: the error box, as the other exports show theirs.
    next_path = folder_.filePath(QStringLiteral("no_such_folder/c.csv"));
    messages.clear();
    view().export_csv_button()->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::error);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Impossibile salvare il confronto: ")));
}

TEST_F(WindowComparison, TheComparisonComesBackAtTheNextStartADownloadedPlaceWithoutADownload) {
    add(TORINO, 3, "2");
    // A place of the online search whose climate was downloaded on an earlier day.
    LocationData sydney;
    sydney.city = "Sydney";
    sydney.province = "Australia";
    sydney.region = "AU";
    sydney.slug = "sydney_australia_2147714";
    sydney.latitude = -33.86785;
    sydney.longitude = 151.20732;
    const QString sydney_label = QStringLiteral("Sydney (Australia)");
    // The estimate for Torino supplies a complete and consistent climate, which is then altered
    // and given to Sydney as if it had been downloaded.
    const ReportData model =
        offline_estimate("Torino (TO)", window->session().locations.at("Torino (TO)"), 1, 1);
    ClimateFetchData climate;
    climate.distribution = model.distribution;
    // Its own, not the model's: a day of January's commonest range a day of the strongest.
    auto& january = climate.distribution[0];
    --*std::max_element(january.begin(), january.end());
    // One day is taken from a range and one is added to another, so the number of days in January
    // stays the same while the distribution becomes its own.
    ++january[6];
    climate.rose = model.rose;
    climate.solar = model.solar;
    // A date three days back can be told from today's, so a climate downloaded again or stamped
    // anew at the start would be noticed.
    climate.downloaded = QDate::currentDate().addDays(-3);
    // The place goes straight into the list with 2 kW and quantity 1, flagged as an online one and
    // with its climate passed along, so the test needs no search and no download.
    window->comparison().add({sydney_label, sydney, true}, {2, 1}, &climate);
    add(BRA, 1, "7");
    // The order was Torino, Sydney, Bra. Moving position 2 one step left gives Torino, Bra,
    // Sydney, so the restart also has to bring back an order other than that of adding, and Sydney
    // is found at index 2 below.
    window->comparison().move(2, -1);
    // This must be a copy, because restart() destroys the window that owns the list. The reference
    // taken after the restart belongs to the new window.
    const std::vector<ComparedPlace> before = window->comparison().places();
    const Comparison shown_before = window->comparison().comparison();

    restart();
    const std::vector<ComparedPlace>& after = window->comparison().places();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].label.toStdString());
        EXPECT_EQ(after[i].label, before[i].label);
        EXPECT_EQ(after[i].online_place, before[i].online_place);
        EXPECT_EQ(after[i].inputs, before[i].inputs);
        EXPECT_EQ(after[i].climate.has_value(), before[i].climate.has_value());
        EXPECT_EQ(after[i].shown.result, before[i].shown.result);
    }
    const Comparison shown_after = window->comparison().comparison();
    for (std::size_t r = 0; r < shown_after.rows.size(); ++r)
        EXPECT_EQ(shown_after.rows[r].cells, shown_before.rows[r].cells);
    // Stops the test if Sydney is not at this position, since the lines below read its optional
    // climate, which a place of the table need not have.
    ASSERT_EQ(after[2].label, sydney_label);
    EXPECT_EQ(after[2].climate->downloaded, climate.downloaded);
    EXPECT_EQ(after[2].climate->distribution, climate.distribution);
    EXPECT_EQ(view().table()->columnCount(), 3);

    // Shown again: its kept figures at once, no loading, no request (the endpoints are closed:
    // a download would end in the connection's warning).
    messages.clear();
    view().place_button(2, Action::show)->click();
    EXPECT_EQ(window->session().location.get(), sydney_label);
    ASSERT_NE(window->exportable_result(), nullptr);
    EXPECT_EQ(window->exportable_result()->source, DataSource::online_climate);
    EXPECT_EQ(window->exportable_result()->distribution, climate.distribution);
    EXPECT_EQ(window->exportable_result()->download_date, climate.downloaded);
    EXPECT_EQ(window->online().running(), 0);
    EXPECT_TRUE(messages.empty());

    // Emptied, it stays empty.
    window->comparison().clear();
    // A second restart shows that the emptied list was kept as such, and that the three places
    // saved before do not return.
    restart();
    EXPECT_TRUE(window->comparison().empty());
    EXPECT_FALSE(view().hint()->text().isEmpty());
}

TEST_F(WindowComparison, SixPlacesFitTheScreenThroughTheTabsScrollAreaUnclipped) {
    window->resize(1366, 768);
    window->show();
    // Sizes and isVisible() mean something only once the window is really on screen, so the test
    // waits for that before it measures anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QString places[] = {TORINO,
                              BOLOGNA,
                              BRA,
                              QStringLiteral("Zola Predosa (BO)"),
                              QStringLiteral("Acquaviva (RSM)"),
                              QStringLiteral("Borgo Maggiore (RSM)")};
    for (const QString& place : places)
        ASSERT_NO_FATAL_FAILURE(add(place));
    window->analysis_panel().show_comparison_tab();
    // Changing the tab can leave layout work waiting in the event queue. It is processed here so
    // that the widths read below are the final ones.
    QApplication::processEvents();
    // Six places ask nothing more of the window's width.
    EXPECT_LE(window->minimumSizeHint().width(), 1366);
    // The table shows every cell whole: its size is its contents', the scroll area scrolls.
    QTableWidget* table = view().table();
    // The row headings and the columns are added up into the width the table needs. The table must
    // be at least that wide, which means that it does not scroll by itself.
    int width = table->verticalHeader()->width();
    for (int c = 0; c < table->columnCount(); ++c) {
        width += table->columnWidth(c);
        for (int r = 0; r < table->rowCount(); ++r)
            EXPECT_GE(table->columnWidth(c), table->fontMetrics().horizontalAdvance(
                                                 table->item(r, c)->text()));
    }
    EXPECT_GE(table->width(), width);
    QScrollArea* scroll = view().scroll_area();
    // The content is wider than the visible part, so the horizontal scroll bar has to be there.
    // This is how six places fit without making the window wider.
    EXPECT_GT(scroll->widget()->width(), scroll->viewport()->width());
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    // The map gives way to the comparison, and comes back with the other tabs.
    EXPECT_FALSE(window->analysis_panel().map_stack()->isVisible());
    window->analysis_panel().show_tab(AnalysisTab::wind);
    EXPECT_TRUE(window->analysis_panel().map_stack()->isVisible());
}

} // namespace
