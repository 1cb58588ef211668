/*
 * Builds the table of what sets one kind of chart apart from another: its texts, sizes, flags and
 * drawing function. chart_row picks a row by the kind's numeric value, and chart_picture calls the
 * function that row holds, so neither needs a switch on the kind. The texts are translated while
 * make_rows runs, so a row speaks the language in force at that moment; chart_rows therefore
 * obtains the rows through made_in_language.
 */
#include "estimate/chart_kinds.h"

#include "session/language.h"

#include <QCoreApplication>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct ChartKindsTexts {
    Q_DECLARE_TR_FUNCTIONS(ChartKindsTexts)
};

QString open_chart_tip() {
    return ChartKindsTexts::tr("Clic o Invio per ingrandire");
}
// The small charts of the analysis panel share one height.
constexpr int SMALL_CHART_H = 180;
// In the report the wind chart and the rose sit side by side in boxes of one shape; the bar
// chart is drawn wider, so that the months' names fit, and scaled down alike.
constexpr double REPORT_PAIR_W = 330, REPORT_PAIR_H = 190, REPORT_BARS_W = 410;

// The drawing functions share one signature so that a row can hold any of them. Both wind charts
// ignore the theme they are handed.
ChartPicture draw_wind_chart(double w, double h, const ChartData& data, Theme) {
    return wind_chart_picture(w, h, data.distribution);
}
ChartPicture draw_wind_rose(double w, double h, const ChartData& data, Theme) {
    return wind_rose_picture(w, h, data.rose);
}
// Unlike the wind charts, this one passes the theme on, so its picture can differ between light
// and dark.
ChartPicture draw_solar_chart(double w, double h, const ChartData& data, Theme theme) {
    return solar_chart_picture(w, h, data.solar, theme);
}

