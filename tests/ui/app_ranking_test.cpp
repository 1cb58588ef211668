// "Classifica località": the ranking beside "Calcola", against the command line's --rank, the
// choice of a row, sorting, searching, the CSV, and the keyboard and screen-reader paths.
#include "app_test_support.h"
#include "commands/estimate_command.h"
#include "estimate/estimate_rules.h"
#include "model/production.h"
#include "panels/accessibility.h"
#include "panels/ranking_dialog.h"
#include "panels/shortcuts.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

using namespace soffiora;
using soffiora::testing::AppWindowTest;
using soffiora::testing::wait_until;

namespace {

class Ranking : public AppWindowTest {
protected:
    void TearDown() override {
        set_accessibility_event_observer({});
        set_save_dialog_hook({});
        AppWindowTest::TearDown();
    }
    // The window in Italy with the small table, and its ranking open.
    RankingDialog* open_in_italy() {
        start_with_table();
        if (!window)
            return nullptr;
        choose_country(Country::italy);
        window->input_panel().rank_button()->click();
        RankingDialog* dialog = window->ranking_dialog();
        if (dialog)
            QCoreApplication::processEvents();
        return dialog;
    }
    // A map click on a place: the window's geographical filter becomes its region.
    void pick_on_map(const QString& label, const QString& region, const QString& province) {
        Q_EMIT window->map_area().place_picked(label, region, province);
    }
    static QStringList shown_labels(const RankingDialog& dialog) {
        QStringList labels;
        for (const RankingRow& row : dialog.shown_rows())
            labels.append(row.label);
        return labels;
    }
    static QString cell(const RankingDialog& dialog, int row, int column) {
        const QAbstractItemModel* model = dialog.table_view()->model();
        return model->data(model->index(row, column)).toString();
    }
    QString rank_csv_of(const QString& region, const QString& province, int kw) {
        RankRequest request;
        if (!region.isEmpty())
            request.region = region;
        if (!province.isEmpty())
            request.province = province;
        request.kw = QString::number(kw);
        request.format = QStringLiteral("csv");
        const CommandResult result = run_rank(window->session().locations, request);
        EXPECT_EQ(result.exit_code, 0) << result.err.toStdString();
        return result.out;
    }
};

TEST_F(Ranking, ButtonBesideCalcolaIsOffForTheOnlinePlacesAndSaysWhy) {
    start_with_table();
    QPushButton* button = window->input_panel().rank_button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(without_mnemonic(button->text()), QStringLiteral("Classifica località"));
    EXPECT_EQ(button->parentWidget(), window->input_panel().calculate_button()->parentWidget());
    EXPECT_EQ(window->input_panel().calculate_button()->nextInFocusChain(), button);

    // The start is the online-places mode: nothing to rank, and the tooltip says why.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->toolTip().contains(country_row(Country::online).name));
    EXPECT_EQ(button->accessibleDescription(), button->toolTip());
    window->open_ranking();
    EXPECT_EQ(window->ranking_dialog(), nullptr);

    choose_country(Country::italy);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->toolTip().contains(country_row(Country::online).name));
    button->click();
    ASSERT_NE(window->ranking_dialog(), nullptr);
    EXPECT_TRUE(window->ranking_dialog()->isVisible());

    // Back to the online places: the open ranking goes and the button is off again.
    choose_country(Country::online);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(window->ranking_dialog()->isVisible());
}

// The dialog's rows against --rank's for the same filter and turbine size: for one turbine the
// CSV is --rank's to the byte; for more, the same places in the same order with --rank's
// single-turbine and solar figures, and the expected figure of all the turbines.
struct RankCase {
    const char* name;
    const char* region;
    const char* province;
    int kw;
    long long quantity;
};

