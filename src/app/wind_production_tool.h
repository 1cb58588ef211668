#pragma once
// The main window: it holds the tool's state and its handlers. The handlers are thin glue over
// the free functions of each subsystem folder; each member is defined in the folder it belongs
// to (maps in src/maps, the globe in src/globe, and so on).
//
// Each subsystem keeps its own members inside its own marked section below.

#include "app/var.h"
#include "globe/world_data.h"
#include "maps/geo_map.h"
#include "maps/projection.h"
#include "maps/wind_particles.h"
#include "model/locations.h"
#include "model/production.h"
#include "model/wind_climate.h"
#include "online/climate_data.h"
#include "online/http_client.h"
#include "online/place_search.h"

#include <QImage>
#include <QMainWindow>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QShortcut;
class QThread;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace soffiora {

class Canvas;

inline const QString ONLINE_COUNTRY = QStringLiteral("Altre località online");

struct CountryFiles {
    QString name;
    QString regioni;  // empty: none
    QString province; // empty: none
    QString flag;     // empty: none
};
// The country choices, in drop-down order; the first is the online-places mode.
extern const std::vector<CountryFiles> COUNTRIES_DATA;
const CountryFiles* country_files(const QString& name);

inline const QString LOGO_FILE = QStringLiteral("logo.png");
inline constexpr int LOGO_SCALE = 15;

class WindProductionTool : public QMainWindow {
    Q_OBJECT
public:
    WindProductionTool();
    ~WindProductionTool() override;

    // ===================== Application shell (src/app) =====================
    // Start-up
    QImage load_logo() const;
    void _threaded_init_loader(const QString& start_country);
    void _update_splash_status(const QString& text, int percent);
    void _apply_splash_update(const QString& text, int percent);
    void _finalize_startup(const QStringList& location_names);
    void _build_ui(const QStringList& location_names);
    // Analysis panel
    void toggle_theme();
    void _build_chart_legend(QWidget* parent_frame = nullptr);
    // Calculation, filters, detail refresh
    void calculate();
    QStringList get_filtered_location_names() const;
    void on_country_changed();
    void _filter_locations();
    void reset_geographical_filters();
    void _update_wind_table_and_charts(const QString& city_label, double kwh_val);
    int _calculate_production_from_distribution(const WindDistribution& distribution,
                                                int kw) const;
    SolarData calculate_offline_solar_data(std::optional<double> lat, std::optional<double> lon,
                                           const QString& region) const;
    int calculate_solar_production(const std::array<double, 12>& sunny,
                                   const std::array<double, 12>& partly,
                                   const std::array<double, 12>& overcast, int kw) const;
    // Clipboard, information dialog, connectivity
    void copy_result();
    void copy_table_data();
    void show_info();
    void check_internet_loop();
    void _update_connection_status(bool is_online);

    // State (application shell)
    LocationTable locations;
    QStringList filtered_location_names;
    std::map<std::string, double> province_wind;
    QProgressBar* progress_bar = nullptr;
    QLabel* lbl_status = nullptr;
    QWidget* splash_ref = nullptr;
    QImage logo_image; // null: none
    Var<int> turbine_kw{2};
    Var<QString> quantity{QStringLiteral("1")};
    Var<QString> location;
    Var<bool> online_mode_var{false};
    QString current_theme = QStringLiteral("dark");
    Var<QString> hover_region_text{QStringLiteral("Passa il mouse sulla mappa per i dettagli")};
    std::optional<double> target_lat, target_lon;
    std::optional<QString> target_name;
    Var<QString> result_text, details_text;
    QString selected_country = ONLINE_COUNTRY;
    std::optional<QString> reg_map_file, prov_map_file;
    std::optional<QString> selected_region, selected_province;
    Var<QString> search_text;
    std::optional<SolarData> current_solar_data;
    std::optional<WindDistribution> current_distribution;
    std::optional<WindRoseData> current_rose_data;
    std::map<QString, QImage> flags;
    Var<QString> country_var{ONLINE_COUNTRY};
    Var<QString> pv_details_text;
    Var<QString> pv_result_text{QStringLiteral("Attesa caricamento dati solari...")};

