/*
 * Lays out and paints one chart with its title, place, inputs and optional legend as an image, and
 * proposes the file name to save it under. page_rects works out the page in unscaled points;
 * chart_image_layout turns its rectangles into pixels, while chart_image draws in the points
 * themselves through a scaled painter, so the two agree only as long as both start from
 * page_rects. What differs between the kinds comes from chart_row, and a row without a picture
 * gives an empty layout and a null image.
 */
#include "estimate/chart_image.h"

#include "estimate/estimate_rules.h"
#include "model/wind_climate.h"
#include "session/language.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct ChartImageTexts {
    Q_DECLARE_TR_FUNCTIONS(ChartImageTexts)
};

// The page is laid out in points of a 700-wide page and painted twice as large, so texts and
// lines keep the proportions the enlarged view gives them.
constexpr double SCALE = double(CHART_IMAGE_WIDTH) / 700;
// TITLE_H is counted from the page's top edge and so includes the upper margin: the title box runs
// from 18 to 86 and is 68 high.
constexpr double PAGE_W = 700, MARGIN = 18, TITLE_H = 86, LEGEND_H = 30;

QSizeF chart_size(ChartKind kind) {
    return {PAGE_W - 2 * MARGIN, chart_row(kind).image_chart_height};
}

// Rounds outwards to whole pixels, so a fractional edge cannot cut off part of the area.
QRect scaled(const QRectF& r) {
    return QRectF(r.x() * SCALE, r.y() * SCALE, r.width() * SCALE, r.height() * SCALE)
        .toAlignedRect();
}

QString text_colour(Theme theme) {
    return theme == Theme::dark ? QStringLiteral("#f0f0f0") : QStringLiteral("#1b2631");
}

struct PageRects {
    QRectF title, chart, legend;
    double height = 0;
};

// Stacks the parts from the top down. The monthly wind chart starts at 86 and is 400 high, so it
// ends at 486; its legend takes 492 to 522 and the page is 540 high, which makes 1080 pixels. The
// solar chart has no legend: 86 + 330 + 18 gives 434, or 868 pixels. Without a legend its
// rectangle stays empty, and that is what the callers test.
PageRects page_rects(ChartKind kind) {
    PageRects r;
    const QSizeF chart = chart_size(kind);
    r.title = QRectF(MARGIN, MARGIN, PAGE_W - 2 * MARGIN, TITLE_H - MARGIN);
    r.chart = QRectF(QPointF(MARGIN, TITLE_H), chart);
    double bottom = r.chart.bottom();
    if (chart_row(kind).enlarged_legend) {
        r.legend = QRectF(MARGIN, bottom + 6, PAGE_W - 2 * MARGIN, LEGEND_H);
        bottom = r.legend.bottom();
    }
    r.height = bottom + MARGIN;
    return r;
}

} // namespace

ChartImageLayout chart_image_layout(ChartKind kind) {
    if (!chart_row(kind).picture)
        return {};
    const PageRects r = page_rects(kind);
    return {QSize(CHART_IMAGE_WIDTH, int(std::ceil(r.height * SCALE))), scaled(r.title),
            scaled(r.chart), r.legend.isEmpty() ? QRect() : scaled(r.legend)};
}

QStringList chart_image_lines(ChartKind kind, const ReportData& data) {
    // The region is appended only when there is one and the place is not an online one, whose
    // label stands alone.
    QString place = data.label;
    if (!data.region.isEmpty() && !data.online_place)
        place += QStringLiteral(", ") + data.region;
    const QString count = kwh_text(double(data.quantity));
    QString inputs;
    if (chart_row(kind).shows_solar_plant)
        inputs =
            data.quantity == 1
                ? ChartImageTexts::tr("Impianto fotovoltaico da %1 kWp").arg(data.kw)
                : ChartImageTexts::tr("%1 impianti fotovoltaici da %2 kWp").arg(count).arg(data.kw);
    else
        inputs = data.quantity == 1
                     ? ChartImageTexts::tr("Turbina da %1 kW").arg(data.kw)
                     : ChartImageTexts::tr("%1 turbine da %2 kW").arg(count).arg(data.kw);
    const QString source =
        data.source == DataSource::offline_model
            ? ChartImageTexts::tr("stime offline")
            : ChartImageTexts::tr("clima Meteoblue del %1").arg(date_text(data.download_date));
    // Both values go in with a single arg call, so a percent sign and digit inside the first would
    // not be taken for a placeholder.
    return {place, QStringLiteral("%1 · %2").arg(inputs, source)};
}

