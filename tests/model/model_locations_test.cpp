/*
 * Checks how semicolon-separated text becomes a table of places kept in label order, from single
 * number cells up to loading the file from the program folder. Parsing tests build their text in
 * memory, pass it to parse_locations and compare labels and fields. What went wrong comes back
 * beside the table: TableReport names doubtful rows and the encoding, LoadReport names the files
 * that could not be used. Tests that load from disk change the shared program folder, so they save
 * the old one and put it back before they end.
 */
#include "model/locations.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace soffiora {

// GoogleTest finds this through the namespace of its argument, so it has to stand outside the
// unnamed namespace below. Failed comparisons then print the line and problem.
void PrintTo(const RowNote& note, std::ostream* out) {
    *out << "line " << note.line << ", problem " << static_cast<int>(note.problem);
}

namespace {

// The first six columns are required and the last four optional. The text ends its own line, so
// rows can be appended directly.
const std::string HEADER =
    "luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui;centralina;ente;"
    "latitude;longitude\n";

// The labels are copied into strings, so the result stays valid when the table passed in is a
// temporary.
std::vector<std::string> labels(const LocationTable& table) {
    std::vector<std::string> out;
    for (const auto& entry : table)
        out.emplace_back(entry.first);
    return out;
}

TEST(Locations, NumberSyntax) {
    // Either mark may be the decimal one, but only once, so "3.456" is a little over three and not
    // thousands. Too large a number is refused while too small a one reads as 0. The last row is
    // the largest double, written as 17 digits and 292 zeros. Since -0.0 equals 0.0, the sign of
    // "-0" is not checked.
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"3,5", 3.5},
        {" 1200 ", 1200.0},
        {"\t42\t", 42.0},
        {"3456", 3456.0},
        {"3.456", 3.456},
        {"1.234,5", std::nullopt}, // no thousands separator
        {"1,2,3", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-2.5e3", -2500.0},
        {"+7", 7.0},
        {"1,5E+2", 150.0},
        {"2e-1", 0.2},
        {".5", 0.5},
        {"5.", 5.0},
        {"-0", -0.0},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"--1", std::nullopt},
        {"1 000", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1_000", std::nullopt},
        {"1e400", std::nullopt}, // beyond a double: no usable figure
        {"-1e400", std::nullopt},
        {"1e-400", 0.0},
        {"0.0000001e-320", 0.0},
        {"17976931348623157" + std::string(292, '0'), 1.7976931348623157e308},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parse_number(text), value) << '"' << text << '"';
}

TEST(Locations, ReadsRecordsAndLabels) {
    // The first two rows share city and province once the blanks are trimmed. Only the station in
    // the second keeps their labels apart; otherwise it would replace the first.
    const std::string csv = HEADER + "Alba;CN;Piemonte;3100,5;6200;9300;;;44,7;8.03\n"
                                     "  Alba ; CN ;Piemonte;3000;;x;Alba Est;ARPA;;\n"
                                     "Bra;CN;Piemonte;2900;;;   ;  Ente  ;44.69;7.85\n";
    const LocationTable table = parse_locations(csv);
    EXPECT_EQ(labels(table),
              (std::vector<std::string>{"Alba (CN)", "Alba (CN) - Alba Est", "Bra (CN) - "}));

    const LocationRecord& alba = table.at("Alba (CN)");
    EXPECT_EQ(alba.city, "Alba");
    EXPECT_EQ(alba.province, "CN");
    EXPECT_EQ(alba.region, "Piemonte");
    // The figure uses a decimal comma, and this row mixes both marks: 44,7 for the latitude and
    // 8.03 for the longitude.
    EXPECT_EQ(alba.kwh_1kw, 3100.5);
    EXPECT_EQ(alba.kwh(2), 6200.0);
    EXPECT_EQ(alba.kwh(3), 9300.0);
    // Figures exist for 1, 2 and 3 kW; another size gives no figure instead of an error.
    EXPECT_EQ(alba.kwh(4), std::nullopt);
    EXPECT_EQ(alba.latitude, 44.7);
    EXPECT_EQ(alba.longitude, 8.03);
    EXPECT_EQ(alba.station, "");
    // No source was passed to the call, so this is the default one.
    EXPECT_EQ(alba.source, "comuni_italia.csv");

    const LocationRecord& est = table.at("Alba (CN) - Alba Est");
    EXPECT_EQ(est.city, "Alba");
    EXPECT_EQ(est.station, "Alba Est");
    EXPECT_EQ(est.station_owner, "ARPA");
    // An empty cell and the unreadable "x" both become an absent figure, and the row itself is
    // kept.
    EXPECT_EQ(est.kwh_2kw, std::nullopt);
    EXPECT_EQ(est.kwh_3kw, std::nullopt);
    EXPECT_EQ(est.latitude, std::nullopt);

    // A station cell of blanks names a station in the label but not in the record.
    const LocationRecord& bra = table.at("Bra (CN) - ");
    EXPECT_EQ(bra.station, "");
    EXPECT_EQ(bra.station_owner, "Ente");
}

