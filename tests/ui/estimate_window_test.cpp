// The command line's estimate against the real window's: for places all over the shipped table
// and each turbine size, the text output must hold, line for line, the texts and the monthly
// table the window shows after its offline calculation; its PDF report and its CSV are the ones
// the window's export buttons write.

#include "app/settings.h"
#include "app/shell_rules.h"
#include "app/wind_production_tool.h"
#include "commands/estimate_command.h"
#include "commands/output_formats.h"
#include "commands/qt_print.h"
#include "common/closed_endpoints.h"
#include "common/pdf_reading.h"
#include "common/test_support.h"
#include "estimate/estimate_rules.h"
#include "model/locations.h"
#include "online/endpoints.h"
#include "panels/analysis_panel.h"
#include "panels/dialogs.h"
#include "panels/input_panel.h"
#include "panels/place_controller.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace soffiora::testing {
namespace {

struct WindowEstimate {
    QString result, details, pv_details, pv_result;
    std::vector<QStringList> table; // the heading row, then the seven ranges
};

// The only place these tests touch the window: choose the country, the place, the turbine and
// the quantity with offline data, calculate, and read back what the window shows.
WindowEstimate window_estimate(WindProductionTool& window, Country country, const QString& label,
                               int kw, const QString& quantity) {
    InputPanel& inputs = window.input_panel();
    // A change of country redraws the maps: only when the country changes.
    if (window.session().selected_country.get() != country) {
        window.places().choose_country(country);
    }
    inputs.set_online_mode(false);
    inputs.set_turbine_kw(kw);
    inputs.set_quantity(quantity);
    window.session().location.set(label);
    window.calculate();
    WindowEstimate shown{inputs.result_text(),
                         inputs.details_text(),
                         window.analysis_panel().pv_details_text(),
                         window.analysis_panel().pv_result_text(),
                         {}};
    const QTableWidget* table = window.analysis_panel().wind_table();
    QStringList headings;
    for (int c = 0; c < table->columnCount(); ++c)
        headings.append(table->horizontalHeaderItem(c)->text());
    shown.table.push_back(headings);
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells.append(table->item(r, c) ? table->item(r, c)->text() : QString());
        shown.table.push_back(cells);
    }
    return shown;
}

// One window on the shipped table for the whole suite: starting it is most of the cost.
class EstimateAgainstWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        work_ = new QTemporaryDir;
        set_program_folder(SOFFIORA_DATA_DIR);
        set_working_folder(work_->path());
        window_ = new WindProductionTool(testing::closed_endpoints());
        wait_until([] { return window_->startup_complete(); }, 30000);
        table_ = new LocationTable(load_locations());
    }
    static void TearDownTestSuite() {
        delete window_;
        delete table_;
        delete work_;
        window_ = nullptr;
        set_program_folder(".");
        set_working_folder(QStringLiteral("."));
    }
    static inline WindProductionTool* window_ = nullptr;
    static inline LocationTable* table_ = nullptr;
    static inline QTemporaryDir* work_ = nullptr;
};

struct Place {
    Country country;
    const char* label;
};

// North, centre, south, the islands, San Marino, Vatican City, and names that two provinces share
// (one of them with San Marino); grouped by country.
const Place PLACES[] = {
    {Country::italy, "Milano (MI)"},
    {Country::italy, "Aosta (AO)"},
    {Country::italy, "Bolzano/Bozen (BZ)"},
    {Country::italy, "Firenze (FI)"},
    {Country::italy, "Roma (RM)"},
    {Country::italy, "Napoli (NA)"},
    {Country::italy, "Reggio di Calabria (RC)"},
    {Country::italy, "Palermo (PA)"},
    {Country::italy, "Lampedusa e Linosa (AG)"},
    {Country::italy, "Cagliari (CA)"},
    {Country::italy, "Chiesanuova (TO)"},
    {Country::italy, "Samone (TN)"},
    {Country::italy, "Samone (TO)"},
    {Country::san_marino, "Città di San Marino (RSM)"},
    {Country::san_marino, "Chiesanuova (RSM)"},
    {Country::vatican, "Città del Vaticano (SCV)"},
};

// The text output's lines, in blocks: four texts, then the table.
struct TextOutput {
    std::vector<QStringList> blocks;
};
TextOutput split_blocks(const QString& out) {
    TextOutput parsed;
    QStringList block;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.isEmpty()) {
            if (!block.isEmpty())
                parsed.blocks.push_back(block);
            block.clear();
        } else {
            block.append(line);
        }
    }
    if (!block.isEmpty())
        parsed.blocks.push_back(block);
    return parsed;
}

// A line of the aligned table back into its cells: columns stand two or more blanks apart.
QStringList table_cells(const QString& line) {
    static const QRegularExpression gap(QStringLiteral(" {2,}"));
    return line.split(gap);
}

