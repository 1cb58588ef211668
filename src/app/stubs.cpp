// Placeholders until the application shell is written; each definition moves to its own file.
#include "app/wind_production_tool.h"

namespace soffiora {
// Each row holds the name, the regions file, the provinces file and the flag image, in that order.
// The online entry comes first and has no files, so its three file fields are empty.
const std::vector<CountryFiles> COUNTRIES_DATA = {
    {ONLINE_COUNTRY, {}, {}, {}},
    {QStringLiteral("Italia"), QStringLiteral("regioni.json"), QStringLiteral("province.json"),
     QStringLiteral("flag_it.png")},
    {QStringLiteral("San Marino"), QStringLiteral("san_marino_regioni.json"),
     QStringLiteral("san_marino_province.json"), QStringLiteral("flag_sm.png")},
    {QStringLiteral("Città del Vaticano"), QStringLiteral("vatican_regioni.json"),
     QStringLiteral("vatican_province.json"), QStringLiteral("flag_vc.png")},
};
// Finds the first row whose name matches exactly, including case: "Italia" is found, "italia"
// gives null. The online entry gives a valid pointer with empty file names, so a non-null result
// does not mean there are files to read. The pointer refers into the constant table: callers must
// not delete it, and it stays valid as long as the table does.
const CountryFiles* country_files(const QString& name) {
    for (const auto& c : COUNTRIES_DATA)
        if (c.name == name)
            return &c;
    return nullptr;
}

WindProductionTool::WindProductionTool() {
    setWindowTitle(QStringLiteral("Tool produzione turbine eoliche"));
    resize(1220, 860);
    // The opening size is above this minimum, so the user can shrink the window by at most 120
    // pixels in width and 80 in height.
    setMinimumSize(1100, 780);
}
WindProductionTool::~WindProductionTool() = default;
// A null image stands for no logo, as the logo_image member expects.
QImage WindProductionTool::load_logo() const { return {}; }
void WindProductionTool::_threaded_init_loader() {}
void WindProductionTool::_update_splash_status(const QString&, int) {}
void WindProductionTool::_apply_splash_update(const QString&, int) {}
void WindProductionTool::_finalize_startup(const QStringList&) {}
void WindProductionTool::_build_ui(const QStringList&) {}
void WindProductionTool::toggle_theme() {}
void WindProductionTool::_build_chart_legend(QWidget*) {}
void WindProductionTool::calculate() {}
QStringList WindProductionTool::get_filtered_location_names() const { return {}; }
void WindProductionTool::on_country_changed() {}
void WindProductionTool::_filter_locations() {}
void WindProductionTool::reset_geographical_filters() {}
void WindProductionTool::_update_wind_table_and_charts(const QString&, double) {}
int WindProductionTool::_calculate_production_from_distribution(const WindDistribution& d,
                                                                int kw) const {
    return soffiora::calculate_production_from_distribution(d, kw);
}
SolarData WindProductionTool::calculate_offline_solar_data(std::optional<double> lat,
                                                           std::optional<double> lon,
                                                           const QString& region) const {
    // The coordinates are passed on still optional, so a missing one reaches the model as missing,
    // not as zero. The region becomes UTF-8, where an accented letter such as "à" takes two bytes.
    return soffiora::calculate_offline_solar_data(lat, lon, region.toStdString());
}
int WindProductionTool::calculate_solar_production(const std::array<double, 12>& sunny,
                                                   const std::array<double, 12>& partly,
                                                   const std::array<double, 12>& overcast,
                                                   int kw) const {
    // The namespace qualifier is essential: without it the name would resolve to this method,
    // which would call itself without end. The three arrays share one type, so the compiler cannot
    // catch a swap; keep the order sunny, partly, overcast.
    return soffiora::calculate_solar_production(sunny, partly, overcast, kw);
}
} // namespace soffiora