class RankingAgainstCommand : public Ranking, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankingAgainstCommand, FirstRowsEqualTheCommandLine) {
    const RankCase c = GetParam();
    RankingDialog* dialog = open_in_italy();
    ASSERT_NE(dialog, nullptr);
    RankingScope scope;
    scope.filter = {QString::fromUtf8(c.region), QString::fromUtf8(c.province)};
    scope.kw = c.kw;
    scope.quantity = c.quantity;
    dialog->set_scope(scope);

    const QString expected_csv =
        rank_csv_of(QString::fromUtf8(c.region), QString::fromUtf8(c.province), c.kw);
    const std::vector<RankingRow> rows = dialog->shown_rows();
    ASSERT_FALSE(rows.empty());
    if (c.quantity == 1) {
        EXPECT_EQ(ranking_csv(rows, c.kw, c.quantity), expected_csv);
        return;
    }
    const std::vector<RankedPlace> ranked =
        rank_places(window->session().locations, {c.kw, 1},
                    {QString::fromUtf8(c.region), QString::fromUtf8(c.province)});
    ASSERT_EQ(rows.size(), ranked.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].label.toStdString());
        EXPECT_EQ(rows[i].position, int(i + 1));
        EXPECT_EQ(rows[i].label.toStdString(), ranked[i].label);
        EXPECT_EQ(rows[i].single_turbine, ranked[i].single_turbine);
        EXPECT_EQ(rows[i].solar, ranked[i].solar);
        EXPECT_DOUBLE_EQ(rows[i].expected,
                         installation_totals(ranked[i].single_turbine, c.quantity).expected);
    }
    // The place names of the CSV are --rank's, line for line.
    const QStringList ours = ranking_csv(rows, c.kw, c.quantity).split(QStringLiteral("\r\n"));
    const QStringList theirs = expected_csv.split(QStringLiteral("\r\n"));
    ASSERT_EQ(ours.size(), theirs.size());
    for (qsizetype i = 1; i < ours.size(); ++i)
        EXPECT_EQ(ours[i].section(QLatin1Char(';'), 0, 3),
                  theirs[i].section(QLatin1Char(';'), 0, 3));
    EXPECT_TRUE(ours[0].contains(
        QStringLiteral("Produzione attesa, %1 turbine").arg(kwh_text(double(c.quantity)))));
    // The solar figures stay one plant's, and beside several turbines the heading says so.
    EXPECT_TRUE(
        ours[0].endsWith(QStringLiteral("Solare, un impianto %1 kWp (kWh/anno)").arg(c.kw)));
}

INSTANTIATE_TEST_SUITE_P(
    Scopes, RankingAgainstCommand,
    ::testing::Values(RankCase{"all_places_2kw", "", "", 2, 1},
                      RankCase{"all_places_1kw", "", "", 1, 1},
                      RankCase{"region_3kw", "Piemonte", "", 3, 1},
                      RankCase{"province", "", "BO", 2, 1},
                      RankCase{"all_places_four_turbines", "", "", 2, 4},
                      RankCase{"region_a_million_turbines", "Emilia-Romagna", "", 3, 1000000}),
    [](const ::testing::TestParamInfo<RankCase>& info) { return std::string(info.param.name); });

