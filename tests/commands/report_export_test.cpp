// The CSV and the PDF report read back: the CSV cell by cell, the PDF through poppler-utils
// (pdfinfo for its page, pdftotext for its text), for an offline and an online estimate.

#include "commands/estimate_command.h"
#include "commands/installation.h"
#include "commands/qt_print.h"
#include "commands/report_export.h"
#include "commands/shipped_table.h"
#include "common/test_support.h"
#include "estimate/estimate_rules.h"
#include "model/locations.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace soffiora::testing {
namespace {

ReportData offline_report(const std::string& label, int kw, int quantity) {
    const auto it = shipped_table().find(label);
    EXPECT_NE(it, shipped_table().end()) << label;
    return offline_estimate(it->first, it->second, kw, quantity);
}

// An online result as the window holds it: the downloaded climate (here a table place's, with
// the online texts' wording) and the day of the download.
ReportData online_report() {
    ReportData data = offline_report("Cagliari (CA)", 3, 2);
    data.source = DataSource::online_climate;
    data.download_date = QDate(2026, 11, 30);
    data.online_place = true;
    data.label = QStringLiteral("Sydney (Australia) [lat: -33.8688, lon: 151.2093]");
    data.city = QStringLiteral("Sydney");
    data.province = QStringLiteral("Australia");
    data.region = QStringLiteral("AU");
    data.latitude = -33.8688;
    data.longitude = 151.2093;
    data.result.replace(QStringLiteral("tabella stime"), QStringLiteral("tabella Meteoblue"));
    data.details = QStringLiteral("AU - produzione singola turbina 3 kW: %1 kWh/anno (Online "
                                  "Meteoblue)")
                       .arg(QString::fromStdString(format_kwh(data.single_turbine)));
    return data;
}

// A small reader for the CSV the export writes: ';' cells, quoted cells with doubled quotes,
// CR LF lines. One list of cells per line, an empty line as an empty list.
std::vector<QStringList> read_csv(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = any = true;
        } else if (c == ';') {
            row.append(cell);
            cell.clear();
            any = true;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            if (any || !cell.isEmpty())
                row.append(cell);
            rows.push_back(row);
            row.clear();
            cell.clear();
            any = false;
            ++i;
        } else {
            cell += c;
            any = true;
        }
    }
    EXPECT_TRUE(cell.isEmpty() && row.isEmpty()) << "the last line has no CR LF";
    return rows;
}

