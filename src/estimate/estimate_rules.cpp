/*
 * Works out the figures of an estimate and words them, in two stages that callers run in order.
 * fill_report_figures() computes production from a report's distribution and solar data, stores
 * it, and hands back the figures it used; word_result() then turns those figures into the four
 * texts. Between the two a caller can still adjust the figures, such as the region or station, and
 * only the wording changes. The remaining functions lay out the monthly table and keep figures
 * joined to their units.
 */
#include "estimate/estimate_rules.h"

#include "model/wind_climate.h"
#include "session/language.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct EstimateRulesTexts {
    // Gives these free functions a tr() whose translation context is this class name; translations
    // are looked up under it, so renaming the context loses them until the catalogues follow.
    Q_DECLARE_TR_FUNCTIONS(EstimateRulesTexts)
};
} // namespace

QString solar_offline_text() {
    return EstimateRulesTexts::tr("Solare: stima offline");
}

QString kwh_text(double value) {
    return QString::fromStdString(format_kwh(value));
}

QString solar_plant_text(int kw, long long quantity) {
    const QString plant = EstimateRulesTexts::tr("impianto %1 kWp").arg(kw);
    // The quantity multiplies the solar figures as it does the turbines': said where it does.
    return quantity > 1 ? QStringLiteral("%1 × %2").arg(kwh_text(double(quantity)), plant) : plant;
}

EstimateTotals estimate_totals(const EstimateFigures& f) {
    EstimateTotals totals;
    totals.wind = installation_totals(f.single_turbine, f.quantity);
    // The plant is picked by its distance from the smallest turbine size: if that size is 1, a kw
    // of 3 reads index 2, the 3 kWp plant. The clamp keeps a kw outside the range on the first or
    // last plant instead of reading past the array.
    totals.pv_chosen = f.pv_kwp[static_cast<size_t>(
        std::clamp(f.kw - TURBINE_SIZES.front(), 0, int(f.pv_kwp.size()) - 1))];
    totals.pv = installation_totals(totals.pv_chosen, f.quantity);
    return totals;
}

EstimateLines estimate_lines(const EstimateFigures& f) {
    EstimateLines t;
    const QString kw = QString::number(f.kw);
    const EstimateTotals totals = estimate_totals(f);

    // These lines give the yield of one plant of each size; the quantity enters only in the
    // heading and in the totals of pv_result.
    t.pv_details = {EstimateRulesTexts::tr("Stima produzione solare per %1:")
                        .arg(solar_plant_text(f.kw, f.quantity)),
                    EstimateRulesTexts::tr("• 1 kWp: %1 kWh/anno").arg(kwh_text(f.pv_kwp[0])),
                    EstimateRulesTexts::tr("• 2 kWp: %1 kWh/anno").arg(kwh_text(f.pv_kwp[1])),
                    EstimateRulesTexts::tr("• 3 kWp: %1 kWh/anno").arg(kwh_text(f.pv_kwp[2]))};
    if (f.solar_offline)
        t.pv_details.append(solar_offline_text());
    t.pv_result = {EstimateRulesTexts::tr("Produzione Solare Lorda: %1 kWh/anno")
                       .arg(kwh_text(totals.pv.gross)),
                   EstimateRulesTexts::tr("Coeff. di Correzione: %1%")
                       .arg(QString::number(CORRECTION_PERCENTAGE)),
                   EstimateRulesTexts::tr("Produzione Solare Attesa: %1 kWh/anno")
                       .arg(kwh_text(totals.pv.expected))};

    // The arg() call with several strings fills all the places in one pass, so a percent sign and
    // digit inside the region name is not taken for a placeholder, as it could be with chained
    // calls.
    t.details = EstimateRulesTexts::tr("%1 - produzione singola turbina %2 kW: %3 kWh/anno")
                    .arg(f.region, kw, kwh_text(f.single_turbine));
    if (f.online) {
        t.details += EstimateRulesTexts::tr(" (Online Meteoblue)");
        if (f.earlier_download.isValid())
            t.details +=
                EstimateRulesTexts::tr(" - scaricato il %1").arg(date_text(f.earlier_download));
    } else if (!f.station.isEmpty())
        t.details += EstimateRulesTexts::tr(" - centralina: %1").arg(f.station);
    t.result = {(f.online ? EstimateRulesTexts::tr("Produzione da tabella Meteoblue: %1 kWh/anno")
                          : EstimateRulesTexts::tr("Produzione da tabella stime: %1 kWh/anno"))
                    .arg(kwh_text(totals.wind.gross)),
                EstimateRulesTexts::tr("Coefficiente di correzione: %1%")
                    .arg(QString::number(CORRECTION_PERCENTAGE)),
                EstimateRulesTexts::tr("Produzione attesa: %1 kWh/anno")
                    .arg(kwh_text(totals.wind.expected))};
    return t;
}