    // Widgets (application shell)
    QComboBox* country_combo = nullptr;
    QLabel* flag_label = nullptr;
    QLabel* conn_status_label = nullptr;
    QComboBox* location_combo = nullptr;
    QLineEdit* quantity_entry = nullptr;
    QLineEdit* search_entry = nullptr;
    QWidget* right_frame = nullptr;
    QTabWidget* notebook = nullptr;
    QWidget* fullscreen_overlay = nullptr;
    QWidget* region_tab = nullptr;
    QWidget* province_tab = nullptr;
    QWidget* wind_tab = nullptr;
    Canvas* region_canvas = nullptr;
    Canvas* province_canvas = nullptr;
    Canvas* wind_canvas = nullptr;
    QComboBox* anim_style_combo = nullptr;
    QPushButton* reset_map_button = nullptr;
    QTabWidget* details_notebook = nullptr;
    QWidget* wind_details_tab = nullptr;
    QWidget* solar_details_tab = nullptr;
    QTableWidget* wind_table = nullptr;
    Canvas* wind_chart_canvas = nullptr;
    Canvas* rose_canvas = nullptr;
    Canvas* solar_chart_canvas = nullptr;
    QWidget* legend_frame = nullptr;
    QGroupBox* solar_summary_frame = nullptr;
    QLabel* details_label = nullptr;
    QLabel* result_label = nullptr;
    QWidget* result_box = nullptr;
    QLabel* logo_label = nullptr;
    QLabel* hover_label = nullptr;
    QPushButton* calculate_button = nullptr;
    QWidget* theme_switch = nullptr;
    QShortcut* escape_shortcut = nullptr;
    QImage flag_img; // the flag of the last country change, while it is shown

    // Start-up hand-over: true, and startup_finished() sent, once the window is shown.
    bool startup_complete = false;
    QThread* loader_thread = nullptr;
    void _install_loaded_tables(LocationTable table, std::map<std::string, double> peaks,
                                const std::vector<QByteArray>& flag_files);
    void _apply_theme_to_widgets();
    void _build_input_panel(QWidget* left_panel, const QStringList& location_names);
    void _build_analysis_panel(QWidget* frame);
    void _bind_analysis_events();
Q_SIGNALS:
    void startup_finished();

public:

    // -- services: further members below this line --
    // The probe of one connectivity cycle: done(online) runs once, on the GUI thread.
    void ping(std::function<void(bool)> done);
    QNetworkAccessManager* connectivity_network = nullptr; // made at the first probe
    QTimer* connectivity_timer = nullptr;    // single-shot, the next cycle; active: pending
    bool connectivity_probe_pending = false; // a probe is out and has not answered yet
    QWidget* info_dialog = nullptr;          // the information dialog while it is open

    // ===================== Flat maps (src/maps) =====================
    void _draw_region_map();
    void _draw_province_map();
    void _draw_wind_map();
    void _on_tab_changed();
    void _on_region_leave();
    void _on_province_leave();
    void _on_wind_province_leave();
    void _on_canvas_click(const QString& map_type, QPointF pos);
    void _on_province_zoom(QPointF pos, int delta);
    void _on_wind_zoom(QPointF pos, int delta);
    void _plot_current_city_dot();
    void _toggle_wind_animation();
    void _animate_wind();
    Var<bool> animate_wind_var{true};
    Var<QString> animation_type_var{QStringLiteral("Scie (Flusso)")};
    // -- maps: further members below this line --
    void _on_region_enter(const QString& region_name);
    void _on_province_enter(const QString& prov_name, const QString& prov_sigla);
    // kwh_val: the province's peak as held in province_wind; none when it has none (3200 shown).
    void _on_wind_province_enter(const QString& prov_name, const QString& prov_sigla,
                                 std::optional<double> kwh_val);
    void _draw_dot_on_canvas(Canvas* canvas, const QString& map_type, double lat, double lng);
    void _spawn_particle(const ProjectionParams& params);
    bool wind_animation_pending() const; // a frame is scheduled
    // "regions", "provinces", "wind"; a map never drawn has no entry.
    std::map<QString, ProjectionParams> map_params;
    // Name (regions) or code (provinces) as in the file -> that feature's polygons. The items
    // belong to the canvas: they are only touched after checking they are still on it.
    std::map<QString, std::vector<QGraphicsItem*>> region_polygons;
    std::map<QString, std::vector<QGraphicsItem*>> province_polygons;
    std::map<QString, std::vector<QGraphicsItem*>> wind_polygons;
    std::map<QString, GeoBox> province_bounds;
    std::optional<double> initial_province_scale, initial_wind_scale;
    // Last left-button press on a map in the online-places mode (written by the globe's press).
    std::optional<double> press_start_x, press_start_y;
    std::vector<WindParticle> wind_particles;
    QTimer* wind_animation_job = nullptr; // single-shot, made at the first frame; active: pending

