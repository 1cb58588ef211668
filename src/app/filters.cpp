// Country choice, search-as-you-type and the geographical filter of the place list.
#include "app/bind.h"
#include "app/place_choice.h"
#include "app/shell_rules.h"
#include "app/wind_production_tool.h"
#include "maps/flat_maps.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace soffiora {

QStringList WindProductionTool::get_filtered_location_names() const {
    return location_names_for(shared.locations, shared.selected_country.get());
}

void WindProductionTool::show_offline_map_tabs(bool shown) {
    if (!w.notebook)
        return;
    // Hidden by taking them out of the notebook: a tab merely hidden would still be reported
    // to assistive tools as one of the notebook's pages. Their pages stay, out of sight.
    const int count_before = w.notebook->count();
    const std::pair<QWidget*, QString> tabs[] = {{w.province_tab, QStringLiteral("Mappa Province")},
                                                 {w.wind_tab, QStringLiteral("Mappa del Vento")}};
    for (const auto& [tab, text] : tabs) {
        const int index = w.notebook->indexOf(tab);
        if (!shown) {
            if (index >= 0)
                w.notebook->removeTab(index);
            continue;
        }
        if (index >= 0) {
            w.notebook->setTabText(index, text);
            continue;
        }
        // Back at its former place: second, then third.
        const int place = tab == w.province_tab ? int(MapTab::provinces) : int(MapTab::wind);
        const int at = std::min(place, w.notebook->count());
        w.notebook->insertTab(at, tab, text);
        w.notebook->setTabToolTip(
            at, map_tab_tip(tab == w.province_tab ? MapTab::provinces : MapTab::wind));
    }
    // Qt's accessible tab bar keeps the interface of every tab it has shown, by position: after
    // tabs go, those past the end would still be listed, nameless. A fresh one lists what is
    // there.
    if (w.notebook->count() != count_before)
        if (QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.notebook->tabBar()))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(bar));
}

void WindProductionTool::on_country_changed() {
    const CountryFiles* files = country_files(shared.selected_country.get());

    // The flag, read anew; the blank one prepared at start-up when there is none to read.
    QImage image;
    if (files && !files->flag.isEmpty()) {
        const QString path = QString::fromStdString(program_file(files->flag.toStdString()));
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.size() < (4 << 20))
            image.loadFromData(file.readAll());
    }
    if (image.isNull())
        image = flags[shared.selected_country.get()];
    flag_img = image;
    if (w.flag_label)
        w.flag_label->setPixmap(QPixmap::fromImage(flag_img));

    show_offline_map_tabs(!shared.online_places());

    std::optional<QString> reg_map_file, prov_map_file;
    if (files && !files->regioni.isEmpty())
        reg_map_file = files->regioni;
    if (files && !files->province.isEmpty())
        prov_map_file = files->province;
    maps_part->set_map_files(reg_map_file, prov_map_file);

    shared.selected_region.reset();
    shared.selected_province.reset();
    follow_ranking_scope();

    filtered_location_names = get_filtered_location_names();
    vals.location.set(filtered_location_names.isEmpty() ? QString()
                                                        : filtered_location_names.constFirst());
    if (w.location_combo)
        set_combo_values(w.location_combo, filtered_location_names, vals.location.get());

    shared.province_wind =
        province_peaks(shared.locations, peak_predicate(shared.selected_country.get()));

    draw_map(MapTab::regions);
    draw_map(MapTab::provinces);
    draw_map(MapTab::wind);
    calculate();
}

void WindProductionTool::_filter_locations() {
    if (shared.online_places()) {
        if (w.location_combo)
            set_combo_values(w.location_combo,
                             {QStringLiteral("Premi INVIO per cercare online...")},
                             vals.location.get());
        return;
    }
    const QStringList result =
        filter_location_names(filtered_location_names, shared.locations, vals.search_text.get(),
                              shared.selected_region, shared.selected_province);
    if (w.location_combo)
        set_combo_values(w.location_combo, result, vals.location.get());
    if (!result.isEmpty()) {
        const QString chosen = choose_current_place(result, shared.locations,
                                                    vals.search_text.get(), vals.location.get());
        if (chosen == vals.location.get())
            return;
        vals.location.set(chosen);
        calculate();
        return;
    }
    vals.location.set(QString());
    set_exportable_result(std::nullopt); // the message stands where the result was
    vals.result_text.set(QStringLiteral("Nessuna località trovata."));
    vals.details_text.set(QString());
    _plot_current_city_dot();
}

void WindProductionTool::reset_geographical_filters() {
    shared.selected_region.reset();
    shared.selected_province.reset();
    if (w.reset_map_button)
        w.reset_map_button->setEnabled(false);
    maps_part->reset_hover_text();
    maps_part->_on_region_leave();
    maps_part->_on_province_leave();
    maps_part->_on_wind_province_leave();
    follow_ranking_scope();
    _filter_locations();
}

} // namespace soffiora