TEST(Locations, LineEndsByteOrderMarkAndBlankLines) {
    // Each text holds the same two places, so one expected result serves every kind of line end. A
    // line of blanks alone counts as blank, and so do empty lines before the header.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"LF", "luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\n"
               "Alba;CN;Piemonte;3100;;\nBra;CN;Piemonte;2900;;\n"},
        {"CR LF", "luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\r\n"
                  "Alba;CN;Piemonte;3100;;\r\nBra;CN;Piemonte;2900;;\r\n"},
        {"CR", "luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\r"
               "Alba;CN;Piemonte;3100;;\rBra;CN;Piemonte;2900;;"},
        {"BOM", "\xEF\xBB\xBFluogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\n"
                "Alba;CN;Piemonte;3100;;\nBra;CN;Piemonte;2900;;"},
        {"blank lines", "\n\r\nluogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\n"
                        "\n\nAlba;CN;Piemonte;3100;;\r\n\r\n  \nBra;CN;Piemonte;2900;;\n\n"},
        {"mixed", "luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\r\n"
                  "Alba;CN;Piemonte;3100;;\rBra;CN;Piemonte;2900;;\n"},
    };
    for (const auto& [name, csv] : files) {
        const LocationTable table = parse_locations(csv);
        EXPECT_EQ(labels(table), (std::vector<std::string>{"Alba (CN)", "Bra (CN)"})) << name;
        // The lookup throws on an absent label, so the guard lets the remaining texts run after a
        // failure.
        if (table.size() == 2) {
            EXPECT_EQ(table.at("Alba (CN)").kwh_1kw, 3100.0) << name;
            EXPECT_EQ(table.at("Bra (CN)").region, "Piemonte") << name;
        }
    }
}

TEST(Locations, QuotedCells) {
    // A quote opens a quoted cell only at the cell's start. Inside it, semicolons and line breaks
    // are kept and a doubled quote stands for one. Text after the closing quote is joined on,
    // giving Prefisso, and quotes in the middle of a plain cell stay as they are.
    const std::string csv = "\"luogo\";provincia;regione;kwh_1kw_annui;kwh_2kw_annui;"
                            "kwh_3kw_annui;centralina\n"
                            "\"Reggio; nell'Emilia\";RE;\"Emilia-Romagna\";\"3200,5\";;;\n"
                            "\"Il \"\"Borgo\"\"\";TO;Piemonte;3000;;;\"Torre\r\nNord\"\n"
                            "\"\";AA;;1;;;\"\"\n"
                            "\"Pre\"fisso;BB;;2;;;\n"
                            "Metà\"virgolette\";CC;;3;;;\n";
    const LocationTable table = parse_locations(csv);
    // An empty quoted station adds no suffix to the label. An empty city leaves the leading space,
    // which sorts first.
    EXPECT_EQ(labels(table), (std::vector<std::string>{" (AA)", "Il \"Borgo\" (TO) - Torre\r\nNord",
                                                       "Metà\"virgolette\" (CC)", "Prefisso (BB)",
                                                       "Reggio; nell'Emilia (RE)"}));
    ASSERT_EQ(table.count("Reggio; nell'Emilia (RE)"), 1u);
    EXPECT_EQ(table.at("Reggio; nell'Emilia (RE)").kwh_1kw, 3200.5);
    EXPECT_EQ(table.at("Reggio; nell'Emilia (RE)").region, "Emilia-Romagna");
}