TEST_F(Ranking, FollowsTheMapFilterTheTurbineAndTheQuantity) {
    RankingDialog* dialog = open_in_italy();
    ASSERT_NE(dialog, nullptr);
    // No filter: every place with a figure, San Marino's and the Vatican's too.
    EXPECT_EQ(shown_labels(*dialog).size(), 10);
    EXPECT_TRUE(shown_labels(*dialog).contains(QStringLiteral("Acquaviva (RSM)")));

    pick_on_map(QStringLiteral("Torino (TO)"), QStringLiteral("Piemonte"), QStringLiteral("TO"));
    EXPECT_EQ(dialog->scope().filter.region, QStringLiteral("Piemonte"));
    EXPECT_EQ(dialog->shown_rows().size(), 4u);
    EXPECT_EQ(dialog->heading_label()->text(),
              QStringLiteral("Località della regione Piemonte, per una turbina da 2 kW"));

    window->input_panel().set_turbine_kw(3);
    EXPECT_EQ(dialog->scope().kw, 3);
    EXPECT_EQ(dialog->table_view()->model()->headerData(4, Qt::Horizontal).toString(),
              QStringLiteral("Turbina 3 kW (kWh/anno)"));

    window->input_panel().set_quantity(QStringLiteral("5"));
    EXPECT_EQ(dialog->scope().quantity, 5);
    // While the entry holds no valid quantity, the last valid one stays.
    window->input_panel().set_quantity(QStringLiteral("abc"));
    EXPECT_EQ(dialog->scope().quantity, 5);
    window->input_panel().set_quantity(QString());
    EXPECT_EQ(dialog->scope().quantity, 5);

    window->reset_geographical_filters();
    EXPECT_TRUE(dialog->scope().filter.region.isEmpty());
    EXPECT_EQ(dialog->shown_rows().size(), 10u);
}

TEST_F(Ranking, ChoosingARowCalculatesThatPlaceAndTheRankingStaysOpen) {
    RankingDialog* dialog = open_in_italy();
    ASSERT_NE(dialog, nullptr);
    QTableView* view = dialog->table_view();

    // Return on the focused row.
    const std::vector<RankingRow> rows = dialog->shown_rows();
    ASSERT_GE(rows.size(), 3u);
    const RankingRow third = rows[2];
    view->setCurrentIndex(view->model()->index(2, 1));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(window->session().location.get(), third.label);
    ASSERT_NE(window->exportable_result(), nullptr);
    EXPECT_EQ(window->exportable_result()->label, third.label);
    EXPECT_EQ(window->input_panel().location_combo()->currentText(), third.label);
    EXPECT_TRUE(dialog->isVisible());

    // A double-click on another row; the window's search text that left it out is cleared.
    window->input_panel().set_search_text(QStringLiteral("xyz"));
    const RankingRow fourth = rows[3];
    const QRect cell_rect = view->visualRect(view->model()->index(3, 1));
    // As a mouse sends it: a click, then the second press as a double-click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell_rect.center());
    EXPECT_EQ(window->session().location.get(), third.label); // a click alone chooses nothing
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell_rect.center());
    EXPECT_EQ(window->session().location.get(), fourth.label);
    EXPECT_EQ(window->exportable_result()->label, fourth.label);
    EXPECT_TRUE(window->input_panel().search_text().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(Ranking, ARowOfAnotherCountryChoosesItsCountryFirst) {
    RankingDialog* dialog = open_in_italy();
    ASSERT_NE(dialog, nullptr);
    window->places().choose_table_place(QStringLiteral("Borgo Maggiore (RSM)"));
    EXPECT_EQ(window->session().selected_country.get(), Country::san_marino);
    EXPECT_EQ(window->session().location.get(), QStringLiteral("Borgo Maggiore (RSM)"));
    ASSERT_NE(window->exportable_result(), nullptr);
    EXPECT_EQ(window->exportable_result()->label, QStringLiteral("Borgo Maggiore (RSM)"));
    // A label that is no place of the table changes nothing.
    window->places().choose_table_place(QStringLiteral("Atlantide (XX)"));
    EXPECT_EQ(window->session().location.get(), QStringLiteral("Borgo Maggiore (RSM)"));
}

TEST_F(Ranking, ColumnsSortByAClickAndTheSearchNarrowsTheList) {
    RankingDialog* dialog = open_in_italy();
    ASSERT_NE(dialog, nullptr);
    dialog->resize(1200, 500);
    dialog->show();
    QCoreApplication::processEvents();
    QHeaderView* header = dialog->table_view()->horizontalHeader();
    const auto click_heading = [header](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };

    // By place name, then the other way round.
    click_heading(1);
    QStringList labels = shown_labels(*dialog);
    QStringList sorted = labels;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    EXPECT_EQ(labels, sorted);
    click_heading(1);
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(shown_labels(*dialog), sorted);

    // By the solar figure, as numbers (the shown texts have thousands separators): the first
    // click puts the best first, the second the other way round.
    click_heading(6);
    std::vector<RankingRow> rows = dialog->shown_rows();
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows[i - 1].solar, rows[i].solar);
    click_heading(6);
    rows = dialog->shown_rows();
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1].solar, rows[i].solar);
    // A figure of the wind, too; the position column puts the first place first.
    click_heading(4);
    EXPECT_EQ(dialog->shown_rows().front().position, 1);
    click_heading(0);
    EXPECT_EQ(dialog->shown_rows().front().position, 1);

    // The search narrows by place or region, without regard to case.
    QTest::keyClicks(dialog->search_field(), QStringLiteral("PIEM"));
    rows = dialog->shown_rows();
    ASSERT_EQ(rows.size(), 4u);
    for (const RankingRow& row : rows)
        EXPECT_EQ(row.region, QStringLiteral("Piemonte"));
    dialog->search_field()->setText(QStringLiteral("torino"));
    EXPECT_EQ(shown_labels(*dialog), QStringList{QStringLiteral("Torino (TO)")});
    // The position stays the place's rank in the whole ranking.
    EXPECT_EQ(cell(*dialog, 0, 0).toInt(), [&] {
        for (const RankingRow& r : ranking_rows(window->session().locations, dialog->scope()))
            if (r.label == QStringLiteral("Torino (TO)"))
                return r.position;
        return -1;
    }());
    // A province's code in capitals finds that province alone; in small letters, any name
    // holding the letters ("Borgo Maggiore" too).
    dialog->search_field()->setText(QStringLiteral("BO"));
    EXPECT_EQ(shown_labels(*dialog),
              (QStringList{QStringLiteral("Zola Predosa (BO)"), QStringLiteral("Bologna (BO)")}));
    dialog->search_field()->setText(QStringLiteral("bo"));
    EXPECT_EQ(shown_labels(*dialog).size(), 3);
    dialog->search_field()->setText(QStringLiteral("nessun posto"));
    EXPECT_TRUE(dialog->shown_rows().empty());
    EXPECT_FALSE(dialog->export_button()->isEnabled());
    EXPECT_EQ(dialog->row_label()->text(),
              QStringLiteral("Nessuna località corrisponde alla ricerca."));
    dialog->search_field()->clear();
    EXPECT_EQ(dialog->shown_rows().size(), 10u);
}

