/*
 * Supplies the look and wording of the flat maps: polygon styles, tags, hover lines, and the wind
 * legend with its position. The functions hold no state and work from their arguments and
 * constants alone. Legend entries take colour and label from the same kWh figure, so the two
 * cannot drift apart. The box is chosen separately, from the legend's size and the land polygons
 * in canvas pixels.
 */
#include "maps/map_style.h"

#include "maps/projection.h"
#include "model/production.h"
#include "model/wind_climate.h"

#include <algorithm>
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

// An unset or empty selection matches nothing, so a feature whose name is empty is not highlighted
// while nothing is selected.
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
    // Infinities and NaN leave here, otherwise the ".0" below would be added to their text.
    if (!std::isfinite(*kwh))
        return QString::number(*kwh);
    // Fixed notation, shortest digits that read back to the same value.
    char buffer[400];
    // The buffer holds any finite double in fixed notation, even the tiniest with its three
    // hundred or so leading zeros, so the result's error code is not checked.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, *kwh, std::chars_format::fixed);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    QString out = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    if (!out.contains(QLatin1Char('.')))
        out += QStringLiteral(".0");
    return out;
}

QString region_hover_text(const QString& name) {
    return QCoreApplication::translate("MapStyle", "Regione: %1").arg(name);
}

// Passing both texts to one arg() call fills the markers in a single pass, so a "%2" inside a name
// stays as it is.
QString province_hover_text(const QString& name, const QString& code) {
    return QCoreApplication::translate("MapStyle", "Provincia: %1 (%2)").arg(name, code);
}

QString wind_hover_text(const QString& name, const QString& code, std::optional<double> kwh) {
    // Read as every other kWh figure of the program is: whole, with a point between thousands.
    // The figure is the province's best place for a 1 kW turbine, whatever turbine is chosen:
    // said in words, so it is not read as the chosen turbine's estimate.
    return QCoreApplication::translate(
               "MapStyle", "Provincia: %1 (%2) - Stima: %3 kWh/anno (massimo 1 kW della provincia)")
        .arg(name, code, QString::fromStdString(format_kwh(kwh.value_or(DEFAULT_PROVINCE_PEAK))));
}

// The province is tested first because it is the narrower choice: with both set, only the province
// is shown.
QString selection_hover_text(const std::optional<QString>& selected_region,
                             const std::optional<QString>& selected_province) {
    if (selected_province && !selected_province->isEmpty())
        return QCoreApplication::translate("MapStyle", "Provincia selezionata: %1")
            .arg(selected_province->toUpper());
    if (selected_region && !selected_region->isEmpty())
        return QCoreApplication::translate("MapStyle", "Regione selezionata: %1")
            .arg(*selected_region);
    return HOVER_DEFAULT_TEXT;
}

std::vector<WindLegendEntry> wind_legend_entries() {
    // get_wind_color runs from its first colour at 2800 kWh to its last at 5900, through
    // three more at each quarter of the way.
    constexpr double low = 2800, high = 5900;
    std::vector<WindLegendEntry> entries;
    for (int i = 4; i >= 0; --i) {
        // Gives 5900, 5125, 4350, 3575 and 2800 in turn, highest first. low and high are doubles,
        // so the division by 4 loses nothing.
        const double kwh = low + (high - low) * i / 4;
        QString label = QString::fromStdString(format_kwh(kwh));
        if (i == 0)
            label.prepend(QStringLiteral("≤ "));
        else if (i == 4)
            label.prepend(QStringLiteral("≥ "));
        entries.push_back({QString::fromStdString(get_wind_color(kwh)), label});
    }
    return entries;
}

QRectF wind_legend_box(QSizeF legend, QSizeF canvas, const std::vector<QPolygonF>& land) {
    // On a 400 x 300 canvas, an 80 x 100 legend gets left 14, right 306, top 14 and bottom 186.
    const double left = MAP_MARGIN, right = canvas.width() - MAP_MARGIN - legend.width();
    const double top = MAP_MARGIN, bottom = canvas.height() - MAP_MARGIN - legend.height();
    const QRectF corners[] = {{QPointF(left, bottom), legend},
                              {QPointF(right, bottom), legend},
                              {QPointF(left, top), legend},
                              {QPointF(right, top), legend}};
    QRectF best = corners[0];
    // A negative value means no corner has been measured yet, so the first covered corner is taken
    // whatever its total.
    double least = -1;
    for (const QRectF& box : corners) {
        const QPolygonF area(box);
        double covered = 0;
        for (const QPolygonF& polygon : land) {
            // The cheap rectangle test comes first and spares most distant polygons the exact one.
            if (!polygon.boundingRect().intersects(box) || !polygon.intersects(area))
                continue;
            // The overlap is measured by its bounding rectangle, which may exceed the true area;
            // that is enough to rank corners. The floor of 1.0 keeps a bare touch, whose overlap
            // can have no area, from counting as a free corner.
            const QRectF overlap = polygon.intersected(area).boundingRect();
            covered += std::max(overlap.width() * overlap.height(), 1.0);
        }
        if (covered == 0)
            return box;
        // The strict comparison keeps the earlier corner when two cover equally much.
        if (least < 0 || covered < least) {
            least = covered;
            best = box;
        }
    }
    return best;
}

} // namespace soffiora