TEST(Locations, StrayQuoteLosesItsRowAlone) {
    // Read literally, the open quote before Bra would swallow the rest of the text, Cuneo
    // included. The reader gives up only the quote's own line and goes on after it.
    const std::string csv = "luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\n"
                            "Alba;CN;;1;;\n"
                            "\"Bra;CN;;2;;\n"
                            "Cuneo;CN;;3;;\n";
    EXPECT_EQ(labels(parse_locations(csv)), (std::vector<std::string>{"Alba (CN)", "Cuneo (CN)"}));
}

TEST(Locations, ColumnsByNameShortRowsAndDuplicates) {
    // Columns are found by header name, so their order is free and the unknown "extra" is passed
    // over.
    const std::string csv =
        "extra;longitude;kwh_3kw_annui;regione;centralina;kwh_2kw_annui;luogo;kwh_1kw_annui;"
        "provincia;latitude\n"
        "x;7,5;30;Piemonte;;20;Alba;10;CN;44,5\n"
        "x;;;Liguria;;;Genova;1;GE\n"                  // short row: latitude is absent
        "x;;;Liguria\n"                                // shorter still: city and province empty
        "x;1;3;Piemonte;;2;Alba;4;CN;5;extra;cells\n"; // later duplicate replaces the earlier
    const LocationTable table = parse_locations(csv);
    EXPECT_EQ(labels(table), (std::vector<std::string>{" ()", "Alba (CN)", "Genova (GE)"}));
    const LocationRecord& alba = table.at("Alba (CN)");
    // The later row replaces the whole record and is not merged with it: 10, 20 and 30 become 4, 2
    // and 3. Its two surplus cells are ignored.
    EXPECT_EQ(alba.kwh_1kw, 4.0);
    EXPECT_EQ(alba.kwh_2kw, 2.0);
    EXPECT_EQ(alba.kwh_3kw, 3.0);
    EXPECT_EQ(alba.latitude, 5.0);
    EXPECT_EQ(alba.longitude, 1.0);
    // The row has nine cells and latitude is the tenth column, so it reads as absent.
    EXPECT_EQ(table.at("Genova (GE)").latitude, std::nullopt);
    EXPECT_EQ(table.at(" ()").region, "Liguria");
    EXPECT_EQ(table.at(" ()").kwh_1kw, std::nullopt);
}

TEST(Locations, LaterDuplicatesWinWhateverTheRowOrder) {
    // Tables of many short sorted runs, odd and even in number, with repeated labels: the
    // result must equal storing the rows one by one.
    std::mt19937 random(7);
    // Some names begin with others (Al, Alb, Alba), and some start with a small or accented
    // letter, so a sort that compares them loosely would misplace or merge labels.
    const std::vector<std::string> cities = {"Alba", "Bra", "Zola", "abete", "Àrco", "Asti",
                                             "Al",   "Alb", "Bari", "Ba",    "Ø",    "Aosta"};
    // Twelve cities and two provinces make 24 labels at most, so the runs of 64 and 301 rows are
    // sure to repeat some.
    for (int rows : {1, 2, 3, 5, 17, 64, 301}) {
        std::string csv = HEADER;
        // Assigning through a map key overwrites, so this holds the last row of each label and
        // serves as the plain model to compare with.
        std::map<std::string, double> expected;
        for (int r = 0; r < rows; ++r) {
            const std::string city = cities[random() % cities.size()];
            const std::string province = random() % 2 ? "XX" : "YY";
            // The row number is stored as the 1 kW figure, so the value shows which of the
            // repeated rows won.
            csv += city + ";" + province + ";;" + std::to_string(r) + ";;;;;;\n";
            expected[city + " (" + province + ")"] = r;
        }
        // Both sides are maps, so this compares contents alone. A lost figure shows up as -1,
        // which no row number can be.
        std::map<std::string, double> actual;
        for (const auto& [label, record] : parse_locations(csv))
            actual[std::string(label)] = record.kwh_1kw.value_or(-1);
        EXPECT_EQ(actual, expected) << rows << " rows";
    }
}

