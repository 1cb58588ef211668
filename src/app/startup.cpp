// Start-up: the hidden window, the splash, the loader thread and the hand-over to the GUI
// thread, and the tear-down that lets the program end as soon as the window closes.
#include "app/accessibility.h"
#include "app/offline_choices.h"
#include "app/shell_rules.h"
#include "app/theme.h"
#include "app/wind_production_tool.h"
#include "globe/globe.h"
#include "online/debug_log.h"
#include "online/online_services.h"
#include "online/table_load.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace soffiora {

namespace {

constexpr int SPLASH_W = 450;
constexpr int SPLASH_H = 310;
const char* const SPLASH_BG = "#0c1d2d";

QString program_path(const QString& name) {
    return QString::fromStdString(program_file(name.toStdString()));
}

// Anything a loader step throws ends that step only: start-up always reaches the window.
template <typename Fn> void guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception&) {
    } catch (...) {
    }
}

QLabel* splash_label(const QString& text, const QFont& font, const QString& color,
                     QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: %2;").arg(color, QString::fromLatin1(SPLASH_BG)));
    return label;
}

} // namespace

WindProductionTool::WindProductionTool() {
    // 1. The window stays hidden until start-up ends (it is never shown before).
    setVisible(false);
    install_accessibility_extras();
    apply_application_theme(true);

    // 2. The splash.
    auto* splash = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    splash->setAttribute(Qt::WA_DeleteOnClose, false);
    splash->setObjectName(QStringLiteral("splash"));
    splash->setFixedSize(SPLASH_W, SPLASH_H);
    splash->setStyleSheet(
        QStringLiteral("QWidget#splash { background: %1; }").arg(QString::fromLatin1(SPLASH_BG)));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        splash->move(centred_origin(g.width(), g.height(), SPLASH_W, SPLASH_H));
    }
    auto* column = new QVBoxLayout(splash);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QFont title_font(QStringLiteral("Segoe UI"), 18, QFont::Bold);
    QFont subtitle_font(QStringLiteral("Segoe UI"), 11);
    QFont status_font(QStringLiteral("Segoe UI"), 9);
    status_font.setItalic(true);
    column->addSpacing(45);
    column->addWidget(
        splash_label(QStringLiteral("ORLUME WIND & SOLAR"), title_font, "#2ebd5e", splash));
    column->addSpacing(5 + 5);
    column->addWidget(splash_label(QStringLiteral("Analizzatore Climatico Globale 3D"),
                                   subtitle_font, "white", splash));
    column->addSpacing(5 + 25);
    progress_bar = new QProgressBar(splash);
    progress_bar->setRange(0, 100);
    progress_bar->setValue(0);
    progress_bar->setTextVisible(false);
    progress_bar->setFixedWidth(320);
    progress_bar->setFixedHeight(14);
    column->addWidget(progress_bar, 0, Qt::AlignHCenter);
    column->addSpacing(5 + 10);
    lbl_status = splash_label(QStringLiteral("Avvio inizializzazione... 0%"), status_font,
                              "#888888", splash);
    column->addWidget(lbl_status);
    column->addSpacing(10);
    column->addStretch(1);

    // 3. Drawn at once, before the loader starts.
    splash->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    splash_ref = splash;

    // 4. The main window.
    setWindowTitle(QStringLiteral("Tool produzione turbine eoliche"));
    resize(1220, 860);
    setMinimumSize(MINIMUM_WINDOW_SIZE);

    // 5-7. Theme (already applied above, so the splash is drawn once), state, logo and icon.
    shared.current_theme = QStringLiteral("dark");
    // The parts that live before the panels: the loader fills the globe's outlines.
    globe_part = new Globe(shared, this);
    online_part = new OnlineServices(this);
    logo_image = load_logo();
    if (!logo_image.isNull()) {
        const QIcon icon(QPixmap::fromImage(logo_image));
        setWindowIcon(icon);
        QApplication::setWindowIcon(icon); // every later top-level window too
    }

    // 9. The loader, on a thread of its own; it reports back through queued steps only.
    const QString start_country = shared.selected_country;
    loader_thread =
        QThread::create([this, start_country] { _threaded_init_loader(start_country); });
    loader_thread->setObjectName(QStringLiteral("loader"));
    loader_thread->start();
}

WindProductionTool::~WindProductionTool() {
    if (loader_thread) {
        // Interrupt the remaining steps and any event loop a step waits in (a download).
        loader_thread->requestInterruption();
        loader_thread->quit();
        loader_thread->wait();
        delete loader_thread;
        loader_thread = nullptr;
    }
    delete splash_ref;
    splash_ref = nullptr;
    // Requests still running are cancelled and their threads joined before any widget goes.
    delete online_part;
    online_part = nullptr;
    connectivity_workers.reset();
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
    const QString path = program_path(LOGO_FILE);
    if (!QFile::exists(path))
        return {};
    const QImage image(path);
    if (image.isNull())
        return {};
    return subsample_image(image, LOGO_SCALE);
}

