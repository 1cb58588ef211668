// The map notebook, its tabs and canvases, the hover row; which view each tab shows in each
// mode, and every pointer event, key and marker sent to that view.
#include "maparea/map_area.h"

#include "canvas/canvas.h"
#include "canvas/double_click_hook.h"
#include "canvas/fonts.h"
#include "globe/globe.h"
#include "maps/flat_map.h"
#include "maps/map_style.h"
#include "maps/wind_animation.h"
#include "panels/bind.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace soffiora {
namespace {

Canvas* map_canvas(QWidget* parent) {
    auto* canvas = new Canvas(parent);
    canvas->set_background(QStringLiteral("#f4f9fc"));
    canvas->setFrameShape(QFrame::NoFrame);
    // Out of the Tab order: a map answers the pointer (a click picks, the wheel zooms), not
    // Return or Space, so a Tab stop there would lead nowhere. From the keyboard, the ranking's
    // region and province drop-downs set the same filter, and the arrows turn the globe from
    // anywhere in the window.
    canvas->setFocusPolicy(Qt::ClickFocus);
    return canvas;
}

QWidget* map_tab(QWidget* parent, Canvas*& canvas) {
    auto* tab = new QWidget(parent);
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(0, 0, 0, 0);
    canvas = map_canvas(tab);
    grid->addWidget(canvas, 0, 0);
    return tab;
}

QString tab_text(MapTab tab) {
    switch (tab) {
    case MapTab::regions:
        return MapArea::tr("Mappa Regioni");
    case MapTab::provinces:
        return MapArea::tr("Mappa Province");
    case MapTab::wind:
        return MapArea::tr("Mappa del Vento");
    }
    return {};
}

// What a map's canvas says to assistive tools, and its tooltip.
struct MapCanvasTexts {
    QString description, tip;
};
MapCanvasTexts map_canvas_texts(MapTab tab) {
    switch (tab) {
    case MapTab::regions:
        return {MapArea::tr("Mappa delle regioni: un clic sceglie la località più vicina; in "
                            "modalità online mostra il globo."),
                MapArea::tr("Clic: sceglie la località più vicina; con le località online, "
                            "trascina per girare il globo e clic per cercare")};
    case MapTab::provinces:
        return {MapArea::tr("Mappa delle province: un clic sceglie la località più vicina, la "
                            "rotella ingrandisce."),
                MapArea::tr("Clic: sceglie la località più vicina; rotella: zoom; doppio clic: "
                            "azzera lo zoom")};
    case MapTab::wind:
        return {MapArea::tr("Mappa del vento: province colorate per la produzione massima, con "
                            "particelle animate."),
                MapArea::tr("Clic: sceglie la località più vicina; rotella: zoom; doppio clic: "
                            "azzera lo zoom")};
    }
    return {};
}

} // namespace

QString map_tab_tip(MapTab tab) {
    switch (tab) {
    case MapTab::regions:
        return MapArea::tr("Le regioni, o il globo con le località online");
    case MapTab::provinces:
        return MapArea::tr("Le province, con la località scelta");
    case MapTab::wind:
        return MapArea::tr("La produzione massima per provincia e il vento animato");
    }
    return {};
}

MapArea::MapArea(const Session& session, Globe& globe, QWidget* parent)
    : QWidget(parent), session(session), globe_(globe), globe_alive(&globe),
      hover_text_(HOVER_DEFAULT_TEXT) {
    connect(&globe, &QObject::destroyed, this, [this] { globe_alive = nullptr; });
    build();
    retranslate();
    for (const MapTab tab : MAP_TABS)
        flats[std::size_t(tab)] = new FlatMap(session, tab, canvas(tab), this);
    animation = new WindAnimation(session, flat(MapTab::wind), this);
    // The globe lives on the region canvas for clicks, and on the shown map for drawing.
    globe_.set_canvases(region_canvas(), nullptr);
    connect_views();
    push_shown_map();

    // Its own controls: the wind animation's check box and style, and the hover text.
    WindAnimation& wind = *animation;
    bind_check(animate_check_, wind.animate_wind_var());
    // However the box is changed (click, key, an assistive tool's toggle), the particles follow.
    on_user_toggle(
        animate_check_, [&wind] { wind._toggle_wind_animation(); }, false);
    // The drop-down shows each style in the language in force; the setting keeps the style's id.
    Var<QString>& style = wind.animation_type_var();
    const auto show_style = [combo = anim_style_combo_](const QString& id) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(combo->findData(id));
    };
    show_style(style.get());
    connect(anim_style_combo_, &QComboBox::activated, &wind, [this, &wind, &style](int index) {
        style.set(anim_style_combo_->itemData(index).toString());
        wind._toggle_wind_animation();
    });
    style.on_change(anim_style_combo_, show_style);
    connect(this, &MapArea::hover_text_changed, hover_label_,
            [label = hover_label_](const QString& text) { set_label_text(label, text); });
}

