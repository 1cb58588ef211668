/*
 * Turns one place's estimate into a CSV text or a one-page PDF, and holds the helpers for file
 * names, CSV cells and file writing that go with them. report_pdf opens a PDF in memory, scales a
 * painter to points and passes it to paint_report, which works down the page with one y that grows
 * by the height of each block. The two result boxes are measured first and drawn afterwards, so
 * that they can share a height. The wording follows two separate facts: where the figures come
 * from and whether the place is an online one.
 */
#include "commands/report_export.h"

#include "estimate/comparison.h"

#include "estimate/chart_kinds.h"
#include "estimate/chart_picture.h"
#include "estimate/estimate_rules.h"
#include "model/locations.h"
#include "session/language.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct ReportTexts {
    // Gives the struct a static tr() whose translation context is the struct's name: renamed, it
    // would no longer find the translations stored under the old one.
    Q_DECLARE_TR_FUNCTIONS(ReportTexts)
};
} // namespace

QString file_name_safe(QString text) {
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    // The replacement runs before the trim, so a tab at the end becomes '_' and stays, while
    // blanks at the ends go: " A/B " gives "A_B".
    for (QChar& c : text)
        if (c.unicode() < 0x20 || refused.contains(c))
            c = QLatin1Char('_');
    return text.trimmed();
}

QString plain_kwh(double value) {
    // NaN and the infinities have no whole number to show, so a dash takes the figure's place.
    if (!std::isfinite(value))
        return QStringLiteral("-");
    // Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    const double whole = std::nearbyint(value);
    // -0.4 rounds to -0, which reads 0
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
}

QString decimal_figure(double value) {
    // The shortest digits that read back as the same double: 41.9 stays "41.9" with no tail of
    // stray decimals. Only then is the point exchanged for the language's own sign, giving "41,9"
    // where that is a comma.
    return QString::number(value, 'g', QLocale::FloatingPointShortest)
        .replace(QLatin1Char('.'), QLatin1Char(current_number_style().decimal_point));
}

QChar csv_separator(Language language) {
    // The semicolon leaves the comma free for decimals: "41,9" then stays in one cell without
    // quotes.
    return language == Language::english ? QLatin1Char(',') : QLatin1Char(';');
}

QString csv_line(const QStringList& cells, const std::vector<bool>& numeric) {
    const QChar separator = csv_separator(current_language());
    QStringList out;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        QString cell = cells[i];
        // `numeric` may be shorter than `cells` or empty: a cell beyond its end counts as text.
        const bool is_number = size_t(i) < numeric.size() && numeric[size_t(i)];
        static const QString formula_starts = QStringLiteral("=+-@");
        // Spreadsheets read a cell that starts with one of these signs as a formula, so a text
        // gets an apostrophe in front: "-x" becomes "'-x". A numeric cell is left alone, or -33.87
        // would stop being a number.
        if (!is_number && !cell.isEmpty() && formula_starts.contains(cell.front()))
            cell.prepend(QLatin1Char('\''));
        if (cell.contains(separator) || cell.contains(QLatin1Char('"')) ||
            cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'))) {
            // The inner quotes are doubled before the outer pair is added, since the other order
            // would double the outer ones too: a"b becomes "a""b". The apostrophe is already in
            // place by now and so ends up inside the quotes.
            cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            cell = QLatin1Char('"') + cell + QLatin1Char('"');
        }
        out.append(cell);
    }
    return out.join(separator) + QStringLiteral("\r\n");
}

namespace {

bool online(const ReportData& data) {
    return data.source == DataSource::online_climate;
}

// Where the place's rows come from: an online place names its country, a table place its
// province and region, whatever the figures come from.
bool online_place(const ReportData& data) {
    return data.online_place;
}

QString source_name(const ReportData& data) {
    return data_source_name(data.source);
}

// Online wind figures with offline solar ones: the cloud cover did not come.
bool solar_offline(const ReportData& data) {
    // The flag counts only together with the online source; with any other source the solar
    // figures carry the same source name as the wind ones.
    return online(data) && data.solar_offline;
}

QString solar_source_name(const ReportData& data) {
    return solar_offline(data) ? solar_offline_text() : source_name(data);
}

QString shown_date(const QDate& date) {
    return date.isValid() ? date_text(date) : QString();
}

} // namespace

