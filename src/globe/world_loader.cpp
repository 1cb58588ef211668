// Start-up step of the world outlines; runs on the loader thread before the window exists.
#include "globe/globe.h"
#include "online/endpoints.h"

#include <QCoreApplication>
#include <QThread>

namespace soffiora {

void Globe::load_world_land_data() {
    world_countries_polygons.clear();
    highlighted_country_name.reset();
    // The download waits on its own event loop: never on the GUI thread.
    const QCoreApplication* app = QCoreApplication::instance();
    const bool may_download = app && QThread::currentThread() != app->thread();
    WorldData data =
        load_world_data(QString::fromStdString(program_folder()), WORLD_DATA_URL, may_download);
    world_polygons = std::move(data.polygons);
    world_countries_polygons = std::move(data.countries);
    globe_outline_cache.update(world_polygons); // the first frame need not work it out
}

} // namespace soffiora

namespace soffiora {

void Globe::set_outlines(WorldData data) {
    world_polygons = std::move(data.polygons);
    world_countries_polygons = std::move(data.countries);
    globe_outline_cache.update(world_polygons);
}

} // namespace soffiora
