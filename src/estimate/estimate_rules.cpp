#include "estimate/estimate_rules.h"

#include "model/wind_climate.h"

#include <QRegularExpression>

namespace soffiora {

std::optional<long long> parse_whole_number(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok); // fails on more than a long long holds
    if (!ok)
        return std::nullopt;
    return static_cast<long long>(value);
}

QuantityCheck check_quantity(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\+?0*[1-9][0-9]*$"));
    const auto value = parse_whole_number(text);
    if (value)
        return *value <= 0                   ? QuantityCheck::invalid
               : *value > MAX_EXACT_QUANTITY ? QuantityCheck::too_large
                                             : QuantityCheck::valid;
    // A positive whole number too long for 64 bits is still a number, only too large.
    return digits.match(text.trimmed()).hasMatch() ? QuantityCheck::too_large
                                                   : QuantityCheck::invalid;
}

std::optional<long long> parse_quantity(const QString& text) {
    if (check_quantity(text) != QuantityCheck::valid)
        return std::nullopt;
    return parse_whole_number(text);
}

QString quantity_message(const QString& text) {
    switch (check_quantity(text)) {
    case QuantityCheck::valid:
        return {};
    case QuantityCheck::too_large:
        return QUANTITY_TOO_LARGE_MESSAGE;
    case QuantityCheck::invalid:
        break;
    }
    return BAD_QUANTITY_MESSAGE;
}

std::optional<int> parse_kw(const QString& text) {
    const std::optional<long long> kw = parse_whole_number(text);
    if (kw && *kw >= 1 && *kw <= 3)
        return static_cast<int>(*kw);
    return std::nullopt;
}

QString bad_kw_message(const QString& text) {
    return QStringLiteral("Potenza della turbina non valida: '%1'. Scegli 1, 2 o 3 (kW).")
        .arg(text);
}

QString kwh_text(double value) {
    return QString::fromStdString(format_kwh(value));
}

QString solar_plant_text(int kw, long long quantity) {
    const QString plant = QStringLiteral("impianto %1 kWp").arg(kw);
    // The quantity multiplies the solar figures as it does the turbines': said where it does.
    return quantity > 1 ? QStringLiteral("%1 × %2").arg(kwh_text(double(quantity)), plant) : plant;
}

EstimateTotals estimate_totals(const EstimateFigures& f) {
    EstimateTotals totals;
    totals.wind = installation_totals(f.single_turbine, f.quantity);
    totals.pv_chosen = f.pv_kwp[static_cast<size_t>(f.kw == 1 ? 0 : f.kw == 2 ? 1 : 2)];
    totals.pv = installation_totals(totals.pv_chosen, f.quantity);
    return totals;
}

EstimateLines estimate_lines(const EstimateFigures& f) {
    EstimateLines t;
    const QString kw = QString::number(f.kw);
    const EstimateTotals totals = estimate_totals(f);

    t.pv_details = {
        QStringLiteral("Stima produzione solare per %1:").arg(solar_plant_text(f.kw, f.quantity)),
        QStringLiteral("• 1 kWp: %1 kWh/anno").arg(kwh_text(f.pv_kwp[0])),
        QStringLiteral("• 2 kWp: %1 kWh/anno").arg(kwh_text(f.pv_kwp[1])),
        QStringLiteral("• 3 kWp: %1 kWh/anno").arg(kwh_text(f.pv_kwp[2]))};
    if (f.solar_offline)
        t.pv_details.append(SOLAR_OFFLINE_TEXT);
    t.pv_result = {
        QStringLiteral("Produzione Solare Lorda: %1 kWh/anno").arg(kwh_text(totals.pv.gross)),
        QStringLiteral("Coeff. di Correzione: %1%").arg(QString::number(CORRECTION_PERCENTAGE)),
        QStringLiteral("Produzione Solare Attesa: %1 kWh/anno").arg(kwh_text(totals.pv.expected))};

    t.details = QStringLiteral("%1 - produzione singola turbina %2 kW: %3 kWh/anno")
                    .arg(f.region, kw, kwh_text(f.single_turbine));
    if (f.online) {
        t.details += QStringLiteral(" (Online Meteoblue)");
        if (f.earlier_download.isValid())
            t.details += QStringLiteral(" - scaricato il ") +
                         f.earlier_download.toString(QStringLiteral("dd/MM/yyyy"));
    } else if (!f.station.isEmpty())
        t.details += QStringLiteral(" - centralina: ") + f.station;
    t.result = {
        QStringLiteral("Produzione da tabella %1: %2 kWh/anno")
            .arg(f.online ? QStringLiteral("Meteoblue") : QStringLiteral("stime"),
                 kwh_text(totals.wind.gross)),
        QStringLiteral("Coefficiente di correzione: %1%")
            .arg(QString::number(CORRECTION_PERCENTAGE)),
        QStringLiteral("Produzione attesa: %1 kWh/anno").arg(kwh_text(totals.wind.expected))};
    return t;
}

EstimateTexts estimate_texts(const EstimateFigures& f) {
    const EstimateLines lines = estimate_lines(f);
    const QChar line_break = QLatin1Char('\n');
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
    f.online = data.source == ReportSource::online_climate;
    f.solar_offline = f.online && data.solar_offline;
    if (f.online && data.downloaded_earlier)
        f.earlier_download = data.download_date;
    return f;
}

EstimateFigures report_figures(const ReportData& data) {
    EstimateFigures f = worded_figures(data);
    for (int kwp = 1; kwp <= 3; ++kwp)
        f.pv_kwp[size_t(kwp - 1)] = calculate_solar_production(
            data.solar.sunny, data.solar.partly_cloudy, data.solar.overcast, kwp);
    f.single_turbine = calculate_production_from_distribution(data.distribution, data.kw);
    return f;
}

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

void word_result(ReportData& data, const EstimateFigures& figures) {
    const EstimateTexts texts = estimate_texts(figures);
    data.result = texts.result;
    data.details = texts.details;
    data.pv_details = texts.pv_details;
    data.pv_result = texts.pv_result;
}

ReportData offline_estimate(std::string_view label, const LocationRecord& record, int kw,
                            long long quantity) {
    ReportData data;
    data.label = QString::fromUtf8(label);
    data.city = QString::fromUtf8(record.city);
    data.province = QString::fromUtf8(record.province);
    data.region = QString::fromUtf8(record.region);
    data.latitude = record.latitude;
    data.longitude = record.longitude;
    data.kw = kw;
    data.quantity = quantity;
    data.source = ReportSource::offline_model;

    // The detail refresh's steps, in its order.
    const double kwh = record.kwh_1kw.value_or(0);
    data.distribution =
        calculate_monthly_wind_distribution(kwh, record.latitude, record.longitude, record.region);
    data.rose =
        calculate_wind_rose_data(label, kwh, record.latitude, record.longitude, record.region);
    data.solar = calculate_offline_solar_data(record.latitude, record.longitude, record.region);
    data.station = QString::fromUtf8(record.station);
    word_result(data, fill_report_figures(data));
    return data;
}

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
    QStringList headings{QStringLiteral("Velocità")};
    for (const char* key : MONTH_KEYS)
        headings.append(QString::fromUtf8(key));
    return headings;
}

QString join_figures_to_units(const QString& text) {
    static const QRegularExpression figure_unit(
        QStringLiteral("(?<=\\d) (?=(kWh|kWp|kW|km/h)\\b)"));
    QString shown = text;
    shown.replace(figure_unit, QString(QChar::Nbsp));
    shown.replace(QStringLiteral("kWh/anno"), QStringLiteral("kWh/\u2060anno"));
    return shown;
}

} // namespace soffiora