TEST_F(Ranking, ExportWritesTheShownRowsAsAnItalianCsv) {
    RankingDialog* dialog = open_in_italy();
    ASSERT_NE(dialog, nullptr);
    const QString path = folder_.filePath(QStringLiteral("classifica.csv"));
    std::vector<SaveRequest> asked;
    set_save_dialog_hook([&](const SaveRequest& request) {
        asked.push_back(request);
        return path;
    });
    dialog->search_field()->setText(QStringLiteral("Piemonte"));
    dialog->export_button()->click();

    ASSERT_EQ(asked.size(), 1u);
    // The name says what is shown: the region the search names.
    EXPECT_EQ(asked[0].default_name, QStringLiteral("Classifica_Piemonte_2kW.csv"));
    EXPECT_EQ(asked[0].default_suffix, QStringLiteral(".csv"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("File CSV salvato con successo: %1")
                                    .arg(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(messages[0].offers_folder);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // First what it lists, the turbine, the quantity and the day, then an empty line and the
    // table.
    const QStringList blocks = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("Classifica;Tutte le località di Italia, San Marino e "
                                          "Città del Vaticano, per una turbina da 2 kW"),
                           QStringLiteral("Ricerca;Piemonte"), QStringLiteral("Turbina;2 kW"),
                           QStringLiteral("Quantità;1"),
                           QStringLiteral("Data;") +
                               QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}));
    const QStringList lines = blocks[1].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 4);
    EXPECT_EQ(lines[0], rank_headings(2).join(QLatin1Char(';')));
    const RankingRow first = dialog->shown_rows().front();
    EXPECT_EQ(lines[1], QStringLiteral("%1;%2;%3;%4;%5;%6;%7")
                            .arg(first.position)
                            .arg(first.label, first.province, first.region)
                            .arg(first.single_turbine)
                            .arg(plain_kwh(first.expected))
                            .arg(first.solar));
    // The next save dialog opens where this file went.
    EXPECT_EQ(last_export_folder(), folder_.path());

    // A folder that cannot be written: the error is said, nothing is left behind.
    messages.clear();
    set_save_dialog_hook([&](const SaveRequest&) {
        return folder_.filePath(QStringLiteral("no_such_folder/classifica.csv"));
    });
    dialog->export_button()->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::error);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Impossibile salvare il file CSV: ")));
}

