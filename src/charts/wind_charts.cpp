// The chart-drawing members: each clears its canvas and draws the picture its geometry gives.
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"
#include "charts/chart_geometry.h"

namespace soffiora {

void WindProductionTool::_draw_wind_chart(Canvas* canvas, int w, int h,
                                          const WindDistribution& dist_data) {
    if (!canvas)
        return;
    canvas->delete_all();
    draw_picture(canvas, wind_chart_picture(w, h, dist_data));
}

void WindProductionTool::_draw_wind_rose(Canvas* canvas, int w, int h,
                                         const WindRoseData& rose_data) {
    if (!canvas)
        return;
    canvas->delete_all();
    draw_picture(canvas, wind_rose_picture(w, h, rose_data));
}

// Unlike the wind charts, the solar chart follows the theme in force when it is drawn.
void WindProductionTool::_draw_solar_chart(Canvas* canvas, int w, int h, const SolarData& data) {
    if (!canvas)
        return;
    canvas->delete_all();
    const bool dark = current_theme == QStringLiteral("dark");
    canvas->set_background(solar_theme(dark).background);
    draw_picture(canvas, solar_chart_picture(w, h, data, dark));
}

} // namespace soffiora
