// The window's side of the ranking ("Classifica località"): what it lists follows the country,
// the geographical filter, the turbine size and the quantity; a chosen row becomes the window's
// place.
#include "app/ranking_dialog.h"
#include "app/shell_rules.h"
#include "app/wind_production_tool.h"
#include "estimate/estimate_rules.h"
#include "maparea/map_area.h"
#include "panels/input_panel.h"

namespace soffiora {

RankingScope WindProductionTool::ranking_scope() const {
    RankingScope scope;
    // The place list's filter: the region when one is set, else the province.
    if (shared.selected_region && !shared.selected_region->isEmpty())
        scope.filter.region = *shared.selected_region;
    else if (shared.selected_province && !shared.selected_province->isEmpty())
        scope.filter.province = *shared.selected_province;
    scope.kw = inputs_part->turbine_kw();
    if (const std::optional<long long> quantity = parse_quantity(inputs_part->quantity()))
        scope.quantity = *quantity;
    else if (ranking)
        scope.quantity = ranking->scope().quantity;
    return scope;
}

void WindProductionTool::follow_ranking_scope() {
    const bool offline_places = !shared.online_places();
    if (inputs_part)
        inputs_part->set_ranking_available(offline_places);
    if (!ranking)
        return;
    if (!offline_places)
        ranking->hide();
    else if (ranking->isVisible())
        ranking->set_scope(ranking_scope());
}

void WindProductionTool::open_ranking() {
    if (shared.online_places())
        return;
    if (!ranking) {
        ranking = new RankingDialog(shared.locations, this);
        connect(ranking, &RankingDialog::place_chosen, this,
                &WindProductionTool::choose_table_place);
        connect(ranking, &RankingDialog::filter_chosen, this,
                &WindProductionTool::set_geographical_filter);
    }
    ranking->set_scope(ranking_scope());
    if (ranking->isVisible()) {
        ranking->raise();
        ranking->activateWindow();
    } else
        ranking->show();
}

void WindProductionTool::set_geographical_filter(const QString& region, const QString& province) {
    if (shared.online_places())
        return;
    // San Marino's or the Vatican's places while Italy is shown: their country first (which
    // clears the filter), as for a chosen row.
    if (!region.isEmpty() || !province.isEmpty()) {
        for (const auto& [label, record] : shared.locations) {
            const bool in_filter = region.isEmpty()
                                       ? QString::fromUtf8(record.province) == province
                                       : QString::fromUtf8(record.region) == region;
            if (!in_filter)
                continue;
            if (!belongs_to_country(record, shared.selected_country.get()))
                for (const CountryFiles& country : COUNTRIES_DATA)
                    if (country.name != ONLINE_COUNTRY && belongs_to_country(record, country.name)) {
                        shared.selected_country.set(country.name);
                        on_country_changed();
                        break;
                    }
            break;
        }
    }
    shared.selected_region = region.isEmpty() ? std::nullopt : std::optional<QString>(region);
    shared.selected_province =
        province.isEmpty() ? std::nullopt : std::optional<QString>(province);
    map_part->set_filter_reset_enabled(!region.isEmpty() || !province.isEmpty());
    follow_ranking_scope();
    _filter_locations();
}

void WindProductionTool::choose_table_place(const QString& label) {
    const auto it = shared.locations.find(label.toStdString());
    if (it == shared.locations.end() || shared.online_places())
        return;
    // A place of San Marino chosen from the whole table while Italy is shown: its country first.
    if (!belongs_to_country(it->second, shared.selected_country.get())) {
        for (const CountryFiles& country : COUNTRIES_DATA) {
            if (country.name != ONLINE_COUNTRY && belongs_to_country(it->second, country.name)) {
                shared.selected_country.set(country.name);
                on_country_changed();
                break;
            }
        }
    }
    show_chosen_place(label);
}

void WindProductionTool::show_chosen_place(const QString& label) {
    // A place chosen on a map or in the ranking: the search text that led elsewhere is cleared,
    // and the list shows the places of the geographical filter with it current.
    inputs_part->set_search_text(QString());
    QStringList listed = filter_location_names(filtered_location_names, shared.locations, QString(),
                                               shared.selected_region, shared.selected_province);
    if (!listed.contains(label)) {
        // A click that found a place beyond the filter, or beyond the country's list.
        listed = filtered_location_names;
        if (!listed.contains(label))
            listed.append(label);
    }
    shared.location.set(label);
    inputs_part->show_places(listed);
    calculate();
}

} // namespace soffiora
