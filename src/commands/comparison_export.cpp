/*
 * Turns a finished Comparison into CSV text or a one-page PDF and writes either to a file. The CSV
 * is built as three blocks sharing the places' order, and the PDF by walking a vertical position
 * down the page: title, table, charts, then the sources at a fixed place at the foot. The code
 * indexes the places, each row's cells, values and best flags, and the monthly figures by the same
 * place number, so those lists must stay in step. Both writers hand their bytes to
 * write_file_atomically and pass on its message.
 */
#include "commands/comparison_export.h"

#include "commands/report_export.h"
#include "estimate/comparison_chart.h"
#include "model/wind_climate.h"
#include "session/language.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct ComparisonExportTexts {
    Q_DECLARE_TR_FUNCTIONS(ComparisonExportTexts)
};

// A figure of the table as a spreadsheet reads it.
QString csv_figure(const ComparisonRow& row, std::size_t place) {
    // Only rows that have values may come here, since place is used as an index unchecked;
    // comparison_csv sorts out the text rows beforehand.
    const double value = row.values[place];
    return row.decimals == 0 ? plain_kwh(value) : decimal_text(value, row.decimals);
}

} // namespace

QString comparison_csv(const Comparison& comparison) {
    const std::size_t count = comparison.places.size();
    // One flag a column: the first holds the row's heading and is text, the places' columns after
    // it are figures. Two places give {false, true, true}.
    std::vector<bool> numeric(count + 1, true);
    numeric[0] = false;
    QString csv;
    QStringList heading{comparison_place_heading()};
    for (const ReportData& place : comparison.places)
        heading.append(place.label);
    csv += csv_line(heading);
    for (const ComparisonRow& row : comparison.rows) {
        QStringList cells{row.heading};
        // A row without values is a text row: its cells are copied as they stand, and csv_line
        // gets no numeric flags for it.
        if (row.values.empty()) {
            cells += row.cells;
            csv += csv_line(cells);
            continue;
        }
        for (std::size_t p = 0; p < count; ++p)
            cells.append(csv_figure(row, p));
        csv += csv_line(cells, numeric);
    }

    csv += QStringLiteral("\r\n");
    csv +=
        csv_line({ComparisonExportTexts::tr("Voce"), ComparisonExportTexts::tr("Valore migliore")});
    for (const ComparisonRow& row : comparison.rows) {
        if (row.values.empty())
            continue;
        // These lines differ in length: a tie puts several labels after the heading, and a row
        // whose best flags are all unset keeps its heading alone.
        QStringList cells{row.heading};
        for (std::size_t p = 0; p < count; ++p)
            if (row.best[p])
                cells.append(comparison.places[p].label);
        csv += csv_line(cells);
    }

    csv += QStringLiteral("\r\n");
    // The heading of the first table is used again with only its first cell changed, so the month
    // columns carry the same labels in the same order; monthly_expected needs one entry a place
    // for the figures to stand under them.
    heading[0] = ComparisonExportTexts::tr("Produzione eolica attesa per mese (kWh)");
    csv += csv_line(heading);
    for (std::size_t m = 0; m < MONTH_KEYS.size(); ++m) {
        QStringList cells{QString::fromStdString(month_name(m))};
        for (const auto& months : comparison.monthly_expected)
            cells.append(plain_kwh(months[m]));
        csv += csv_line(cells, numeric);
    }
    return csv;
}

QString write_comparison_csv(const Comparison& comparison, const QString& path) {
    return write_file_atomically(path, CSV_BYTE_ORDER_MARK + comparison_csv(comparison).toUtf8());
}

