#pragma once
// What the Qt benchmark programs share: an offscreen application, a program folder on the shipped
// data with every outside address closed, and a started main window.

#include "app/wind_production_tool.h"
#include "charts/enlarged_view.h"
#include "commands/installation.h"
#include "globe/globe.h"
#include "maparea/map_area.h"
#include "maps/flat_map.h"
#include "maps/wind_animation.h"
#include "model/locations.h"
#include "online/endpoints.h"
#include "online/online_services.h"
#include "panels/analysis_panel.h"
#include "panels/input_panel.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace soffiora::bench {

// The shipped data as the program folder, its fonts installed; no probe, search or download
// leaves the machine while measuring.
inline void use_shipped_data_offline() {
    const QString folder = QStringLiteral(SOFFIORA_DATA_DIR);
    set_program_folder(folder.toStdString());
    install_fonts(folder);
}

// Endpoints on a closed port of this machine.
inline Endpoints closed_endpoints() {
    const QString closed = QStringLiteral("https://127.0.0.1:9");
    Endpoints endpoints;
    endpoints.meteoblue_base_url = endpoints.nominatim_base_url = endpoints.flag_images_base_url =
        closed;
    endpoints.world_data_url = endpoints.connectivity_probe_url = closed + QStringLiteral("/x");
    return endpoints;
}

// Runs the event loop until the window's start-up has finished; false after the time limit.
inline bool run_until_started(const WindProductionTool& window, int limit_ms = 20000) {
    QDeadlineTimer deadline(limit_ms);
    while (!window.startup_complete()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A new main window, started.
inline std::unique_ptr<WindProductionTool> started_window() {
    auto window = std::make_unique<WindProductionTool>(closed_endpoints());
    run_until_started(*window);
    return window;
}

// The window a benchmark program shares between its benchmarks. It must go before the
// application does: a window left to the exit handlers outlives the QApplication and crashes.
inline std::unique_ptr<WindProductionTool>& shared_window() {
    static std::unique_ptr<WindProductionTool> window;
    return window;
}

// The main of every benchmark program with widgets.
inline int run_offscreen(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A first start: no settings, downloads or saved data of an earlier run (a remembered place
    // would start on its country's maps instead of the globe).
    const QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qputenv(name, QFile::encodeName(home.path() + QLatin1Char('/') + QLatin1String(name)));
    QApplication app(argc, argv);
    use_shipped_data_offline();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared_window().reset();
    return 0;
}

} // namespace soffiora::bench