QImage chart_image(ChartKind kind, const ReportData& data, Theme theme) {
    const ChartRow& row = chart_row(kind);
    if (!row.picture)
        return {};
    const ChartImageLayout layout = chart_image_layout(kind);
    const PageRects r = page_rects(kind);
    QImage image(layout.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so the fill has to come before any drawing.
    image.fill(QColor(chart_background(theme)));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(SCALE, SCALE);

    // The title, then the place and the inputs.
    const QColor ink(text_colour(theme));
    p.setPen(ink);
    const QFont title_font = chart_font(13, true);
    p.setFont(title_font);
    const double title_h = QFontMetricsF(title_font).height();
    p.drawText(QRectF(r.title.topLeft(), QSizeF(r.title.width(), title_h)),
               Qt::AlignLeft | Qt::AlignVCenter, row.report_caption);
    const QFont line_font = chart_font(9.5, false);
    p.setFont(line_font);
    const double line_h = QFontMetricsF(line_font).height();
    // The lines move down by the font's own height and nothing stops them at the box's lower edge:
    // larger fonts need a larger TITLE_H, or the text runs into the chart.
    double y = r.title.top() + title_h + 4;
    for (const QString& line : chart_image_lines(kind, data)) {
        p.drawText(QRectF(r.title.left(), y, r.title.width(), line_h),
                   Qt::AlignLeft | Qt::AlignVCenter, line);
        y += line_h;
    }

    // The chart, as the enlarged view draws it at this size.
    const ChartData charts{data.distribution, data.rose, data.solar};
    // The picture is drawn from (0, 0), hence the shift, and the clip keeps it off the title and
    // legend. The restore drops both; without it the legend, placed in page coordinates, would be
    // moved and clipped away.
    p.save();
    p.translate(r.chart.topLeft());
    p.setClipRect(QRectF(QPointF(0, 0), r.chart.size()));
    paint_picture(p, chart_picture(kind, r.chart.width(), r.chart.height(), charts, theme));
    p.restore();

    // The seven speed ranges, each a swatch and its label, spread over the width.
    if (!r.legend.isEmpty()) {
        const QFont legend_font = chart_font(8.5, false);
        p.setFont(legend_font);
        // With seven labels an entry is 664 / 7, about 94.9 points wide: the swatch covers 4 to 16
        // and the text runs from 20 to 2 points before the next entry. Colours are read by the
        // label's index, so both arrays must keep the same order.
        const double entry_w = r.legend.width() / double(RANGE_LABELS.size());
        for (size_t i = 0; i < RANGE_LABELS.size(); ++i) {
            const double x = r.legend.left() + entry_w * double(i);
            const double mid = r.legend.center().y();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(QString::fromLatin1(RANGE_COLORS[i])));
            p.drawRect(QRectF(x + 4, mid - 6, 12, 12));
            p.setPen(ink);
            p.drawText(QRectF(x + 20, r.legend.top(), entry_w - 22, r.legend.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(RANGE_LABELS[i]));
        }
    }
    // The painter has to let go of the image before it is returned.
    p.end();
    return image;
}

// Anything but letters, digits, hyphens and apostrophes becomes an underscore: "La Spezia" with
// "SP" gives "Grafico_mensile_La_Spezia_SP.png". A blank city or province adds no part, so no
// doubled underscore appears.
QString chart_file_name(ChartKind kind, const ReportData& data) {
    QString base = chart_row(kind).png_name;
    if (base.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        base.chop(4);
    // A row may have no file name, as the table's has none, and an empty string has no first
    // character to change.
    if (!base.isEmpty())
        base[0] = base[0].toUpper();
    QStringList parts{base};
    for (const QString& part : {data.city, data.province}) {
        QString safe;
        for (const QChar c : part.trimmed())
            safe.append(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('\'')
                            ? c
                            : QLatin1Char('_'));
        if (!safe.isEmpty())
            parts.append(safe);
    }
    return parts.join(QLatin1Char('_')) + QStringLiteral(".png");
}

} // namespace soffiora