TEST_F(EstimateAgainstWindow, TextOutputIsTheWindowsTextsLineForLine) {
    ASSERT_TRUE(window_->startup_complete());
    ASSERT_EQ(table_->size(), 7906u);
    for (const Place& place : PLACES) {
        for (int kw = 1; kw <= 3; ++kw) {
            for (const char* quantity : {"1", "7"}) {
                const QString label = QString::fromUtf8(place.label);
                SCOPED_TRACE(::testing::Message()
                             << place.label << ", " << kw << " kW, quantity " << quantity);
                const WindowEstimate shown =
                    window_estimate(*window_, place.country, label, kw, quantity);
                ASSERT_TRUE(shown.result.startsWith(QStringLiteral("Produzione da tabella stime")))
                    << shown.result.toStdString();

                const CommandResult run =
                    run_estimate(*table_, {label, QString::number(kw), quantity, "text"});
                ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
                const TextOutput out = split_blocks(run.out);
                ASSERT_EQ(out.blocks.size(), 5u) << run.out.toStdString();
                EXPECT_EQ(out.blocks[0], shown.result.split(QLatin1Char('\n')));
                EXPECT_EQ(out.blocks[1], shown.details.split(QLatin1Char('\n')));
                EXPECT_EQ(out.blocks[2], shown.pv_details.split(QLatin1Char('\n')));
                EXPECT_EQ(out.blocks[3], shown.pv_result.split(QLatin1Char('\n')));
                const QStringList& table_lines = out.blocks[4];
                ASSERT_EQ(table_lines.size(), qsizetype(shown.table.size()));
                for (size_t row = 0; row < shown.table.size(); ++row)
                    EXPECT_EQ(table_cells(table_lines[qsizetype(row)]), shown.table[row]) << row;
            }
        }
    }
}

// The ranking's figures are the window's for the same place and turbine.
TEST_F(EstimateAgainstWindow, RankedFiguresAreTheWindows) {
    for (int kw = 1; kw <= 3; ++kw) {
        const std::vector<RankedPlace> ranked = rank_places(*table_, {kw, 1}, {QString(), "SS"}, 3);
        ASSERT_EQ(ranked.size(), 3u);
        for (const RankedPlace& place : ranked) {
            const QString label = QString::fromStdString(place.label);
            SCOPED_TRACE(place.label + ", " + std::to_string(kw) + " kW");
            const WindowEstimate shown =
                window_estimate(*window_, Country::italy, label, kw, QStringLiteral("1"));
            EXPECT_EQ(
                shown.result.split(QLatin1Char('\n')).last(),
                QStringLiteral("Produzione attesa: %1 kWh/anno").arg(kwh_text(place.expected)));
            EXPECT_TRUE(shown.details.endsWith(QStringLiteral("turbina %1 kW: %2 kWh/anno")
                                                   .arg(kw)
                                                   .arg(kwh_text(place.single_turbine))))
                << shown.details.toStdString();
            EXPECT_TRUE(shown.pv_result.startsWith(
                QStringLiteral("Produzione Solare Lorda: %1 kWh/anno").arg(kwh_text(place.solar))))
                << shown.pv_result.toStdString();
        }
    }
}

// Each format the window exports (its row of the table of formats), written by the window's
// button for what it shows and by --format for the same place and plant, typed as a person types
// it: the same bytes, or for a painted report, which records when it was made, the same text and
// the same page.
TEST_F(EstimateAgainstWindow, EachExportIsTheCommandLines) {
    window_estimate(*window_, Country::italy, QStringLiteral("Forlì (FC)"), 3, QStringLiteral("4"));
    int exported_formats = 0;
    for (const OutputFormatRow& row : output_formats()) {
        if (!row.window)
            continue;
        SCOPED_TRACE(row.name.toStdString());
        ++exported_formats;
        const QString exported = work_->filePath(QStringLiteral("finestra") + row.extension);
        std::vector<MessageRecord> messages;
        std::vector<SaveRequest> asked;
        set_settings_folder(work_->path());
        set_save_dialog_hook([&](const SaveRequest& request) {
            asked.push_back(request);
            return exported;
        });
        set_message_hook([&messages](const MessageRecord& m) { messages.push_back(m); });
        if (row.format == OutputFormat::pdf)
            window_->export_report_pdf();
        else
            window_->export_csv();
        set_save_dialog_hook({});
        set_message_hook({});
        set_settings_folder(QString());
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, row.window->title);
        EXPECT_EQ(asked[0].filter, row.window->filter);
        EXPECT_EQ(asked[0].default_suffix, row.extension);
        EXPECT_EQ(asked[0].default_name,
                  row.window->name_start + QStringLiteral("Forlì (FC)") + row.extension);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, row.window->saved.arg(QDir::toNativeSeparators(exported)));

        const QString written = work_->filePath(QStringLiteral("riga di comando") + row.extension);
        const CommandResult run =
            run_estimate(*table_, {" forli ", "3", "4", row.name.toUpper(), written});
        ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        if (row.painted) {
            // The same text and the same page, pixel for pixel.
            const PdfReading window_pdf = read_pdf(exported);
            EXPECT_TRUE(window_pdf.text.contains(QStringLiteral("Forlì (FC)")));
            EXPECT_GT(window_pdf.page.size(), 1000);
            EXPECT_TRUE(read_pdf(written) == window_pdf);
        } else {
            QFile window_file(exported), command_file(written);
            ASSERT_TRUE(window_file.open(QIODevice::ReadOnly));
            ASSERT_TRUE(command_file.open(QIODevice::ReadOnly));
            const QByteArray bytes = window_file.readAll();
            EXPECT_TRUE(bytes.contains("Forlì (FC)"));
            EXPECT_EQ(command_file.readAll(), bytes);
        }
    }
    EXPECT_EQ(exported_formats, 2); // the report and the CSV
}

} // namespace
} // namespace soffiora::testing