MapArea::~MapArea() {
    // Its pages and canvases go after this body: what they emit on their way out (a tab
    // change as pages are deleted) must not reach a map area, or a globe, that is gone.
    notebook_->disconnect(this);
    for (Canvas* c : canvases)
        c->disconnect(this);
    // A globe that outlives the map area keeps no canvas of it.
    if (globe_alive)
        globe_alive->set_canvases(nullptr, nullptr);
}

void MapArea::build() {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    notebook_ = new QTabWidget(this);
    Canvas* region = nullptr;
    Canvas* province = nullptr;
    pages[0] = map_tab(notebook_, region);
    pages[1] = map_tab(notebook_, province);
    canvases[0] = region;
    canvases[1] = province;
    auto* wind_tab = new QWidget(notebook_);
    pages[2] = wind_tab;
    {
        auto* wind_grid = new QGridLayout(wind_tab);
        wind_grid->setContentsMargins(0, 0, 0, 0);
        wind_grid->setSpacing(0);
        wind_grid->setColumnStretch(0, 1);
        wind_grid->setRowStretch(1, 1);
        auto* controls = new QWidget(wind_tab);
        auto* row = new QHBoxLayout(controls);
        row->setContentsMargins(10, 4, 10, 4);
        row->setSpacing(0);
        animate_check_ = new QCheckBox(controls);
        row->addWidget(animate_check_);
        row->addSpacing(15);
        style_label_ = new QLabel(controls);
        QLabel* style_label = style_label_;
        row->addWidget(style_label);
        row->addSpacing(6);
        anim_style_combo_ = new QComboBox(controls);
        for (const char* style : ANIMATION_STYLES)
            anim_style_combo_->addItem(QString(), QString::fromUtf8(style));
        anim_style_combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        anim_style_combo_->setMinimumContentsLength(12);
        style_label->setBuddy(anim_style_combo_);
        row->addWidget(anim_style_combo_);
        row->addStretch(1);
        wind_grid->addWidget(controls, 0, 0);
        canvases[2] = map_canvas(wind_tab);
        // The particles move all over the map 28 times a second: one repaint of the whole
        // viewport costs about a third of a repaint clipped to their hundreds of small rectangles.
        canvases[2]->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
        wind_grid->addWidget(canvases[2], 1, 0);
    }
    for (const MapTab tab : MAP_TABS) {
        notebook_->addTab(tab_page(tab), tab_text(tab));
        notebook_->setTabToolTip(int(tab), map_tab_tip(tab));
    }
    layout->addWidget(notebook_, 0, 0);

    // The hover text and the reset of the geographical filter, placed by the panel.
    hover_row_ = new QWidget(parentWidget() ? parentWidget() : this);
    auto* hover_grid = new QGridLayout(hover_row_);
    hover_grid->setContentsMargins(0, 8, 0, 10);
    hover_grid->setColumnStretch(0, 1);
    hover_label_ = new QLabel(hover_row_);
    hover_label_->setFont(segoe_ui(10, false, true));
    hover_label_->setText(HOVER_DEFAULT_TEXT);
    hover_grid->addWidget(hover_label_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Alt+Z; "Stil&e" takes E, the place list L.
    reset_map_button_ = new QPushButton(hover_row_);
    reset_map_button_->setAutoDefault(false);
    reset_map_button_->setEnabled(false);
    connect(reset_map_button_, &QPushButton::clicked, this,
            [this] { Q_EMIT reset_filters_requested(); });
    hover_grid->addWidget(reset_map_button_, 0, 1, Qt::AlignRight);
}

void MapArea::retranslate() {
    notebook_->setAccessibleName(tr("Mappe"));
    for (const MapTab tab : MAP_TABS) {
        const MapCanvasTexts texts = map_canvas_texts(tab);
        canvas(tab)->setAccessibleName(tab_text(tab));
        canvas(tab)->setAccessibleDescription(texts.description);
        canvas(tab)->setToolTip(texts.tip);
        tab_page(tab)->setAccessibleName(tab_text(tab));
        const int index = notebook_->indexOf(tab_page(tab));
        if (index >= 0) {
            notebook_->setTabText(index, tab_text(tab));
            notebook_->setTabToolTip(index, map_tab_tip(tab));
        }
    }
    animate_check_->setText(tr("Attiva animazione vento"));
    animate_check_->setAccessibleName(animate_check_->text());
    animate_check_->setToolTip(tr("Mostra o ferma le particelle del vento sulla mappa"));
    style_label_->setText(tr("Stil&e:"));
    for (int i = 0; i < anim_style_combo_->count(); ++i)
        anim_style_combo_->setItemText(
            i, QCoreApplication::translate("WindAnimation",
                                           anim_style_combo_->itemData(i).toString().toUtf8()));
    anim_style_combo_->setAccessibleName(tr("Stile animazione"));
    anim_style_combo_->setToolTip(tr("Come sono disegnate le particelle del vento"));
    hover_label_->setAccessibleDescription(tr("Dettagli mappa"));
    reset_map_button_->setText(tr("A&zzera filtri geografici"));
    reset_map_button_->setToolTip(tr("Toglie il filtro di regione dato dal clic sulla mappa"));
    reset_map_button_->setAccessibleName(tr("Azzera filtri geografici"));
}

void MapArea::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The hover line says the selection again, and the shown map redraws its texts (the
        // wind legend, the globe's hint); the others are drawn when their tab is shown.
        for (FlatMap* map : flats)
            map->leave();
        if (const auto tab = current_map_tab())
            draw_map(*tab);
    }
    QWidget::changeEvent(event);
}

