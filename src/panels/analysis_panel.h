#pragma once
// The right half of the window: the title, the map cell (the map area, or the enlarged view in
// its place), the map's hover row, and the details notebook: on the wind tab the monthly table,
// its charts, the copy and export buttons and the speed-range legend; on the solar tab the
// solar texts and chart. Every chart comes from the table of charts: each row's small canvas
// and "Salva … PNG" button are placed on its tab in the row's order, drawn, opened enlarged and
// themed from its row.
// The panel owns its widgets and the enlarged view; the window hands it the map area to show
// and wires its signals.

#include "estimate/chart_kinds.h"
#include "estimate/report_data.h"
#include "session/session.h"
#include "session/theme_kind.h"
#include "session/translated_text.h"
#include "session/var.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace soffiora {

class Canvas;
class ComparisonView;
class EnlargedView;

// What the solar result says while it has no figures to show.
inline constexpr TranslatedText SOLAR_WAITING_TEXT{
    "soffiora::AnalysisPanel",
    QT_TRANSLATE_NOOP("soffiora::AnalysisPanel", "Attesa caricamento dati solari...")};

// The estimate with its four texts worded again in the language in force, from its own figures.
ReportData reworded(const ReportData& shown);

class AnalysisPanel : public QWidget {
    Q_OBJECT
public:
    // map_area: shown in the map cell, hover_row below it (the panel lays them out only).
    AnalysisPanel(Session& session, QWidget* map_area, QWidget* hover_row,
                  QWidget* parent = nullptr);
    ~AnalysisPanel() override;

    // The solar texts shown.
    const QString& pv_details_text() const { return pv_details_text_.get(); }
    const QString& pv_result_text() const { return pv_result_text_.get(); }
    // The monthly table's rows as shown, for the copy.
    std::vector<QStringList> table_rows() const;
    // The monthly table's selected cells (all of them when none is) with the row and column
    // headings, tab-separated, for Ctrl+C.
    QString table_selection_text() const;
    // The small chart of this kind as it is on the screen, border included, at the screen's
    // pixel ratio; null for the table.
    QImage chart_image(ChartKind kind) const;
    AnalysisTab current_tab() const;
    // Whether the shown figures belong to the inputs (a result is shown).
    bool has_result() const { return has_result_; }

    // --- Its widgets and the enlarged view, for the tests and the accessibility checks ---
    QStackedWidget* map_stack() const { return map_stack_; }
    QTabWidget* details_notebook() const { return details_notebook_; }
    QWidget* tab(AnalysisTab tab) const;
    QTableWidget* wind_table() const { return wind_table_; }
    // The small chart of this kind; null for the table.
    Canvas* canvas(ChartKind kind) const { return canvases_[static_cast<size_t>(kind)]; }
    // The chart's "Salva … PNG" button; null for the table.
    QPushButton* save_button(ChartKind kind) const {
        return save_buttons_[static_cast<size_t>(kind)];
    }
    QPushButton* copy_data_button() const { return copy_data_button_; }
    QPushButton* export_pdf_button() const { return export_pdf_button_; }
    QPushButton* export_csv_button() const { return export_csv_button_; }
    // The "Confronto" tab.
    ComparisonView& comparison_view() const { return *comparison_view_; }
    void show_comparison_tab();
    QWidget* legend_frame() const { return legend_frame_; }
    QGroupBox* solar_summary_frame() const { return solar_summary_frame_; }
    EnlargedView& enlarged_view() const { return *enlarged_; }

public Q_SLOTS:
    // A result: the table, every chart, the solar texts; the buttons that hand it on are enabled
    // and nothing is faded. An open enlarged view shows it too.
    void show_result(const ReportData& shown);
    // No result is shown (loading, an error): the copy, export and save buttons are disabled, the
    // table and the charts are drawn faded and the solar texts give no figures.
    void show_no_result();
    // The loading row and texts while an online fetch runs, drawn plainly.
    void show_loading();
    // The charts (and the enlarged view) in the theme's colours.
    void apply_theme(Theme theme);
    void show_tab(AnalysisTab tab);
    // Opens the enlarged view of the component of this kind in the map cell, for the chosen
    // place; faded, as the small one is, without a result.
    void _open_fullscreen(ChartKind kind);
    void _close_fullscreen();

Q_SIGNALS:
    void copy_table_asked();
    // Ctrl+C in the monthly table: its selected cells (table_selection_text).
    void copy_cells_asked();
    void export_pdf_asked();
    void export_csv_asked();
    // A chart's "Salva … PNG" button.
    void save_chart_asked(ChartKind kind);
    // The enlarged view has closed: the map area is shown again.
    void enlarged_closed();
    // The user chose the other tab of the notebook.
    void tab_changed(AnalysisTab tab);

private:
    void build(QWidget* map_area, QWidget* hover_row);
    // Every text of the panel in the language in force: at its making and at each change.
    void retranslate();
    // At a change of language: the kept estimate's table, charts and solar texts drawn again in
    // the new language (faded as they were), or the loading texts.
    void show_figures_again();
    void changeEvent(QEvent* event) override;
    QWidget* build_wind_tab();
    QWidget* build_solar_tab();
    // The small chart of the row, and its save button, made for the row's tab.
    Canvas* make_chart(const ChartRow& row, QWidget* tab);
    QPushButton* make_save_button(const ChartRow& row, QWidget* tab);
    // The small charts of the tab in the first row of its grid, from column 1 on, sharing the
    // spare width by their weights (the tab's own column 0 by first_weight); their save buttons
    // below them.
    std::vector<const ChartRow*> place_charts(AnalysisTab tab, QWidget* page, QGridLayout* grid,
                                              int first_weight);
    std::vector<QPushButton*> place_save_buttons(const std::vector<const ChartRow*>& charts,
                                                 QWidget* page, QGridLayout* grid);
    // The copy, export and save buttons: on while a result is shown.
    void enable_hand_on(bool enabled);
    // Draws the chart of this kind at its small size from the shown figures, if any.
    void draw_small_chart(const ChartRow& row, const ChartData& data);

    Session& session_;
    Var<QString> pv_details_text_;
    Var<QString> pv_result_text_{SOLAR_WAITING_TEXT};
    bool has_result_ = false;
    bool loading_ = false; // the table and the wind charts show the loading texts
    // The last estimate shown, kept (faded) while a message stands in for a result.
    std::optional<ReportData> last_shown_;

    QLabel* title_ = nullptr;
    QLabel* pv_details_ = nullptr;
    QLabel* pv_result_ = nullptr;
    QStackedWidget* map_stack_ = nullptr;
    QWidget* map_area_ = nullptr;
    EnlargedView* enlarged_ = nullptr;
    QTabWidget* details_notebook_ = nullptr;
    QWidget* wind_details_tab_ = nullptr;
    QWidget* solar_details_tab_ = nullptr;
    QTableWidget* wind_table_ = nullptr;
    std::array<Canvas*, CHART_KIND_COUNT> canvases_{};
    std::array<QPushButton*, CHART_KIND_COUNT> save_buttons_{};
    QPushButton* copy_data_button_ = nullptr;
    QPushButton* export_pdf_button_ = nullptr;
    QPushButton* export_csv_button_ = nullptr;
    ComparisonView* comparison_view_ = nullptr;
    QWidget* legend_frame_ = nullptr;
    QGroupBox* solar_summary_frame_ = nullptr;
};

} // namespace soffiora