QString estimate_csv(const ReportData& data) {
    // Two tables follow each other in one text: names with their values, then, after an empty
    // line, the days of each month by wind speed range. A missing value leaves its cell empty but
    // keeps its row, so the first table has the same number of rows for every estimate.
    QString csv;
    const auto text_row = [&csv](const QString& name, const QString& value) {
        csv += csv_line({name, value});
    };
    const auto number_row = [&csv](const QString& name, const QString& value) {
        // Only the second cell is marked as a number: a southern latitude keeps its minus without
        // an apostrophe.
        csv += csv_line({name, value}, {false, true});
    };
    text_row(ReportTexts::tr("Voce"), ReportTexts::tr("Valore"));
    text_row(ReportTexts::tr("Località"), data.label);
    // The same two fields serve both kinds of place: for an online one `province` holds the
    // country and `region` its code.
    if (online_place(data)) {
        text_row(ReportTexts::tr("Paese"), data.province);
        text_row(ReportTexts::tr("Codice paese"), data.region);
    } else {
        text_row(ReportTexts::tr("Provincia"), data.province);
        text_row(ReportTexts::tr("Regione"), data.region);
    }
    number_row(ReportTexts::tr("Latitudine"),
               data.latitude ? decimal_figure(*data.latitude) : QString());
    number_row(ReportTexts::tr("Longitudine"),
               data.longitude ? decimal_figure(*data.longitude) : QString());
    text_row(ReportTexts::tr("Sorgente dati"), source_name(data));
    text_row(ReportTexts::tr("Data download"),
             online(data) ? shown_date(data.download_date) : QString());
    text_row(ReportTexts::tr("Sorgente dati solari"), solar_source_name(data));
    number_row(ReportTexts::tr("Turbina (kW)"), QString::number(data.kw));
    number_row(ReportTexts::tr("Quantità"), QString::number(data.quantity));
    number_row(ReportTexts::tr("Produzione singola turbina (kWh/anno)"),
               plain_kwh(data.single_turbine));
    number_row(ReportTexts::tr("Produzione lorda (kWh/anno)"), plain_kwh(data.wind_gross));
    number_row(ReportTexts::tr("Coefficiente di correzione (%)"),
               QString::number(CORRECTION_PERCENTAGE));
    number_row(ReportTexts::tr("Produzione attesa (kWh/anno)"), plain_kwh(data.wind_expected));
    // The sizes count from 1 and the array from 0: 3 kWp reads pv_kwp[2].
    for (int kwp = 1; kwp <= 3; ++kwp)
        number_row(ReportTexts::tr("Solare %1 kWp (kWh/anno)").arg(kwp),
                   plain_kwh(data.pv_kwp[size_t(kwp - 1)]));
    number_row(ReportTexts::tr("Produzione solare lorda (kWh/anno)"), plain_kwh(data.pv_gross));
    number_row(ReportTexts::tr("Produzione solare attesa (kWh/anno)"), plain_kwh(data.pv_expected));
    csv += QStringLiteral("\r\n");
    // Thirteen columns, the range's name and twelve months; only the name is text. The headings
    // are written without flags, so all of them count as text.
    const std::vector<bool> counts(13, true);
    std::vector<bool> table_numeric(counts);
    table_numeric[0] = false;
    csv += csv_line(wind_table_headings());
    for (const QStringList& row : wind_table_rows(data.distribution))
        csv += csv_line(row, table_numeric);
    return csv;
}