void WindProductionTool::_update_splash_status(const QString& text, int percent) {
    // Any thread: the update is applied by the GUI thread, and dropped if the window is gone.
    QMetaObject::invokeMethod(
        this, [this, text, percent] { _apply_splash_update(text, percent); }, Qt::QueuedConnection);
}

void WindProductionTool::_apply_splash_update(const QString& text, int percent) {
    if (!splash_ref)
        return;
    if (lbl_status)
        lbl_status->setText(text);
    if (progress_bar)
        progress_bar->setValue(percent);
}

void WindProductionTool::_threaded_init_loader(const QString& start_country) {
    // The loader reads files and builds its tables in locals; it touches no widget and no field
    // of the window (but the globe's outlines, which nothing reads before the window is built).
    const auto stop = [] { return QThread::currentThread()->isInterruptionRequested(); };

    _update_splash_status(QStringLiteral("Caricamento database comuni italiani... 20%"), 20);
    auto table = std::make_shared<LocationTable>();
    auto notes = std::make_shared<TableLoadNotes>();
    guarded([&] {
        *table = load_location_table(*notes);
        log_table_notes(debug_log_path(), *notes);
    });
    if (stop())
        return;

    _update_splash_status(QStringLiteral("Caricamento parametri e bandiere... 40%"), 40);
    auto flag_files = std::make_shared<std::vector<QByteArray>>();
    for (const auto& country : COUNTRIES_DATA) {
        QByteArray bytes;
        if (!country.flag.isEmpty()) {
            QFile file(program_path(country.flag));
            // A flag is a few hundred bytes; anything huge is not one.
            if (file.open(QIODevice::ReadOnly) && file.size() < (4 << 20))
                bytes = file.readAll();
        }
        flag_files->push_back(bytes);
    }
    auto names = std::make_shared<QStringList>();
    auto peaks = std::make_shared<std::map<std::string, double>>();
    guarded([&] {
        *names = location_names_for(*table, start_country);
        *peaks = province_peaks(*table, peak_predicate(QStringLiteral("Italia")));
    });
    if (stop())
        return;

    _update_splash_status(QStringLiteral("Caricamento confini geografici globali... 60%"), 60);
    guarded([this] { globe_part->load_world_land_data(); });
    if (stop())
        return;

    _update_splash_status(QStringLiteral("Elaborazione parametri geografici... 80%"), 80);
    _update_splash_status(QStringLiteral("Costruzione interfaccia grafica... 100%"), 100);

    QMetaObject::invokeMethod(
        this,
        [this, table, peaks, flag_files, names, notes] {
            _install_loaded_tables(std::move(*table), std::move(*peaks), *flag_files);
            table_problem = notes->problem;
            filtered_location_names = *names;
            const QStringList list = *names;
            const QString note = unread_rows_text(notes->unread_rows);
            QTimer::singleShot(50, this, [this, list, note] {
                _finalize_startup(list);
                // Said once, in the first result's details; the next result replaces it.
                if (!note.isEmpty()) {
                    const QString details = vals.details_text.get();
                    vals.details_text.set(details.isEmpty() ? note
                                                            : details + QLatin1Char('\n') + note);
                }
            });
        },
        Qt::QueuedConnection);
}

void WindProductionTool::_install_loaded_tables(LocationTable table,
                                                std::map<std::string, double> peaks,
                                                const std::vector<QByteArray>& flag_files) {
    shared.locations = std::move(table);
    shared.province_wind = std::move(peaks);
    flags.clear();
    for (size_t i = 0; i < COUNTRIES_DATA.size(); ++i) {
        QImage image;
        if (i < flag_files.size() && !flag_files[i].isEmpty())
            image.loadFromData(flag_files[i]);
        if (image.isNull()) {
            image = QImage(16, 11, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        flags[COUNTRIES_DATA[i].name] = image;
    }
}

void WindProductionTool::_finalize_startup(const QStringList& location_names) {
    if (vals.location.get().isEmpty() && !location_names.isEmpty())
        vals.location.set(location_names.constFirst());
    _build_ui(location_names);
    show_offline_choices(*this);
    guarded([this] { calculate(); });
    guarded([this] { globe_part->_rotate_globe_loop(); });
    escape_shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape_shortcut, &QShortcut::activated, this, [this] { _close_fullscreen(); });
    if (shared.online_places() && w.notebook) {
        w.notebook->setTabVisible(w.notebook->indexOf(w.province_tab), false);
        w.notebook->setTabVisible(w.notebook->indexOf(w.wind_tab), false);
    }
    guarded([this] { check_internet_loop(); });
    delete splash_ref;
    splash_ref = nullptr;
    progress_bar = nullptr;
    lbl_status = nullptr;
    if (const QScreen* where = screen())
        resize(initial_window_size(sizeHint(), where->availableGeometry().size()));
    show();
    startup_done = true;
    Q_EMIT startup_finished();
}

} // namespace soffiora
