#pragma once
// Colours of the flat maps' polygons by state, their tags, and the hover texts.

#include "session/translated_text.h"

#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace soffiora {

struct PolygonStyle {
    QString fill;
    QString outline;
    double width = 1;
};

// Regions and provinces: normal or selected. Hovering changes fill and outline only.
PolygonStyle region_style(bool selected);
PolygonStyle province_style(bool selected);
inline const QString REGION_HOVER_FILL = QStringLiteral("#cce2ff");
inline const QString REGION_HOVER_OUTLINE = QStringLiteral("#1f5f7a");
inline const QString PROVINCE_HOVER_FILL = QStringLiteral("#ffe3b3");
inline const QString PROVINCE_HOVER_OUTLINE = QStringLiteral("#b25c00");
// The wind map keeps its fill; hovering only whitens and thickens the outline.
inline const QString WIND_OUTLINE = QStringLiteral("#9cb1bb");
inline const QString WIND_HOVER_OUTLINE = QStringLiteral("white");

// The peak shown for a province without places of its own.
inline constexpr double DEFAULT_PROVINCE_PEAK = 3200;

inline constexpr TranslatedText HOVER_DEFAULT_TEXT{
    "MapStyle", QT_TRANSLATE_NOOP("MapStyle", "Passa il mouse sulla mappa per i dettagli")};
inline constexpr TranslatedText MISSING_MAP_TEXT{
    "MapStyle", QT_TRANSLATE_NOOP("MapStyle", "File mappa mancante")};

// Whether a polygon's name or code is the selected one: set, non-empty, equal without regard
// to case.
bool matches_selection(const QString& name, const std::optional<QString>& selected);

// Per-polygon tags: a region's name lower-cased with blanks as "_"; a province's code
// lower-cased.
QString region_tag(const QString& region_name);
QString province_tag(const QString& code);

// A peak from the table in its shortest decimal form, always with a decimal point ("5900.0",
// "3245.5"); the default, when there is none, as "3200".
QString format_peak_kwh(std::optional<double> kwh);

QString region_hover_text(const QString& name);
QString province_hover_text(const QString& name, const QString& code);
QString wind_hover_text(const QString& name, const QString& code, std::optional<double> kwh);
// What the hover line shows once the pointer leaves a polygon: the selection, if any.
QString selection_hover_text(const std::optional<QString>& selected_region,
                             const std::optional<QString>& selected_province);

// The wind map's colour legend: the colour get_wind_color gives at each band edge of its scale
// and the yearly kWh it stands for ("≤ 2.800" … "≥ 5.900", read as every kWh figure is).
struct WindLegendEntry {
    QString color;
    QString label;
};
std::vector<WindLegendEntry> wind_legend_entries();
// The legend's heading: what its figures are (each province's highest 1 kW figure), then the
// unit; the first line bold. Each line is translated where it is drawn (context "MapStyle").
inline constexpr std::array<const char*, 3> WIND_LEGEND_TITLE = {
    QT_TRANSLATE_NOOP("MapStyle", "Massimo 1 kW"), QT_TRANSLATE_NOOP("MapStyle", "della provincia"),
    QT_TRANSLATE_NOOP("MapStyle", "kWh/anno")};
// Where the legend of the given size goes on a canvas: the first of the corners bottom-left,
// bottom-right, top-left, top-right (each MAP_MARGIN in from the edges) whose box touches no
// land; when every corner does, the one whose box covers the least of it.
QRectF wind_legend_box(QSizeF legend, QSizeF canvas, const std::vector<QPolygonF>& land);

} // namespace soffiora