TEST_F(Ranking, ColumnsAreNamedForAScreenReaderAndTheFocusedRowIsReadOut) {
    std::vector<std::pair<QObject*, QAccessible::Event>> events;
    set_accessibility_event_observer(
        [&events](QObject* object, QAccessible::Event type) { events.emplace_back(object, type); });
    RankingDialog* dialog = open_in_italy();
    ASSERT_NE(dialog, nullptr);
    QTableView* view = dialog->table_view();

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Classifica località"));
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    const QStringList headings = rank_headings(2);
    ASSERT_EQ(cells->columnCount(), headings.size());
    for (int c = 0; c < headings.size(); ++c) {
        QAccessibleInterface* cell_iface = cells->cellAt(0, c);
        ASSERT_NE(cell_iface, nullptr);
        const QList<QAccessibleInterface*> header_cells =
            cell_iface->tableCellInterface()->columnHeaderCells();
        // Qt hands the header cells out unregistered: registering them gives them to its
        // accessibility cache, which deletes them with the view (as a screen reader's bridge does).
        for (QAccessibleInterface* header : header_cells)
            QAccessible::uniqueId(header);
        ASSERT_EQ(header_cells.size(), 1);
        EXPECT_EQ(header_cells[0]->text(QAccessible::Name), headings[c]);
    }

    // Down moves to the next row, which is read out in words: its label, then by its text.
    const RankingRow second = dialog->shown_rows()[1];
    view->setFocus();
    events.clear();
    QTest::keyClick(view, Qt::Key_Down);
    const QString read = dialog->row_label()->text();
    EXPECT_TRUE(read.startsWith(QStringLiteral("2 di 10: %1").arg(second.label)))
        << read.toStdString();
    EXPECT_TRUE(read.contains(
        QStringLiteral("Turbina 2 kW %1 kWh/anno").arg(kwh_text(second.single_turbine))));
    EXPECT_TRUE(
        read.contains(QStringLiteral("solare 2 kWp %1 kWh/anno").arg(kwh_text(second.solar))));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog->row_label())->text(QAccessible::Name),
              read);
    EXPECT_EQ(view->accessibleDescription(), read);
    const auto sent = [&events](QObject* object, QAccessible::Event type) {
        return std::find(events.begin(), events.end(), std::make_pair(object, type)) !=
               events.end();
    };
    EXPECT_TRUE(sent(dialog->row_label(), QAccessible::NameChanged));
    EXPECT_TRUE(sent(view, QAccessible::DescriptionChanged));
}