TEST(Locations, CodePointOrder) {
    // Labels are not sorted as a dictionary would: capital Z comes before small a, and both before
    // À. The rows are given in the opposite order to show that sorting took place.
    const std::string csv = HEADER + "Àrco;TN;;1;;;;;;\nabete;TO;;1;;;;;;\nZola;BO;;1;;;;;;\n";
    EXPECT_EQ(labels(parse_locations(csv)),
              (std::vector<std::string>{"Zola (BO)", "abete (TO)", "Àrco (TN)"}));
}

TEST(Locations, HeaderWithoutARequiredColumnGivesNoPlaces) {
    const std::vector<std::string> required = {"luogo",         "provincia",     "regione",
                                               "kwh_1kw_annui", "kwh_2kw_annui", "kwh_3kw_annui"};
    for (const auto& missing : required) {
        // Each round spoils one required name and leaves the other five whole, so the empty result
        // can be blamed on that column alone.
        std::string header;
        for (const auto& name : required)
            header += (name == missing ? std::string("Luogo_") + name : name) + ";";
        const std::string csv = header + "\nAlba;CN;Piemonte;1;2;3;\n";
        EXPECT_TRUE(parse_locations(csv).empty()) << missing;
    }
    // Header names are matched exactly: no trimming, case-sensitive.
    EXPECT_TRUE(parse_locations(" luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;"
                                "kwh_3kw_annui\nAlba;CN;P;1;2;3\n")
                    .empty());
    EXPECT_TRUE(parse_locations("Luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;"
                                "kwh_3kw_annui\nAlba;CN;P;1;2;3\n")
                    .empty());
    // With no text, or a byte order mark alone, there is no header to read.
    EXPECT_TRUE(parse_locations("").empty());
    EXPECT_TRUE(parse_locations("\xEF\xBB\xBF").empty());
    // A good header with no rows also gives an empty table, so emptiness alone does not tell a bad
    // header from a bare one.
    EXPECT_TRUE(parse_locations(HEADER).empty());
}

TEST(Locations, CellsThatAreNotUtf8ReadAsWindows1252) {
    struct Case {
        std::string city;
        std::string label;
    };
    // A cell that is not well-formed UTF-8 is converted whole, one byte to one sign: the bytes E2
    // 82 become â and ‚. Being well formed is judged strictly, so overlong forms, surrogates and
    // codes past the Unicode range count as broken too.
    const std::vector<Case> cases = {
        {"Forl\xEC", "Forlì (FC)"},               // Latin-1 ì
        {"Cant\xC3", "CantÃ (FC)"},               // cut-off sequence
        {"A\xE2\x82Z", "Aâ‚Z (FC)"},              // Windows-1252's own signs
        {"\xC0\xAF", "À¯ (FC)"},                  // overlong form
        {"\xED\xA0\x80", "í\u00A0€ (FC)"},        // surrogate
        {"\xF4\x90\x81x", "ô\u0090\u0081x (FC)"}, // undefined in Windows-1252: kept as codes
        {"Forlì", "Forlì (FC)"},
        {"\xF0\x9F\x8C\xAC", "\xF0\x9F\x8C\xAC (FC)"}, // four bytes, well formed
    };
    for (const auto& c : cases) {
        const LocationTable table =
            parse_locations(HEADER + c.city + ";FC;Emilia-Romagna;3000;;;;;;\n");
        EXPECT_EQ(labels(table), std::vector<std::string>{c.label});
        if (!table.empty()) {
            // The figure after the converted cell must still be read from its own column.
            EXPECT_EQ(table.begin()->second.kwh_1kw, 3000.0);
        }
    }
}

