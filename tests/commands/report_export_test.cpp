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

#include <gtest/gtest.h>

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
    data.source = ReportSource::online_climate;
    data.download_date = QDate(2026, 11, 30);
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
    EXPECT_EQ(decimal_comma(41.89193), "41,89193");
    EXPECT_EQ(decimal_comma(-3.5), "-3,5");
}

TEST(ReportFileName, PlaceInTheNameWithoutRefusedCharacters) {
    EXPECT_EQ(report_file_name(offline_report("Roma (RM)", 2, 1), ".pdf"), "Report_Roma (RM).pdf");
    EXPECT_EQ(report_file_name(offline_report("Bolzano/Bozen (BZ)", 2, 1), ".csv"),
              "Stima_Bolzano_Bozen (BZ).csv");
    EXPECT_EQ(report_file_name(offline_report("Roma (RM)", 2, 1), ".csv"), "Stima_Roma (RM).csv");
    EXPECT_EQ(report_file_name(online_report(), ".pdf"), "Report_Sydney (Australia).pdf");
    ReportData odd;
    odd.city = QStringLiteral("a:b*c?\"d<e>f|g\\h\ti");
    EXPECT_EQ(report_file_name(odd, ".pdf"), "Report_a_b_c__d_e_f_g_h_i.pdf");
}

TEST(EstimateCsv, ReadBackOfflineAndOnline) {
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        const ReportData data = online ? online_report() : offline_report("Roma (RM)", 2, 3);
        const std::vector<QStringList> rows = read_csv(estimate_csv(data));
        // Nineteen rows of figures, an empty line, the heading and seven ranges.
        ASSERT_EQ(rows.size(), 19u + 1 + 8);
        for (size_t i = 0; i < 19; ++i)
            ASSERT_EQ(rows[i].size(), 2) << i;
        QMap<QString, QString> value;
        for (size_t i = 1; i < 19; ++i)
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
        } else {
            EXPECT_EQ(value["Provincia"], "RM");
            EXPECT_EQ(value["Regione"], "Lazio");
            EXPECT_EQ(value["Sorgente dati"], "Offline (Stime)");
            EXPECT_EQ(value["Data download"], "");
        }
        EXPECT_TRUE(rows[19].isEmpty());
        EXPECT_EQ(rows[20], wind_table_headings());
        const std::vector<QStringList> table = wind_table_rows(data.distribution);
        for (size_t r = 0; r < 7; ++r)
            EXPECT_EQ(rows[21 + r], table[r]) << r;
    }
}

TEST(EstimateCsv, WrittenWholeWithAByteOrderMark) {
    QTemporaryDir dir;
    const ReportData data = offline_report("Città del Vaticano (SCV)", 1, 1);
    const QString path = dir.filePath(QStringLiteral("stima.csv"));
    ASSERT_EQ(write_estimate_csv(data, path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), estimate_csv(data));
    EXPECT_TRUE(bytes.contains("Città del Vaticano (SCV)"));
    // A folder that is not there: a message, and no file.
    const QString nowhere = dir.filePath(QStringLiteral("manca/stima.csv"));
    EXPECT_FALSE(write_estimate_csv(data, nowhere).isEmpty());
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
        EXPECT_EQ(write_report_pdf(data, path), QString());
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

TEST_F(ReportPdf, FailedWriteLeavesNothing) {
    const QString path = dir.filePath(QStringLiteral("manca/Report.pdf"));
    EXPECT_FALSE(write_report_pdf(offline_report("Roma (RM)", 1, 1), path).isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace soffiora::testing