QString write_named_file(const QByteArray& name, const QByteArray& bytes, PipeWait wait) {
    // The size travels with the bytes, so a zero byte inside, as a PDF can have, does not cut the
    // content short.
    return QString::fromStdString(write_outside_file(
        name.toStdString(), std::string_view(bytes.constData(), size_t(bytes.size())), wait));
}

QString write_file_atomically(const QString& path, const QByteArray& bytes) {
    return write_named_file(QFile::encodeName(path), bytes);
}

QString report_note(const ReportData& data) {
    // The order of the tests matters. Missing cloud cover is a special case of online figures, so
    // it comes first, or the next note would claim that the cloud cover was downloaded. The third
    // test is reached only with offline figures and separates the online places from those of the
    // table, which get the last note.
    if (solar_offline(data))
        return ReportTexts::tr(
                   "Le cifre del vento vengono dal clima modellato del sito meteo Meteoblue per "
                   "questa località (velocità del vento per mese, rosa dei venti), scaricato il "
                   "%1: sono stime da un modello meteorologico, non misure sul posto. La "
                   "nuvolosità non è stata scaricata: le cifre del solare sono le stime offline "
                   "del programma, da giorni di sole sintetici (%2). Una prima stima: per un "
                   "impianto reale serve una misura del vento nel sito.")
            .arg(shown_date(data.download_date), solar_offline_text());
    if (online(data))
        return ReportTexts::tr(
                   "Le cifre vengono dal clima modellato del sito meteo Meteoblue per questa "
                   "località (velocità del vento per mese, rosa dei venti, nuvolosità), scaricato "
                   "il %1: sono stime da un modello meteorologico, non misure sul posto. Una prima "
                   "stima: per un impianto reale serve una misura del vento nel sito.")
            .arg(shown_date(data.download_date));
    if (online_place(data))
        return ReportTexts::tr(
            "Il clima di questa località non è stato scaricato: le cifre sono le stime offline "
            "del programma, da una produzione annua di riferimento uguale per ogni località "
            "online e da un clima mensile, una rosa dei venti e giorni di sole sintetici, non "
            "da misure né da dati del luogo. Una prima stima: per un impianto reale serve una "
            "misura del vento nel sito.");
    return ReportTexts::tr(
        "Le cifre sono stime modellate, non misure. La produzione annua della tabella offline "
        "viene da una formula approssimata di regione, altitudine e distanza dalla costa (vedi "
        "data-README.md nella documentazione installata con il programma, e la finestra Info); "
        "il clima mensile, la rosa dei venti e i giorni di sole sono sintetici. "
        "Una prima stima: per un impianto reale usa i dati online del programma o una misura del "
        "vento nel sito.");
}

// ---------------------------------------------------------------- the PDF report

ReportResultLines report_result_lines(const ReportData& data) {
    // The solar result is put after its details because result_box sets the last line in bold, and
    // that has to be the expected figure.
    const EstimateLines lines = estimate_lines(worded_figures(data));
    return {lines.result, lines.details, lines.pv_details + lines.pv_result};
}

namespace {

// The solar card: the plant's size, times the quantity when there are several ("4 × 3 kWp").
QString solar_card_text(int kw, long long quantity) {
    // paint_report passes the turbine's kW here: the solar plant is shown with the same number in
    // kWp.
    const QString plant = QStringLiteral("%1 kWp").arg(kw);
    return quantity > 1 ? QStringLiteral("%1 × %2").arg(kwh_text(double(quantity)), plant) : plant;
}

// The light theme's colours.
const QColor INK(QStringLiteral("#1b1f23"));
const QColor MUTED(QStringLiteral("#5c646b"));
const QColor ACCENT(QStringLiteral("#1b7a3e"));
const QColor PANEL(QStringLiteral("#f3f5f7"));
const QColor STRIPE(QStringLiteral("#f0f3f6"));
const QColor RULE(QStringLiteral("#e1e8ed"));

// The page is laid out in points (1/72 in) through a painter scaled from the device's units.
// The device's resolution is the screen's, so that a chart's texts, measured at the screen's
// resolution as the window's canvases measure them, are painted at the size the chart was laid
// out for.
class ReportPainter {
public:
    // The device turns font points into its own units by dpi / 72, and the page's scaling
    // multiplies by dpi / 72 again; the factor kept here cancels one of the two. At 96 dpi a
    // 10-point text is asked for as 7.5 points, which makes 10 units, and the scaling takes these
    // to 13.33 dots, 10 points on paper.
    ReportPainter(QPainter& painter, double device_dpi)
        : p(painter), points_per_font_point(72.0 / device_dpi) {}