TEST(CsvLine, QuotesAndFormulaGuard) {
    struct Case {
        QStringList cells;
        std::vector<bool> numeric;
        const char* line;
    };
    const Case cases[] = {
        {{"Roma (RM)", "3340"}, {false, true}, "Roma (RM);3340\r\n"},
        {{"a;b", "say \"hi\""}, {}, "\"a;b\";\"say \"\"hi\"\"\"\r\n"},
        {{"two\nlines", ""}, {}, "\"two\nlines\";\r\n"},
        {{"=1+1", "+39", "-x", "@cmd"}, {}, "'=1+1;'+39;'-x;'@cmd\r\n"},
        {{"Longitudine", "-3,7"}, {false, true}, "Longitudine;-3,7\r\n"},
        {{"< 2 km/h", "0"}, {false, true}, "< 2 km/h;0\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csv_line(c.cells, c.numeric), QString::fromUtf8(c.line)) << c.line;
    EXPECT_EQ(plain_kwh(1805.5), "1806");
    EXPECT_EQ(plain_kwh(2806.5), "2806"); // ties to even, as every kWh figure
    EXPECT_EQ(plain_kwh(1234567.0), "1234567");
    EXPECT_EQ(plain_kwh(-0.4), "0");
    EXPECT_EQ(decimal_figure(41.89193), "41,89193");
    EXPECT_EQ(decimal_figure(-3.5), "-3,5");
}

TEST(ReportFileName, PlaceInTheNameWithoutRefusedCharacters) {
    EXPECT_EQ(report_file_name(offline_report("Roma (RM)", 2, 1), OutputFormat::pdf),
              "Report_Roma (RM).pdf");
    EXPECT_EQ(report_file_name(offline_report("Bolzano/Bozen (BZ)", 2, 1), OutputFormat::csv),
              "Stima_Bolzano_Bozen (BZ).csv");
    EXPECT_EQ(report_file_name(offline_report("Roma (RM)", 2, 1), OutputFormat::csv),
              "Stima_Roma (RM).csv");
    EXPECT_EQ(report_file_name(online_report(), OutputFormat::pdf),
              "Report_Sydney (Australia).pdf");
    ReportData odd;
    odd.city = QStringLiteral("a:b*c?\"d<e>f|g\\h\ti");
    EXPECT_EQ(report_file_name(odd, OutputFormat::pdf), "Report_a_b_c__d_e_f_g_h_i.pdf");
}

TEST(EstimateCsv, ReadBackOfflineAndOnline) {
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        const ReportData data = online ? online_report() : offline_report("Roma (RM)", 2, 3);
        const std::vector<QStringList> rows = read_csv(estimate_csv(data));
        // Twenty rows of figures, an empty line, the heading and seven ranges.
        ASSERT_EQ(rows.size(), 20u + 1 + 8);
        for (size_t i = 0; i < 20; ++i)
            ASSERT_EQ(rows[i].size(), 2) << i;
        QMap<QString, QString> value;
        for (size_t i = 1; i < 20; ++i)
            value[rows[i][0]] = rows[i][1];
        EXPECT_EQ(rows[0], QStringList({"Voce", "Valore"}));
        EXPECT_EQ(value["Località"], data.label);
        EXPECT_EQ(value["Latitudine"].replace(',', '.').toDouble(), *data.latitude);
        EXPECT_EQ(value["Longitudine"].replace(',', '.').toDouble(), *data.longitude);
        EXPECT_EQ(value["Turbina (kW)"], QString::number(data.kw));
        EXPECT_EQ(value["Quantità"], QString::number(data.quantity));
        // Every figure as the texts show it, without the thousands point.
        const auto shown = [](const QString& text, int line) {
            return text.split('\n')[line]
                .section(':', 1)
                .remove(QStringLiteral("kWh/anno"))
                .remove('.')
                .trimmed();
        };
        EXPECT_EQ(value["Produzione lorda (kWh/anno)"], shown(data.result, 0));
        EXPECT_EQ(value["Coefficiente di correzione (%)"], "70");
        EXPECT_EQ(value["Produzione attesa (kWh/anno)"], shown(data.result, 2));
        EXPECT_EQ(value["Produzione singola turbina (kWh/anno)"],
                  QString::number(data.single_turbine));
        EXPECT_EQ(value["Solare 1 kWp (kWh/anno)"], shown(data.pv_details, 1));
        EXPECT_EQ(value["Solare 2 kWp (kWh/anno)"], shown(data.pv_details, 2));
        EXPECT_EQ(value["Solare 3 kWp (kWh/anno)"], shown(data.pv_details, 3));
        EXPECT_EQ(value["Produzione solare lorda (kWh/anno)"], shown(data.pv_result, 0));
        EXPECT_EQ(value["Produzione solare attesa (kWh/anno)"], shown(data.pv_result, 2));
        if (online) {
            EXPECT_EQ(value["Paese"], "Australia");
            EXPECT_EQ(value["Codice paese"], "AU");
            EXPECT_EQ(value["Sorgente dati"], "Online (Meteoblue)");
            EXPECT_EQ(value["Data download"], "30/11/2026");
            EXPECT_EQ(value["Sorgente dati solari"], "Online (Meteoblue)");
        } else {
            EXPECT_EQ(value["Provincia"], "RM");
            EXPECT_EQ(value["Regione"], "Lazio");
            EXPECT_EQ(value["Sorgente dati"], "Offline (Stime)");
            EXPECT_EQ(value["Data download"], "");
            EXPECT_EQ(value["Sorgente dati solari"], "Offline (Stime)");
        }
        EXPECT_TRUE(rows[20].isEmpty());
        EXPECT_EQ(rows[21], wind_table_headings());
        const std::vector<QStringList> table = wind_table_rows(data.distribution);
        for (size_t r = 0; r < 7; ++r)
            EXPECT_EQ(rows[22 + r], table[r]) << r;
    }
}

// The place's rows follow the place, the source and the date follow the figures: a table place
// with downloaded figures names its province and region; an online place after a failed
// download its country, with the offline source and no date.
TEST(EstimateCsv, ThePlaceRowsFollowThePlaceTheSourceTheFigures) {
    struct Case {
        const char* name;
        ReportData data;
        QStringList rows; // from "Località" to "Sorgente dati solari"
    };
    ReportData table_online = offline_report("Roma (RM)", 2, 1);
    table_online.source = DataSource::online_climate;
    table_online.download_date = QDate(2026, 11, 30);
    ReportData online_fallback = online_report();
    online_fallback.source = DataSource::offline_model;
    online_fallback.download_date = QDate();
    ReportData solar_offline = online_report();
    solar_offline.solar_offline = true;
    const Case cases[] = {
        {"a table place, downloaded",
         table_online,
         {"Roma (RM)", "Provincia;RM", "Regione;Lazio", "Latitudine;41,89193",
          "Longitudine;12,51133", "Sorgente dati;Online (Meteoblue)", "Data download;30/11/2026",
          "Sorgente dati solari;Online (Meteoblue)"}},
        {"an online place, fallen back",
         online_fallback,
         {"Sydney (Australia) [lat: -33.8688, lon: 151.2093]", "Paese;Australia", "Codice paese;AU",
          "Latitudine;-33,8688", "Longitudine;151,2093", "Sorgente dati;Offline (Stime)",
          "Data download;", "Sorgente dati solari;Offline (Stime)"}},
        {"an online place, downloaded without its cloud cover",
         solar_offline,
         {"Sydney (Australia) [lat: -33.8688, lon: 151.2093]", "Paese;Australia", "Codice paese;AU",
          "Latitudine;-33,8688", "Longitudine;151,2093", "Sorgente dati;Online (Meteoblue)",
          "Data download;30/11/2026", "Sorgente dati solari;Solare: stima offline"}},
    };
    for (const Case& c : cases) {
        QStringList lines = estimate_csv(c.data).split(QStringLiteral("\r\n")).mid(1, 8);
        lines[0] = lines[0].section(';', 1); // the label, unquoted
        EXPECT_EQ(lines, c.rows) << c.name;
    }
    // The note of the fall-back does not speak of the table's formula.
    EXPECT_FALSE(report_note(online_fallback).contains(QStringLiteral("tabella offline")));
    EXPECT_NE(report_note(online_fallback), report_note(online_report()));
    // Downloaded wind with offline solar figures: the note does not claim the cloudiness came.
    EXPECT_TRUE(report_note(online_report()).contains(QStringLiteral("nuvolosità), scaricato")));
    EXPECT_FALSE(report_note(solar_offline).contains(QStringLiteral("nuvolosità), scaricato")));
    EXPECT_TRUE(report_note(solar_offline).contains(QStringLiteral("Solare: stima offline")));
    EXPECT_TRUE(report_note(solar_offline).contains(QStringLiteral("scaricato il 30/11/2026")));
}

TEST(EstimateCsv, WrittenWholeWithAByteOrderMark) {
    QTemporaryDir dir;
    const ReportData data = offline_report("Città del Vaticano (SCV)", 1, 1);
    const QString path = dir.filePath(QStringLiteral("stima.csv"));
    ASSERT_EQ(write_estimate_file(data, OutputFormat::csv, path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), estimate_csv(data));
    EXPECT_TRUE(bytes.contains("Città del Vaticano (SCV)"));
    // A folder that is not there: a message, and no file.
    const QString nowhere = dir.filePath(QStringLiteral("manca/stima.csv"));
    EXPECT_FALSE(write_estimate_file(data, OutputFormat::csv, nowhere).isEmpty());
    EXPECT_FALSE(QFile::exists(nowhere));
}

// ---------------------------------------------------------------- the PDF report

QString tool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

QString run_tool(const char* name, const QStringList& arguments) {
    QProcess process;
    process.start(tool(name), arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << name;
    EXPECT_EQ(process.exitCode(), 0)
        << name << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Blanks and line ends as single blanks, so that wrapped lines read as one text.
QString simplified(const QString& text) {
    return text.simplified();
}

class ReportPdf : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The program's fonts and logo, as the window has them.
        install_fonts(QStringLiteral(SOFFIORA_DATA_DIR));
    }
    void SetUp() override {
        set_program_folder(SOFFIORA_DATA_DIR);
        ASSERT_FALSE(tool("pdftotext").isEmpty()) << "poppler-utils is needed (scripts/setup.sh)";
        ASSERT_FALSE(tool("pdfinfo").isEmpty()) << "poppler-utils is needed (scripts/setup.sh)";
    }
    void TearDown() override { set_program_folder("."); }

    // Writes the report and returns pdftotext's reading of it (raw: in drawing order).
    QString written(const ReportData& data, const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_EQ(write_estimate_file(data, OutputFormat::pdf, path), QString());
        const QString info = run_tool("pdfinfo", {path});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(
            QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)"))))
            << info.toStdString();
        return run_tool("pdftotext", {QStringLiteral("-raw"), path, QStringLiteral("-")});
    }

    QTemporaryDir dir;
};

void expect_report_shows(const QString& text, const ReportData& data) {
    const QString flat = simplified(text);
    const auto shows = [&flat](const QString& part) {
        EXPECT_TRUE(flat.contains(simplified(part))) << "missing: " << part.toStdString();
    };
    shows(data.label);
    // Every line of the results, and so every figure.
    for (const QString* block : {&data.result, &data.details, &data.pv_details, &data.pv_result})
        for (const QString& line : block->split('\n'))
            shows(line);
    shows(QStringLiteral("%1 kW").arg(data.kw));
    shows(QStringLiteral("Quantità %1").arg(data.quantity));
    // The monthly table, row by row.
    shows(wind_table_headings().join(' '));
    for (const QStringList& row : wind_table_rows(data.distribution))
        shows(row.join(' '));
    shows(report_note(data));
}

TEST_F(ReportPdf, OfflineReportShowsThePlaceFiguresAndTable) {
    const ReportData data = offline_report("Roma (RM)", 2, 3);
    const QString text = written(data, QStringLiteral("Report_Roma.pdf"));
    expect_report_shows(text, data);
    const QString flat = simplified(text);
    EXPECT_TRUE(flat.contains(QStringLiteral("Provincia: RM · Regione: Lazio")));
    EXPECT_TRUE(flat.contains(QStringLiteral("41,89193° N, 12,51133° E")));
    EXPECT_TRUE(flat.contains(QStringLiteral("Offline (Stime)")));
    EXPECT_TRUE(flat.contains(QStringLiteral("non misure")));
    // The charts are drawn as vectors: their labels are text in the file, not pixels.
    for (const char* label : {"30g", "NW", "Soleggiato", "Giorni di precipitazioni"})
        EXPECT_TRUE(flat.contains(QString::fromUtf8(label))) << label;
    // The bar chart names its months as the table does.
    EXPECT_TRUE(flat.contains(QStringLiteral("Gen Feb Mar Apr Mag Giu Lug Ago Set Ott Nov Dic")));
    // What the note points to is shipped with the program, not a path of the sources.
    EXPECT_FALSE(flat.contains(QStringLiteral("data/README.md")));
}

TEST_F(ReportPdf, ALargeQuantityReadsWithItsThousands) {
    const ReportData data = offline_report("Roma (RM)", 2, 1234567);
    const QString flat = simplified(written(data, QStringLiteral("Report_Roma.pdf")));
    EXPECT_TRUE(flat.contains(QStringLiteral("Quantità 1.234.567")));
    // The solar card and the solar section say the figures are for that many plants.
    EXPECT_TRUE(flat.contains(QStringLiteral("Impianto solare 1.234.567 × 2 kWp")));
    EXPECT_TRUE(flat.contains(QStringLiteral("per 1.234.567 × impianto 2 kWp")));
}

TEST_F(ReportPdf, OnePlantIsNamedWithoutAQuantity) {
    const QString flat =
        simplified(written(offline_report("Roma (RM)", 3, 1), QStringLiteral("Report_Roma.pdf")));
    EXPECT_TRUE(flat.contains(QStringLiteral("Impianto solare 3 kWp")));
    EXPECT_TRUE(flat.contains(QStringLiteral("per impianto 3 kWp")));
    EXPECT_FALSE(flat.contains(QStringLiteral("×")));
}

// One word of pdftotext -bbox: its text and box, in points from the page's top left.
struct PdfWord {
    QString text;
    QRectF box;
};

std::vector<PdfWord> pdf_words(const QString& bbox_html) {
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(bbox_html); it.hasNext();) {
        const auto m = it.next();
        const QPointF top_left(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottom_right(m.captured(3).toDouble(), m.captured(4).toDouble());
        QTextDocument entity; // &amp; and the like, as the reader sees them
        entity.setHtml(m.captured(5));
        words.push_back({entity.toPlainText(), QRectF(top_left, bottom_right)});
    }
    return words;
}

// A long place name and the largest quantity: each input card's value stays on one line inside
// its card, left of where the next card's caption begins, and the last inside the page's text.
TEST_F(ReportPdf, ALongPlaceAndTheLargestQuantityStayInsideTheirCards) {
    // The figures and texts of the largest quantity, for an online place of a long name.
    ReportData data = offline_estimate("Cagliari (CA)", shipped_table().at("Cagliari (CA)"), 3,
                                       MAX_EXACT_QUANTITY);
    const ReportData online = online_report();
    data.source = online.source;
    data.download_date = online.download_date;
    data.online_place = true;
    data.province = online.province;
    data.region = online.region;
    data.latitude = online.latitude;
    data.longitude = online.longitude;
    data.label = QStringLiteral("San Bartolomeo in Galdo e Frazioni Riunite della Valle del "
                                "Fortore (Australia) [lat: -33.8688, lon: 151.2093]");
    data.city = data.label.section(QStringLiteral(" ("), 0, 0);
    const QString path = dir.filePath(QStringLiteral("Report_lungo.pdf"));
    ASSERT_EQ(write_estimate_file(data, OutputFormat::pdf, path), QString());
    const std::vector<PdfWord> words =
        pdf_words(run_tool("pdftotext", {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    ASSERT_FALSE(words.empty());
    const auto find = [&words](const QString& text, double below = -1) -> const PdfWord* {
        for (const PdfWord& w : words)
            if (w.text == text && w.box.top() > below)
                return &w;
        return nullptr;
    };
    // The captions of the four cards, on one line.
    const PdfWord* turbine = find(QStringLiteral("Turbina"));
    const PdfWord* quantity = find(QStringLiteral("Quantità"));
    ASSERT_TRUE(turbine && quantity);
    const double caption_top = quantity->box.top();
    const auto caption = [&](const QString& text) -> const PdfWord* {
        for (const PdfWord& w : words)
            if (w.text == text && std::abs(w.box.top() - caption_top) < 1)
                return &w;
        return nullptr;
    };
    const PdfWord* solar = caption(QStringLiteral("Impianto"));
    const PdfWord* source = caption(QStringLiteral("Sorgente"));
    ASSERT_TRUE(solar && source);
    // The page's right text edge: the justified note's lines end there.
    double right_edge = 0;
    for (const PdfWord& w : words)
        right_edge = std::max(right_edge, w.box.right());

    struct Card {
        QStringList value; // its words
        double left, right;
    };
    const Card cards[] = {
        {{QString::number(data.kw), "kW"}, turbine->box.left(), quantity->box.left()},
        {{"341.803.250.407"}, quantity->box.left(), solar->box.left()},
        {{"341.803.250.407", "×", QString::number(data.kw), "kWp"},
         solar->box.left(),
         source->box.left()},
        {{"Online", "(Meteoblue),", "scaricato", "il", "30/11/2026"},
         source->box.left(),
         right_edge},
    };
    for (const Card& card : cards) {
        SCOPED_TRACE(card.value.join(' ').toStdString());
        std::vector<const PdfWord*> found;
        for (const PdfWord& w : words)
            if (w.box.top() > caption_top + 1 && w.box.top() < caption_top + 25 &&
                w.box.left() >= card.left - 0.5 && w.box.left() < card.right)
                found.push_back(&w);
        ASSERT_EQ(int(found.size()), card.value.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i]->text, card.value[qsizetype(i)]);
            EXPECT_NEAR(found[i]->box.top(), found[0]->box.top(), 0.5); // one line
            EXPECT_LE(found[i]->box.right(), card.right - 2);
        }
    }
    // However long a figure, its unit stays whole: no line of the page ends in "kWh/".
    for (const PdfWord& w : words)
        EXPECT_FALSE(w.text.endsWith(QStringLiteral("kWh/"))) << w.text.toStdString();
    // The long name reads on one line, shortened, within the page.
    const PdfWord* first = find(QStringLiteral("San"));
    ASSERT_NE(first, nullptr);
    for (const PdfWord& w : words)
        if (std::abs(w.box.top() - first->box.top()) < 0.5) {
            EXPECT_LE(w.box.right(), right_edge + 0.5);
        }
}

TEST_F(ReportPdf, OnlineReportNamesTheDownload) {
    const ReportData data = online_report();
    const QString text = written(data, QStringLiteral("Report_Sydney.pdf"));
    expect_report_shows(text, data);
    const QString flat = simplified(text);
    EXPECT_TRUE(flat.contains(QStringLiteral("Online (Meteoblue), scaricato il 30/11/2026")));
    EXPECT_TRUE(flat.contains(QStringLiteral("Paese: Australia (AU)")));
    EXPECT_TRUE(flat.contains(QStringLiteral("33,8688° S, 151,2093° E")));
}

// The result boxes' lines are built from the figures by the rule of the window's texts: for an
// offline table place (its station), an online place named by its country with a climate of an
// earlier day, and one whose solar figures are the offline model's, the lines are the texts the
// window shows for the same report, line by line.
TEST(ReportResultLines, TheWindowsTextsLineByLine) {
    const auto online = [](bool earlier, bool solar_offline) {
        ReportData data = offline_report("Cagliari (CA)", 3, 2);
        data.source = DataSource::online_climate;
        data.online_place = true;
        data.label = QStringLiteral("Sydney (Australia) [lat: -33.8688, lon: 151.2093]");
        data.city = QStringLiteral("Sydney");
        data.province = QStringLiteral("Australia");
        data.region.clear(); // no country code: the details name the country
        data.station.clear();
        data.download_date = QDate(2026, 11, 30);
        data.downloaded_earlier = earlier;
        data.solar_offline = solar_offline;
        word_result(data, fill_report_figures(data)); // as the window words a downloaded climate
        return data;
    };
    struct Case {
        const char* name;
        ReportData data;
        QString details_end;
        bool solar_offline_line;
    };
    static const LocationTable with_station = parse_locations(
        "luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui;centralina;ente;"
        "latitude;longitude\n"
        "Alba;CN;Piemonte;3100;6200;9300;Alba Est;ARPA;44.71;8.05\n");
    const Case cases[] = {
        {"offline",
         offline_estimate("Alba (CN) - Alba Est", with_station.at("Alba (CN) - Alba Est"), 2, 3),
         QString(), false},
        {"earlier download", online(true, false),
         QStringLiteral(" kWh/anno (Online Meteoblue) - scaricato il 30/11/2026"), false},
        {"solar offline", online(false, true), QStringLiteral(" kWh/anno (Online Meteoblue)"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportResultLines lines = report_result_lines(c.data);
        EXPECT_EQ(lines.wind, c.data.result.split('\n'));
        EXPECT_EQ(lines.wind_note, c.data.details);
        EXPECT_EQ(lines.solar, c.data.pv_details.split('\n') + c.data.pv_result.split('\n'));
        ASSERT_EQ(lines.wind.size(), 3);
        EXPECT_TRUE(lines.wind[2].startsWith(QStringLiteral("Produzione attesa: ")));
        ASSERT_EQ(lines.solar.size(), c.solar_offline_line ? 8 : 7);
        EXPECT_EQ(lines.solar[4] == solar_offline_text(), c.solar_offline_line);
        if (!c.details_end.isEmpty()) {
            EXPECT_TRUE(lines.wind_note.startsWith(QStringLiteral("Australia - ")));
            EXPECT_TRUE(lines.wind_note.endsWith(c.details_end)) << lines.wind_note.toStdString();
        }
    }
    // The offline place names its region and its station.
    const QString note = report_result_lines(cases[0].data).wind_note;
    EXPECT_TRUE(note.startsWith(QStringLiteral("Piemonte - "))) << note.toStdString();
    EXPECT_TRUE(note.endsWith(QStringLiteral(" kWh/anno - centralina: Alba Est")))
        << note.toStdString();
}

TEST_F(ReportPdf, FailedWriteLeavesNothing) {
    const QString path = dir.filePath(QStringLiteral("manca/Report.pdf"));
    EXPECT_FALSE(
        write_estimate_file(offline_report("Roma (RM)", 1, 1), OutputFormat::pdf, path).isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace soffiora::testing
