#pragma once
// A chart saved as a picture: the chart as the enlarged view draws it, from the same picture the
// canvases and the PDF report paint, on a page of its own with its title, the place, the turbine
// or plant and, for the wind charts, the speed ranges' legend, in the theme shown.

#include "estimate/chart_kinds.h"
#include "estimate/report_data.h"
#include "session/theme_kind.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace soffiora {

// Where the parts of a saved chart lie, in the image's pixels.
struct ChartImageLayout {
    QSize size;      // the whole image
    QRect title;     // the chart's title and, below it, the place and the inputs
    QRect chart;     // the chart itself
    QRect legend;    // the speed ranges' legend; empty for a chart without one
};
// Every saved chart is this wide (pixels); its height follows its kind.
inline constexpr int CHART_IMAGE_WIDTH = 1400;
ChartImageLayout chart_image_layout(ChartKind kind);

// The two lines under the title: the place ("Desulo (NU), Sardegna") and what the figures are
// for ("Turbina da 2 kW", "3 turbine da 2 kW", "Impianto fotovoltaico da 2 kWp"), with the
// data's source.
QStringList chart_image_lines(ChartKind kind, const ReportData& data);

// The chart of this kind for the shown result, as a PNG is saved; a null image for the table.
QImage chart_image(ChartKind kind, const ReportData& data, Theme theme);

// The name a saved chart proposes: the row's file name with the place ("grafico_mensile.png"
// for Desulo (NU): "Grafico_mensile_Desulo_NU.png").
QString chart_file_name(ChartKind kind, const ReportData& data);

} // namespace soffiora