namespace {

// The light theme's colours, as the report has them.
const QColor INK(QStringLiteral("#1b1f23"));
const QColor MUTED(QStringLiteral("#5c646b"));
const QColor ACCENT(QStringLiteral("#1b7a3e"));
const QColor STRIPE(QStringLiteral("#f0f3f6"));
const QColor BEST(QStringLiteral("#e3f1e7"));
const QColor RULE(QStringLiteral("#e1e8ed"));

constexpr double PAGE_W = 841.89, PAGE_H = 595.28; // A4 landscape in points
constexpr double MARGIN = 28;
// What the margins leave across the page: 841.89 - 56 = 785.89 points.
constexpr double CONTENT_W = PAGE_W - 2 * MARGIN;
// The sizes the charts are drawn at before they are scaled into their boxes.
constexpr QSizeF BARS_DRAWN(760, 400);
constexpr QSizeF ROSE_DRAWN(300, 300);

// The page in points through a painter scaled from the device's units; fonts sized so that
// they come out at their points on paper.
class PagePainter {
public:
    // The painter is already scaled by dpi / 72, and a font in points is sized by the device's dpi
    // as well, so the resolution would count twice. At 96 dpi a 12 point font is asked for as 9:
    // 12 pixels, scaled by 4/3 to 16, which is 12 points on paper. The painter is kept by
    // reference and must outlive this object.
    PagePainter(QPainter& painter, double device_dpi)
        : p(painter), points_per_font_point(72.0 / device_dpi) {}
    QFont font(double points, bool bold = false) const {
        QFont f = chart_font(points * points_per_font_point, bold);
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    }
    // One line in the box, cut with an ellipsis when it does not fit.
    void line(const QRectF& box, const QString& text, const QFont& f, const QColor& colour,
              int flags = Qt::AlignLeft | Qt::AlignVCenter) {
        p.setFont(f);
        p.setPen(colour);
        // The metrics are taken for the painter's own device, not the screen. With the font
        // reduced by the same factor as the scale, they come out in page points and can be
        // compared with the box's width.
        const QString shown =
            QFontMetricsF(f, p.device()).elidedText(text, Qt::ElideRight, box.width());
        p.drawText(box, flags, shown);
    }
    // Text wrapped in the width from the top-left point; returns its height.
    double text(double x, double y, double width, const QString& text, const QFont& f,
                const QColor& colour) {
        p.setFont(f);
        p.setPen(colour);
        QRectF used;
        // The box is far taller than the page, so its height never limits the wrapping, and the
        // rectangle really filled comes back in used.
        p.drawText(QRectF(x, y, width, 10000), Qt::AlignLeft | Qt::TextWordWrap | Qt::AlignTop,
                   text, &used);
        return used.height();
    }
    QPainter& p;

private:
    double points_per_font_point;
};

void framed_picture(QPainter& p, const ChartPicture& picture, const QSizeF& drawn_at,
                    const QRectF& box) {
    // The pen and brush set here, and what paint_picture may change, must not reach the caller's
    // next shapes, hence the save and restore around them.
    p.save();
    p.setPen(QPen(RULE, 0.8));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 3, 3);
    // The picture is kept 3 points inside the frame, the same as the corner radius, so that it
    // does not cover the border.
    paint_picture(p, picture, drawn_at, box.adjusted(3, 3, -3, -3));
    p.restore();
}

QString sources_text(const Comparison& comparison) {
    QStringList sources;
    for (const ReportData& place : comparison.places) {
        QString source = data_source_name(place.source);
        if (place.source == DataSource::online_climate && place.download_date.isValid())
            source +=
                ComparisonExportTexts::tr(", scaricato il %1").arg(date_text(place.download_date));
        // Both values go into one arg call, which fills the places in a single pass; with two
        // chained calls, a label that holds "%2" would have the source put inside it.
        sources.append(QStringLiteral("%1: %2").arg(place.label, source));
    }
    return ComparisonExportTexts::tr(
               "Fonti dei dati: %1. Le cifre sono stime modellate, non misure: una "
               "prima stima, da confermare con una misura del vento nel sito.")
        .arg(sources.join(QStringLiteral("; ")));
}

