// The texts an estimate is shown with, in Italian (the program's own, unchanged) and in English:
// a result's lines, a problem, a figure, a date, a month, a chart's and an input's names, a
// country, a comparison's rows. Each case is read in both languages from the same call.
#include "common/in_language.h"
#include "estimate/chart_kinds.h"
#include "estimate/comparison.h"
#include "estimate/estimate_rules.h"
#include "estimate/inputs.h"
#include "session/country.h"

#include <gtest/gtest.h>

#include <functional>

namespace soffiora {
namespace {

// Calls the text functions in one language and then the other, and compares whole strings, so the
// words, the thousands and decimal separators and the date format are checked together. Italian is
// the language in force by default; a test::InEnglish object switches to English for as long as it
// lives. Estimate texts are built from two sets of figures: these offline ones, and
// online_figures, which adds the download to them. The last two tests cover joining figures to
// their units and reading stored country names.
EstimateFigures sample_figures() {
    EstimateFigures f;
    f.region = QStringLiteral("Lazio");
    f.station = QStringLiteral("Roma Urbe");
    f.kw = 2;
    f.quantity = 3;
    f.single_turbine = 7508;
    f.pv_kwp = {1340, 2680, 4020};
    return f;
}

// The same figures with online data, a solar part taken from the offline model and the date of an
// earlier download. In the expected texts the source and date replace the station, and a last line
// says that the solar estimate is offline.
EstimateFigures online_figures() {
    EstimateFigures f = sample_figures();
    f.online = true;
    f.solar_offline = true;
    f.earlier_download = QDate(2026, 12, 8);
    return f;
}

// The sample figures work out as 7508 x 3 = 22,524 gross and 70% of that, 15,766.8, shown as
// 15,767. For solar the 2 kWp plant is picked to match kw: 2680 x 3 = 8,040 gross and 5,628
// expected.
TEST(EnglishTexts, EachTextInBothLanguages) {
    const struct {
        const char* name;
        // A function and not a finished string, because the text has to be made after the language
        // is switched. A string stored here would have been built in Italian when the table was
        // filled.
        std::function<QString()> text;
        QString italian, english;
    } cases[] = {
        {"details", [] { return estimate_lines(sample_figures()).details; },
         "Lazio - produzione singola turbina 2 kW: 7.508 kWh/anno - centralina: Roma Urbe",
         "Lazio - single 2 kW turbine production: 7,508 kWh/year - station: Roma Urbe"},
        {"online details", [] { return estimate_lines(online_figures()).details; },
         "Lazio - produzione singola turbina 2 kW: 7.508 kWh/anno (Online Meteoblue) - scaricato "
         "il 08/12/2026",
         "Lazio - single 2 kW turbine production: 7,508 kWh/year (Online Meteoblue) - downloaded "
         "on 2026-12-08"},
        {"result", [] { return estimate_lines(sample_figures()).result.join('|'); },
         "Produzione da tabella stime: 22.524 kWh/anno|Coefficiente di correzione: 70%|"
         "Produzione attesa: 15.767 kWh/anno",
         "Production from estimates table: 22,524 kWh/year|Correction coefficient: 70%|"
         "Expected production: 15,767 kWh/year"},
        {"online result", [] { return estimate_lines(online_figures()).result.value(0); },
         "Produzione da tabella Meteoblue: 22.524 kWh/anno",
         "Production from Meteoblue table: 22,524 kWh/year"},
        {"solar details", [] { return estimate_lines(online_figures()).pv_details.join('|'); },
         "Stima produzione solare per 3 × impianto 2 kWp:|• 1 kWp: 1.340 kWh/anno|"
         "• 2 kWp: 2.680 kWh/anno|• 3 kWp: 4.020 kWh/anno|Solare: stima offline",
         "Solar production estimate for 3 × 2 kWp plant:|• 1 kWp: 1,340 kWh/year|"
         "• 2 kWp: 2,680 kWh/year|• 3 kWp: 4,020 kWh/year|Solar: offline estimate"},
        {"solar result", [] { return estimate_lines(sample_figures()).pv_result.join('|'); },
         "Produzione Solare Lorda: 8.040 kWh/anno|Coeff. di Correzione: 70%|"
         "Produzione Solare Attesa: 5.628 kWh/anno",
         "Gross Solar Production: 8,040 kWh/year|Correction Coeff.: 70%|"
         "Expected Solar Production: 5,628 kWh/year"},
        {"problem", [] { return problem_text(Problem::quantity_too_large); },
         "Quantità troppo grande: massimo 341.803.250.407.",
         "Quantity too large: at most 341,803,250,407."},
        {"no place", [] { return problem_text(Problem::invalid_place); },
         "Seleziona una località valida.", "Select a valid place."},
        {"figure", [] { return kwh_text(5054.4); }, "5.054", "5,054"},
        {"decimals", [] { return decimal_text(14.26, 1); }, "14,3", "14.3"},
        {"date", [] { return date_text(QDate(2026, 12, 18)); }, "18/12/2026", "2026-12-18"},
        {"months", [] { return wind_table_headings().join(' '); },
         "Velocità Gen Feb Mar Apr Mag Giu Lug Ago Set Ott Nov Dic",
         "Speed Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"},
        {"chart", [] { return chart_row(ChartKind::wind_rose).name; }, "Rosa dei venti",
         "Wind rose"},
        {"input", [] { return input_row(InputKind::turbine_kw).label; }, "&Tipo turbina",
         "&Turbine type"},
        {"sizes", [] { return turbine_sizes_text(); }, "1, 2 o 3", "1, 2 or 3"},
        {"country", [] { return country_row(Country::vatican).name; }, "Città del Vaticano",
         "Vatican City"},
        {"same name", [] { return country_row(Country::san_marino).name; }, "San Marino",
         "San Marino"},
        {"source", [] { return data_source_name(DataSource::offline_model); }, "Offline (Stime)",
         "Offline (Estimates)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text(), c.italian) << c.name;
        // Created after the Italian check and destroyed at the end of each turn, so the next case
        // starts in Italian again. Moving it above the loop would break the Italian checks.
        const test::InEnglish english;
        EXPECT_EQ(c.text(), c.english) << c.name;
    }
    // Italian again once English is left.
    EXPECT_EQ(kwh_text(5054.4), QStringLiteral("5.054"));
    // The chart's name is asked for again because a row that kept its text from the first English
    // call would still answer in English.
    EXPECT_EQ(chart_row(ChartKind::wind_rose).name, QStringLiteral("Rosa dei venti"));
}

// "kWh/year" is kept whole on a line as "kWh/anno" is.
TEST(EnglishTexts, FiguresStayWithTheirUnits) {
    // The space becomes a no-break space, and a word joiner follows the slash, since a line could
    // otherwise break after it. Both characters are invisible, so they are written as escapes.
    EXPECT_EQ(join_figures_to_units(QStringLiteral("5 kWh/anno")),
              QStringLiteral("5\u00a0kWh/\u2060anno"));
    const test::InEnglish english;
    EXPECT_EQ(join_figures_to_units(QStringLiteral("5 kWh/year")),
              QStringLiteral("5\u00a0kWh/\u2060year"));
}

// A settings file of an older version kept the country's Italian name: it is read whatever
// the language.
TEST(EnglishTexts, OlderSettingsNamesAreReadInEveryLanguage) {
    // English is in force for the whole test, so a lookup that went through the translated names
    // would miss the Italian ones.
    const test::InEnglish english;
    EXPECT_EQ(country_shown_as(QStringLiteral("Città del Vaticano")), Country::vatican);
    EXPECT_EQ(country_shown_as(QStringLiteral("Italia")), Country::italy);
    // The English name is not accepted even while English is shown: the lookup goes by the Italian
    // names alone.
    EXPECT_EQ(country_shown_as(QStringLiteral("Vatican City")), std::nullopt);
}

} // namespace
} // namespace soffiora