TEST_F(Ranking, WorksWithTheKeyboardAlone) {
    RankingDialog* dialog = open_in_italy();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTableView* view = dialog->table_view();
    bool save_asked = false;
    set_save_dialog_hook([&save_asked](const SaveRequest&) {
        save_asked = true;
        return QString();
    });

    // Tab goes round every control and back to the search; Shift+Tab the other way.
    const std::vector<QWidget*> round{dialog->region_box(),    dialog->province_box(), view,
                                      dialog->export_button(), dialog->close_button(),
                                      dialog->search_field()};
    dialog->search_field()->setFocus(Qt::TabFocusReason);
    for (QWidget* next : round) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->accessibleName().toStdString();
    }
    for (auto it = round.rbegin() + 1; it != round.rend(); ++it) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), *it) << (*it)->accessibleName().toStdString();
    }

    // Typed, then Return: the table takes the focus on the first row found; Return chooses it.
    dialog->search_field()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(dialog->search_field(), QStringLiteral("bologna"));
    QTest::keyClick(dialog->search_field(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), view);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window->session().location.get(), QStringLiteral("Bologna (BO)"));
    // Return on the table chooses a row, never the dialog's buttons, even once a button has
    // had the focus (a dialog's buttons then take an unclaimed Return).
    EXPECT_FALSE(save_asked);
    EXPECT_TRUE(dialog->isVisible());

    // Escape closes it; the button opens it again where it was, at its search, even when a
    // button had the focus last.
    dialog->export_button()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog->export_button(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    window->input_panel().rank_button()->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(window->ranking_dialog(), dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog->search_field());
    EXPECT_FALSE(save_asked);
}

TEST_F(Ranking, ItsOwnRegionAndProvinceFollowTheWindowsFilterBothWays) {
    RankingDialog* dialog = open_in_italy();
    ASSERT_NE(dialog, nullptr);
    QComboBox* regions = dialog->region_box();
    QComboBox* provinces = dialog->province_box();
    EXPECT_EQ(regions->currentText(), QStringLiteral("Tutte le regioni"));
    EXPECT_EQ(provinces->currentText(), QStringLiteral("Tutte le province"));

    // A region typed on its drop-down: the ranking and the window's place list follow.
    regions->setFocus();
    QTest::keyClicks(regions, QStringLiteral("Piem"));
    EXPECT_EQ(regions->currentText(), QStringLiteral("Piemonte"));
    EXPECT_EQ(dialog->scope().filter.region, QStringLiteral("Piemonte"));
    EXPECT_EQ(dialog->shown_rows().size(), 4u);
    EXPECT_EQ(window->session().selected_region.value_or(QString()), QStringLiteral("Piemonte"));
    EXPECT_EQ(window->input_panel().location_combo()->count(), 4);
    EXPECT_TRUE(window->map_area().reset_map_button()->isEnabled());
    // Its provinces only, then one of them.
    QStringList listed;
    for (int i = 0; i < provinces->count(); ++i)
        listed.append(provinces->itemText(i));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Tutte le province"), QStringLiteral("CN"),
                                   QStringLiteral("TO")}));
    provinces->setFocus();
    QTest::keyClicks(provinces, QStringLiteral("TO"));
    EXPECT_EQ(dialog->scope().filter.province, QStringLiteral("TO"));
    EXPECT_EQ(shown_labels(*dialog), QStringList{QStringLiteral("Torino (TO)")});
    EXPECT_EQ(window->session().selected_province.value_or(QString()), QStringLiteral("TO"));
    EXPECT_EQ(window->input_panel().location_combo()->count(), 1);
    EXPECT_EQ(window->session().location.get(), QStringLiteral("Torino (TO)"));

    // The window's filter shows in the drop-downs: a map click, then the reset.
    pick_on_map(QStringLiteral("Bologna (BO)"), QStringLiteral("Emilia-Romagna"),
                QStringLiteral("BO"));
    EXPECT_EQ(regions->currentText(), QStringLiteral("Emilia-Romagna"));
    EXPECT_EQ(provinces->currentText(), QStringLiteral("Tutte le province"));
    EXPECT_EQ(provinces->count(), 2);
    window->reset_geographical_filters();
    EXPECT_EQ(regions->currentText(), QStringLiteral("Tutte le regioni"));
    EXPECT_EQ(dialog->shown_rows().size(), 10u);

    // Every place again from the dialog.
    pick_on_map(QStringLiteral("Bologna (BO)"), QStringLiteral("Emilia-Romagna"),
                QStringLiteral("BO"));
    regions->setCurrentIndex(0);
    Q_EMIT regions->activated(0);
    EXPECT_FALSE(window->session().selected_region.has_value());
    EXPECT_FALSE(window->map_area().reset_map_button()->isEnabled());
    EXPECT_EQ(window->input_panel().location_combo()->count(),
              window->places().country_places().size());

    // Another country's region: the window shows that country first.
    regions->setCurrentIndex(regions->findText(QStringLiteral("San Marino")));
    Q_EMIT regions->activated(regions->currentIndex());
    EXPECT_EQ(window->session().selected_country.get(), Country::san_marino);
    EXPECT_EQ(window->session().selected_region.value_or(QString()), QStringLiteral("San Marino"));
    EXPECT_EQ(window->input_panel().location_combo()->count(), 2);
    EXPECT_EQ(dialog->shown_rows().size(), 2u);
}