void paint_comparison(PagePainter& r, const Comparison& comparison) {
    QPainter& p = r.p;
    const std::size_t count = comparison.places.size();
    double y = MARGIN;
    r.line(QRectF(MARGIN, y, CONTENT_W, 22), ComparisonExportTexts::tr("Confronto tra località"),
           r.font(16, true), INK);
    y += 22;
    r.line(QRectF(MARGIN, y, CONTENT_W, 13),
           ComparisonExportTexts::tr("Report Soffiora del %1 · %2 località a confronto")
               .arg(date_text(QDate::currentDate()))
               .arg(count),
           r.font(8.5), MUTED);
    y += 16;
    p.setPen(QPen(ACCENT, 1.4));
    p.drawLine(QPointF(MARGIN, y), QPointF(MARGIN + CONTENT_W, y));
    y += 8;

    // The table: the headings' column, then a column a place; the best figure of a row in bold
    // on a tinted cell, with a star.
    const double heading_w = 200, row_h = 14;
    // Three places get (785.89 - 200) / 3, about 195.3 points each. Without places the width is 0
    // rather than a division by zero, and the loops over the columns do not run.
    const double cell_w = count > 0 ? (CONTENT_W - heading_w) / double(count) : 0;
    const auto cell_box = [&](std::size_t column, double top) {
        // The text box leaves 4 points free on either side of its column, so neighbouring cells do
        // not touch.
        return QRectF(MARGIN + heading_w + double(column) * cell_w + 4, top, cell_w - 8, row_h);
    };
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(STRIPE);
    p.drawRect(QRectF(MARGIN, y, CONTENT_W, row_h + 2));
    p.restore();
    r.line(QRectF(MARGIN + 4, y + 1, heading_w - 8, row_h), comparison_place_heading(),
           r.font(8.5, true), INK);
    for (std::size_t c = 0; c < count; ++c) {
        // The palette starts again from its first colour when there are more places than colours.
        const QString colour = QString::fromLatin1(COMPARISON_COLORS[c % COMPARISON_COLORS.size()]);
        const QRectF box = cell_box(c, y + 1);
        p.fillRect(QRectF(box.left(), box.top() + 3, 8, 8), QColor::fromString(colour));
        r.line(box.adjusted(12, 0, 0, 0), comparison.places[c].label, r.font(8.5, true), INK);
    }
    y += row_h + 2;
    bool marked = false;
    for (std::size_t i = 0; i < comparison.rows.size(); ++i) {
        const ComparisonRow& row = comparison.rows[i];
        if (i % 2 == 1) {
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(QStringLiteral("#f8f9fa")));
            p.drawRect(QRectF(MARGIN, y, CONTENT_W, row_h));
            p.restore();
        }
        r.line(QRectF(MARGIN + 4, y, heading_w - 8, row_h), row.heading, r.font(8), MUTED);
        for (std::size_t c = 0; c < count; ++c) {
            const bool best = row.best[c];
            marked = marked || best;
            const QRectF box = cell_box(c, y);
            // The tint takes back the 4 points the box left on either side, filling the column's
            // width, and stays 1 point off the rows above and below.
            if (best)
                p.fillRect(box.adjusted(-4, 1, 4, -1), BEST);
            r.line(box, row.cells[qsizetype(c)] + (best ? QStringLiteral(" *") : QString()),
                   r.font(8.5, best), INK);
        }
        y += row_h;
    }
    p.setPen(QPen(RULE, 0.8));
    p.drawLine(QPointF(MARGIN, y), QPointF(MARGIN + CONTENT_W, y));
    y += 2;
    if (marked)
        r.line(QRectF(MARGIN + 4, y, CONTENT_W, 11),
               ComparisonExportTexts::tr("* il valore migliore della riga"), r.font(7.5), MUTED);
    // The space for the star's note is kept even when no star was drawn, so the charts start at
    // the same height either way.
    y += 16;

    // The charts: the grouped monthly bars on the left, the roses on the right.
    const double note_h = 30;
    // The charts get what the table leaves above the note. Ten rows bring y to 248, leaving 595.28
    // - 28 - 30 - 248 = 289.28 points; every further row takes 14 more from them.
    const double charts_h = PAGE_H - MARGIN - note_h - y;
    const double gap = 14;
    const double bars_w = CONTENT_W * 0.58;
    r.line(QRectF(MARGIN, y, bars_w, 13),
           ComparisonExportTexts::tr("Produzione eolica attesa per mese (kWh)"), r.font(9, true),
           INK);
    std::vector<BarSeries> series;
    for (std::size_t c = 0; c < count; ++c)
        series.push_back({comparison.places[c].label, comparison.monthly_expected[c]});
    const QRectF bars_box(MARGIN, y + 15, bars_w, charts_h - 15);
    // The drawing takes its box's proportions, so it is scaled evenly and not stretched. For a box
    // of 455.8 by 274.3 points the picture is laid out at 760 by about 457.
    const QSizeF bars_drawn(BARS_DRAWN.width(),
                            BARS_DRAWN.width() * bars_box.height() / bars_box.width());
    framed_picture(p, grouped_bars_picture(bars_drawn.width(), bars_drawn.height(), series),
                   bars_drawn, bars_box);

    const double roses_left = MARGIN + bars_w + gap;
    const double roses_w = CONTENT_W - bars_w - gap;
    r.line(QRectF(roses_left, y, roses_w, 13), ComparisonExportTexts::tr("Rosa dei venti"),
           r.font(9, true), INK);
    // One rose fills the area, two to four stand in two columns, more in three. The rows are the
    // count divided by the columns, rounded up: five places in three columns give (5 + 2) / 3 = 2
    // rows. The count of 0 gets one row, as the heights below are divided by it.
    const int columns = count <= 1 ? 1 : count <= 4 ? 2 : 3;
    const int rows =
        count == 0 ? 1 : int((count + std::size_t(columns) - 1) / std::size_t(columns));
    const double rose_gap = 6;
    const double cell_wide = (roses_w - rose_gap * (columns - 1)) / columns;
    const double cell_high = (charts_h - 15 - rose_gap * (rows - 1)) / rows;
    for (std::size_t c = 0; c < count; ++c) {
        const double x = roses_left + double(c % std::size_t(columns)) * (cell_wide + rose_gap);
        const double top = y + 15 + double(c / std::size_t(columns)) * (cell_high + rose_gap);
        r.line(QRectF(x, top, cell_wide, 12), comparison.places[c].label, r.font(7.5, true), INK,
               Qt::AlignHCenter | Qt::AlignVCenter);
        // A rose is drawn square, so the smaller side of its cell decides, after 13 points of the
        // height have gone to the label; the box is then centred across the cell.
        const double side = std::min(cell_wide, cell_high - 13);
        const QRectF box(x + (cell_wide - side) / 2, top + 13, side, side);
        framed_picture(
            p,
            wind_rose_picture(ROSE_DRAWN.width(), ROSE_DRAWN.height(), comparison.places[c].rose),
            ROSE_DRAWN, box);
    }

    // The sources.
    const double note_top = PAGE_H - MARGIN - note_h + 6;
    p.setPen(QPen(RULE, 0.8));
    p.drawLine(QPointF(MARGIN, note_top - 3), QPointF(MARGIN + CONTENT_W, note_top - 3));
    r.text(MARGIN, note_top, CONTENT_W, sources_text(comparison), r.font(7), MUTED);
}

} // namespace

QByteArray comparison_pdf(const Comparison& comparison) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        // The writer takes a whole number for its resolution. The same rounded value then scales
        // the painter and sizes the fonts, because text and boxes drift apart if the three differ.
        // Page size, margins and resolution are set before the painter begins.
        const int dpi = int(std::lround(screen_dpi()));
        writer.setResolution(dpi);
        writer.setTitle(ComparisonExportTexts::tr("Confronto tra località"));
        writer.setCreator(QStringLiteral("Soffiora"));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(dpi / 72.0, dpi / 72.0);
        PagePainter page(painter, dpi);
        paint_comparison(page, comparison);
        // Ending the painter finishes the document, and the block then destroys the writer while
        // its buffer is still alive; the bytes are complete only after that.
        painter.end();
    }
    return pdf;
}

QString write_comparison_pdf(const Comparison& comparison, const QString& path) {
    const QByteArray pdf = comparison_pdf(comparison);
    // Empty bytes are the one sign of failure comparison_pdf gives. Stopping here means that no
    // file is touched for a page that was not made.
    if (pdf.isEmpty())
        return pdf_not_made();
    return write_file_atomically(path, pdf);
}

} // namespace soffiora