void MapArea::connect_views() {
    for (const MapTab tab : MAP_TABS) {
        Canvas* c = canvas(tab);
        FlatMap* map = flats[std::size_t(tab)];
        // Drawn at every resize; the pointer's events go to the view the tab shows.
        connect(c, &Canvas::resized, this, [this, tab] { draw_map(tab); });
        connect(c, &Canvas::released, this, [this, tab](QPointF pos, Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                _on_canvas_click(tab, pos);
        });
        connect(c, &Canvas::pressed, this, [this, tab](QPointF pos, Qt::MouseButton b) {
            if (b != Qt::LeftButton)
                return;
            if (MapView* view = view_of(tab))
                view->press(pos);
        });
        connect(c, &Canvas::dragged, this, [this, tab](QPointF pos) {
            if (MapView* view = view_of(tab))
                view->drag(pos);
        });
        connect(map, &FlatMap::hovered, this, &MapArea::set_hover_text);
        connect(map, &FlatMap::place_picked, this, &MapArea::after_pick);
    }
    connect(province_canvas(), &Canvas::wheeled, this, &MapArea::_on_province_zoom);
    connect(wind_canvas(), &Canvas::wheeled, this, &MapArea::_on_wind_zoom);
    new DoubleClickHook(province_canvas()->viewport(), [this] { reset_zoom(MapTab::provinces); });
    new DoubleClickHook(wind_canvas()->viewport(), [this] { reset_zoom(MapTab::wind); });
    connect(&flat(MapTab::wind), &FlatMap::wiped, animation, &WindAnimation::forget_items);
    connect(notebook_, &QTabWidget::currentChanged, this, [this] {
        _on_tab_changed();
        if (const auto tab = current_map_tab())
            Q_EMIT shown_map_changed(*tab);
    });
    connect(&globe_, &Globe::country_clicked, this, &MapArea::country_clicked);
    connect(&globe_, &Globe::reverse_geocode_requested, this, &MapArea::reverse_geocode_requested);
}

MapView* MapArea::view_of(MapTab tab) const {
    if (mode_ == MapMode::flat)
        return flats[std::size_t(tab)];
    return tab == MapTab::regions ? static_cast<MapView*>(&globe_) : nullptr;
}

void MapArea::set_mode(MapMode mode) {
    mode_ = mode;
    show_offline_map_tabs(mode == MapMode::flat);
    push_shown_map();
}

void MapArea::set_map_files(std::optional<QString> regions, std::optional<QString> provinces) {
    flat(MapTab::regions).set_map_file(std::move(regions));
    flat(MapTab::provinces).set_map_file(provinces);
    flat(MapTab::wind).set_map_file(std::move(provinces));
}

void MapArea::set_current_place(const QString& label) {
    for (FlatMap* map : flats)
        map->set_current_place(label);
}

