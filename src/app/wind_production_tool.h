#pragma once
// The main window: it owns the Session and composes the parts (the input panel, the analysis
// panel, the globe, the map area, the online services, the Estimator) and makes every
// connection between them in one place. It computes no estimate: it hands the inputs
// to the Estimator, which decides between the offline model and the downloaded climate, and
// shows what the Estimator emits, online or offline, through one path.

#include "estimate/chart_kinds.h"
#include "estimate/report_data.h"
#include "maps/map_tab.h"
#include "model/locations.h"
#include "model/production.h"
#include "model/wind_climate.h"
#include "online/climate_data.h"
#include "online/endpoints.h"
#include "online/place_search.h"
#include "session/session.h"

#include <QImage>
#include <QMainWindow>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QShortcut;
class QTimer;
class QWidget;

namespace soffiora {

class AnalysisPanel;
class ComparisonList;
class Estimator;
class WeatherSiteClimate;
enum class Problem;
class Globe;
class InputPanel;
class MapArea;
class Notice;
class Announcer;
class OnlineServices;
class PlaceController;
class RankingDialog;
class StartupSplash;
struct RankingScope;
struct RememberedState;
struct SavedPlace;
struct ClimateFetchData;

inline const QString LOGO_FILE = QStringLiteral("logo.png");
inline constexpr int LOGO_SCALE = 15;

class WindProductionTool : public QMainWindow {
    Q_OBJECT
public:
    // endpoints: where the online services send their requests (tests: a fake server).
    explicit WindProductionTool(Endpoints endpoints = {});
    ~WindProductionTool() override;

    // --- The commands of the window (what the panels' and parts' signals run) ---
    void calculate();
    void toggle_theme();
    // Shows the window in the theme: backgrounds, colours, the switch's state.
    void apply_theme(Theme theme);
    // The maps' reset of the geographical filter (the hover row follows).
    void reset_geographical_filters();
    void copy_result();
    void copy_table_data();
    // Ctrl+C in the monthly table: its selected cells, or all of them, with their headings.
    void copy_table_cells();
    // Save the shown result as a one-page PDF report or as a CSV, through the save dialog.
    void export_report_pdf();
    void export_csv();
    void show_info();
    // Opens the ranking of the places of the geographical filter ("Classifica località"), or
    // brings it forward; nothing in the online-places mode, which has no table to rank.
    void open_ranking();
    // Saves the small chart of this kind as a PNG, through the save dialog.
    void save_canvas(ChartKind kind);
    // --- The comparison of places (comparison.cpp) ---
    // "Confronta", Ctrl+K: adds the shown result, with its inputs and its downloaded climate;
    // nothing while none is shown.
    void add_to_comparison();
    // The ranking's "Aggiungi al confronto": a place of the table for the ranking's inputs.
    void add_ranked_place_to_comparison(const QString& label);
    // The compared place becomes the shown place; its result comes at once, from its kept
    // climate or the offline model, without a download.
    void show_compared_place(int index);
    // The comparison as one PDF page or as CSV, through the save dialog.
    void export_comparison_pdf();
    void export_comparison_csv();
    void _perform_online_location_search(std::optional<double> lat_click = {},
                                         std::optional<double> lon_click = {});
    void _update_connection_status(bool is_online);

