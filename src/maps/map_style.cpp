#include "maps/map_style.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace soffiora {

PolygonStyle region_style(bool selected) {
    if (selected)
        return {QStringLiteral("#3a9ad9"), QStringLiteral("#1f5f7a"), 2};
    return {QStringLiteral("#e2ebf0"), QStringLiteral("#b0c4de"), 1};
}

PolygonStyle province_style(bool selected) {
    if (selected)
        return {QStringLiteral("#fca311"), QStringLiteral("#b25c00"), 2};
    return {QStringLiteral("#e8eff2"), QStringLiteral("#cbd6db"), 1};
}

bool matches_selection(const QString& name, const std::optional<QString>& selected) {
    return selected && !selected->isEmpty() && name.compare(*selected, Qt::CaseInsensitive) == 0;
}

QString region_tag(const QString& region_name) {
    return region_name.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString province_tag(const QString& code) {
    return code.toLower();
}

QString format_peak_kwh(std::optional<double> kwh) {
    if (!kwh)
        return QString::number(DEFAULT_PROVINCE_PEAK, 'f', 0);
    if (!std::isfinite(*kwh))
        return QString::number(*kwh);
    // Fixed notation, shortest digits that read back to the same value.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, *kwh, std::chars_format::fixed);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    QString out = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    if (!out.contains(QLatin1Char('.')))
        out += QStringLiteral(".0");
    return out;
}

QString region_hover_text(const QString& name) {
    return QStringLiteral("Regione: %1").arg(name);
}

QString province_hover_text(const QString& name, const QString& code) {
    return QStringLiteral("Provincia: %1 (%2)").arg(name, code);
}

QString wind_hover_text(const QString& name, const QString& code, std::optional<double> kwh) {
    return QStringLiteral("Provincia: %1 (%2) - Stima: %3 kWh/anno")
        .arg(name, code, format_peak_kwh(kwh));
}

QString selection_hover_text(const std::optional<QString>& selected_region,
                             const std::optional<QString>& selected_province) {
    if (selected_province && !selected_province->isEmpty())
        return QStringLiteral("Provincia selezionata: %1").arg(selected_province->toUpper());
    if (selected_region && !selected_region->isEmpty())
        return QStringLiteral("Regione selezionata: %1").arg(*selected_region);
    return HOVER_DEFAULT_TEXT;
}

} // namespace soffiora
