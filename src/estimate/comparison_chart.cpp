/*
 * Turns series of twelve monthly values into a flat list of drawing items: legend, scale lines
 * with their figures, month labels, bars and the foot axis. The number of legend rows decides
 * where the plot begins, and the largest value of all the series sets the one scale that lines and
 * bars are both measured against. Tags tie items together: a bar carries its month's key, as the
 * month label does, and its series' number, as the legend entry does.
 */
#include "estimate/comparison_chart.h"

#include "model/production.h"
#include "model/wind_climate.h"

#include <algorithm>
#include <cmath>

namespace soffiora {

namespace {

QString month_key(int m) {
    return QString::fromUtf8(MONTH_KEYS[size_t(m)]);
}

} // namespace

BarScale bar_scale(double largest) {
    // The negated test also catches NaN, which fails every ordered comparison, so NaN, zero,
    // negatives and infinity all get the default scale. Its top of 1 keeps the later divisions by
    // scale.top defined.
    if (!(largest > 0) || !std::isfinite(largest))
        return {};
    const double rough = largest / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // The step when 1, 2 and 5 times the power all fall short: 3500 gives rough 700 and power 100,
    // so the step is 1000 and the top 4000. For 6200, rough is 1240 and the factor 2 suffices:
    // step 2000, top 8000.
    double step = 10 * power;
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) {
            step = factor * power;
            break;
        }
    return {step, std::ceil(largest / step) * step};
}

ChartPicture grouped_bars_picture(double w, double h, const std::vector<BarSeries>& series,
                                  Theme theme) {
    const bool dark = theme == Theme::dark;
    const QString scale_color = dark ? QStringLiteral("#a8a8a8") : QStringLiteral("#666666");
    const QString text_color = dark ? QStringLiteral("#e8e8e8") : QStringLiteral("#1b1f23");
    const QString grid_color = dark ? QStringLiteral("#444444") : QStringLiteral("#e6eaee");
    ChartPicture picture;
    // The legend: three entries to a row.
    const int per_row = 3;
    // Rounds up: four series take two rows, no series takes none.
    const int legend_rows = int(series.size() + per_row - 1) / per_row;
    const double legend_row_h = 16;
    const double entry_w = (w - 30) / per_row;
    for (size_t s = 0; s < series.size(); ++s) {
        const double x = 15 + double(s % per_row) * entry_w;
        const double y = 6 + double(s / per_row) * legend_row_h;
        const QString colour = QString::fromLatin1(COMPARISON_COLORS[s % COMPARISON_COLORS.size()]);
        const QString tag = QStringLiteral("series%1").arg(s);
        picture.push_back(
            rect_item(x, y + 2, x + 10, y + 12, colour, {QStringLiteral("legend"), tag}));
        picture.push_back(text_item({x + 15, y + 7}, series[s].name, Anchor::w, 8, false,
                                    text_color, {QStringLiteral("legend"), tag}));
    }
    const double left = 55, right = w - 15;
    const double top = 10 + legend_rows * legend_row_h + 6, bottom = h - 25;
    const double plot_h = bottom - top, column_w = (right - left) / 12;

    double largest = 0;
    for (const BarSeries& one : series)
        for (double value : one.values)
            largest = std::max(largest, value);
    const BarScale scale = bar_scale(largest);
    // Half a step of slack keeps the top line when repeated addition lands slightly above
    // scale.top, yet is too little to admit a further line.
    for (double v = 0; v <= scale.top + scale.step / 2; v += scale.step) {
        const double y = bottom - v / scale.top * plot_h;
        if (v > 0) {
            ChartItem grid = line_item({{left, y}, {right, y}}, grid_color, 1,
                                       {QStringLiteral("grid")});
            grid.dash = {2, 2};
            picture.push_back(grid);
        }
        picture.push_back(text_item({left - 6, y}, QString::fromStdString(format_kwh(v)), Anchor::e,
                                    8, false, scale_color, {QStringLiteral("scale")}));
    }
    // The bars of a month fill 0.8 of its column, side by side in the series' order.
    const double bar_w = series.empty() ? 0 : std::max(1.0, 0.8 * column_w / double(series.size()));
    for (int m = 0; m < 12; ++m) {
        const double column_left = left + m * column_w;
        const QString key = month_key(m);
        picture.push_back(text_item({column_left + column_w / 2, bottom + 12},
                                    QString::fromStdString(month_name(size_t(m))), Anchor::center,
                                    8, true, scale_color, {QStringLiteral("month"), key}));
        // Centres the group by its actual width: with w 670 a column is 50 wide, four series get
        // bars of 10, and the first starts 5 in.
        const double first = column_left + (column_w - bar_w * double(series.size())) / 2;
        for (size_t s = 0; s < series.size(); ++s) {
            // With 0.0 as the first argument std::max turns NaN into 0, so such a month gets no
            // bar, like a negative one.
            const double value = std::max(0.0, series[s].values[size_t(m)]);
            if (value <= 0)
                continue;
            const double x = first + double(s) * bar_w;
            picture.push_back(
                rect_item(x, bottom - value / scale.top * plot_h, x + bar_w, bottom,
                          QString::fromLatin1(COMPARISON_COLORS[s % COMPARISON_COLORS.size()]),
                          {QStringLiteral("bar"), key, QStringLiteral("series%1").arg(s)}));
        }
    }
    picture.push_back(
        line_item({{left, bottom}, {right, bottom}}, scale_color, 1, {QStringLiteral("axis")}));
    return picture;
}

} // namespace soffiora
