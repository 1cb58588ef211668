/*
 * Checks the text that copying the result or the wind table puts on the clipboard. The plain tests
 * feed literal input to the two text builders; the window tests run a calculation, copy, and read
 * the application's clipboard back. Lines are joined with CR LF and table cells with tabs, with
 * nothing after the last line. Copying the table also reports a message, while copying the result
 * stays silent.
 */
#include "app/services.h"
#include "app_test_support.h"
#include "online/climate_fetch.h"

#include <QClipboard>
#include <QGuiApplication>

namespace soffiora::testing {
namespace {

const QString HEADER =
    QStringLiteral("range\tgen\tfeb\tmar\tapr\tmag\tgiu\tlug\tago\tset\tott\tnov\tdic");

// The heading appears only when some text is left after trimming, so blank input gives an empty
// string. In the mixed case the outer blanks go first, leaving "A\r\nB\n\nC"; then each line end
// becomes one CR LF, and the empty line before C survives.
TEST(ServicesClipboardText, ResultBlock) {
    const struct {
        const char* result;
        const char* expected;
    } cases[] = {
        {"Inserisci una quantità valida maggiore di zero.",
         "Risultato\r\n\r\nInserisci una quantità valida maggiore di zero."},
        {"A\nB\nC", "Risultato\r\n\r\nA\r\nB\r\nC"},
        // Line ends already CR LF stay single; outer blanks go, inner ones stay.
        {"  A\r\nB\n\nC \n", "Risultato\r\n\r\nA\r\nB\r\n\r\nC"},
        {"", ""},
        {" \n\t \r\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(result_clipboard_text(QString::fromUtf8(c.result)), QString::fromUtf8(c.expected))
            << c.result;
}

TEST(ServicesClipboardText, TableLines) {
    EXPECT_EQ(table_clipboard_text(WIND_TABLE_COLUMNS, {}), HEADER);
    // Rows are not padded to the header's width: the second has two cells and so a single tab.
    EXPECT_EQ(table_clipboard_text(
                  WIND_TABLE_COLUMNS,
                  {{QStringLiteral("< 2 km/h"), QStringLiteral("1"), QStringLiteral("12")},
                   {QStringLiteral("2-5 km/h"), QStringLiteral("30")}}),
              HEADER + QStringLiteral("\r\n< 2 km/h\t1\t12\r\n2-5 km/h\t30"));
    // One text and twelve empty cells make thirteen, hence twelve tabs, which must not be trimmed
    // from the end of the line.
    QStringList loading{QStringLiteral("Caricamento...")};
    for (int m = 0; m < 12; ++m)
        loading << QString();
    EXPECT_EQ(table_clipboard_text(WIND_TABLE_COLUMNS, {loading}),
              HEADER + QStringLiteral("\r\nCaricamento...") + QString(12, QLatin1Char('\t')));
}

class ServicesClipboardWindow : public AppWindowTest {
protected:
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
};

TEST_F(ServicesClipboardWindow, CopiesTheResultWithoutAMessage) {
    start_with_table();
    choose_country(Country::italy);
    window->session().location.set(QStringLiteral("Torino (TO)"));
    window->calculate();
    const QStringList lines = window->input_panel().result_text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    // A known text goes in first, so that a copy that did nothing can be told from one that
    // worked.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    window->copy_result();
    EXPECT_EQ(clipboard(),
              QStringLiteral("Risultato\r\n\r\n") + lines.join(QStringLiteral("\r\n")));
    EXPECT_TRUE(messages.empty());

    // A blank result copies nothing and says nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    window->input_panel().show_message(QStringLiteral("  \n "));
    window->copy_result();
    EXPECT_EQ(clipboard(), QStringLiteral("before"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ServicesClipboardWindow, CopiesTheTableAsShown) {
    start_with_table();
    choose_country(Country::italy);
    window->session().location.set(QStringLiteral("Torino (TO)"));
    window->calculate();
    // Must hold before the loop below, which dereferences the item of each of the seven rows.
    ASSERT_EQ(window->analysis_panel().wind_table()->rowCount(), 7);

    QStringList expected{HEADER};
    for (int r = 0; r < 7; ++r) {
        QStringList cells{QString::fromUtf8(RANGE_LABELS[static_cast<std::size_t>(r)])};
        for (int m = 0; m < 12; ++m) {
            // Column 0 holds the range label, so month m is in column m + 1. The expected text is
            // built from the cells on screen, which ties the copy to what the user sees.
            const QString days = window->analysis_panel().wind_table()->item(r, m + 1)->text();
            bool whole = false;
            // toInt sets the flag to false for text that isn't a whole number, such as "3.5" or an
            // empty cell.
            days.toInt(&whole);
            EXPECT_TRUE(whole) << days.toStdString();
            cells << days;
        }
        expected << cells.join(QLatin1Char('\t'));
    }
    window->copy_table_data();
    EXPECT_EQ(clipboard(), expected.join(QStringLiteral("\r\n")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::information);
    EXPECT_EQ(messages[0].title, QStringLiteral("Copiato"));
    EXPECT_EQ(messages[0].text,
              QStringLiteral("I dati della tabella sono stati copiati negli appunti!"));

    // While an online fetch runs the table holds its one loading row.
    window->analysis_panel().show_loading();
    // The loading row is copied like any other, and the message count rises to two.
    window->copy_table_data();
    EXPECT_EQ(clipboard(), HEADER + QStringLiteral("\r\n") + fetch_loading_row() +
                               QString(12, QLatin1Char('\t')));
    EXPECT_EQ(messages.size(), 2u);

    // Before the first result: the header line alone, and the message all the same.
    window->analysis_panel().wind_table()->setRowCount(0);
    window->copy_table_data();
    EXPECT_EQ(clipboard(), HEADER);
    EXPECT_EQ(messages.size(), 3u);
}

} // namespace
} // namespace soffiora::testing
