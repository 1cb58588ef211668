// Country choice, search-as-you-type and the geographical filter of the place list.
#include "app/place_choice.h"
#include "app/shell_rules.h"
#include "app/wind_production_tool.h"
#include "maparea/map_area.h"
#include "model/outside_file.h"
#include "panels/input_panel.h"

#include <algorithm>
#include <utility>

namespace soffiora {

QStringList WindProductionTool::get_filtered_location_names() const {
    return location_names_for(shared.locations, shared.selected_country.get());
}

void WindProductionTool::on_country_changed() {
    const CountryFiles* files = country_files(shared.selected_country.get());

    // The flag, read anew; the blank one prepared at start-up when there is none to read.
    QImage image;
    if (files && !files->flag.isEmpty()) {
        const FileRead file =
            read_outside_file(program_file(files->flag.toStdString()), MAX_FLAG_FILE_BYTES);
        if (file.ok)
            image.loadFromData(
                QByteArray::fromRawData(file.bytes.data.get(), qsizetype(file.bytes.size)));
    }
    if (image.isNull())
        image = flags[shared.selected_country.get()];
    flag_img = image;
    inputs_part->show_flag(flag_img);

    choose_map_mode();

    std::optional<QString> reg_map_file, prov_map_file;
    if (files && !files->regioni.isEmpty())
        reg_map_file = files->regioni;
    if (files && !files->province.isEmpty())
        prov_map_file = files->province;
    map_part->set_map_files(reg_map_file, prov_map_file);

    shared.selected_region.reset();
    shared.selected_province.reset();
    follow_ranking_scope();

    filtered_location_names = get_filtered_location_names();
    folded_location_names = folded_names(filtered_location_names);
    shared.location.set(filtered_location_names.isEmpty() ? QString()
                                                          : filtered_location_names.constFirst());
    inputs_part->show_places(filtered_location_names);

    shared.province_wind =
        province_peaks(shared.locations, peak_predicate(shared.selected_country.get()));

    for (const MapTab tab : MAP_TABS)
        map_part->draw_map(tab);
    calculate();
}

void WindProductionTool::_filter_locations() {
    if (shared.online_places()) {
        inputs_part->show_places({QStringLiteral("Premi INVIO per cercare online...")});
        return;
    }
    const QStringList result = filter_location_names(
        filtered_location_names, shared.locations, inputs_part->search_text(),
        shared.selected_region, shared.selected_province, &folded_location_names);
    inputs_part->show_places(result);
    if (!result.isEmpty()) {
        const QString chosen = choose_current_place(
            result, shared.locations, inputs_part->search_text(), shared.location.get());
        if (chosen == shared.location.get())
            return;
        shared.location.set(chosen);
        calculate();
        return;
    }
    shared.location.set(QString());
    show_no_result(); // the message stands where the result was
    const QString nothing = QStringLiteral("Nessuna località trovata.");
    inputs_part->show_message(nothing);
    inputs_part->show_texts(nothing, QString()); // the message first, then the details cleared
    map_part->_plot_current_city_dot();
}

void WindProductionTool::reset_geographical_filters() {
    shared.selected_region.reset();
    shared.selected_province.reset();
    map_part->set_filter_reset_enabled(false);
    map_part->reset_hover();
    follow_ranking_scope();
    _filter_locations();
}

} // namespace soffiora