TEST(Locations, EachRowKeepsItsOwnRepeatedTexts) {
    // Region and station owner are kept once for a run of rows that repeat them: a run that
    // ends, comes back or is broken by a blank or converted cell must not leak into its neighbours.
    const LocationTable table = parse_locations(
        HEADER + "A1;TO;Piemonte;1;;;;ARPA;;\nA2;TO;Piemonte;2;;;;ARPA;;\nA3;GE;Liguria;3;;;;;;\n"
                 "A4;TO;Piemonte;4;;;;ARPA;;\nA5;TO;;5;;;;ARPA;;\nA6;TO;Piemont\xE8;6;;;;ARPA;;\n"
                 "A7;TO;Piemonte;7;;;;ARPA Lig;;\n",
        "a.csv");
    struct Row {
        const char* label;
        const char* region;
        const char* owner;
    };
    // A3 breaks both runs and A4 takes them up again. A5 blanks only the region while the owner's
    // run goes on, A6 has a converted region, and A7's owner begins with the text of the one
    // before it.
    const std::vector<Row> rows = {{"A1 (TO)", "Piemonte", "ARPA"},
                                   {"A2 (TO)", "Piemonte", "ARPA"},
                                   {"A3 (GE)", "Liguria", ""},
                                   {"A4 (TO)", "Piemonte", "ARPA"},
                                   {"A5 (TO)", "", "ARPA"},
                                   {"A6 (TO)", "Piemontè", "ARPA"},
                                   {"A7 (TO)", "Piemonte", "ARPA Lig"}};
    // The sizes are asserted first, so that a missing row stops the test before the lookups, which
    // would throw.
    ASSERT_EQ(table.size(), rows.size());
    for (const Row& row : rows) {
        const LocationRecord r = table.at(row.label);
        EXPECT_EQ(r.region, row.region) << row.label;
        EXPECT_EQ(r.station_owner, row.owner) << row.label;
        // The source named in the call is set on each row in place of the default.
        EXPECT_EQ(r.source, "a.csv") << row.label;
    }
}

TEST(LocationTableUse, FindsInsertsReplacesAndErasesInLabelOrder) {
    // Fields not set here stay empty or absent, which is what the checks on latitude and source
    // rely on.
    LocationData alba;
    alba.city = "Alba";
    alba.region = "Piemonte";
    alba.kwh_1kw = 3000;
    LocationData zola;
    zola.city = "Zola";
    zola.latitude = 44.5;
    // A repeated label keeps the later place.
    LocationTable table = {{"Zola (BO)", zola}, {"Alba (CN)", zola}, {"Alba (CN)", alba}};
    EXPECT_EQ(labels(table), (std::vector<std::string>{"Alba (CN)", "Zola (BO)"}));
    EXPECT_EQ(table.at("Alba (CN)").city, "Alba");
    EXPECT_EQ(table.at("Alba (CN)").kwh_1kw, 3000.0);
    // Zola's latitude was stored under this label first. Its absence shows that the later place
    // replaced the earlier one whole.
    EXPECT_EQ(table.at("Alba (CN)").latitude, std::nullopt);
    // Labels match in full: the bare city is not enough, and in the next check a trailing blank is
    // one character too many.
    EXPECT_THROW(table.at("Alba"), std::out_of_range);
    EXPECT_EQ(table.find("Alba (CN) "), table.end());
    EXPECT_TRUE(table.contains("Zola (BO)"));
    EXPECT_EQ(table.count("Bra (CN)"), 0u);

    // A place copied from the table itself survives the table's text growing under it.
    for (int i = 0; i < 50; ++i)
        table.insert_or_assign("Bra " + std::to_string(i) + " (CN)", table.at("Alba (CN)"));
    // The place assigned lives in the same table as the one it overwrites, so its texts must be
    // taken before the old entry goes.
    table.insert_or_assign("Alba (CN)", table.at("Zola (BO)"));
    // Two places at the start and fifty new ones make 52; the assignment above replaced an entry
    // and added none.
    EXPECT_EQ(table.size(), 52u);
    EXPECT_EQ(table.at("Bra 49 (CN)").region, "Piemonte");
    EXPECT_EQ(table.at("Alba (CN)").city, "Zola");
    EXPECT_EQ(table.at("Alba (CN)").latitude, 44.5);
    const std::vector<std::string> order = labels(table);
    // The order is that of the characters and not of the numbers, so "Bra 10" stands before "Bra
    // 2".
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

    // A copy is a table of its own.
    const LocationTable copy = table;
    // Erasing reports how many places went, so the second call gives 0. The copy must keep its own
    // entry through both.
    EXPECT_EQ(table.erase("Alba (CN)"), 1u);
    EXPECT_EQ(table.erase("Alba (CN)"), 0u);
    EXPECT_FALSE(table.contains("Alba (CN)"));
    EXPECT_EQ(copy.at("Alba (CN)").city, "Zola");

    // A kept place owns its texts past the table's change; an iterator's place stays put.
    const auto it = copy.find("Bra 7 (CN)");
    // This refers into the copy, which is not changed again, so clearing the first table must
    // leave it intact. The checks at the end read through it once more.
    const LocationRecord& held = it->second;
    const LocationData kept(held);
    table.clear();
    EXPECT_TRUE(table.empty());

    // A table moved from takes places again, texts and all.
    LocationTable moved = std::move(table);
    table.insert_or_assign("Alba (CN)", alba); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(table.at("Alba (CN)").region, "Piemonte");
    EXPECT_EQ(table.at("Alba (CN)").source, "");
    EXPECT_EQ(kept.city, "Alba");
    // The owned place can be turned back into a record without the table it came from.
    EXPECT_EQ(LocationRecord(kept).region, "Piemonte");
    EXPECT_EQ(held.city, it->second.city);
    // The numbers stop at 49, so no label in the seventies could stand between these two.
    EXPECT_EQ(std::next(it)->first, "Bra 8 (CN)");
    EXPECT_EQ((*it).first, "Bra 7 (CN)");
}

