#pragma once
// The map area: the map notebook ("Mappa Regioni", "Mappa Province", "Mappa del Vento"), its
// canvases, the wind map's animation controls and the hover row with the reset of the
// geographical filter. It owns the three flat maps and the wind animation, and shows the globe
// it is given. The mode is chosen once, when the country changes: the flat maps on their three
// tabs, or the globe on the first tab alone; every drawing, click, drag, key and marker then
// goes to the view the tab shows, whichever it is.

#include "maps/map_tab.h"

#include <QPointF>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace soffiora {

class Canvas;
class FlatMap;
class Globe;
class MapView;
struct Session;
class WindAnimation;

// Flat maps of the chosen country, or the globe of the online places.
enum class MapMode { flat, globe };

// What a map tab's tooltip says.
QString map_tab_tip(MapTab tab);

class MapArea : public QWidget {
    Q_OBJECT
public:
    // globe: the globe shown in the globe mode (it outlives the map area).
    MapArea(const Session& session, Globe& globe, QWidget* parent = nullptr);
    ~MapArea() override;

    // --- Slots ---
    // Flat maps or the globe: which views are on which tab, and which tabs are shown.
    void set_mode(MapMode mode);
    // The map files of the chosen country (names in the data folder, or absolute paths).
    void set_map_files(std::optional<QString> regions, std::optional<QString> provinces);
    // The label of the chosen place, which the flat maps' marker stands for.
    void set_current_place(const QString& label);
    // Redraws the map of a tab (nothing for a tab the mode does not show).
    void draw_map(MapTab tab);
    void _draw_region_map() { draw_map(MapTab::regions); }
    void _draw_province_map() { draw_map(MapTab::provinces); }
    void _draw_wind_map() { draw_map(MapTab::wind); }
    void _on_tab_changed();
    // A left-button release on a map: a pick on a flat map, a click on the globe.
    void _on_canvas_click(MapTab tab, QPointF pos);
    // The marker of the current place on the flat maps, or the globe turned towards it.
    void _plot_current_city_dot();
    // An arrow key pressed anywhere in the window: for the view now shown.
    void _on_map_key(int key);
    void _on_region_enter(const QString& region_name);
    void _on_province_enter(const QString& prov_name, const QString& prov_sigla);
    // kwh_val: the province's peak as held in province_wind; none when it has none.
    void _on_wind_province_enter(const QString& prov_name, const QString& prov_sigla,
                                 std::optional<double> kwh_val);
    void _on_region_leave();
    void _on_province_leave();
    void _on_wind_province_leave();
    void _on_province_zoom(QPointF pos, int delta);
    void _on_wind_zoom(QPointF pos, int delta);
    void reset_zoom(MapTab tab);
    // The hover line back to its idle text and every flat map to its resting colours.
    void reset_hover();
    // Whether the reset of the geographical filter can be used.
    void set_filter_reset_enabled(bool enabled);
    void set_map_background(const QString& color);
    // Shows the tab when the mode shows it; false when it does not.
    bool show_tab(MapTab tab);

    // --- State ---
    MapMode mode() const { return mode_; }
    std::optional<MapTab> current_map_tab() const;
    const QString& hover_text() const { return hover_text_; }
    // The view a tab shows in the current mode; none for a tab the mode does not show.
    MapView* view_of(MapTab tab) const;
    FlatMap& flat(MapTab tab) const { return *flats[std::size_t(tab)]; }
    Globe& globe() const { return globe_; }
    WindAnimation& wind_animation() const { return *animation; }

    // --- The widgets (tests, and the window that places and binds them) ---
    QTabWidget* notebook() const { return notebook_; }
    QWidget* tab_page(MapTab tab) const { return pages[std::size_t(tab)]; }
    QWidget* region_tab() const { return tab_page(MapTab::regions); }
    QWidget* province_tab() const { return tab_page(MapTab::provinces); }
    QWidget* wind_tab() const { return tab_page(MapTab::wind); }
    Canvas* canvas(MapTab tab) const { return canvases[std::size_t(tab)]; }
    Canvas* region_canvas() const { return canvas(MapTab::regions); }
    Canvas* province_canvas() const { return canvas(MapTab::provinces); }
    Canvas* wind_canvas() const { return canvas(MapTab::wind); }
    QCheckBox* animate_check() const { return animate_check_; }
    QComboBox* anim_style_combo() const { return anim_style_combo_; }
    // The hover text and the reset button: a row of their own, placed under the notebook.
    QWidget* hover_row() const { return hover_row_; }
    QLabel* hover_label() const { return hover_label_; }
    QPushButton* reset_map_button() const { return reset_map_button_; }

Q_SIGNALS:
    // A click on a flat map picked the nearest place of the table.
    void place_picked(const QString& label, const QString& region, const QString& province);
    void hover_text_changed(const QString& text);
    // The globe: a click on a country, then the clicked point to be looked up.
    void country_clicked(const QString& name);
    void reverse_geocode_requested(double lat, double lon, const QString& country_name);
    // The reset of the geographical filter was pressed.
    void reset_filters_requested();
    // Another map tab is shown.
    void shown_map_changed(MapTab tab);

private:
    void build();
    // Every text of the map area in the language in force: at its making and at each change.
    void retranslate();
    void changeEvent(QEvent* event) override;
    void connect_views();
    void set_hover_text(const QString& text);
    // Shows the province and wind map tabs (flat maps) or takes them out (the globe).
    void show_offline_map_tabs(bool shown);
    // Pushes which map is shown to the globe (its drawing canvas) and the wind animation.
    void push_shown_map();
    void after_pick(const QString& label, const QString& region, const QString& province);

    const Session& session;
    Globe& globe_;
    Globe* globe_alive; // null once the globe is gone
    MapMode mode_ = MapMode::flat;
    QString hover_text_;
    QTabWidget* notebook_ = nullptr;
    std::array<QWidget*, 3> pages{};
    std::array<Canvas*, 3> canvases{};
    std::array<FlatMap*, 3> flats{};
    WindAnimation* animation = nullptr;
    QCheckBox* animate_check_ = nullptr;
    QLabel* style_label_ = nullptr;
    QComboBox* anim_style_combo_ = nullptr;
    QWidget* hover_row_ = nullptr;
    QLabel* hover_label_ = nullptr;
    QPushButton* reset_map_button_ = nullptr;
};

} // namespace soffiora
