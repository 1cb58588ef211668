// The command-line estimates without the program around them: the figures and texts, the three
// output forms, the hint for an unknown place, the ranking and every error with its status.

#include "commands/command_output.h"
#include "commands/comparison_export.h"
#include "commands/estimate_command.h"
#include "commands/output_formats.h"
#include "commands/qt_print.h"
#include "commands/shipped_table.h"
#include "common/test_support.h"
#include "estimate/estimate_rules.h"
#include "model/locations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace soffiora::testing {
namespace {

// A few places, one without its 1 kW figure.
const LocationTable& small_table() {
    // Built once on the first call and kept until the program ends, so callers may hold references
    // into it. The rows have their parts to play: Alba has a station, which its label gains as " -
    // Alba Est"; Bra and Ugualina share their figures, for the tie in the ranking; Senzadati is a
    // known place that no estimate can be made for.
    static const LocationTable table = parse_locations(
        "luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui;centralina;ente;"
        "latitude;longitude\n"
        "Alba;CN;Piemonte;3100;6200;9300;Alba Est;ARPA;44.71;8.05\n"
        "Bra;CN;Piemonte;2900;5800;8700;;;44.69;7.85\n"
        "Torino;TO;Piemonte;3500;7000;10500;;;45.07;7.69\n"
        "Senzadati;PD;Veneto;;;;;;45.40;11.87\n"
        "Ugualina;CN;Piemonte;2900;5800;8700;;;44.69;7.85\n");
    return table;
}

// The worked figures of a place with 3000 kWh for 1 kW, no coordinates and no region: the
// Centre solar table and the 3000 kWh distribution.
TEST(OfflineEstimate, WorkedFiguresAndTexts) {
    // Only the 1 kW figure is set. The 2 kW turbine asked for below must therefore get its 3340
    // kWh from kwh_1kw alone, not from a 2 kW column.
    LocationRecord record;
    record.kwh_1kw = 3000;
    struct Case {
        int quantity;
        const char* result;
        const char* pv_result;
        double gross, expected, pv_gross, pv_expected;
    };
    // Totals are rounded only when printed. One plant gives 2579 × 0.70 = 1805.3, shown as 1.805;
    // two give 5158 × 0.70 = 3610.6, shown as 3.611. Doubling the printed 1.805 would give 3.610,
    // so the second case catches a total made from a rounded part.
    const Case cases[] = {
        {1,
         "Produzione da tabella stime: 3.340 kWh/anno\nCoefficiente di correzione: 70%\n"
         "Produzione attesa: 2.338 kWh/anno",
         "Produzione Solare Lorda: 2.579 kWh/anno\nCoeff. di Correzione: 70%\n"
         "Produzione Solare Attesa: 1.805 kWh/anno",
         3340, 2338, 2579, 1805.3},
        {2,
         "Produzione da tabella stime: 6.680 kWh/anno\nCoefficiente di correzione: 70%\n"
         "Produzione attesa: 4.676 kWh/anno",
         "Produzione Solare Lorda: 5.158 kWh/anno\nCoeff. di Correzione: 70%\n"
         "Produzione Solare Attesa: 3.611 kWh/anno",
         6680, 4676, 5158, 3610.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        // The last two arguments are the size in kW and the number of plants. The size stays at 2
        // while the quantity changes, which shows which figures scale with it and which do not.
        const ReportData data = offline_estimate("Altrove (XX)", record, 2, c.quantity);
        EXPECT_EQ(data.result, QString::fromUtf8(c.result));
        // The region comes before the dash, so without one the line begins with " - ". The figure
        // is a single turbine's and stays 3.340 for both quantities.
        EXPECT_EQ(data.details,
                  QStringLiteral(" - produzione singola turbina 2 kW: 3.340 kWh/anno"));
        // Each size's figure is one plant's; the heading says how many plants the totals are for.
        EXPECT_EQ(data.pv_details, QStringLiteral("Stima produzione solare per %1impianto 2 kWp:\n"
                                                  "• 1 kWp: 1.289 kWh/anno\n"
                                                  "• 2 kWp: 2.579 kWh/anno\n"
                                                  "• 3 kWp: 3.868 kWh/anno")
                                       .arg(c.quantity == 1 ? QString() : QStringLiteral("2 × ")));
        EXPECT_EQ(data.pv_result, QString::fromUtf8(c.pv_result));
        // This figure is already a whole number before it is multiplied: the gross of two turbines
        // is exactly 2 × 3340 = 6680.
        EXPECT_EQ(data.single_turbine, 3340);
        EXPECT_DOUBLE_EQ(data.wind_gross, c.gross);
        // The 70% factor has no exact binary form, so the products are compared within a tiny
        // tolerance, while the whole gross figures are compared as doubles.
        EXPECT_NEAR(data.wind_expected, c.expected, 1e-9);
        // Index 0 is 1 kWp and index 2 is 3 kWp, for one plant at either quantity. The larger
        // sizes are not multiples of the whole 1 kWp figure: 2 × 1289 is 2578, not 2579, and 3 ×
        // 1289 is 3867, not 3868.
        EXPECT_EQ(data.pv_kwp, (std::array<int, 3>{1289, 2579, 3868}));
        EXPECT_DOUBLE_EQ(data.pv_gross, c.pv_gross);
        EXPECT_NEAR(data.pv_expected, c.pv_expected, 1e-9);
        // A row is the speed range followed by twelve month cells, thirteen in all. Code that
        // reads month m (from 0) must take cell m + 1.
        EXPECT_EQ(
            wind_table_rows(data.distribution)[0],
            QStringList({"< 2 km/h", "1", "1", "1", "1", "1", "2", "2", "2", "1", "1", "1", "1"}));
    }
}

TEST(OfflineEstimate, StationEndsTheDetailsLine) {
    // find() needs the exact label, station included, unlike find_place(), which accepts a bare
    // city name. The binding refers to the entry inside the static table, so it stays valid for
    // the whole test.
    const auto& [label, record] = *small_table().find("Alba (CN) - Alba Est");
    const ReportData data = offline_estimate(label, record, 1, 1);
    EXPECT_TRUE(
        data.details.startsWith(QStringLiteral("Piemonte - produzione singola turbina 1 kW: ")));
    // The station is the last part of the line and nothing may follow it. The place without a
    // station in the test before has no such ending.
    EXPECT_TRUE(data.details.endsWith(QStringLiteral(" - centralina: Alba Est")));
}

TEST(ClosestLabels, HintsForUnknownPlaces) {
    struct Case {
        const char* text;
        // Order counts as well as content, since the lists are compared whole.
        QStringList expected;
    };
    // Several kinds of match meet here: the city's name without its province, a common beginning
    // ("Lampedusa"), swapped letters ("Bolgona") and missing or extra ones. "Milno" lacks one
    // letter of Milano and has one too many for Milo, so both are one slip away and label order
    // puts Milano first.
    const Case cases[] = {
        {"Roma", {"Roma (RM)"}},
        {"roma (rm)", {"Roma (RM)"}},
        {"  ROMA ", {"Roma (RM)"}},
        {"Samone", {"Samone (TN)", "Samone (TO)"}},
        {"Chiesanuova", {"Chiesanuova (RSM)", "Chiesanuova (TO)"}},
        {"citta del vaticano", {"Città del Vaticano (SCV)"}},
        {"Milno", {"Milano (MI)", "Milo (CT)"}},
        {"Bolgona", {"Bologna (BO)"}},
        {"Lampedusa", {"Lampedusa e Linosa (AG)"}},
        // Slips in the whole label, the province code included.
        {"Rmoa (RM)", {"Roma (RM)"}},
        // The nearer first; compared without blanks, "bolognano(pe)" is as near as
        // "vogogna(vb)" and comes first in label order.
        {"Bologna (OB)", {"Bologna (BO)", "Bolognano (PE)", "Vogogna (VB)"}},
        // Apostrophes and blanks do not count.
        {"laquila", {"L'Aquila (AQ)"}},
        {"Sant Antioco", {"Sant'Antioco (SU)"}},
        {"xyzzy", {}},
        {"", {}},
        // Far longer than any label: within no edit distance of one.
        {"Roma Roma Roma Roma Roma Roma Roma Roma Roma Roma Roma Roma Roma Roma Roma Roma Roma",
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(closest_labels(shipped_table(), QString::fromUtf8(c.text)), c.expected) << c.text;
    // A common beginning offers a few, never the whole list; the shortest first.
    const QStringList san = closest_labels(shipped_table(), QStringLiteral("San"));
    // The list stops at five labels.
    EXPECT_EQ(san.size(), 5);
    for (const QString& label : san)
        EXPECT_TRUE(label.startsWith(QStringLiteral("San"))) << label.toStdString();
    // The comparison is on length alone and strict, so neighbours of equal length pass in either
    // order.
    EXPECT_TRUE(std::is_sorted(san.begin(), san.end(), [](const QString& a, const QString& b) {
        return a.size() < b.size();
    })) << san.join(", ").toStdString();
    // The same search over a plain list of names rather than a table, as the filters of the
    // ranking need for regions. Here one letter is missing and the case differs.
    EXPECT_EQ(closest_names({"Lazio", "Liguria", "Molise"}, QStringLiteral("lazo")),
              QStringList{"Lazio"});
    // At most four slips, however long the name.
    EXPECT_EQ(closest_names({"Friuli-Venezia Giulia"}, QStringLiteral("friuli venezia giulia")),
              QStringList{"Friuli-Venezia Giulia"});
    // Three pairs of letters are swapped: "iu", "ia" and "iu" again. The name is found because a
    // swap counts as one slip; counted as two replacements each, the six would pass the limit of
    // four.
    EXPECT_EQ(closest_names({"Friuli-Venezia Giulia"}, QStringLiteral("Fruili Venezai Guilia")),
              QStringList{"Friuli-Venezia Giulia"});
    // Five letters are replaced by x, two in the first word, two in the second and one in the
    // third, which is one more than the limit allows.
    EXPECT_EQ(closest_names({"Friuli-Venezia Giulia"}, QStringLiteral("fxiuxi-vxnezxa gxulia")),
              QStringList{});
    // A text of two letters is found in too many names to hint at any of them.
    EXPECT_EQ(closest_names({"Arezzo (AR)", "ZA"}, QStringLiteral("zz")), QStringList{});
}

TEST(FindPlace, AsPeopleTypeIt) {
    struct Case {
        const char* text;
        const char* label; // "" when none is found
        // Tells the two failures apart: an unknown place and a name shared by several both come
        // without a label, but the user is told different things.
        bool ambiguous;
    };
    // Case, accents, apostrophes of either shape and extra blanks are ignored, and a city's name
    // is enough when one place bears it. A province that does not fit, as in "Roma (MI)", is not
    // dropped to make the name match. Blank text is not found rather than ambiguous, although it
    // could be taken as the beginning of any name.
    const Case cases[] = {
        {"Roma (RM)", "Roma (RM)", false},
        {"roma (rm)", "Roma (RM)", false},
        {"  Roma (RM) ", "Roma (RM)", false},
        {"ROMA  (RM)", "Roma (RM)", false},
        {"citta del vaticano (scv)", "Città del Vaticano (SCV)", false},
        {"Roma", "Roma (RM)", false},
        {"Forli", "Forlì (FC)", false},
        {" forlì ", "Forlì (FC)", false},
        {"laquila", "L'Aquila (AQ)", false},
        {"Sant Antioco", "Sant'Antioco (SU)", false},
        {"sant’antioco (su)", "Sant'Antioco (SU)", false},
        {"Samone", "", true},      // in Trentino and in Piedmont
        {"Chiesanuova", "", true}, // in San Marino and in Piedmont
        {"Rmoa (RM)", "", false},  // a slip is suggested, never taken
        {"Roma (MI)", "", false},
        {"", "", false},
        {"   ", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PlaceMatch match = find_place(shipped_table(), QString::fromUtf8(c.text));
        // A match without a label is turned into an empty string, so that found and unfound cases
        // share one comparison.
        EXPECT_EQ(match.label ? std::string(*match.label) : std::string(), c.label);
        EXPECT_EQ(match.ambiguous, c.ambiguous);
    }
    // A label that only differs by case from another is not taken by its folded form.
    const LocationTable twins =
        parse_locations("luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\n"
                        "Alba;CN;Piemonte;3100;6200;9300\n"
                        "ALBA;CN;Piemonte;3100;6200;9300\n");
    // The exact spelling is tried before the folded one. Both labels fold to the same text, so
    // with the order reversed this place could never be chosen.
    EXPECT_EQ(*find_place(twins, QStringLiteral("ALBA (CN)")).label, "ALBA (CN)");
    // This spelling equals neither label exactly and both once folded, so no choice is made
    // between them.
    EXPECT_TRUE(find_place(twins, QStringLiteral("alba (cn)")).ambiguous);
    // A station's place by its city's name.
    EXPECT_EQ(*find_place(small_table(), QStringLiteral("alba")).label, "Alba (CN) - Alba Est");
    EXPECT_EQ(*find_place(small_table(), QStringLiteral("bra")).label, "Bra (CN)");
}

TEST(EstimateCommand, ErrorsAndTheirStatus) {
    struct Case {
        // The braces below fill the fields in the order place, kw, quantity, format and output
        // file. Fields left out keep their defaults, so a case spells out its request only as far
        // as the value it tests.
        EstimateRequest request;
        int status;
        QString err;
    };
    const QString kw =
        QStringLiteral("soffiora: potenza non valida per --kw: \"%1\" (scegli 1, 2 o 3)\n");
    // Both places are filled by one arg() call. Qt then replaces them in a single pass, so a
    // quoted value that itself held "%2" would be left as it is.
    const QString quantity =
        QStringLiteral("soffiora: quantità non valida per --quantity: \"%1\" (%2)\n");
    const QString whole = QStringLiteral("un numero intero maggiore di zero");
    const QString format = QStringLiteral(
        "soffiora: formato non valido per --format: \"%1\" (scegli text, json, csv o pdf)\n");
    // Takes the place of the "Forse:" line when no label is close enough to suggest. The two never
    // appear together in the cases below.
    const QString list = QStringLiteral("Usa \"soffiora --rank\" per l'elenco delle località.\n");
    // Typed text is quoted back with its control characters escaped, so a line break or a terminal
    // sequence in a place name cannot alter what the terminal shows. The long quantity is one more
    // than the largest accepted, 341803250407, and gets its own reason because it is a valid whole
    // number. An empty value counts as given and wrong; it does not fall back to the default.
    const Case cases[] = {
        {{"Rmoa (RM)"}, 2, "soffiora: località non trovata: \"Rmoa (RM)\"\nForse: Roma (RM)\n"},
        {{"Samone"},
         2,
         "soffiora: località ambigua: \"Samone\"\nForse: Samone (TN), Samone (TO)\n"},
        {{"Nowhere (XX)"}, 2, "soffiora: località non trovata: \"Nowhere (XX)\"\n" + list},
        {{""}, 2, "soffiora: località non trovata: \"\"\n" + list},
        {{"A\nB\x1b[2J"}, 2, "soffiora: località non trovata: \"A\\nB\\x1B[2J\"\n" + list},
        {{"Roma (RM)", "4"}, 2, kw.arg("4")},
        {{"Roma (RM)", "0"}, 2, kw.arg("0")},
        {{"Roma (RM)", "due"}, 2, kw.arg("due")},
        {{"Roma (RM)", ""}, 2, kw.arg("")},
        {{"Roma (RM)", "2", "0"}, 2, quantity.arg("0", whole)},
        {{"Roma (RM)", "2", "-2"}, 2, quantity.arg("-2", whole)},
        {{"Roma (RM)", "2", "1.5"}, 2, quantity.arg("1.5", whole)},
        {{"Roma (RM)", "2", ""}, 2, quantity.arg("", whole)},
        {{"Roma (RM)", "2", "abc"}, 2, quantity.arg("abc", whole)},
        {{"Roma (RM)", "2", "341803250408"},
         2,
         quantity.arg("341803250408", "le stime restano esatte fino a 341.803.250.407 unità")},
        {{"Roma (RM)", "2", "1", "xml"}, 2, format.arg("xml")},
        {{"Roma (RM)", "2", "1", ""}, 2, format.arg("")},
        {{"Roma (RM)", "2", "1", "pdf"},
         2,
         "soffiora: il formato pdf va scritto in un file: aggiungi --output FILE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.place.toStdString() + " / " + c.request.kw.toStdString() + " / " +
                     c.request.quantity.toStdString() + " / " + c.request.format.toStdString());
        const CommandResult result = run_estimate(shipped_table(), c.request);
        EXPECT_EQ(result.exit_code, c.status);
        EXPECT_EQ(result.err, c.err);
        // A refused request writes nothing to standard output, so a redirected file does not
        // receive half a result or an error text.
        EXPECT_TRUE(result.out.isEmpty());
    }
    // The place is in the table but lacks its 1 kW figure. That is a message of its own, since
    // neither a hint nor the list of places would help.
    const CommandResult invalid = run_estimate(small_table(), {"Senzadati (PD)"});
    EXPECT_EQ(invalid.exit_code, 2);
    EXPECT_EQ(invalid.err, QStringLiteral("soffiora: la località \"Senzadati (PD)\" non ha una "
                                          "stima di produzione\n"));
}

TEST(EstimateCommand, MissingTableNamesTheFolderAndWhy) {
    // The program folder is state shared by the whole process and is named in the message, so it
    // must be set before the two commands run.
    set_program_folder(SOFFIORA_FIXTURES_DIR);
    const QString folder = QStringLiteral(SOFFIORA_FIXTURES_DIR);
    // The braces give an empty table. It is reported as such before any search for the place,
    // which would otherwise be called not found.
    const CommandResult estimate = run_estimate({}, {"Roma (RM)"});
    // The third argument carries the reason a file was not read, starting with a line break. In
    // the message below the break is gone and the reason stands in parentheses on the same line.
    const CommandResult rank =
        run_rank({}, {}, QStringLiteral("\ncomuni_italia.csv: non è un file normale"));
    // Restored as soon as both results are held, so later tests do not inherit the fixtures
    // folder.
    set_program_folder(".");
    const QString advice = QStringLiteral(
        "Crea almeno un file CSV con le colonne luogo, provincia, regione, kwh_1kw_annui, "
        "kwh_2kw_annui, kwh_3kw_annui.\n");
    // Missing data ends with 1, while a value the user got wrong ends with 2, so a script can tell
    // the two apart.
    EXPECT_EQ(estimate.exit_code, 1);
    EXPECT_EQ(
        estimate.err,
        QStringLiteral("soffiora: file dati non trovati nella cartella \"%1\"\n").arg(folder) +
            advice);
    EXPECT_EQ(rank.exit_code, 1);
    EXPECT_EQ(rank.err, QStringLiteral("soffiora: file dati non trovati nella cartella \"%1\" "
                                       "(comuni_italia.csv: non è un file normale)\n")
                                .arg(folder) +
                            advice);
}

// A table whose names hold control characters: the text forms show them escaped.
TEST(EstimateCommand, ControlCharactersInTheTableAreShownEscaped) {
    // The quotes keep each cell whole although it holds a line break or, in the station, the very
    // semicolon that separates columns. Without them the row would fall apart into other cells.
    const LocationTable table = parse_locations(
        "luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui;centralina;ente;"
        "latitude;longitude\n"
        "\"Al\x1b[31mba\";CN;\"Pie\nmonte\";3100;6200;9300;\"Est\x1b]0;x\x07\";ARPA;44.71;8.05\n");
    // The next lines take the first entry, so an empty table has to stop the test here.
    ASSERT_EQ(table.size(), 1u);
    const std::string label(table.begin()->first);
    // The request carries the raw control characters: escaping is for display alone and does not
    // change what a label is matched against.
    const CommandResult text = run_estimate(table, {QString::fromStdString(label)});
    ASSERT_EQ(text.exit_code, 0) << text.err.toStdString();
    // The output's own line ends are control characters too, so they are taken out of a copy
    // before the check.
    EXPECT_FALSE(has_control_characters(QString(text.out).remove(QLatin1Char('\n'))));
    EXPECT_TRUE(text.out.contains(QStringLiteral("Pie\\nmonte - produzione singola turbina")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("centralina: Est\\x1B]0;x\\x07")));
    // The figures stay those of the table's own bytes.
    const ReportData data = offline_estimate(label, table.begin()->second, 2, 1);
    EXPECT_TRUE(text.out.contains(kwh_text(data.wind_expected)));

    const CommandResult rank = run_rank(table, {});
    ASSERT_EQ(rank.exit_code, 0) << rank.err.toStdString();
    const QStringList lines = rank.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A heading and one place. A raw line break in the region would have split the place over two
    // lines and made three.
    ASSERT_EQ(lines.size(), 2);
    // Columns are at least two blanks apart, so the blanks at both ends show that the name and the
    // province fill their whole cells.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("  Al\\x1B[31mba (CN) - Est\\x1B]0;x\\x07  CN  ")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("  Pie\\nmonte  "))) << lines[1].toStdString();
    // JSON escapes them itself; CSV hands the cells on as they are, quoted.
    EXPECT_FALSE(
        has_control_characters(run_rank(table, {{}, {}, "2", {}, "json"}).out.remove('\n')));
    EXPECT_TRUE(
        run_rank(table, {{}, {}, "2", {}, "csv"}).out.contains(QStringLiteral("\"Pie\nmonte\"")));
}

TEST(EstimateCommand, QuantityReadAsTheWindowReadsIt) {
    const CommandResult plain = run_estimate(shipped_table(), {"Roma (RM)", "2", "2", "text"});
    // Blanks, a plus sign and a leading zero all read as 2. Comparing the whole output also shows
    // that the typed form is not echoed anywhere.
    for (const char* quantity : {" 2 ", "+2", "02"}) {
        const CommandResult result =
            run_estimate(shipped_table(), {"Roma (RM)", "2", quantity, "text"});
        EXPECT_EQ(result.exit_code, 0) << quantity;
        EXPECT_EQ(result.out, plain.out) << quantity;
    }
}

// JSON and CSV carry the text's figures as plain numbers.
TEST(EstimateCommand, JsonAndCsvCarryTheFigures) {
    const auto& [label, record] = *shipped_table().find("Palermo (PA)");
    // The reference is worked out directly, with the same 3 kW and 4 plants as the commands below,
    // so the test checks the forms of output and not the estimate itself.
    const ReportData data = offline_estimate(label, record, 3, 4);

    const CommandResult json = run_estimate(shipped_table(), {"Palermo (PA)", "3", "4", "json"});
    ASSERT_EQ(json.exit_code, 0);
    QJsonParseError error;
    // A text that fails to parse gives an empty object whose fields all read as 0 or "". The parse
    // error is asserted first so that a broken document is reported as one.
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(root["kw"].toInt(), 3);
    EXPECT_EQ(root["quantity"].toInt(), 4);
    EXPECT_EQ(root["source"].toString(), "offline");
    const QJsonObject place = root["place"].toObject();
    EXPECT_EQ(place["label"].toString(), "Palermo (PA)");
    EXPECT_EQ(place["region"].toString(), "Sicilia");
    EXPECT_DOUBLE_EQ(place["latitude"].toDouble(), *record.latitude);
    const QJsonObject wind = root["wind"].toObject();
    // The text's figures, read back from the text: "Produzione attesa: 12.345 kWh/anno".
    const auto figure_of = [](const QString& line) {
        return line.section(QLatin1Char(':'), 1)
            .remove(QStringLiteral("kWh/anno"))
            .remove('.')
            .trimmed()
            .toInt();
    };
    const QStringList result = data.result.split('\n');
    const QStringList pv_details = data.pv_details.split('\n');
    const QStringList pv_result = data.pv_result.split('\n');
    EXPECT_EQ(wind["gross_kwh"].toInt(), figure_of(result[0]));
    EXPECT_EQ(wind["correction_percent"].toInt(), 70);
    EXPECT_EQ(wind["expected_kwh"].toInt(), figure_of(result[2]));
    // Holds exactly because the single turbine's figure is made whole before it is multiplied by
    // the four plants.
    EXPECT_EQ(wind["single_turbine_kwh"].toInt() * 4, figure_of(result[0]));
    const QJsonObject solar = root["solar"].toObject();
    EXPECT_EQ(solar["kwp_1_kwh"].toInt(), figure_of(pv_details[1]));
    EXPECT_EQ(solar["kwp_2_kwh"].toInt(), figure_of(pv_details[2]));
    EXPECT_EQ(solar["kwp_3_kwh"].toInt(), figure_of(pv_details[3]));
    EXPECT_EQ(solar["gross_kwh"].toInt(), figure_of(pv_result[0]));
    EXPECT_EQ(solar["expected_kwh"].toInt(), figure_of(pv_result[2]));
    const QJsonArray table = root["monthly_days"].toArray();
    const std::vector<QStringList> rows = wind_table_rows(data.distribution);
    // Seven speed ranges by twelve months. The sizes are asserted before the loops index into
    // either side.
    ASSERT_EQ(table.size(), 7);
    for (qsizetype r = 0; r < 7; ++r) {
        const QJsonObject row = table[r].toObject();
        EXPECT_EQ(row["range"].toString(), rows[size_t(r)][0]);
        const QJsonArray days = row["days"].toArray();
        ASSERT_EQ(days.size(), 12);
        // The JSON keeps the range apart from the days, while the table's row begins with it,
        // hence the shift by one.
        for (qsizetype m = 0; m < 12; ++m)
            EXPECT_EQ(QString::number(days[m].toInt()), rows[size_t(r)][m + 1]);
    }

    const CommandResult csv = run_estimate(shipped_table(), {"Palermo (PA)", "3", "4", "csv"});
    ASSERT_EQ(csv.exit_code, 0);
    EXPECT_EQ(csv.out, estimate_csv(data));
    // The line ends on both sides pin a complete row: a semicolon between the cells, and digits
    // without thousands dots so that a spreadsheet reads a number.
    EXPECT_TRUE(csv.out.contains(
        QStringLiteral("\r\nProduzione attesa (kWh/anno);%1\r\n").arg(figure_of(result[2]))));
}

// The table of formats drives --format: each name is taken, in any case and with blanks around,
// by the commands that write it, and what they write is the row's writer's; a format that needs
// a file is refused without one, and --rank refuses a format it does not write with the names
// it takes.
TEST(OutputFormats, TheTableDrivesFormat) {
    // Each format writes one file here, and the folder is deleted with all of them when the object
    // goes out of scope.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ReportData data =
        offline_estimate("Alba (CN) - Alba Est", small_table().at("Alba (CN) - Alba Est"), 3, 2);
    // The pair is the size and the quantity. A ranking compares single plants, so the quantity is
    // 1 here even though the estimate above is for two.
    const std::vector<RankedPlace> ranked = rank_places(small_table(), {3, 1}, {});
    QStringList names;
    for (const OutputFormatRow& row : output_formats()) {
        SCOPED_TRACE(row.name.toStdString());
        names.append(row.name);
        // Looking a row up by its enum value must lead back to the same row, so no value may be
        // listed twice or be missing.
        EXPECT_EQ(output_format(row.format).name, row.name);
        // For the json row this is " JSON ", which tests the blanks and the case together.
        const QString typed = QStringLiteral(" %1 ").arg(row.name.toUpper());
        EXPECT_EQ(parse_format(typed), row.format);

        const CommandResult out =
            run_estimate(small_table(), {"Alba (CN) - Alba Est", "3", "2", typed});
        const QString file = folder.filePath(row.name);
        // The fifth field is the output file. The request is otherwise the one above, so any
        // difference in the outcome comes from the file alone.
        const CommandResult to_file =
            run_estimate(small_table(), {"Alba (CN) - Alba Est", "3", "2", typed, file});
        ASSERT_EQ(to_file.exit_code, EXIT_DONE) << to_file.err.toStdString();
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // Files may open with bytes that the terminal does not get. For CSV this is the byte order
        // mark checked again in the last test.
        EXPECT_TRUE(bytes.startsWith(row.file_start));
        // A format of this kind is refused before anything is printed. Its file is judged only by
        // its opening bytes and a plausible size, not compared with a second rendering.
        if (row.file_only) {
            EXPECT_EQ(out.exit_code, EXIT_USAGE);
            EXPECT_EQ(out.err, QStringLiteral("soffiora: il formato %1 va scritto in un file: "
                                              "aggiungi --output FILE\n")
                                   .arg(row.name));
            EXPECT_GT(bytes.size(), 1000);
        } else {
            ASSERT_EQ(out.exit_code, EXIT_DONE) << out.err.toStdString();
            EXPECT_EQ(out.out.toUtf8(), row.estimate(data));
            // The file holds exactly what is printed, after the row's opening bytes.
            EXPECT_EQ(bytes, row.file_start + row.estimate(data));
        }

        const CommandResult rank = run_rank(small_table(), {{}, {}, "3", {}, typed});
        // A row without a ranking writer marks a format that --rank does not offer. This is also
        // what shortens the list of names in the message below, compared with that of --estimate.
        if (row.rank) {
            ASSERT_EQ(rank.exit_code, EXIT_DONE) << rank.err.toStdString();
            EXPECT_EQ(rank.out, row.rank(ranked, 3));
        } else {
            EXPECT_EQ(rank.exit_code, EXIT_USAGE);
            // The message quotes the value as it was typed, blanks and capitals included, not the
            // trimmed form it was compared in.
            EXPECT_EQ(rank.err, QStringLiteral("soffiora: formato non valido per --format: \"%1\" "
                                               "(scegli text, json o csv)\n")
                                    .arg(typed));
        }
    }
    // The order matters too, because the error messages list the formats in it. A new row has to
    // be added here and in the expected messages.
    EXPECT_EQ(names, QStringList({"text", "json", "csv", "pdf"}));
    EXPECT_EQ(parse_format(QStringLiteral("yaml")), std::nullopt);
    EXPECT_EQ(run_estimate(small_table(), {"Alba (CN) - Alba Est", "3", "2", "yaml"}).err,
              QStringLiteral("soffiora: formato non valido per --format: \"yaml\" (scegli text, "
                             "json, csv o pdf)\n"));
}

TEST(Rank, OrderTiesFiltersAndTop) {
    const LocationTable& table = shipped_table();
    const std::vector<RankedPlace> all = rank_places(table, {2, 1}, {});
    // Each shipped place has a figure to rank, so none may drop out.
    ASSERT_EQ(all.size(), table.size());
    // Together with the equal sizes, as many different labels as places proves that each place
    // appears exactly once.
    std::set<std::string> labels;
    for (size_t i = 0; i < all.size(); ++i) {
        labels.insert(all[i].label);
        // The first place has no predecessor, and i - 1 would wrap around to a huge index.
        if (i == 0)
            continue;
        // Largest first; equal figures in label order.
        ASSERT_GE(all[i - 1].expected, all[i].expected) << i;
        // The strict comparison of labels gives ties one fixed order, so the ranking is the same
        // from run to run, and it would also catch a place listed twice in a row.
        if (all[i - 1].expected == all[i].expected) {
            ASSERT_LT(all[i - 1].label, all[i].label) << i;
        }
    }
    EXPECT_EQ(labels.size(), table.size());

    // The ranking's figures are the estimate's.
    for (const size_t i : {size_t(0), size_t(100), all.size() - 1}) {
        // The first, the hundred-and-first and the last place stand for the rest, which avoids a
        // full estimate for the whole table.
        const RankedPlace& p = all[i];
        const ReportData data = offline_estimate(p.label, p.record, 2, 1);
        EXPECT_EQ(p.single_turbine, data.single_turbine) << p.label;
        EXPECT_DOUBLE_EQ(p.expected, data.wind_expected) << p.label;
        // Index 1 is 2 kWp: the solar figure of a ranking is for the same size as its turbine.
        EXPECT_EQ(p.solar, data.pv_kwp[1]) << p.label;
    }

    const std::vector<RankedPlace> lazio =
        rank_places(table, {1, 1}, {QStringLiteral("lazio"), {}});
    EXPECT_EQ(lazio.size(), 378u); // as data/README.md counts them
    for (const RankedPlace& p : lazio)
        EXPECT_EQ(p.record.region, "Lazio");
    // The last argument cuts the list after filtering, so it yields four places of the province
    // and not those among the first four of the whole table.
    const std::vector<RankedPlace> rm = rank_places(table, {3, 1}, {{}, QStringLiteral("rm")}, 4);
    ASSERT_EQ(rm.size(), 4u);
    for (const RankedPlace& p : rm)
        EXPECT_EQ(p.record.province, "RM");
    EXPECT_EQ(rank_places(table, {3, 1}, {{}, QStringLiteral("RM")}).front().label,
              rm.front().label);
    // A region may hold a single place, which is still found by its name.
    EXPECT_EQ(rank_places(table, {2, 1}, {QStringLiteral("Vaticano"), {}}).size(), 1u);

    // Equal figures: Bra and Ugualina share their numbers, so label order decides.
    const std::vector<RankedPlace> small = rank_places(small_table(), {2, 1}, {});
    ASSERT_EQ(small.size(), 4u); // Senzadati has no figure
    // The 1 kW figures are 3500 for Torino, 3100 for Alba and 2900 for the other two, which fixes
    // the order before the tie.
    EXPECT_EQ(small[0].label, "Torino (TO)");
    EXPECT_EQ(small[2].label, "Bra (CN)");
    EXPECT_EQ(small[3].label, "Ugualina (CN)");
    EXPECT_EQ(small[2].expected, small[3].expected);
}

TEST(Rank, FormsAndErrors) {
    const LocationTable& table = shipped_table();
    // The fields are region, province, kw, top and format. A filter left as {} is not applied,
    // whereas an empty string counts as a name and is refused, as the error cases below show.
    const CommandResult text = run_rank(table, {"Sardegna", {}, "1", "3", "text"});
    ASSERT_EQ(text.exit_code, 0) << text.err.toStdString();
    const QStringList lines = text.out.split('\n', Qt::SkipEmptyParts);
    // A heading and the three places asked for.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Posizione  Località")));
    // At this level an empty string means no filter, unlike in a request: the command has already
    // refused empty names by the time it ranks.
    const std::vector<RankedPlace> top = rank_places(table, {1, 1}, {"Sardegna", ""}, 3);
    for (int i = 0; i < 3; ++i) {
        // Names such as "San Gavino" and figures such as "3.340 kWh/anno" hold single blanks, so
        // only runs of two or more separate columns. The trim drops the padding in front, which
        // would otherwise yield an empty first cell.
        const QStringList cells = lines[i + 1].trimmed().split(QRegularExpression(" {2,}"));
        EXPECT_EQ(cells,
                  QStringList({QString::number(i + 1), QString::fromStdString(top[size_t(i)].label),
                               QString::fromUtf8(top[size_t(i)].record.province), "Sardegna",
                               kwh_text(top[size_t(i)].single_turbine),
                               kwh_text(top[size_t(i)].expected), kwh_text(top[size_t(i)].solar)}));
    }

    const CommandResult csv = run_rank(table, {{}, "CA", "2", {}, "csv"});
    ASSERT_EQ(csv.exit_code, 0);
    const QStringList csv_lines = csv.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(csv_lines[0],
              QStringLiteral("Posizione;Località;Provincia;Regione;Turbina 2 kW (kWh/anno);"
                             "Produzione attesa (kWh/anno);Solare 2 kWp (kWh/anno)"));
    const std::vector<RankedPlace> ca = rank_places(table, {2, 1}, {"", "CA"});
    // Without --top the whole filtered list is written: one row a place, plus the headings.
    ASSERT_EQ(csv_lines.size(), qsizetype(ca.size() + 1));
    const QStringList first = csv_lines[1].split(';');
    EXPECT_EQ(first[1], QString::fromStdString(ca[0].label));
    // The conversion succeeds only if the figure is written as bare digits; a thousands dot would
    // make it 0.
    EXPECT_EQ(first[4].toInt(), ca[0].single_turbine);
    EXPECT_EQ(first[5], plain_kwh(ca[0].expected));
    EXPECT_FALSE(first[5].contains('.'));

    const CommandResult json = run_rank(table, {{}, {}, "3", "2", "json"});
    ASSERT_EQ(json.exit_code, 0);
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QJsonArray places = root["places"].toArray();
    const std::vector<RankedPlace> best = rank_places(table, {3, 1}, {}, 2);
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(root["kw"].toInt(), 3);
    EXPECT_EQ(places[0].toObject()["label"].toString(), QString::fromStdString(best[0].label));
    // Ranks count from 1, so the place at index 1 has rank 2.
    EXPECT_EQ(places[1].toObject()["rank"].toInt(), 2);
    EXPECT_EQ(places[1].toObject()["solar_kwh"].toInt(), best[1].solar);

    // Regions in any case; provinces by code or name, in any case.
    const CommandResult nu = run_rank(table, {{}, "NU", "2", "4", "text"});
    ASSERT_EQ(nu.exit_code, 0);
    // The code and the name, with blanks or in capitals, must lead to the same province and so to
    // identical output.
    for (const char* province : {"nu", " Nuoro ", "NUORO"})
        EXPECT_EQ(run_rank(table, {{}, province, "2", "4", "text"}).out, nu.out) << province;
    // Nuoro lies in Sardinia, so adding the region takes nothing away. Both filters have to hold
    // at once, which the Lazio and NU case below shows from the other side.
    EXPECT_EQ(run_rank(table, {"sardegna", "nuoro", "2", "4", "text"}).out, nu.out);
    // The German name of a bilingual province is accepted beside its code.
    EXPECT_EQ(run_rank(table, {{}, "Bozen", "2", "1", "text"}).out,
              run_rank(table, {{}, "BZ", "2", "1", "text"}).out);
    // The Vatican takes part as a province of its own, with a code of three letters instead of
    // two.
    EXPECT_EQ(run_rank(table, {{}, "Città del Vaticano", "2", {}, "text"}).out,
              run_rank(table, {{}, "SCV", "2", {}, "text"}).out);
    // Any case for the format, as for the values.
    EXPECT_EQ(run_rank(table, {{}, "NU", "2", "4", " CSV "}).out,
              run_rank(table, {{}, "NU", "2", "4", "csv"}).out);

    struct Case {
        RankRequest request;
        int status;
        QString err;
    };
    const QString bad_top = QStringLiteral(
        "soffiora: numero non valido per --top: \"%1\" (un numero intero maggiore di zero)\n");
    // A value that cannot be understood gives 2. Two valid filters with no place in common give 1,
    // since the request was sound and merely had no result. A hint is added only where a name is
    // close: "Nuro" gets one, while "XY" is too short to suggest anything from.
    const Case cases[] = {
        {{"Lazo", {}, "2", {}, "text"},
         2,
         "soffiora: regione non trovata: \"Lazo\"\nForse: Lazio\n"},
        {{"", {}, "2", {}, "text"}, 2, "soffiora: regione non trovata: \"\"\n"},
        // A region's English name: its Italian one is offered first.
        {{"Sardinia", {}, "2", {}, "text"},
         2,
         "soffiora: regione non trovata: \"Sardinia\"\nForse: Sardegna\n"},
        {{"Friuli Venezia Giulia", {}, "2", {}, "text"},
         2,
         "soffiora: regione non trovata: \"Friuli Venezia Giulia\"\nForse: Friuli-Venezia Giulia\n"},
        {{{}, "XY", "2", {}, "text"}, 2, "soffiora: provincia non trovata: \"XY\"\n"},
        {{{}, "Nuro", "2", {}, "text"},
         2,
         "soffiora: provincia non trovata: \"Nuro\"\nForse: Nuoro (NU)\n"},
        {{{}, "", "2", {}, "text"}, 2, "soffiora: provincia non trovata: \"\"\n"},
        {{{}, {}, "5", {}, "text"},
         2,
         "soffiora: potenza non valida per --kw: \"5\" (scegli 1, 2 o 3)\n"},
        {{{}, {}, "2", "0", "text"}, 2, bad_top.arg("0")},
        {{{}, {}, "2", "dieci", "text"}, 2, bad_top.arg("dieci")},
        {{{}, {}, "2", "", "text"}, 2, bad_top.arg("")},
        {{{}, {}, "2", {}, "pdf"},
         2,
         "soffiora: formato non valido per --format: \"pdf\" (scegli text, json o csv)\n"},
        // Filters that each name places but none together: said, and no table printed.
        {{"Lazio", "NU", "2", {}, "text"},
         1,
         "soffiora: nessuna località da elencare con --region \"Lazio\" e --province \"NU\"\n"},
    };
    for (const Case& c : cases) {
        const CommandResult result = run_rank(table, c.request);
        EXPECT_EQ(result.exit_code, c.status) << c.err.toStdString();
        EXPECT_EQ(result.err, c.err);
        EXPECT_TRUE(result.out.isEmpty());
    }
    // No place with a 1 kW figure: nothing to rank.
    const CommandResult none = run_rank(
        parse_locations("luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\n"
                        "Senzadati;PD;Veneto;;;\n"),
        {});
    // The same status as for filters that match nothing, but the message names no options because
    // none were given.
    EXPECT_EQ(none.exit_code, 1);
    EXPECT_EQ(none.err, QStringLiteral("soffiora: nessuna località da elencare\n"));
    EXPECT_EQ(run_rank({}, {}).exit_code, 1);
}

} // namespace
} // namespace soffiora::testing

namespace soffiora::testing {
namespace {

// The places' own offline estimates, for the same inputs.
std::vector<ReportData> own_estimates(const LocationTable& table,
                                      const std::vector<const char*>& labels, int kw,
                                      long long quantity) {
    std::vector<ReportData> places;
    // The table is asked for exact labels here, so callers write "Forlì (FC)" in full even where
    // the command under test is given "forli".
    for (const char* label : labels)
        places.push_back(offline_estimate(label, table.at(label), kw, quantity));
    return places;
}

TEST(CompareCommand, EveryFormatShowsThePlacesOwnEstimates) {
    const std::vector<const char*> labels = {"Desulo (NU)", "Cagliari (CA)", "Forlì (FC)"};
    const std::vector<ReportData> own = own_estimates(shipped_table(), labels, 3, 4);
    const Comparison comparison = compare_places(own);
    // The same request for each format. Two of the places are typed loosely, yet must give the
    // columns of the full labels above, in the order in which they were asked for.
    const auto run = [](const QString& format) {
        CompareRequest request;
        request.places = {"Desulo (NU)", "cagliari", "forli"}; // found as --estimate finds them
        request.kw = QStringLiteral("3");
        request.quantity = QStringLiteral("4");
        request.format = format;
        return run_compare(shipped_table(), request);
    };

    // Text: the headings, a column a place, the best figures starred.
    const CommandResult text = run(QStringLiteral("text"));
    ASSERT_EQ(text.exit_code, 0) << text.err.toStdString();
    EXPECT_TRUE(text.err.isEmpty());
    EXPECT_EQ(text.out, comparison_text(comparison));
    const QStringList lines = text.out.split(QLatin1Char('\n'));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Località")));
    // The first place's heading marks where its column begins. The position has to be above 0, as
    // the row headings stand to its left.
    const qsizetype second_column = lines[0].indexOf(QStringLiteral("Desulo (NU)"));
    ASSERT_GT(second_column, 0);
    for (qsizetype r = 0; r < qsizetype(comparison.rows.size()); ++r) {
        const ComparisonRow& row = comparison.rows[size_t(r)];
        const QString& line = lines[r + 1];
        EXPECT_TRUE(line.startsWith(row.heading)) << line.toStdString();
        // Every column starts where its heading does.
        EXPECT_EQ(line.mid(second_column).section(QStringLiteral("  "), 0, 0).trimmed(),
                  row.cells[0] + (row.best[0] ? QStringLiteral(" *") : QString()));
    }
    EXPECT_TRUE(text.out.contains(QStringLiteral("\n* il valore migliore della riga\n")));
    EXPECT_TRUE(text.out.contains(kwh_text(own[1].wind_expected)));

    // JSON: one object a place, its figures and the rows it is best in.
    const CommandResult json = run(QStringLiteral("json"));
    ASSERT_EQ(json.exit_code, 0);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    const QJsonArray places = root["places"].toArray();
    ASSERT_EQ(places.size(), 3);
    for (qsizetype p = 0; p < 3; ++p) {
        const QJsonObject place = places[p].toObject();
        const ReportData& data = own[size_t(p)];
        SCOPED_TRACE(data.label.toStdString());
        EXPECT_EQ(place["label"].toString(), data.label);
        EXPECT_EQ(place["kw"].toInt(), 3);
        EXPECT_EQ(place["quantity"].toInt(), 4);
        EXPECT_EQ(place["source"].toString(), "offline");
        // Offline figures were not downloaded, so the key is present with null rather than left
        // out.
        EXPECT_TRUE(place["download_date"].isNull());
        // Figures are written as whole numbers, rounded like nearbyint(), which takes halves to
        // the even neighbour in the default mode. Whole doubles can be compared exactly.
        EXPECT_EQ(place["wind_gross_kwh"].toDouble(), std::nearbyint(data.wind_gross));
        EXPECT_EQ(place["wind_expected_kwh"].toDouble(), std::nearbyint(data.wind_expected));
        EXPECT_EQ(place["solar_gross_kwh"].toDouble(), std::nearbyint(data.pv_gross));
        EXPECT_EQ(place["solar_expected_kwh"].toDouble(), std::nearbyint(data.pv_expected));
        // A value given to one decimal is at most 0.05 from the true one: 12.34 becomes 12.3,
        // which is 0.04 off.
        EXPECT_NEAR(place["mean_wind_speed_kmh"].toDouble(),
                    distribution_mean_speed(data.distribution), 0.05);
        // The share runs from 0 to 1 and is turned into a percentage before the same one-decimal
        // check.
        EXPECT_NEAR(place["windy_days_percent"].toDouble(),
                    100 * windy_day_share(data.distribution), 0.05);
        const QJsonArray months = place["monthly_wind_expected_kwh"].toArray();
        ASSERT_EQ(months.size(), 12);
        // The first index is the place and the second the month, so this is January's figure for
        // place p.
        EXPECT_EQ(months[0].toDouble(), std::nearbyint(comparison.monthly_expected[size_t(p)][0]));
        QStringList best;
        for (const QJsonValue& key : place["best"].toArray())
            best.append(key.toString());
        // Rows are looked up by kind and not by position, so reordering the comparison does not
        // disturb this test.
        const auto row = [&comparison](ComparisonRowKind kind) {
            for (const ComparisonRow& r : comparison.rows)
                if (r.kind == kind)
                    return r;
            return ComparisonRow{};
        };
        // Compared both ways: the key must be listed where the place is best and absent where it
        // is not.
        EXPECT_EQ(best.contains("wind_expected_kwh"),
                  bool(row(ComparisonRowKind::wind_expected).best[size_t(p)]));
        EXPECT_EQ(best.contains("mean_wind_speed_kmh"),
                  bool(row(ComparisonRowKind::mean_speed).best[size_t(p)]));
    }

    // CSV: the window's export, byte for byte; plain figures, decimal commas.
    const CommandResult csv = run(QStringLiteral("csv"));
    ASSERT_EQ(csv.exit_code, 0);
    EXPECT_EQ(csv.out, comparison_csv(comparison));
    const QStringList rows = csv.out.split(QStringLiteral("\r\n"));
    EXPECT_EQ(rows[0], QStringLiteral("Località;Desulo (NU);Cagliari (CA);Forlì (FC)"));
    EXPECT_EQ(rows[1], QStringLiteral("Provincia e regione (o paese);NU, Sardegna;CA, Sardegna;"
                                      "FC, Emilia-Romagna"));
    EXPECT_TRUE(rows.contains(QStringLiteral("Produzione eolica attesa (kWh/anno);%1;%2;%3")
                                  .arg(plain_kwh(own[0].wind_expected),
                                       plain_kwh(own[1].wind_expected),
                                       plain_kwh(own[2].wind_expected))));
    EXPECT_TRUE(
        rows.contains(QStringLiteral("Velocità media del vento (km/h);%1;%2;%3")
                          .arg(decimal_text(distribution_mean_speed(own[0].distribution), 1),
                               decimal_text(distribution_mean_speed(own[1].distribution), 1),
                               decimal_text(distribution_mean_speed(own[2].distribution), 1))));
    // These headings open a further block, in which each row names the place with the best value
    // instead of giving figures.
    EXPECT_TRUE(rows.contains(QStringLiteral("Voce;Valore migliore")));
    // January's row, one column a place. The months are built from the same monthly figures as the
    // JSON above.
    EXPECT_TRUE(rows.contains(QStringLiteral("Gen;%1;%2;%3")
                                  .arg(plain_kwh(comparison.monthly_expected[0][0]),
                                       plain_kwh(comparison.monthly_expected[1][0]),
                                       plain_kwh(comparison.monthly_expected[2][0]))));
}

TEST(CompareCommand, ErrorsAreThoseOfTheEstimate) {
    // A place not found, ambiguous or without a figure: --estimate's own message and hint.
    for (const char* text : {"Rmoa (RM)", "Samone", "Nowhere (XX)"}) {
        SCOPED_TRACE(text);
        CompareRequest request;
        // The first place is valid, so the error has to come from the second: one bad place
        // refuses the whole comparison.
        request.places = {"Roma (RM)", QString::fromUtf8(text)};
        const CommandResult compared = run_compare(shipped_table(), request);
        // The expected text is taken from the other command instead of being written out, so the
        // two cannot drift apart unnoticed.
        const CommandResult estimated = run_estimate(shipped_table(), {QString::fromUtf8(text)});
        EXPECT_EQ(compared.exit_code, 2);
        EXPECT_EQ(compared.err, estimated.err);
        EXPECT_TRUE(compared.out.isEmpty());
    }
    // Seven places are one over the limit, and an empty list is treated as an option without its
    // value. The other cases name one valid place, so the message comes from the size, quantity or
    // format.
    const struct {
        QStringList places;
        QString kw, quantity, format;
        QString err;
    } cases[] = {
        {{"Roma (RM)", "Bari (BA)", "Bra (CN)", "Alba (CN)", "Asti (AT)", "Nuoro (NU)",
          "Desulo (NU)"},
         "2", "1", "text",
         "soffiora: troppe località per --compare: 7 (al massimo 6)\n"},
        {{}, "2", "1", "text", "soffiora: manca il valore dell'opzione --compare\n"},
        {{"Roma (RM)"}, "5", "1", "text",
         "soffiora: potenza non valida per --kw: \"5\" (scegli 1, 2 o 3)\n"},
        {{"Roma (RM)"}, "2", "0", "text",
         "soffiora: quantità non valida per --quantity: \"0\" (un numero intero maggiore di "
         "zero)\n"},
        {{"Roma (RM)"}, "2", "1", "xml",
         "soffiora: formato non valido per --format: \"xml\" (scegli text, json, csv o pdf)\n"},
        {{"Roma (RM)"}, "2", "1", "pdf",
         "soffiora: il formato pdf va scritto in un file: aggiungi --output FILE\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err.toStdString());
        CompareRequest request;
        request.places = c.places;
        request.kw = c.kw;
        request.quantity = c.quantity;
        request.format = c.format;
        const CommandResult result = run_compare(shipped_table(), request);
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_EQ(result.err, c.err);
        EXPECT_TRUE(result.out.isEmpty());
    }
    // Six places are the most, and are compared.
    CompareRequest six;
    // The limit itself is allowed. Size and quantity are not set and keep the defaults of the
    // request.
    six.places = {"Roma (RM)", "Bari (BA)", "Bra (CN)", "Alba (CN)", "Asti (AT)", "Nuoro (NU)"};
    six.format = QStringLiteral("json");
    const CommandResult result = run_compare(shipped_table(), six);
    ASSERT_EQ(result.exit_code, 0) << result.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(result.out.toUtf8())["places"].toArray().size(), 6);
    // A place of a table without its figure.
    CompareRequest no_figure;
    // The valid place comes first, so the check must reach the later ones as well.
    no_figure.places = {"Torino (TO)", "Senzadati (PD)"};
    EXPECT_EQ(run_compare(small_table(), no_figure).err,
              QStringLiteral("soffiora: la località \"Senzadati (PD)\" non ha una stima di "
                             "produzione\n"));
}

TEST(CompareCommand, TheFileIsTheWindowsCsv) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CompareRequest request;
    // "alba" has to resolve to the label with its station, which is spelled out for the reference
    // below. The quantity is left at its default, and the files can only agree if that is 1, as
    // given there.
    request.places = {"alba", "Torino (TO)", "Bra (CN)"};
    request.format = QStringLiteral("csv");
    request.kw = QStringLiteral("1");
    request.output = folder.filePath(QStringLiteral("confronto.csv"));
    const CommandResult result = run_compare(small_table(), request);
    ASSERT_EQ(result.exit_code, 0) << result.err.toStdString();
    // With an output file nothing goes to standard output.
    EXPECT_TRUE(result.out.isEmpty());
    const Comparison comparison = compare_places(
        own_estimates(small_table(), {"Alba (CN) - Alba Est", "Torino (TO)", "Bra (CN)"}, 1, 1));
    const QString window = folder.filePath(QStringLiteral("finestra.csv"));
    // The export returns the text of its error, so an empty string means that the file was
    // written.
    ASSERT_EQ(write_comparison_csv(comparison, window), QString());
    QFile written(request.output), saved(window);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Both files are compared as bytes, so a difference in line ends or encoding counts too.
    EXPECT_EQ(bytes, saved.readAll());
    // The mark is only in the file: the text printed for the same format in the test above equals
    // comparison_csv() without it.
    EXPECT_EQ(bytes, QByteArray(CSV_BYTE_ORDER_MARK) + comparison_csv(comparison).toUtf8());
    // Torino is the windiest of the three: the best of each production and wind row.
    EXPECT_TRUE(bytes.contains("Produzione eolica attesa (kWh/anno);Torino (TO)\r\n"));
}

} // namespace
} // namespace soffiora::testing
