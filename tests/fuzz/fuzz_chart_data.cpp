// The chart data: any bytes in, read as the wind speeds, the wind rose and the cloud chart at
// once, through to the pictures that draw them. Out an OnlineError, or months whose days add up
// to the month with no class below zero, a rose with no negative hours, productions that are
// figures, and pictures whose every point is a finite pixel.
#include "estimate/chart_picture.h"
#include "fuzz_support.h"
#include "model/production.h"
#include "online/climate_data.h"

#include <cmath>
#include <cstdint>

namespace {

bool finite_picture(const soffiora::ChartPicture& picture) {
    for (const soffiora::ChartItem& item : picture)
        for (const QPointF& p : item.points)
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                return false;
    return true;
}

void check_distribution(const soffiora::ClimateChartData& chart) {
    soffiora::WindDistribution distribution;
    try {
        distribution = soffiora::build_distribution(chart);
    } catch (const soffiora::OnlineError&) {
        return; // the fetch fails and the offline estimates stand in
    }
    for (std::size_t m = 0; m < 12; ++m) {
        long long sum = 0;
        for (int days : distribution[m]) {
            FUZZ_CHECK(days >= 0 && days <= soffiora::MONTH_DAYS[m]);
            sum += days;
        }
        FUZZ_CHECK(sum == soffiora::MONTH_DAYS[m]);
    }
    for (int kw = 1; kw <= 3; ++kw)
        FUZZ_CHECK(soffiora::calculate_production_from_distribution(distribution, kw) >= 0);
    FUZZ_CHECK(finite_picture(soffiora::wind_chart_picture(250, 180, distribution)));
}

void check_rose(const soffiora::ClimateChartData& chart) {
    soffiora::WindRoseData rose;
    try {
        rose = soffiora::build_rose(chart);
    } catch (const soffiora::OnlineError&) {
        return;
    }
    for (const soffiora::RangeCounts& hours : rose)
        for (int h : hours)
            FUZZ_CHECK(h >= 0);
    FUZZ_CHECK(finite_picture(soffiora::wind_rose_picture(250, 180, rose)));
}

void check_clouds(const soffiora::ClimateChartData& chart) {
    const std::optional<soffiora::SolarData> solar = soffiora::solar_from_clouds(chart);
    if (!solar)
        return;
    for (int kw = 1; kw <= 3; ++kw)
        (void)soffiora::calculate_solar_production(solar->sunny, solar->partly_cloudy,
                                                   solar->overcast, kw);
    // Day counts of any believable size draw at finite pixels; absurd ones only must not crash.
    bool believable = true;
    for (const auto* series :
         {&solar->sunny, &solar->partly_cloudy, &solar->overcast, &solar->precip})
        for (double v : *series)
            believable = believable && std::fabs(v) <= 1e6;
    const soffiora::ChartPicture picture =
        soffiora::solar_chart_picture(420, 180, *solar, soffiora::Theme::light);
    if (believable)
        FUZZ_CHECK(finite_picture(picture));
    // Day types that pass the check for sense are days of a real month.
    if (!soffiora::solar_days_problem(*solar))
        for (double v : solar->sunny)
            FUZZ_CHECK(v >= 0 && v <= 31.5);
}

// Whatever the chart, the checks for sense answer; speeds they pass give whole months.
void check_sense(const soffiora::ClimateChartData& chart) {
    (void)soffiora::wind_rose_problem(chart);
    if (soffiora::wind_speeds_problem(chart))
        return;
    const soffiora::WindDistribution distribution = soffiora::build_distribution(chart);
    for (std::size_t m = 0; m < 12; ++m)
        for (int days : distribution[m])
            FUZZ_CHECK(days >= 0 && days <= soffiora::MONTH_DAYS[m]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    soffiora::ClimateChartData chart;
    try {
        chart = soffiora::parse_chart_json(body);
    } catch (const soffiora::OnlineError& e) {
        FUZZ_CHECK(!e.message().isEmpty());
        return 0;
    }
    check_distribution(chart);
    check_rose(chart);
    check_clouds(chart);
    try {
        check_sense(chart);
    } catch (const soffiora::OnlineError& e) {
        FUZZ_CHECK(!e.message().isEmpty()); // a figure that is not a number
    }
    return 0;
}
