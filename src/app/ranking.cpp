// The window's side of the ranking ("Classifica località"): what it lists follows the country,
// the geographical filter, the turbine size and the quantity; a chosen row becomes the window's
// place.
#include "app/wind_production_tool.h"
#include "estimate/estimate_rules.h"
#include "panels/input_panel.h"
#include "panels/place_controller.h"
#include "panels/ranking_dialog.h"

namespace soffiora {

RankingScope WindProductionTool::ranking_scope() const {
    RankingScope scope;
    // The place list's filter: the region when one is set, else the province.
    scope.filter.region = places_part->filter_region();
    scope.filter.province = places_part->filter_province();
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
        connect(ranking, &RankingDialog::place_chosen, places_part,
                &PlaceController::choose_table_place);
        connect(ranking, &RankingDialog::filter_chosen, places_part, &PlaceController::set_filter);
        connect(ranking, &RankingDialog::compare_chosen, this,
                &WindProductionTool::add_ranked_place_to_comparison);
    }
    ranking->set_scope(ranking_scope());
    if (ranking->isVisible()) {
        ranking->raise();
        ranking->activateWindow();
    } else
        ranking->show();
}

} // namespace soffiora