EstimateTexts estimate_texts(const EstimateFigures& f) {
    const EstimateLines lines = estimate_lines(f);
    const QChar line_break = QLatin1Char('\n');
    // All four members are strings, so the compiler would accept them in a wrong order; they must
    // follow the declaration of EstimateTexts.
    return {lines.details, lines.result.join(line_break), lines.pv_details.join(line_break),
            lines.pv_result.join(line_break)};
}

EstimateFigures worded_figures(const ReportData& data) {
    EstimateFigures f;
    f.region = data.region;
    // A place of the online search names its country; by its code when the search gave one.
    if (data.online_place && f.region.isEmpty())
        f.region = data.province;
    f.station = data.station;
    f.kw = data.kw;
    f.quantity = data.quantity;
    f.single_turbine = data.single_turbine;
    f.pv_kwp = data.pv_kwp;
    f.online = data.source == DataSource::online_climate;
    // Counts only beside online wind figures: in a wholly offline estimate there is no difference
    // of source to point out.
    f.solar_offline = f.online && data.solar_offline;
    if (f.online && data.downloaded_earlier)
        f.earlier_download = data.download_date;
    return f;
}

// worded_figures() has to run first: it copies the report's stored production figures, which are
// still zero in a new report, and the calculations below then replace them.
EstimateFigures report_figures(const ReportData& data) {
    EstimateFigures f = worded_figures(data);
    for (int kwp = 1; kwp <= 3; ++kwp)
        f.pv_kwp[size_t(kwp - 1)] = calculate_solar_production(
            data.solar.sunny, data.solar.partly_cloudy, data.solar.overcast, kwp);
    f.single_turbine = calculate_production_from_distribution(data.distribution, data.kw);
    return f;
}

// The distribution, solar data, kw and quantity must be set beforehand. Source and place should be
// too, since the returned figures take them from the report at this moment; later changes to the
// report do not reach them.
EstimateFigures fill_report_figures(ReportData& data) {
    const EstimateFigures f = report_figures(data);
    const EstimateTotals totals = estimate_totals(f);
    data.single_turbine = f.single_turbine;
    data.pv_kwp = f.pv_kwp;
    data.wind_gross = totals.wind.gross;
    data.wind_expected = totals.wind.expected;
    data.pv_gross = totals.pv.gross;
    data.pv_expected = totals.pv.expected;
    return f;
}

// Words the figures passed in, not those stored in the report, so adjustments made to them after
// filling show up in the texts.
void word_result(ReportData& data, const EstimateFigures& figures) {
    const EstimateTexts texts = estimate_texts(figures);
    data.result = texts.result;
    data.details = texts.details;
    data.pv_details = texts.pv_details;
    data.pv_result = texts.pv_result;
}

// Turns the data on its side: the distribution is held month by month, the table range by range.
// Month m, counted from 0, lands in column m + 1, where wind_table_headings() puts its name.
std::vector<QStringList> wind_table_rows(const WindDistribution& distribution) {
    std::vector<QStringList> rows;
    for (size_t r = 0; r < RANGE_LABELS.size(); ++r) {
        QStringList row{QString::fromUtf8(RANGE_LABELS[r])};
        for (const RangeCounts& month : distribution)
            row.append(QString::number(month[r]));
        rows.push_back(row);
    }
    return rows;
}

QStringList wind_table_headings() {
    QStringList headings{EstimateRulesTexts::tr("Velocità")};
    for (std::size_t m = 0; m < MONTH_KEYS.size(); ++m)
        headings.append(QString::fromStdString(month_name(m)));
    return headings;
}

QString join_figures_to_units(const QString& text) {
    // The lookarounds match the space alone, leaving digit and unit untouched: in "8.009 kWh/anno"
    // just the gap after the 9 is replaced. The pattern is static, so it is built once.
    static const QRegularExpression figure_unit(
        QStringLiteral("(?<=\\d) (?=(kWh|kWp|kW|km/h)\\b)"));
    QString shown = text;
    shown.replace(figure_unit, QString(QChar::Nbsp));
    // "kWh/anno", "kWh/year": never broken after the slash.
    const QString per_year = EstimateRulesTexts::tr("kWh/anno");
    // The unit is looked for in its translated form, which must be the wording the texts used.
    // Running the function again on its own result changes nothing, as the joiner after the slash
    // stops a second match.
    shown.replace(per_year, QString(per_year).replace(QLatin1Char('/'), QStringLiteral("/\u2060")));
    return shown;
}

} // namespace soffiora
