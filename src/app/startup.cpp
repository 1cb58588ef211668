// Start-up: the hidden window, the splash, the loader's steps on a worker of the online services
// and the hand-over of what they read to the GUI thread, and the tear-down that lets the program
// end as soon as the window closes.
#include "app/offline_choices.h"
#include "app/settings.h"
#include "app/shell_rules.h"
#include "app/startup_splash.h"
#include "app/wind_production_tool.h"
#include "app/window_frame.h"
#include "globe/globe.h"
#include "model/outside_file.h"
#include "online/debug_log.h"
#include "online/online_services.h"
#include "online/table_load.h"
#include "online/world_data.h"
#include "panels/accessibility.h"
#include "panels/analysis_panel.h"
#include "panels/dialogs.h"
#include "panels/input_panel.h"
#include "panels/place_choice.h"
#include "panels/place_controller.h"
#include "panels/theme.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <exception>
#include <memory>

namespace soffiora {

namespace {

// A shipped picture (the logo, a flag), read as every outside file is; null when there is none
// that reads.
QImage read_picture(const QString& name, std::uintmax_t max_bytes) {
    const FileRead file = read_outside_file(program_file(name.toStdString()), max_bytes);
    QImage image;
    if (file.ok)
        image.loadFromData(
            QByteArray::fromRawData(file.bytes.data.get(), qsizetype(file.bytes.size)));
    return image;
}

// A start-up step that could not be done: one entry in the debug log, and start-up goes on.
void log_startup_failure(const QString& step, const QString& why) {
    log_msg(debug_log_path(), QStringLiteral("start-up"),
            QStringLiteral("%1 failed: %2").arg(step, why));
}

// Anything a start-up step throws ends that step only, with an entry in the debug log: start-up
// always reaches the window.
template <typename Fn> void guarded(const char* step, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log_startup_failure(QString::fromLatin1(step), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        log_startup_failure(QString::fromLatin1(step), QStringLiteral("unknown exception"));
    }
}

// What the loader reads in its first step.
struct LoadedTable {
    LocationTable table;
    TableLoadNotes notes;
};

// What the loader reads in its second step, beside the location table.
struct LoadedExtras {
    std::map<Country, QImage> flags; // every country's; a blank one where there is none
    QStringList names;
    QStringList folded_names;                        // the names as the search compares them
    std::map<Country, PlaceController::Peaks> peaks; // every country's
};

} // namespace

WindProductionTool::WindProductionTool(Endpoints endpoints) {
    // 1. The window stays hidden until start-up ends (it is never shown before).
    setVisible(false);
    install_accessibility_extras();
    apply_application_theme(true);

    // 2. The splash.
    auto* splash = new StartupSplash;
    // 3. Shown now; the event loop draws it before the loader starts (below).
    splash->show();
    splash_ref = splash;

    // 4. The main window.
    setWindowTitle(tr("Tool produzione turbine eoliche"));
    resize(1220, 860);
    setMinimumSize(MINIMUM_WINDOW_SIZE);

    // 5-7. Theme (already applied above, so the splash is drawn once), state, logo and icon.
    shared.current_theme = Theme::dark;
    // The parts that live before the panels: the loader runs on the online services' workers and
    // hands the globe its outlines.
    globe_part = new Globe(shared, this);
    online_part = new OnlineServices(std::move(endpoints), this);
    places_part = new PlaceController(shared, this);
    // The save dialogs start in the folder of the last export, which the settings keep.
    set_export_folder_memory({&last_export_folder, &remember_export_folder});
    logo_image = load_logo();
    if (!logo_image.isNull()) {
        const QIcon icon(QPixmap::fromImage(logo_image));
        setWindowIcon(icon);
        QApplication::setWindowIcon(icon); // every later top-level window too
    }

    // 9. The loader, once the event loop has drawn the splash; its steps run on workers and
    // hand back what they read.
    const Country start_country = shared.selected_country.get();
    QTimer::singleShot(0, this, [this, start_country] { _threaded_init_loader(start_country); });
}

WindProductionTool::~WindProductionTool() {
    // The loader's steps and the requests still running are cancelled and their threads joined
    // before any widget goes; what they handed back and has not run yet is dropped.
    delete online_part;
    online_part = nullptr;
    delete splash_ref;
    splash_ref = nullptr;
    // Widgets go while the settings they are bound to still exist, and send nothing to this
    // half-destroyed window on their way out (a tab widget reports its tab changes, say).
    if (QWidget* content = centralWidget()) {
        const auto children = content->findChildren<QObject*>();
        for (QObject* child : children)
            QObject::disconnect(child, nullptr, this, nullptr);
        QObject::disconnect(content, nullptr, this, nullptr);
        delete takeCentralWidget();
    }
}

QImage WindProductionTool::load_logo() const {
    const QImage image = read_picture(LOGO_FILE, MAX_LOGO_FILE_BYTES);
    if (image.isNull())
        return {};
    return subsample_image(image, LOGO_SCALE);
}

void WindProductionTool::_update_splash_status(const QString& text, int percent) {
    if (splash_ref)
        splash_ref->_apply_splash_update(text, percent);
}

// The loader's three steps each run on a worker and read files into values of their own; each
// hands them back to the GUI thread, which shows the next splash step and starts the next one.
// No worker touches a widget or a field of the window or its parts.
void WindProductionTool::_threaded_init_loader(Country start_country) {
    _update_splash_status(tr("Caricamento database comuni italiani... %1%").arg(20), 20);
    online_part->run_task(
        [](const std::atomic<bool>&) {
            auto loaded = std::make_shared<LoadedTable>();
            guarded("reading the location table", [&] {
                loaded->table = load_location_table(loaded->notes);
                log_table_notes(debug_log_path(), loaded->notes);
            });
            return std::shared_ptr<const LoadedTable>(std::move(loaded));
        },
        this,
        [this, start_country](std::shared_ptr<const LoadedTable> loaded) {
            _update_splash_status(tr("Caricamento parametri e bandiere... %1%").arg(40), 40);
            online_part->run_task(
                [loaded, start_country](const std::atomic<bool>& cancelled) {
                    const LocationTable* table = &loaded->table;
                    LoadedExtras extras;
                    for (const CountryRow& country : countries()) {
                        QImage image;
                        if (!country.flag.isEmpty() && !cancelled.load())
                            image = read_picture(country.flag, MAX_FLAG_FILE_BYTES);
                        if (image.isNull()) {
                            image = QImage(16, 11, QImage::Format_ARGB32);
                            image.fill(Qt::transparent);
                        }
                        extras.flags[country.id] = image;
                    }
                    guarded("listing the places", [&] {
                        extras.names = location_names_for(*table, start_country);
                        extras.folded_names = folded_names(extras.names);
                        for (const CountryRow& country : countries())
                            extras.peaks[country.id] =
                                province_peaks(*table, peak_predicate(country.id));
                    });
                    return std::make_shared<LoadedExtras>(std::move(extras));
                },
                this,
                [this, loaded](std::shared_ptr<LoadedExtras> extras) {
                    _update_splash_status(
                        tr("Caricamento confini geografici globali... %1%").arg(60), 60);
                    _install_loaded_tables(loaded->table);
                    places_part->set_country_data(std::move(extras->flags),
                                                  std::move(extras->peaks));
                    places_part->set_country_places(std::move(extras->names),
                                                    std::move(extras->folded_names));
                    table_problem = loaded->notes.problem;
                    table_empty = loaded->notes.empty_file;
                    load_world_land_data(unread_rows_text(loaded->notes.unread_rows));
                });
        });
}

void WindProductionTool::load_world_land_data(const QString& table_note) {
    // Read on the GUI thread, handed to the worker by value.
    const QString data_folder = QString::fromStdString(program_folder());
    const QString cache = cache_folder();
    const QString url = online_part->endpoints().world_data_url;
    const bool may_download = !offline_only();
    online_part->run_task(
        [data_folder, cache, url, may_download](const std::atomic<bool>& cancelled) {
            return load_world_data(data_folder, cache, url, may_download, &cancelled);
        },
        this,
        [this, table_note](Outcome<WorldData> outlines) {
            if (outlines)
                globe_part->set_outlines(std::move(outlines).value());
            else
                log_startup_failure(QStringLiteral("reading the world outlines"), outlines.error());
            _update_splash_status(tr("Elaborazione parametri geografici... %1%").arg(80), 80);
            _update_splash_status(tr("Costruzione interfaccia grafica... %1%").arg(100), 100);
            const QStringList list = places_part->country_places();
            QTimer::singleShot(50, this, [this, list, table_note] {
                _finalize_startup(list);
                // Said once, in the first result's details; the next result replaces it.
                inputs_part->add_details_note(table_note);
            });
        });
}

void WindProductionTool::_install_loaded_tables(LocationTable table) {
    shared.locations = std::move(table);
}

void WindProductionTool::_finalize_startup(const QStringList& location_names) {
    if (shared.location.get().isEmpty() && !location_names.isEmpty())
        shared.location.set(location_names.constFirst());
    // What the last run left. Its language first, so that the window is built in it once
    // rather than built and then said again.
    QString settings_problem;
    const RememberedState remembered = read_remembered_state(&settings_problem);
    if (!settings_problem.isEmpty())
        log_startup_failure(QStringLiteral("reading the settings"), settings_problem);
    apply_remembered_language(remembered);
    _build_ui(location_names);
    if (offline_only())
        inputs_part->set_offline();
    // The saved place and its result at once; nothing saved (or nothing usable) is a first
    // start, in "Italia" under --offline.
    guarded("the first calculation", [this, &remembered] {
        if (!restore_settings(remembered) && !start_in_offline_country(*this))
            calculate();
    });
    guarded("the comparison", [this] { restore_comparison(); });
    guarded("starting the globe", [this] { globe_part->_rotate_globe_loop(); });
    escape_shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape_shortcut, &QShortcut::activated, analysis_part,
            &AnalysisPanel::_close_fullscreen);
    choose_map_mode();
    guarded("starting the connectivity cycle", [this] { online_part->check_internet_loop(); });
    delete splash_ref;
    splash_ref = nullptr;
    if (remembered.window_geometry) {
        // On the screen it was on, when that screen is still there.
        const QScreen* where = QGuiApplication::screenAt(remembered.window_geometry->center());
        if (!where)
            where = QGuiApplication::primaryScreen();
        setGeometry(where ? fit_window_to_screen(*remembered.window_geometry,
                                                 where->availableGeometry(), minimumSize())
                          : *remembered.window_geometry);
    } else if (const QScreen* where = screen())
        resize(initial_window_size(sizeHint(), where->availableGeometry().size()));
    if (remembered.maximized)
        showMaximized();
    else
        show();
    fit_frame_when_framed(this);
    keep_settings();
    startup_done = true;
    Q_EMIT startup_finished();
}

} // namespace soffiora