// What the search finds and what the export is called, with the provinces' names of the maps.
TEST(RankingSearchRule, FindsProvincesByNameAndByTheirCodeInCapitals) {
    const RankingSearch search({{QStringLiteral("Sud Sardegna"), QStringLiteral("SU")},
                                {QStringLiteral("Nuoro"), QStringLiteral("NU")}});
    const QStringList codes{QStringLiteral("SU"), QStringLiteral("NU"), QStringLiteral("TO")};
    struct Row {
        const char* label;
        const char* province;
        const char* region;
    };
    const Row rows[] = {{"Carbonia (SU)", "SU", "Sardegna"},
                        {"Desulo (NU)", "NU", "Sardegna"},
                        {"Susa (TO)", "TO", "Piemonte"}};
    struct Case {
        const char* text;
        const char* found; // the labels' first letters
    };
    for (const Case& c : {Case{"SU", "C"}, Case{"su", "CDS"}, Case{"Sud Sardegna", "C"},
                          Case{"nuoro", "D"}, Case{"sardegna", "CD"}, Case{"piemónte", "S"},
                          Case{"", "CDS"}, Case{"XY", ""}}) {
        QString found;
        const RankingSearch::Needle needle = search.needle(QString::fromUtf8(c.text), codes);
        for (const Row& row : rows) {
            const QString key = search.row_key(QString::fromUtf8(row.label),
                                               QString::fromUtf8(row.province),
                                               QString::fromUtf8(row.region));
            if (RankingSearch::matches(needle, key, QString::fromUtf8(row.province)))
                found += QString::fromUtf8(row.label).at(0);
        }
        EXPECT_EQ(found, QString::fromUtf8(c.found)) << c.text;
    }
    const QStringList regions{QStringLiteral("Piemonte"), QStringLiteral("Sardegna")};
    EXPECT_EQ(search.named_area(QStringLiteral("sardegna"), regions, codes),
              QStringLiteral("Sardegna"));
    EXPECT_EQ(search.named_area(QStringLiteral("SU"), regions, codes),
              QStringLiteral("Sud Sardegna"));
    EXPECT_EQ(search.named_area(QStringLiteral("nuoro "), regions, codes), QStringLiteral("Nuoro"));
    EXPECT_TRUE(search.named_area(QStringLiteral("desulo"), regions, codes).isEmpty());
    EXPECT_EQ(ranking_file_name({QStringLiteral("Sardegna")}, 2),
              QStringLiteral("Classifica_Sardegna_2kW.csv"));
    EXPECT_EQ(ranking_file_name({QStringLiteral("Sardegna"), QStringLiteral("a/b")}, 3),
              QStringLiteral("Classifica_Sardegna_a_b_3kW.csv"));
    EXPECT_EQ(ranking_file_name({}, 1), QStringLiteral("Classifica_tutte_1kW.csv"));
}

} // namespace