    // A font whose size, through the page's scaling, comes out at `points` on paper.
    QFont font(double points, bool bold = false) const {
        QFont f = chart_font(points * points_per_font_point, bold);
        // No "ffi"-style ligatures: a reader copying "Coefficiente" or "Offline" out of the PDF
        // gets the letters, not a ligature sign.
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    }
    // Draws a text wrapped in the width from the top-left point; returns its height.
    double text(double x, double y, double width, const QString& text, const QFont& f,
                const QColor& color, int flags = Qt::AlignLeft) {
        p.setFont(f);
        p.setPen(color);
        QRectF used;
        // The height of 10000 is only room to spare, so that the width alone decides the wrapping.
        // `used` receives the rectangle the text really took, and callers move on by its height.
        p.drawText(QRectF(x, y, width, 10000), flags | Qt::TextWordWrap | Qt::AlignTop, text,
                   &used);
        return used.height();
    }

    // The height the text would take, drawn as text() draws it.
    double measure(double width, const QString& text, const QFont& f) const {
        // The method is const, yet the painter behind the reference keeps this font afterwards;
        // text() sets its own before it draws. The flags must stay those text() uses by default,
        // or the measured height would not be the drawn one.
        p.setFont(f);
        return p
            .boundingRect(QRectF(0, 0, width, 10000),
                          Qt::AlignLeft | Qt::TextWordWrap | Qt::AlignTop, text)
            .height();
    }

    // Borrowed: the painter must outlive this object. The page's functions also use it directly
    // for lines, boxes and pictures.
    QPainter& p;

private:
    double points_per_font_point;
};

constexpr double PAGE_W = 595.28; // A4 in points
constexpr double MARGIN = 34;
// 595.28 - 68 = 527.28 points between the margins.
constexpr double CONTENT_W = PAGE_W - 2 * MARGIN;

QString coordinates_text(const ReportData& data) {
    // A single missing coordinate is enough to show neither.
    if (!data.latitude || !data.longitude)
        return ReportTexts::tr("non disponibili");
    const double lat = *data.latitude, lon = *data.longitude;
    // The sign moves into the letter: -33.87 and 151.21 read 33.87° S, 151.21° E, and zero counts
    // as north or east. The second argument of tr() tells the letters apart for the translators,
    // as the Italian O is west.
    return QStringLiteral("%1° %2, %3° %4")
        .arg(decimal_figure(std::fabs(lat)),
             lat < 0 ? ReportTexts::tr("S", "south") : ReportTexts::tr("N", "north"),
             decimal_figure(std::fabs(lon)),
             lon < 0 ? ReportTexts::tr("O", "west") : ReportTexts::tr("E", "east"));
}

// A chart picture, the one the window's canvases show, painted as vectors into the box.
void draw_chart(QPainter& p, const ChartPicture& picture, const QSizeF& drawn_at,
                const QRectF& box) {
    // Pen and brush are put back afterwards, so what is drawn after a chart does not inherit them.
    p.save();
    p.setPen(QPen(RULE, 0.8));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 3, 3);
    // The 4 points taken off each side are the 8 that box_height in paint_report allows for: the
    // two change together, or the chart's shape no longer fits its box.
    paint_picture(p, picture, drawn_at, box.adjusted(4, 4, -4, -4));
    p.restore();
}

