// Country choice, search-as-you-type and the geographical filter of the place list.
#include "app/bind.h"
#include "app/shell_rules.h"
#include "app/wind_production_tool.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

namespace soffiora {

QStringList WindProductionTool::get_filtered_location_names() const {
    return location_names_for(locations, selected_country);
}

void WindProductionTool::on_country_changed() {
    selected_country = country_var.get();
    const CountryFiles* files = country_files(selected_country);

    // The flag, read anew; the blank one prepared at start-up when there is none to read.
    QImage image;
    if (files && !files->flag.isEmpty()) {
        const QString path = QString::fromStdString(program_file(files->flag.toStdString()));
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.size() < (4 << 20))
            image.loadFromData(file.readAll());
    }
    if (image.isNull())
        image = flags[selected_country];
    flag_img = image;
    if (flag_label)
        flag_label->setPixmap(QPixmap::fromImage(flag_img));

    if (notebook) {
        const int province_index = notebook->indexOf(province_tab);
        const int wind_index = notebook->indexOf(wind_tab);
        if (province_index >= 0 && wind_index >= 0) {
            const bool online = selected_country == ONLINE_COUNTRY;
            notebook->setTabVisible(province_index, !online);
            notebook->setTabVisible(wind_index, !online);
            if (!online) {
                notebook->setTabText(province_index, QStringLiteral("Mappa Province"));
                notebook->setTabText(wind_index, QStringLiteral("Mappa del Vento"));
            }
        }
    }

    reg_map_file.reset();
    prov_map_file.reset();
    if (files && !files->regioni.isEmpty())
        reg_map_file = files->regioni;
    if (files && !files->province.isEmpty())
        prov_map_file = files->province;

    selected_region.reset();
    selected_province.reset();

    filtered_location_names = get_filtered_location_names();
    location.set(filtered_location_names.isEmpty() ? QString()
                                                   : filtered_location_names.constFirst());
    if (location_combo)
        set_combo_values(location_combo, filtered_location_names, location.get());

    province_wind = province_peaks(locations, peak_predicate(selected_country));

    _draw_region_map();
    _draw_province_map();
    _draw_wind_map();
    calculate();
}

void WindProductionTool::_filter_locations() {
    if (selected_country == ONLINE_COUNTRY) {
        if (location_combo)
            set_combo_values(location_combo, {QStringLiteral("Premi INVIO per cercare online...")},
                             location.get());
        return;
    }
    const QStringList result = filter_location_names(
        filtered_location_names, locations, search_text.get(), selected_region, selected_province);
    if (location_combo)
        set_combo_values(location_combo, result, location.get());
    if (!result.isEmpty()) {
        if (result.contains(location.get()))
            return;
        location.set(result.constFirst());
        calculate();
        return;
    }
    location.set(QString());
    result_text.set(QStringLiteral("Nessuna località trovata."));
    details_text.set(QString());
    _plot_current_city_dot();
}

void WindProductionTool::reset_geographical_filters() {
    selected_region.reset();
    selected_province.reset();
    if (reset_map_button)
        reset_map_button->setEnabled(false);
    hover_region_text.set(QStringLiteral("Passa il mouse sulla mappa per i dettagli"));
    _on_region_leave();
    _on_province_leave();
    _on_wind_province_leave();
    _filter_locations();
}

} // namespace soffiora
