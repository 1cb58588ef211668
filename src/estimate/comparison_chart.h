#pragma once
// The comparison's chart as a plain list of items, painted by paint_picture (chart_picture.h) on
// any QPainter, the comparison's PDF's included.

#include "estimate/chart_picture.h"

#include <QString>

#include <array>
#include <vector>

namespace soffiora {

// Grouped monthly bars, for places side by side: in each month's column a bar a series, in the
// series' colour (COMPARISON_COLORS, in order), from the plot's foot; scale lines at a round step
// (1, 2 or 5 times a power of ten) with their figures on the left; the legend above the plot,
// a swatch and the series' name each, three to a row. Its texts and scale lines in the theme's
// colours (the PDF's page is light); the bars' colours are the same in both.
inline constexpr std::array<const char*, 6> COMPARISON_COLORS = {"#0072b2", "#e69f00", "#009e73",
                                                                 "#cc79a7", "#56b4e9", "#d55e00"};
struct BarSeries {
    QString name;
    std::array<double, 12> values{}; // January first
};
// The scale's step and its top (a whole number of steps, at least the largest value; 1 and 1
// for nothing above zero), for about five scale lines.
struct BarScale {
    double step = 1, top = 1;
};
BarScale bar_scale(double largest);
ChartPicture grouped_bars_picture(double w, double h, const std::vector<BarSeries>& series,
                                  Theme theme = Theme::light);

} // namespace soffiora