void MapArea::show_offline_map_tabs(bool shown) {
    // Hidden by taking them out of the notebook: a tab merely hidden would still be reported
    // to assistive tools as one of the notebook's pages. Their pages stay, out of sight.
    const int count_before = notebook_->count();
    for (const MapTab tab : {MapTab::provinces, MapTab::wind}) {
        QWidget* page = tab_page(tab);
        const int index = notebook_->indexOf(page);
        if (!shown) {
            if (index >= 0)
                notebook_->removeTab(index);
            continue;
        }
        if (index >= 0) {
            notebook_->setTabText(index, tab_text(tab));
            continue;
        }
        // Back at its former place: second, then third.
        const int at = std::min(int(tab), notebook_->count());
        notebook_->insertTab(at, page, tab_text(tab));
        notebook_->setTabToolTip(at, map_tab_tip(tab));
    }
    // Qt's accessible tab bar keeps the interface of every tab it has shown, by position: after
    // tabs go, those past the end would still be listed, nameless. A fresh one lists what is
    // there.
    if (notebook_->count() != count_before)
        if (QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(notebook_->tabBar()))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(bar));
}

std::optional<MapTab> MapArea::current_map_tab() const {
    QWidget* page = notebook_->currentWidget();
    for (const MapTab tab : MAP_TABS)
        if (page && page == tab_page(tab))
            return tab;
    return std::nullopt;
}

bool MapArea::show_tab(MapTab tab) {
    if (notebook_->indexOf(tab_page(tab)) < 0)
        return false;
    notebook_->setCurrentWidget(tab_page(tab));
    return true;
}

void MapArea::push_shown_map() {
    const auto tab = current_map_tab();
    globe_.set_active_canvas(mode_ == MapMode::globe && tab ? canvas(*tab) : nullptr);
    animation->set_wind_shown(mode_ == MapMode::flat && tab == MapTab::wind);
}

void MapArea::draw_map(MapTab tab) {
    if (MapView* view = view_of(tab))
        view->draw();
}

void MapArea::_on_tab_changed() {
    push_shown_map();
    const auto tab = current_map_tab();
    if (!tab)
        return;
    draw_map(*tab);
    if (*tab == MapTab::wind)
        animation->_toggle_wind_animation();
}

void MapArea::_on_canvas_click(MapTab tab, QPointF pos) {
    if (MapView* view = view_of(tab))
        view->release(pos);
}

void MapArea::after_pick(const QString& label, const QString& region, const QString& province) {
    Q_EMIT place_picked(label, region, province);
    // The selection may have changed: every flat map shows it.
    for (FlatMap* map : flats)
        map->leave();
}

void MapArea::_plot_current_city_dot() {
    for (FlatMap* map : flats)
        map->clear_current_place();
    for (const MapTab tab : MAP_TABS)
        if (MapView* view = view_of(tab))
            view->show_current_place();
}

void MapArea::_on_map_key(int key) {
    if (const auto tab = current_map_tab())
        if (MapView* view = view_of(*tab))
            view->key(key);
}

void MapArea::_on_region_enter(const QString& region_name) {
    flat(MapTab::regions).enter(region_name, QString(), std::nullopt);
}

void MapArea::_on_province_enter(const QString& prov_name, const QString& prov_sigla) {
    flat(MapTab::provinces).enter(prov_name, prov_sigla, std::nullopt);
}

void MapArea::_on_wind_province_enter(const QString& prov_name, const QString& prov_sigla,
                                      std::optional<double> kwh_val) {
    flat(MapTab::wind).enter(prov_name, prov_sigla, kwh_val);
}

void MapArea::_on_region_leave() {
    flat(MapTab::regions).leave();
}

void MapArea::_on_province_leave() {
    flat(MapTab::provinces).leave();
}

void MapArea::_on_wind_province_leave() {
    flat(MapTab::wind).leave();
}

void MapArea::_on_province_zoom(QPointF pos, int delta) {
    flat(MapTab::provinces).zoom(pos, delta);
}

void MapArea::_on_wind_zoom(QPointF pos, int delta) {
    flat(MapTab::wind).zoom(pos, delta);
}

void MapArea::reset_zoom(MapTab tab) {
    flat(tab).reset_zoom();
}

void MapArea::reset_hover() {
    set_hover_text(HOVER_DEFAULT_TEXT);
    for (FlatMap* map : flats)
        map->leave();
}

void MapArea::set_filter_reset_enabled(bool enabled) {
    reset_map_button_->setEnabled(enabled);
}

void MapArea::set_map_background(const QString& color) {
    for (Canvas* c : canvases)
        c->set_background(color);
}

void MapArea::set_hover_text(const QString& text) {
    if (text == hover_text_)
        return;
    hover_text_ = text;
    Q_EMIT hover_text_changed(hover_text_);
}

} // namespace soffiora
