// One estimate as a pure function, without a window or a network: the offline model for places
// of a table, and a given climate (with and without its solar days, downloaded today or
// earlier) for a place of the table and a place of the online search.
#include "estimate/chart_kinds.h"
#include "estimate/estimate.h"
#include "estimate/estimate_rules.h"
#include "online/search_results.h"

#include <gtest/gtest.h>

namespace soffiora {
namespace {

// Builds a record from only the fields the estimate reads in these tests. The figure and the
// coordinates are optional, so a case can pass std::nullopt for a place whose position is unknown.
LocationRecord place(const char* city, const char* province, const char* region,
                     const char* station, std::optional<double> kwh, std::optional<double> lat,
                     std::optional<double> lon) {
    LocationRecord r;
    r.city = city;
    r.province = province;
    r.region = region;
    r.station = station;
    r.kwh_1kw = kwh;
    r.latitude = lat;
    r.longitude = lon;
    return r;
}

// The expected values are recomputed with the same functions of the estimate library, so this test
// fixes which arguments reach which calculation and how the texts are put together. It does not
// fix the model's own numbers.
TEST(Estimate, OfflineForPlacesOfTheTableSizesAndQuantities) {
    const struct {
        const char* label;
        LocationRecord record;
        // Turbine size in kW, then the number of turbines: {3, 4} is four turbines of 3 kW.
        EstimateInputs inputs;
        // %1 is replaced by the yearly figure of one turbine. The station part is there only when
        // the record names a station, and an empty region leaves the text starting with " - ": for
        // a table place the province "XX" does not step in.
        const char* details;
    } cases[] = {
        {"Alba (CN)",
         place("Alba", "CN", "Piemonte", "Alba Est", 3000, 44.71, 8.05),
         {2, 1},
         "Piemonte - produzione singola turbina 2 kW: %1 kWh/anno - centralina: Alba Est"},
        {"Cagliari (CA)",
         place("Cagliari", "CA", "Sardegna", "", 4100, 39.22, 9.12),
         {3, 4},
         "Sardegna - produzione singola turbina 3 kW: %1 kWh/anno"},
        {"Sperduto (XX)",
         place("Sperduto", "XX", "", "", 2500, std::nullopt, std::nullopt),
         {1, 341803250407LL},
         " - produzione singola turbina 1 kW: %1 kWh/anno"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const LocationRecord& r = c.record;
        const ReportData d = estimate({QString::fromUtf8(c.label), r, false}, c.inputs);
        // The figure is dereferenced unchecked, so a new case must have one. The coordinates may
        // be missing, as for Sperduto.
        const WindDistribution distribution =
            calculate_monthly_wind_distribution(*r.kwh_1kw, r.latitude, r.longitude, r.region);
        EXPECT_EQ(d.distribution, distribution);
        EXPECT_EQ(d.rose,
                  calculate_wind_rose_data(c.label, *r.kwh_1kw, r.latitude, r.longitude, r.region));
        // With no climate the solar model gets the record's region as its third argument; the
        // fall-back under a climate gets the place's label instead.
        EXPECT_EQ(d.solar.sunny,
                  calculate_offline_solar_data(r.latitude, r.longitude, r.region).sunny);
        const int single = calculate_production_from_distribution(distribution, c.inputs.kw);
        EXPECT_EQ(d.single_turbine, single);
        // The size enters through the production of one turbine and the quantity only here. The
        // third case has 341803250407 turbines, more than a 32-bit integer can hold, so the
        // quantity must stay 64 bits wide on its whole way.
        const InstallationTotals totals = installation_totals(single, c.inputs.quantity);
        EXPECT_EQ(d.wind_gross, totals.gross);
        EXPECT_EQ(d.wind_expected, totals.expected);
        EXPECT_EQ(d.kw, c.inputs.kw);
        EXPECT_EQ(d.quantity, c.inputs.quantity);
        EXPECT_EQ(d.source, DataSource::offline_model);
        EXPECT_FALSE(d.online_place);
        EXPECT_EQ(d.city, QString::fromUtf8(r.city));
        EXPECT_EQ(d.latitude, r.latitude);
        EXPECT_EQ(d.details, QString::fromUtf8(c.details).arg(kwh_text(single)));
        // The result opens with the gross figure of the whole installation, while the details
        // above quote a single turbine. The two differ as soon as the quantity is above 1, as in
        // the case with four turbines.
        EXPECT_TRUE(d.result.startsWith(QStringLiteral("Produzione da tabella stime: ") +
                                        kwh_text(totals.gross) + QStringLiteral(" kWh/anno\n")));
        // An invalid date is how a report says that nothing was downloaded.
        EXPECT_FALSE(d.download_date.isValid());
    }
}

TEST(Estimate, AnOnlinePlaceWithoutAClimateIsTheModelWithoutItsCoordinates) {
    const LocationRecord roma = place("Roma", "Italy", "", "", ONLINE_KWH_1KW, 41.9, 12.5);
    const QString label = QStringLiteral("Roma (Italy) [lat: 41.9, lon: 12.5]");
    const ReportData d = estimate({label, roma, true}, {2, 1});
    // Only the figure is passed, although the record has coordinates. Passing them on to the model
    // would give an online place another distribution than this one.
    EXPECT_EQ(d.distribution, calculate_monthly_wind_distribution(3000));
    EXPECT_EQ(d.rose, calculate_wind_rose_data(label.toStdString(), 3000));
    EXPECT_TRUE(d.online_place);
    EXPECT_EQ(d.latitude, 41.9); // the place's own, for the exports
    // With one turbine, gross and single production are both 3340 kWh, and 70% of that is 2338.
    // The dot in the texts separates thousands.
    EXPECT_EQ(d.result, QStringLiteral("Produzione da tabella stime: 3.340 kWh/anno\n"
                                       "Coefficiente di correzione: 70%\n"
                                       "Produzione attesa: 2.338 kWh/anno"));
    // No country code: the country's name stands for the region.
    EXPECT_EQ(d.details, QStringLiteral("Italy - produzione singola turbina 2 kW: 3.340 kWh/anno"));
}

// Makes a climate that is the same in every month: the wind ranges add up to 2+4+6+8+6+3+1 = 30
// days and the solar days to 12+10+8 = 30. Only one direction of the rose is filled.
ClimateFetchData climate(QDate downloaded, bool solar) {
    ClimateFetchData c;
    for (RangeCounts& month : c.distribution)
        month = {2, 4, 6, 8, 6, 3, 1};
    c.rose[4] = {1, 2, 3, 4, 5, 6, 7};
    // Without solar days the optional stays empty rather than holding zeros; that emptiness is
    // what sends the estimate to the offline solar model.
    if (solar) {
        SolarData s;
        s.sunny.fill(12);
        s.partly_cloudy.fill(10);
        s.overcast.fill(8);
        c.solar = s;
    }
    c.downloaded = downloaded;
    return c;
}

TEST(Estimate, WithAClimate) {
    // A fixed day is handed to the estimate, so the cases do not depend on the clock of the
    // machine.
    const QDate today(2026, 12, 18);
    const LocationRecord alba = place("Alba", "CN", "Piemonte", "Alba Est", 3000, 44.71, 8.05);
    const LocationRecord lione = place("Lione", "France", "FR", "", ONLINE_KWH_1KW, 45.76, 4.84);
    const LocationRecord roma = place("Roma", "Italy", "", "", ONLINE_KWH_1KW, 41.9, 12.5);
    const struct {
        const char* name;
        EstimatePlace place;
        ClimateFetchData climate;
        // The text before and after the production figure. Lione has the region "FR" and shows it,
        // while Roma has none and shows "Italy"; the download date is added only when it is not
        // today.
        QString details_start, details_end;
    } cases[] = {
        {"a table place, downloaded today",
         {QStringLiteral("Alba (CN)"), alba, false},
         climate(today, true),
         QStringLiteral("Piemonte - "),
         QStringLiteral(" (Online Meteoblue)")},
        {"no date: today",
         {QStringLiteral("Alba (CN)"), alba, false},
         climate(QDate(), true),
         QStringLiteral("Piemonte - "),
         QStringLiteral(" (Online Meteoblue)")},
        {"an online place, downloaded earlier",
         {QStringLiteral("Lione (France)"), lione, true},
         climate(QDate(2026, 12, 1), true),
         QStringLiteral("FR - "),
         QStringLiteral(" (Online Meteoblue) - scaricato il 01/12/2026")},
        {"an online place without a country code, no solar days",
         {QStringLiteral("Roma (Italy)"), roma, true},
         climate(today, false),
         QStringLiteral("Italy - "),
         QStringLiteral(" (Online Meteoblue)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportData d = estimate(c.place, {3, 2}, &c.climate, today);
        EXPECT_EQ(d.source, DataSource::online_climate);
        // A climate without a valid date counts as downloaded today.
        EXPECT_EQ(d.download_date, c.climate.downloaded.isValid() ? c.climate.downloaded : today);
        EXPECT_EQ(d.distribution, c.climate.distribution);
        EXPECT_EQ(d.rose, c.climate.rose);
        EXPECT_EQ(d.online_place, c.place.online_place);
        // Production comes from the downloaded distribution and the size; the record's own yearly
        // figure plays no part.
        const int single = calculate_production_from_distribution(c.climate.distribution, 3);
        EXPECT_EQ(d.single_turbine, single);
        EXPECT_EQ(d.details, c.details_start + QStringLiteral("produzione singola turbina 3 kW: ") +
                                 kwh_text(single) + QStringLiteral(" kWh/anno") + c.details_end);
        EXPECT_TRUE(d.result.startsWith(QStringLiteral("Produzione da tabella Meteoblue: ")));
        EXPECT_EQ(d.solar_offline, !c.climate.solar);
        // Mirrors the fall-back for the solar days: the climate's own if it has them, else the
        // offline model with the label as its third argument.
        const SolarData solar =
            c.climate.solar
                ? *c.climate.solar
                : calculate_offline_solar_data(c.place.record.latitude, c.place.record.longitude,
                                               c.place.label.toStdString());
        EXPECT_EQ(d.solar.sunny, solar.sunny);
        EXPECT_EQ(d.pv_details.endsWith(QStringLiteral("\nSolare: stima offline")),
                  !c.climate.solar);
    }
}

TEST(Estimate, ThePreviewBeforeAnyEstimateIsTheModelFromTheFigureAlone) {
    const LocationRecord bra = place("Bra", "CN", "Piemonte", "", 2900, 44.7, 7.85);
    const ReportData known = model_preview(QStringLiteral("Bra (CN)"), &bra);
    // The record has coordinates and a region, yet the preview must equal the model fed with 2900
    // alone.
    EXPECT_EQ(known.distribution, calculate_monthly_wind_distribution(2900));
    EXPECT_EQ(known.rose, calculate_wind_rose_data("Bra (CN)", 2900));
    const ReportData unknown = model_preview(QStringLiteral("Lione (France)"), nullptr);
    // A null record stands for a place that is not known; the preview then uses a fixed figure,
    // and its solar days come from the label without coordinates.
    EXPECT_EQ(unknown.distribution, calculate_monthly_wind_distribution(UNKNOWN_PLACE_KWH_1KW));
    EXPECT_EQ(unknown.solar.sunny,
              calculate_offline_solar_data(std::nullopt, std::nullopt, "Lione (France)").sunny);
}

} // namespace
} // namespace soffiora