double section_title(ReportPainter& r, double y, const QString& title) {
    // Gives back the height used, with 4 points of gap, and not the new y: the caller adds it.
    return r.text(MARGIN, y, CONTENT_W, title, r.font(10, true), ACCENT) + 4;
}

// The result box of one installation: a heading, the texts' lines (the last line of the
// result, the expected figure, in bold) and a note in small print under them. Returns the height
// its content needs; draws only when asked to.
double result_box(ReportPainter& r, const QRectF& box, const QString& heading,
                  const QStringList& lines, const QString& small_print, bool draw) {
    QPainter& p = r.p;
    if (draw) {
        p.save();
        p.setPen(QPen(RULE, 0.8));
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(ACCENT);
        p.drawRect(QRectF(box.left(), box.top() + 6, 3, box.height() - 12));
        p.restore();
    }
    // The text starts 12 points in, clear of the accent bar, and stops 10 before the right edge,
    // hence 22. The measuring and the drawing call need boxes of the same width, otherwise the
    // lines wrap differently and the measured height is wrong.
    const double x = box.left() + 12, w = box.width() - 22;
    // Drawing and measuring both go through here, so the two passes add up the same steps.
    const auto put = [&](double top, const QString& text, const QFont& font, const QColor& color) {
        return draw ? r.text(x, top, w, text, font, color) : r.measure(w, text, font);
    };
    double y = box.top() + 8;
    y += put(y, heading, r.font(10.5, true), INK) + 3;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool strong = i + 1 == lines.size();
        // A figure keeps its unit on its line.
        const QString shown = join_figures_to_units(lines[i]);
        y += put(y, shown, r.font(strong ? 9.5 : 9, strong), INK) + 0.5;
    }
    if (!small_print.isEmpty())
        y += 3 + put(y + 3, small_print, r.font(7.5), MUTED);
    // The bottom gets the same 8 points as the top. The box's own height is read only when
    // drawing, which is why the measuring pass can give a box of height 0.
    return y + 8 - box.top();
}

void draw_monthly_table(ReportPainter& r, double top, const WindDistribution& distribution,
                        double row_h) {
    QPainter& p = r.p;
    const QStringList headings = wind_table_headings();
    const std::vector<QStringList> rows = wind_table_rows(distribution);
    const double first_w = 78;
    // (527.28 - 78) / 12 = 37.44 points a month, so the thirteen columns fill the width exactly:
    // the last one ends at 561.28, the right margin.
    const double cell_w = (CONTENT_W - first_w) / 12;
    const auto cell_x = [&](int c) {
        return c == 0 ? MARGIN : MARGIN + first_w + (c - 1) * cell_w;
    };
    const auto cell_w_of = [&](int c) { return c == 0 ? first_w : cell_w; };

    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(STRIPE);
    p.drawRect(QRectF(MARGIN, top, CONTENT_W, row_h));
    p.restore();
    const QFont head = r.font(8, true), body = r.font(8);
    const auto put = [&](int c, double y, const QString& text, const QFont& f) {
        p.setFont(f);
        p.setPen(INK);
        // Keeps the range's name clear of the coloured square, which lies from 3 to 10 points
        // inside the first column.
        const double inset = c == 0 ? 14 : 0;
        p.drawText(QRectF(cell_x(c) + inset, y, cell_w_of(c) - inset, row_h),
                   (c == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, text);
    };
    for (int c = 0; c < headings.size(); ++c)
        put(c, top, headings[c], head);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The headings take the first line, so the row with index 0 starts one row height lower.
        const double y = top + row_h * double(i + 1);
        if (i % 2 == 1) {
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(QStringLiteral("#f8fafb")));
            p.drawRect(QRectF(MARGIN, y, CONTENT_W, row_h));
            p.restore();
        }
        // The range's colour, as the charts and the window's legend show it.
        p.save();
        p.setPen(QPen(QColor(QStringLiteral("#9aa3ab")), 0.4));
        // The colour is found by the row's position: wind_table_rows must give its ranges in the
        // order of RANGE_COLORS, and no more of them than there are colours.
        p.setBrush(QColor(QString::fromLatin1(RANGE_COLORS[i])));
        p.drawRect(QRectF(MARGIN + 3, y + (row_h - 7) / 2, 7, 7));
        p.restore();
        for (int c = 0; c < rows[i].size(); ++c)
            put(c, y, rows[i][c], body);
    }
    p.save();
    p.setPen(QPen(RULE, 0.8));
    p.setBrush(Qt::NoBrush);
    // Drawn after the rows, so that their backgrounds do not cover the frame; the extra row is the
    // headings'.
    p.drawRect(QRectF(MARGIN, top, CONTENT_W, row_h * double(rows.size() + 1)));
    p.restore();
}

