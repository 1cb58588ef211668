// The window's side of the place selection: what the PlaceController says that only the
// window shows (no place found), and the maps' reset of the geographical filter.
#include "app/wind_production_tool.h"
#include "maparea/map_area.h"
#include "panels/input_panel.h"
#include "panels/place_controller.h"

namespace soffiora {

void WindProductionTool::reset_geographical_filters() {
    places_part->reset_filter();
}

void WindProductionTool::show_nothing_found(const QString& message) {
    show_no_result(); // the message stands where the result was
    inputs_part->show_message(message);
    inputs_part->show_texts(message, QString()); // the message first, then the details cleared
    map_part->_plot_current_city_dot();
    // The one message the place selection sends, said again in a new language.
    message_again = [this] { inputs_part->show_texts(NO_PLACE_FOUND, QString()); };
}

} // namespace soffiora