TEST(Locations, ReportsWhenCellsWereReadAsWindows1252) {
    // The same report serves both calls, so the second shows that each parse sets the encoding
    // anew and does not keep the earlier finding.
    TableReport report;
    const LocationTable mixed = parse_locations(
        HEADER + "Agliè;TO;Piemonte;3554;;;;;;\nAgli\xE8;TO;Piemonte;3554;;;Agli\xE8 Est;;;\n",
        "comuni_italia.csv", report);
    // The rows mix both encodings and each still reads correctly. A single converted cell is
    // enough to mark the table as Windows-1252.
    EXPECT_EQ(labels(mixed), (std::vector<std::string>{"Agliè (TO)", "Agliè (TO) - Agliè Est"}));
    EXPECT_EQ(report.encoding, TextEncoding::windows_1252);
    parse_locations(HEADER + "Agliè;TO;Piemonte;3554;;;;;;\n", "comuni_italia.csv", report);
    EXPECT_EQ(report.encoding, TextEncoding::utf8);
}

TEST(Locations, NamesTheRowsItSkipsOrReadsDoubtfully) {
    // Only the required columns are present, so the notes below come from the rows and not from
    // the optional columns.
    const std::string header6 =
        "luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\n";
    struct Case {
        const char* name;
        std::string csv;
        std::vector<std::string> labels;
        // A note does not always mean a lost row: short and long rows are kept and noted, while an
        // unclosed quote or a NUL byte leaves the row out.
        std::vector<RowNote> notes;
    };
    const std::vector<Case> cases = {
        {"every row whole",
         header6 + "Alba;CN;P;1;2;3\n\"Bra\";CN;P;1;2;3\n",
         {"Alba (CN)", "Bra (CN)"},
         {}},
        // A quote that never closes is a stray one: its row, to the end of the quote's line, is
        // left out and named, and every row after it is read.
        {"stray quote",
         header6 + "Alba;CN;P;1;2;3\n\"Bra;CN;P;1;2;3\n\nCuneo;CN;P;1;2;3\nDego;SV;P;1;2;3\n",
         {"Alba (CN)", "Cuneo (CN)", "Dego (SV)"},
         {{3, RowProblem::unterminated_quote}}},
        {"stray quote after a cell",
         header6 + "Alba;CN;P;1;2;3\r\nBra;\"CN;P;1;2;3\r\nCuneo;CN;P;1;2;3",
         {"Alba (CN)", "Cuneo (CN)"},
         {{3, RowProblem::unterminated_quote}}},
        {"stray quote on the last line",
         header6 + "Alba;CN;P;1;2;3\nBra;CN;P;\"1;2;3",
         {"Alba (CN)"},
         {{3, RowProblem::unterminated_quote}}},
        // No text holds a NUL byte: a row with one, in any cell, would be read misaligned.
        {"NUL bytes",
         header6 + "Alba;CN;P;1;2;3\nB" + std::string(1, '\0') + "ra;CN;P;9;9;9\n\"Cu" +
             std::string(1, '\0') + "neo\";CN;P;1;2;3\nDego;SV;P;1;2;3" + std::string(1, '\0') +
             "\nEboli;SA;P;1;2;3\n",
         {"Alba (CN)", "Eboli (SA)"},
         {{3, RowProblem::nul_byte}, {4, RowProblem::nul_byte}, {5, RowProblem::nul_byte}}},
        {"short and long rows",
         header6 + "Alba;CN;P;1\nBra;CN;P;1;2;3;4\nCuneo;CN;P;1;2;3\n",
         {"Alba (CN)", "Bra (CN)", "Cuneo (CN)"},
         {{2, RowProblem::missing_cells}, {3, RowProblem::extra_cells}}},
        // Line numbers count blank lines, every kind of line end and the breaks inside a
        // quoted cell.
        {"line numbers",
         "\n" + header6 + "\r\nAlba;CN;P;1;2;\"3\nTre\r\nQuattro\"\rBra;CN\n\n\"x",
         {"Alba (CN)", "Bra (CN)"},
         {{7, RowProblem::missing_cells}, {9, RowProblem::unterminated_quote}}},
    };
    for (const auto& c : cases) {
        TableReport report;
        const LocationTable table = parse_locations(c.csv, "comuni_italia.csv", report);
        EXPECT_EQ(labels(table), c.labels) << c.name;
        EXPECT_EQ(report.rows, c.notes) << c.name;
        // No row problem may be taken for a header problem.
        EXPECT_FALSE(report.missing_columns) << c.name;
    }
    TableReport report;
    EXPECT_TRUE(parse_locations("luogo;provincia\nAlba;CN\n", "comuni_italia.csv", report).empty());
    // The flag explains the empty table: the header lacks required columns, so no row could be
    // read.
    EXPECT_TRUE(report.missing_columns);
}