void paint_report(ReportPainter& r, const ReportData& data) {
    QPainter& p = r.p;
    double y = MARGIN;

    // Title and logo.
    QImage logo;
    // fromRawData borrows the bytes without copying them, and `file` lives until the end of this
    // if, past the loading. A logo that cannot be read or decoded leaves `logo` null: the title
    // then starts at the margin.
    if (const FileRead file = read_outside_file(program_file("logo.png"), MAX_LOGO_FILE_BYTES);
        file.ok)
        logo.loadFromData(
            QByteArray::fromRawData(file.bytes.data.get(), qsizetype(file.bytes.size)));
    double title_x = MARGIN;
    if (!logo.isNull()) {
        // 168 pixels over 42 points are four to the point, 288 per inch on paper.
        p.drawImage(QRectF(MARGIN, y, 42, 42),
                    logo.scaled(168, 168, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        title_x += 52;
    }
    r.text(title_x, y + 2, CONTENT_W - (title_x - MARGIN),
           ReportTexts::tr("Stima di produzione eolica e solare"), r.font(17, true), INK);
    r.text(title_x, y + 26, CONTENT_W - (title_x - MARGIN),
           ReportTexts::tr("Report Soffiora del %1 · prima stima per impianti mini eolici e "
                           "fotovoltaici")
               .arg(shown_date(QDate::currentDate())),
           r.font(8.5), MUTED);
    // A fixed step, with or without a logo: the 42 points of the picture and 5 of air.
    y += 47;
    p.setPen(QPen(ACCENT, 1.4));
    p.drawLine(QPointF(MARGIN, y), QPointF(MARGIN + CONTENT_W, y));
    y += 10;

    // The place, on one line however long an online label is.
    const QFont place_font = r.font(15, true);
    // With the painter's own device the reduced font measures in the page's points, so its width
    // can be compared with CONTENT_W. Metrics for another device could use another resolution and
    // cut the label at the wrong place.
    const QString place =
        QFontMetricsF(place_font, p.device()).elidedText(data.label, Qt::ElideRight, CONTENT_W);
    y += r.text(MARGIN, y, CONTENT_W, place, place_font, INK) + 2;
    const QString where =
        online_place(data)
            ? ReportTexts::tr("Paese: %1%2")
                  .arg(data.province,
                       data.region.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(data.region))
            : ReportTexts::tr("Provincia: %1 · Regione: %2").arg(data.province, data.region);
    y += r.text(MARGIN, y, CONTENT_W,
                ReportTexts::tr("%1 · Coordinate: %2").arg(where, coordinates_text(data)),
                r.font(9), MUTED) +
         8;

    // The inputs.
    {
        const QStringList captions = {input_row(InputKind::turbine_kw).report_caption,
                                      input_row(InputKind::quantity).report_caption,
                                      ReportTexts::tr("Impianto solare"),
                                      input_row(InputKind::data_source).report_caption};
        QString source = online(data) ? ReportTexts::tr("Online (Meteoblue), scaricato il %1")
                                            .arg(shown_date(data.download_date))
                                      : ReportTexts::tr("Offline (Stime)");
        if (solar_offline(data))
            source += QStringLiteral(" · ") + solar_offline_text();
        // The quantity with a point between thousands, as the window's figures read.
        const QStringList values = {QStringLiteral("%1 kW").arg(data.kw),
                                    QString::fromStdString(format_kwh(double(data.quantity))),
                                    solar_card_text(data.kw, data.quantity), source};
        // Shares of the content width that add up to 1; the source, the longest text, has more
        // than half.
        const double widths[] = {0.17, 0.14, 0.17, 0.52};
        const double box_h = 34;
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(PANEL);
        p.drawRoundedRect(QRectF(MARGIN, y, CONTENT_W, box_h), 4, 4);
        p.restore();
        double x = MARGIN + 10;
        for (int i = 0; i < 4; ++i) {
            // The first text starts 10 points in and each is 10 narrower than its share, so the
            // last one ends at the panel's right edge.
            const double w = CONTENT_W * widths[i] - 10;
            r.text(x, y + 5, w, captions[i], r.font(7.5), MUTED);
            // A long value takes a smaller type rather than running out of its card.
            double size = 10;
            // Goes down by half points and stops at 6; a text still too wide at that size is
            // wrapped by text().
            while (size > 6 &&
                   QFontMetricsF(r.font(size, true), p.device()).horizontalAdvance(values[i]) > w)
                size -= 0.5;
            // On the same baseline as the values in full size.
            const double lower = QFontMetricsF(r.font(10, true), p.device()).ascent() -
                                 QFontMetricsF(r.font(size, true), p.device()).ascent();
            r.text(x, y + 15 + lower, w, values[i], r.font(size, true), INK);
            x += CONTENT_W * widths[i];
        }
        y += box_h + 10;
    }

    // The results, side by side.
    {
        // (527.28 - 12) / 2 = 257.64 points for each box.
        const double gap = 12, w = (CONTENT_W - gap) / 2;
        const ReportResultLines lines = report_result_lines(data);
        const QString wind_heading = ReportTexts::tr("Impianto eolico");
        const QString solar_heading = ReportTexts::tr("Impianto solare FV");
        // Both boxes as tall as the fuller one.
        const double h = std::max(result_box(r, QRectF(MARGIN, y, w, 0), wind_heading, lines.wind,
                                             lines.wind_note, false),
                                  result_box(r, QRectF(MARGIN + w + gap, y, w, 0), solar_heading,
                                             lines.solar, {}, false));
        result_box(r, QRectF(MARGIN, y, w, h), wind_heading, lines.wind, lines.wind_note, true);
        result_box(r, QRectF(MARGIN + w + gap, y, w, h), solar_heading, lines.solar, {}, true);
        y += h + 12;
    }

    // The monthly table.
    y += section_title(r, y, ReportTexts::tr("Giorni al mese per fascia di velocità del vento"));
    const double row_h = 12.5;
    draw_monthly_table(r, y, data.distribution, row_h);
    // Counts on eight lines, the headings and seven ranges: 8 × 12.5 = 100 points, then the gap.
    // draw_monthly_table returns no height, so another number of ranges has to be matched here.
    y += row_h * 8 + 12;

    // The charts: each drawn at a size of its own and scaled into its box, in the light theme.
    const ChartData charts{data.distribution, data.rose, data.solar};
    const auto draw_row = [&](ChartKind kind, const QRectF& box) {
        const ChartRow& row = chart_row(kind);
        draw_chart(p,
                   chart_picture(kind, row.report_size.width(), row.report_size.height(), charts,
                                 Theme::light),
                   row.report_size, box);
    };
    // The charts of the table in its order: a half-width chart shares its line with the next
    // half-width one, in boxes of one height (their drawn sizes have one shape); any other takes
    // the whole width.
    const auto box_height = [](const ChartRow& row, double width) {
        // Takes off the inset of draw_chart, applies the chart's shape, and adds the inset back. A
        // chart twice as wide as high, in a width of 257.64, gives 249.64 / 2 + 8 = 132.82.
        return (width - 8) * row.report_size.height() / row.report_size.width() + 8;
    };
    // Rows without a picture are dropped before the pairing, so one lying between two half-width
    // charts does not keep them apart. The pointers lead into the chart table, which has to stay
    // in place until the loop ends.
    std::vector<const ChartRow*> charts_in_order;
    for (const ChartRow& row : chart_rows())
        if (row.picture)
            charts_in_order.push_back(&row);
    for (size_t i = 0; i < charts_in_order.size(); ++i) {
        const ChartRow& first = *charts_in_order[i];
        std::vector<const ChartRow*> line{&first};
        // The ++i also moves the outer loop past the partner, which would otherwise be drawn a
        // second time. Only neighbours pair up: half, full, half makes three lines, each chart at
        // the whole width.
        if (first.report_half_width && i + 1 < charts_in_order.size() &&
            charts_in_order[i + 1]->report_half_width)
            line.push_back(charts_in_order[++i]);
        const double gap = 12;
        const double w = line.size() == 2 ? (CONTENT_W - gap) / 2 : CONTENT_W;
        double h = 0;
        for (const ChartRow* row : line)
            h = std::max(h, box_height(*row, w));
        for (size_t k = 0; k < line.size(); ++k)
            r.text(MARGIN + k * (w + gap), y, w, line[k]->report_caption, r.font(9, true), INK);
        // Room for one line of captions; they are drawn before this step so that all of them stand
        // on the same y above their boxes.
        y += 15;
        for (size_t k = 0; k < line.size(); ++k)
            draw_row(line[k]->kind, QRectF(MARGIN + k * (w + gap), y, w, h));
        y += h + 10;
    }

    // What the figures are.
    p.setPen(QPen(RULE, 0.8));
    p.drawLine(QPointF(MARGIN, y), QPointF(MARGIN + CONTENT_W, y));
    y += 5;
    // The last block, so its height is not needed. Nothing here starts a new page: whatever is
    // added above pushes this note further down the same A4 sheet.
    r.text(MARGIN, y, CONTENT_W, report_note(data), r.font(7.5), MUTED, Qt::AlignJustify);
}

} // namespace

double screen_dpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 96 stands in when there is no screen or its figure is not positive, because ReportPainter
    // divides by this value.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
    return dpi > 0 ? dpi : 96;
}

QByteArray report_pdf(const ReportData& data) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter and the writer, in that order, before `pdf` is
        // returned; the buffer they write through fills `pdf` directly.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        // setResolution takes a whole number. The same rounded value goes into the scaling and
        // into ReportPainter, so that their factors, 96 / 72 and 72 / 96 for instance, cancel
        // exactly.
        const int dpi = int(std::lround(screen_dpi()));
        writer.setResolution(dpi);
        writer.setTitle(ReportTexts::tr("Stima di produzione - %1").arg(data.label));
        writer.setCreator(QStringLiteral("Soffiora"));
        QPainter painter;
        // The empty result is how a failure is told: write_estimate_file answers it with the row's
        // `not_made` text.
        if (!painter.begin(&writer))
            return {};
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // From here on one unit is 1/72 inch, and the page constants can be used as they are at
        // any resolution.
        painter.scale(dpi / 72.0, dpi / 72.0);
        ReportPainter report(painter, dpi);
        paint_report(report, data);
        painter.end();
    }
    return pdf;
}

QString pdf_not_made() {
    // Looked up on each call, so the message is in the language in force at that moment.
    return ReportTexts::tr("impossibile creare il PDF");
}

} // namespace soffiora