    // --- Reading the window's state (tests, benchmarks) ---
    bool startup_complete() const { return startup_done; }
    // The result shown, as the exports write it; null while none is (loading, an error).
    const ReportData* exportable_result() const { return exportable ? &*exportable : nullptr; }
    Session& session() { return shared; }
    const Session& session() const { return shared; }
    // The place selection: the country, the geographical filter, the search and the place.
    PlaceController& places() { return *places_part; }
    const PlaceController& places() const { return *places_part; }
    // The two panels: the inputs and the result box; the map cell and the analysis.
    InputPanel& input_panel() { return *inputs_part; }
    AnalysisPanel& analysis_panel() { return *analysis_part; }
    // The map notebook and its views (the flat maps, the globe, the wind animation).
    MapArea& map_area() { return *map_part; }
    OnlineServices& online() { return *online_part; }
    // The estimate's own handlers (the detail refresh, the online climate fetch, its result and
    // its fall-back) live on the Estimator.
    Estimator& estimator() { return *estimator_part; }
    // The compared places.
    ComparisonList& comparison() { return *comparison_part; }
    QWidget* info_dialog_window() const { return info_dialog; }
    // The fading notice at the foot of the window (a file saved, cells copied).
    Notice& notice() const { return *notice_part; }
    // What a screen reader is told of each result, once it stands still.
    Announcer& announcer() const { return *announcer_part; }
    // The ranking dialog once it has been opened; null before.
    RankingDialog* ranking_dialog() const { return ranking; }
    QTimer* connectivity_cycle() const;
    bool connectivity_probe_running() const;
    const QImage& logo() const { return logo_image; }
    const QImage& online_flag() const { return current_online_flag; }
    // The splash while start-up runs; null after.
    StartupSplash* splash() const { return splash_ref; }

Q_SIGNALS:
    // Sent once, when start-up has ended and the window is shown.
    void startup_finished();

protected:
    // A change of language: the window's title, and the result or the message shown worded
    // again (the panels and dialogs say their own texts again).
    void changeEvent(QEvent* event) override;

private:
    // Start-up
    QImage load_logo() const;
    void _threaded_init_loader(Country start_country);
    void load_world_land_data(const QString& table_note);
    void _update_splash_status(const QString& text, int percent);
    void _install_loaded_tables(LocationTable table);
    void _finalize_startup(const QStringList& location_names);
    // Builds the panels and the parts, and connects them.
    void _build_ui(const QStringList& location_names);
    void make_parts();
    void connect_parts();
    // The keyboard shortcuts of the window's commands (Ctrl+Q, F1, Ctrl+F, Ctrl+E, …).
    void make_shortcuts();
    // The globe for the online places, the flat maps for any other country: chosen when the
    // country changes.
    void choose_map_mode();
    // Calculation and results: what the Estimator emits, shown.
    void show_loading();
    void show_result(const ReportData& shown);
    void show_estimate_failure(Problem problem);
    void warn_online_fallback(bool unusable_data);
    // The result box shows a message, no result: nothing offers figures for other inputs (the
    // panels fade what they still show and disable what would hand it on).
    void show_no_result();
    void _finish_online_search(const QString& query, const SearchOutcome& outcome);
    // A search that found nothing or failed: the no-result state, its message in the result box.
    void show_search_problem(const QString& text);
    // No place matches the search: its message where the result was.
    void show_nothing_found(const QString& message);
    void _apply_flag_image(const QImage& image);
    // What the ranking lists now: the geographical filter, the turbine size, the quantity (the
    // last valid one while the entry holds none).
    RankingScope ranking_scope() const;
    // Keeps the ranking's button and an open ranking in step with the country, the filter, the
    // turbine size and the quantity.
    void follow_ranking_scope();
    // The comparison: its wiring, the view kept in step with it, the offer to apply the inputs
    // shown to every place, and its settings (read at start, written as it changes).
    void connect_comparison();
    void show_comparison();
    void offer_comparison_inputs();
    void restore_comparison();

    // Settings that last: the saved state applied at start (true when that calculated), the
    // listeners that save each item when it changes, and the place as it would be saved.
    bool restore_settings(const RememberedState& state);
    void keep_settings();
    std::optional<SavedPlace> saved_place() const;
    void _apply_globe_click_search(const QString& query, double lat, double lon);

    Session shared;
    QImage current_online_flag;           // the downloaded flag while the label shows it
    QImage logo_image;                    // null: none
    std::optional<ReportData> exportable; // the result shown, while one is
    // While a message stands for a result (a failure, loading, no place found): shows it again,
    // in the language in force.
    std::function<void()> message_again;

    // The parts; children of the window.
    PlaceController* places_part = nullptr;
    Globe* globe_part = nullptr;
    OnlineServices* online_part = nullptr;
    WeatherSiteClimate* climate_part = nullptr;
    Estimator* estimator_part = nullptr;
    ComparisonList* comparison_part = nullptr;
    MapArea* map_part = nullptr;
    InputPanel* inputs_part = nullptr;
    AnalysisPanel* analysis_part = nullptr;
    Notice* notice_part = nullptr;
    Announcer* announcer_part = nullptr;

    // Start-up
    StartupSplash* splash_ref = nullptr;
    bool startup_done = false;
    QString table_problem;    // "" or what kept the table's files from being read, line by line
    bool table_empty = false; // a table file was read and gave no place
    QShortcut* escape_shortcut = nullptr;

    // The information dialog while it is open.
    QWidget* info_dialog = nullptr;
    RankingDialog* ranking = nullptr;
};

} // namespace soffiora