// A program folder of its own, removed at the end.
class TableFolder : public ::testing::Test {
protected:
    // The process id in the folder's name keeps test programs running at the same time apart.
    // Whatever an earlier run with the same id left behind is cleared first.
    void SetUp() override {
        previous_ = program_folder();
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("soffiora-table-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        set_program_folder(folder_.string());
    }
    // The old program folder is restored before this one is deleted, so the setting never points
    // to a folder that is gone.
    void TearDown() override {
        set_program_folder(previous_);
        std::filesystem::remove_all(folder_);
    }
    // Tests put their file, or whatever stands in for one, at the very path the loader will try.
    std::filesystem::path table_path() const { return folder_ / DATA_FILES.front(); }

    std::string previous_;
    std::filesystem::path folder_;
};

TEST_F(TableFolder, ReadsOnlyAPlainFileOfABelievableSize) {
    struct Case {
        const char* name;
        // Puts the object under test at the given path, which must be free when it is called.
        std::function<void(const std::filesystem::path&)> make;
        FileProblem problem;
    };
    // Links are followed, so the link to the endless device is judged as a device. The one that
    // leads back to itself never reaches a file and is unreadable.
    const std::vector<Case> cases = {
        {"folder", [](const auto& path) { std::filesystem::create_directory(path); },
         FileProblem::not_regular},
        // A pipe with no writer would block an ordinary open for ever.
        {"pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         FileProblem::not_regular},
        {"endless device",
         [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); },
         FileProblem::not_regular},
        // Sparse: the size is there without the bytes.
        {"too large",
         [](const auto& path) {
             // The temporary stream closes at the end of this statement, so the header is on disk
             // before the file is stretched.
             std::ofstream(path) << HEADER;
             // One byte over the limit is the smallest size that must be refused.
             std::filesystem::resize_file(path, MAX_TABLE_BYTES + 1);
         },
         FileProblem::too_large},
        {"link to itself",
         [](const auto& path) { std::filesystem::create_symlink(path.filename(), path); },
         FileProblem::unreadable},
    };
    for (const auto& c : cases) {
        // Clears what the case before left. Removing a link takes the link alone, so the device it
        // points to is not touched.
        std::filesystem::remove_all(table_path());
        c.make(table_path());
        LoadReport report;
        EXPECT_TRUE(load_locations(report).empty()) << c.name;
        // Exactly one failure is required before it is indexed below.
        ASSERT_EQ(report.failed.size(), 1u) << c.name;
        EXPECT_EQ(report.failed[0].file, "comuni_italia.csv") << c.name;
        EXPECT_EQ(report.failed[0].problem, c.problem) << c.name;
        // A file that was refused appears among the failures only, with no row report beside it.
        EXPECT_TRUE(report.tables.empty()) << c.name;
    }
}

TEST_F(TableFolder, ReportsTheRowsOfTheFileItRead) {
    // The stream is a temporary, so the file is complete and closed before it is loaded. Bra's row
    // stops after two cells.
    std::ofstream(table_path()) << HEADER << "Alba;CN;Piemonte;3100;;;;;;\nBra;CN\n";
    LoadReport report;
    const LocationTable table = load_locations(report);
    EXPECT_EQ(labels(table), (std::vector<std::string>{"Alba (CN)", "Bra (CN)"}));
    EXPECT_TRUE(report.failed.empty());
    ASSERT_EQ(report.tables.size(), 1u);
    EXPECT_EQ(report.tables[0].file, "comuni_italia.csv");
    EXPECT_EQ(report.tables[0].report.rows, (std::vector<RowNote>{{3, RowProblem::missing_cells}}));

    std::filesystem::remove(table_path()); // no file: nothing to report
    // The report still holds the note from the first load; a new load must empty it. A file that
    // is not there is no failure, unlike one that cannot be read.
    EXPECT_TRUE(load_locations(report).empty());
    EXPECT_TRUE(report.failed.empty());
    EXPECT_TRUE(report.tables.empty());
}

TEST(Locations, LoadsTheFileFromTheProgramFolder) {
    // This test changes the shared program folder without the fixture class, so it has to put the
    // old one back itself.
    const std::string previous = program_folder();
    set_program_folder(SOFFIORA_FIXTURES_DIR "/model/locations");
    const LocationTable table = load_locations();
    EXPECT_EQ(labels(table),
              (std::vector<std::string>{"Città di Castello (PG)", "Cuneo (CN) - Cuneo Camera",
                                        "San Marino (SM)"}));
    // A lookup that threw would leave the test before the program folder is restored, so the
    // entries are read only when all three are there.
    if (table.size() == 3) {
        EXPECT_EQ(table.at("Città di Castello (PG)").kwh_1kw, 2850.0);
        EXPECT_EQ(table.at("Cuneo (CN) - Cuneo Camera").station_owner, "ARPA Piemonte");
        EXPECT_EQ(table.at("San Marino (SM)").latitude, 43.94);
        EXPECT_EQ(table.at("San Marino (SM)").source, "comuni_italia.csv");
    }
    set_program_folder(SOFFIORA_FIXTURES_DIR "/model/no_such_folder");
    // A folder that does not exist gives an empty table and no exception.
    EXPECT_TRUE(load_locations().empty());
    set_program_folder(previous);
}

TEST(Locations, ProvincePeaks) {
    // Codes are folded to capitals, so CN and cn share one peak, the larger 3100. Negative figures
    // cannot pull a peak below zero, so AO gets 0. Neither row of GE has a readable figure, so it
    // gets no entry at all.
    const std::string csv = HEADER + "Alba;CN;Piemonte;3100,0;;;;;;\n"
                                     "Bra;cn;Piemonte;2900,0;;;;;;\n"
                                     "Dogana;SM;San Marino;4000;;;;;;\n"
                                     "Ghiaccio;AO;Valle d'Aosta;-5;;;;;;\n"
                                     "Gelo;AO;Valle d'Aosta;-1;;;;;;\n"
                                     "Vuoto;GE;Liguria;;;;;;;\n"
                                     "Zero;Ge;Liguria;abc;;;;;;\n";
    const LocationTable table = parse_locations(csv);
    // The filter looks at the region, so SM drops out of the first result although its figure is
    // the highest.
    const auto italy = [](const LocationRecord& r) {
        return r.region != "San Marino" && r.region != "Vaticano";
    };
    EXPECT_EQ(province_peaks(table, italy),
              (std::map<std::string, double>{{"AO", 0.0}, {"CN", 3100.0}}));
    // A null filter takes all places, so SM is back.
    EXPECT_EQ(province_peaks(table, nullptr),
              (std::map<std::string, double>{{"AO", 0.0}, {"CN", 3100.0}, {"SM", 4000.0}}));
    EXPECT_TRUE(province_peaks(table, [](const LocationRecord&) { return false; }).empty());
}

} // namespace
} // namespace soffiora