    // ===================== Globe (src/globe) =====================
    void load_world_land_data();
    void _draw_3d_globe(Canvas* canvas);
    void _redraw_active_globe();
    void _on_globe_drag_start(QPointF pos);
    void _on_globe_drag(QPointF pos);
    void _on_globe_key(int key); // Qt::Key_Left, Key_Right, Key_Up, Key_Down
    void _rotate_globe_loop();
    void _on_globe_click(QPointF pos);
    double globe_center_lat = 0.35; // radians
    double globe_center_lon = 0.0;  // radians
    bool globe_rotation_active = true;
    qint64 last_drag_time = 0;
    // -- globe: further members below this line --
    void _reverse_geocode_thread(double lat, double lon, const QString& country_name);
    void _apply_globe_click_search(const QString& query, double lat, double lon);
    // True while the globe can be seen: window shown and not minimised, its canvas on screen.
    bool globe_on_screen() const;
    // Outline rings in drawing order, and the same rings with their country names.
    std::vector<WorldRingPtr> world_polygons;
    std::vector<CountryRing> world_countries_polygons;
    std::optional<QString> highlighted_country_name;
    // Pointer position at the previous drag step (the press position is the maps' press_start).
    std::optional<double> drag_start_x, drag_start_y;
    QTimer* globe_rotation_timer = nullptr; // single-shot, re-armed by each tick
    // The millisecond clock of the drag and idle rule; tests may replace it.
    std::function<qint64()> globe_clock;
    QNetworkAccessManager* globe_network = nullptr; // made at the first globe click
    GlobeOutlineCache globe_outline_cache;          // per-point trigonometry of world_polygons

    // ===================== Online services (src/online) =====================
    void _perform_online_location_search(std::optional<double> lat_click = {},
                                         std::optional<double> lon_click = {});
    void _start_online_wind_fetch(const QString& city_label, double kwh_val,
                                  std::optional<double> lat, std::optional<double> lon);
    void load_country_flag_async(const QString& country_code);
    LocationTable online_locations;
    int current_fetch_id = 0;
    // -- online: further members below this line --
    void _finish_online_search(const QString& query, const SearchOutcome& outcome);
    void _apply_search_results(const QStringList& labels);
    void _apply_online_wind_data(int fetch_id, const QString& city_label, double kwh_val,
                                 const WindDistribution& distribution,
                                 const WindRoseData& rose_data,
                                 const std::optional<ChartData>& clouds_json);
    void _handle_online_fetch_failure(int fetch_id, const QString& city_label, double kwh_val);
    void _apply_flag_image(const QImage& image);
    QImage current_online_flag; // the downloaded flag while the label shows it
    // The threads of searches, fetches and flag downloads; closing the window stops them.
    OnlineWorkers online_workers;

    // ===================== Charts and views (src/charts) =====================
    void _draw_wind_chart(Canvas* canvas, int w, int h, const WindDistribution& dist_data);
    void _draw_wind_rose(Canvas* canvas, int w, int h, const WindRoseData& rose_data);
    void _draw_solar_chart(Canvas* canvas, int w, int h, const SolarData& data);
    void _open_fullscreen(const QString& comp_type);
    void _redraw_fullscreen_component(const QString& city_label, double kwh_val,
                                      const WindDistribution& distribution,
                                      const WindRoseData& rose_data);
    void _close_fullscreen();
    void save_canvas(Canvas* canvas, const QString& default_name);
    bool fullscreen_active = false;
    std::optional<QString> fullscreen_type;
    QWidget* fs_widget = nullptr; // the enlarged component; kept, hidden, after closing
    // -- charts: further members below this line --
    // The data the enlarged view shows: taken when it opens, replaced by each refresh.
    WindDistribution fs_distribution{};
    WindRoseData fs_rose{};
    SolarData fs_solar{};
    void _draw_fullscreen_chart(); // at the enlarged canvas's current size
    void _fill_fullscreen_table();
};

} // namespace soffiora