// The rows must be returned in the order of ChartKind's values, because chart_row uses the value
// as an index and never looks at the kind field. A new kind needs its row at the matching position
// and a larger CHART_KIND_COUNT. The table's row sets no picture, which is how other code
// recognises that there is nothing to draw or save.
std::array<ChartRow, CHART_KIND_COUNT> make_rows() {
    ChartRow table{};
    table.kind = ChartKind::table;
    table.enlarged_title =
        ChartKindsTexts::tr("Tabella di Analisi Velocità del Vento (Giorni/Mese)");
    table.name = ChartKindsTexts::tr("Giorni al mese per velocità del vento");
    table.description = ChartKindsTexts::tr("Sette fasce di velocità, dodici mesi; doppio clic o "
                                            "Invio per ingrandire.");
    table.tip = ChartKindsTexts::tr("Doppio clic o Invio per ingrandire");

    ChartRow bars{};
    bars.kind = ChartKind::wind_chart;
    bars.enlarged_title =
        ChartKindsTexts::tr("Grafico Velocità del Vento (Giorni/Mese) - Ingrandito");
    bars.name = ChartKindsTexts::tr("Grafico velocità del vento");
    bars.description = ChartKindsTexts::tr("Giorni al mese in ciascuna fascia di velocità, barre "
                                           "impilate; un clic lo ingrandisce.");
    bars.tip = open_chart_tip();
    bars.small_size = QSize(250, SMALL_CHART_H);
    bars.picture = draw_wind_chart;
    // In a saved image this adds 36 points of page height, a gap of 6 and the legend's 30.
    bars.enlarged_legend = true;
    bars.tab = AnalysisTab::wind;
    // The letter after the ampersand is the keyboard mnemonic. The three save texts use G, O and
    // R; a change or a translation should keep them distinct, or one key would stand for two
    // actions.
    bars.save_text = ChartKindsTexts::tr("Salva &Grafico PNG");
    bars.save_tip = ChartKindsTexts::tr("Salva il grafico mensile del vento come immagine PNG");
    bars.png_name = QStringLiteral("grafico_mensile.png");
    // In points of the saved page, not pixels: 400 becomes 800 pixels in the image.
    bars.image_chart_height = 400;
    // The height is 410 * 190 / 330, about 236.1, which keeps the pair's shape. Fitted to a width
    // of 330 the chart shrinks by about 0.805 and comes out 190 high, level with the rose.
    bars.report_size = QSizeF(REPORT_BARS_W, REPORT_BARS_W * REPORT_PAIR_H / REPORT_PAIR_W);
    bars.report_half_width = true;
    bars.report_caption = ChartKindsTexts::tr("Grafico mensile (giorni per fascia di velocità)");

    ChartRow rose{};
    rose.kind = ChartKind::wind_rose;
    rose.enlarged_title =
        ChartKindsTexts::tr("Rosa dei Venti (Distribuzione Ore/Direzione) - Ingrandito");
    rose.name = ChartKindsTexts::tr("Rosa dei venti");
    rose.description = ChartKindsTexts::tr("Ore per direzione e fascia di velocità; un clic la "
                                           "ingrandisce.");
    rose.tip = open_chart_tip();
    rose.small_size = QSize(250, SMALL_CHART_H);
    rose.picture = draw_wind_rose;
    rose.enlarged_legend = true;
    rose.tab = AnalysisTab::wind;
    rose.save_text = ChartKindsTexts::tr("Salva R&osa Venti PNG");
    rose.save_tip = ChartKindsTexts::tr("Salva la rosa dei venti come immagine PNG");
    rose.png_name = QStringLiteral("rosa_venti.png");
    // Taller than the bar chart's 400, which makes the rose's saved page 600 points high, or 1200
    // pixels.
    rose.image_chart_height = 460;
    rose.report_size = QSizeF(REPORT_PAIR_W, REPORT_PAIR_H);
    rose.report_half_width = true;
    rose.report_caption = ChartKindsTexts::tr("Rosa dei venti (ore per direzione)");

    ChartRow solar{};
    solar.kind = ChartKind::solar_chart;
    solar.enlarged_title =
        ChartKindsTexts::tr("Grafico Nuvoloso, Soleggiato, e Giorni di Pioggia (Ingrandito)");
    solar.name = ChartKindsTexts::tr("Grafico solare");
    solar.description =
        ChartKindsTexts::tr("Giorni sereni, parzialmente nuvolosi e coperti per mese, "
                            "con la pioggia; un clic lo ingrandisce.");
    solar.tip = open_chart_tip();
    solar.small_size = QSize(420, SMALL_CHART_H);
    solar.picture = draw_solar_chart;
    solar.paints_background = true;
    solar.tab = AnalysisTab::solar;
    solar.panel_weight = 6;
    solar.save_alignment = Qt::AlignRight;
    solar.save_text = ChartKindsTexts::tr("Salva Grafico Sola&re PNG");
    solar.save_tip = ChartKindsTexts::tr("Salva il grafico solare come immagine PNG");
    solar.png_name = QStringLiteral("grafico_solare.png");
    solar.image_chart_height = 330;
    // Makes chart_image_lines describe the photovoltaic plant in kWp instead of the turbine in kW.
    solar.shows_solar_plant = true;
    // More than twice as wide as one box of the wind pair, and report_half_width is left unset.
    solar.report_size = QSizeF(690, 165);
    solar.report_caption =
        ChartKindsTexts::tr("Giorni soleggiati, parzialmente nuvolosi e coperti; "
                            "giorni di precipitazioni");

    return {table, bars, rose, solar};
}

} // namespace

// Hands out a reference, so the array that made_in_language returns has to outlive this call.
const std::array<ChartRow, CHART_KIND_COUNT>& chart_rows() {
    return made_in_language([] { return make_rows(); });
}

// The index is not checked: the kind must be one of the values that have a row, and a number cast
// from elsewhere has to be tested first.
const ChartRow& chart_row(ChartKind kind) {
    return chart_rows()[static_cast<std::size_t>(kind)];
}

// The size is in the caller's own units; chart_image, for one, passes 664 by 400 points for the
// bar chart. A kind without a drawing function yields an empty picture rather than a call through
// a null pointer.
ChartPicture chart_picture(ChartKind kind, double w, double h, const ChartData& data, Theme theme) {
    const ChartRow& row = chart_row(kind);
    return row.picture ? row.picture(w, h, data, theme) : ChartPicture{};
}

} // namespace soffiora
