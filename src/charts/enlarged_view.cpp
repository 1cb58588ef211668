// The enlarged view: one component of the analysis (table, bar chart, rose or solar chart) at the
// full size of the map area, in place of the map notebook, until it is closed.
#include "charts/enlarged_view.h"

#include "canvas/canvas.h"
#include "canvas/fonts.h"
#include "charts/chart_geometry.h"
#include "charts/wind_table.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace soffiora {

QString fullscreen_title(const QString& comp_type) {
    if (comp_type == QLatin1String("table"))
        return QStringLiteral("Tabella di Analisi Velocità del Vento (Giorni/Mese)");
    if (comp_type == QLatin1String("chart"))
        return QStringLiteral("Grafico Velocità del Vento (Giorni/Mese) - Ingrandito");
    if (comp_type == QLatin1String("rose"))
        return QStringLiteral("Rosa dei Venti (Distribuzione Ore/Direzione) - Ingrandito");
    if (comp_type == QLatin1String("solar"))
        return QStringLiteral("Grafico Nuvoloso, Soleggiato, e Giorni di Pioggia (Ingrandito)");
    return QStringLiteral("Grafico Ingrandito");
}

namespace {

QTableWidget* make_enlarged_table(QWidget* parent) {
    auto* table = new QTableWidget(0, 13, parent);
    table->setObjectName(QStringLiteral("fs_table"));
    QStringList headings{QStringLiteral("Velocità")};
    for (const char* key : MONTH_KEYS)
        headings.append(QString::fromUtf8(key));
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false); // Tab leaves the table; the arrows move in it
    QHeaderView* header = table->horizontalHeader();
    header->setMinimumSectionSize(42);
    // The range column keeps its width; the months share what the view has beyond it.
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    table->setColumnWidth(0, 120);
    header->setDefaultAlignment(Qt::AlignCenter);
    table->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 1; c < 13; ++c) {
        table->setColumnWidth(c, 42);
        header->setSectionResizeMode(c, QHeaderView::Stretch);
    }
    table->setAccessibleName(fullscreen_title(QStringLiteral("table")));
    return table;
}

} // namespace

EnlargedView::EnlargedView(const Session& session, QWidget* panel, QWidget* notebook,
                           QObject* parent)
    : QObject(parent), session(session), panel(panel), notebook(notebook) {
    // The view's host: created empty, placed only while the view is open.
    fullscreen_overlay = new QWidget(panel);
    fullscreen_overlay->setObjectName(QStringLiteral("fullscreen_overlay"));
    new QGridLayout(fullscreen_overlay);
    fullscreen_overlay->hide();
}

void EnlargedView::apply_theme(const QString& chart_background) {
    auto* canvas = qobject_cast<Canvas*>(fs_widget);
    if (!canvas)
        return;
    if (fullscreen_type && *fullscreen_type == QLatin1String("solar"))
        _draw_fullscreen_chart();
    else
        canvas->set_background(chart_background);
}

void EnlargedView::_fill_fullscreen_table() {
    auto* table = qobject_cast<QTableWidget*>(fs_widget);
    if (!table)
        return;
    fill_table(table, wind_table_rows(fs_distribution));
}

void EnlargedView::_draw_fullscreen_chart() {
    auto* canvas = qobject_cast<Canvas*>(fs_widget);
    if (!canvas || !fullscreen_type)
        return;
    const int w = canvas->canvas_width(), h = canvas->canvas_height();
    if (*fullscreen_type == QLatin1String("chart"))
        _draw_wind_chart(canvas, w, h, fs_distribution);
    else if (*fullscreen_type == QLatin1String("rose"))
        _draw_wind_rose(canvas, w, h, fs_rose);
    else if (*fullscreen_type == QLatin1String("solar"))
        _draw_solar_chart(canvas, w, h, fs_solar, session.dark_theme());
}

void EnlargedView::_open_fullscreen(const QString& comp_type, const QString& place_label) {
    fullscreen_active = true;
    fullscreen_type = comp_type;
    if (!fullscreen_overlay)
        return; // the panel is not built yet: nothing to show it in

    // The overlay takes the map notebook's cell (the notebook keeps its state, out of sight).
    auto* grid_of_panel = panel ? qobject_cast<QGridLayout*>(panel->layout()) : nullptr;
    if (grid_of_panel && grid_of_panel->indexOf(fullscreen_overlay) < 0) {
        if (notebook) {
            grid_of_panel->removeWidget(notebook);
            notebook->hide();
        }
        grid_of_panel->addWidget(fullscreen_overlay, 1, 0);
    }
    fullscreen_overlay->show();

    // What an earlier opening built goes, the kept component included.
    auto* grid = qobject_cast<QGridLayout*>(fullscreen_overlay->layout());
    if (!grid) {
        delete fullscreen_overlay->layout();
        grid = new QGridLayout(fullscreen_overlay);
    }
    const QList<QWidget*> old_children =
        fullscreen_overlay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    fs_widget = nullptr;
    qDeleteAll(old_children);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);

    auto* top_bar = new QWidget(fullscreen_overlay);
    top_bar->setObjectName(QStringLiteral("fs_top_bar"));
    auto* bar = new QGridLayout(top_bar);
    bar->setContentsMargins(0, 0, 0, 6);
    bar->setColumnStretch(0, 1);
    auto* title = new QLabel(fullscreen_title(comp_type), top_bar);
    title->setObjectName(QStringLiteral("fs_title"));
    title->setFont(segoe_ui(11, true));
    bar->addWidget(title, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* close = new QPushButton(QStringLiteral("Chiudi [X]"), top_bar);
    close->setObjectName(QStringLiteral("fs_close"));
    close->setAccessibleName(QStringLiteral("Chiudi vista ingrandita"));
    close->setAutoDefault(false);
    close->setToolTip(QStringLiteral("Chiude la vista ingrandita e torna alle mappe (Esc)"));
    connect(close, &QPushButton::clicked, this, [this] { _close_fullscreen(); });
    bar->addWidget(close, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(top_bar, 0, 0);

    // The data to show: the latest results, or, before any, the synthetic model's estimate for
    // the selected place from its 1 kW figure alone.
    const std::string label = place_label.toStdString();
    const auto record = session.locations.find(label);
    const double kwh = record != session.locations.end() && record->second.kwh_1kw
                           ? *record->second.kwh_1kw
                           : 3200.0;
    if (session.current_distribution && session.current_rose_data) {
        fs_distribution = *session.current_distribution;
        fs_rose = *session.current_rose_data;
    } else {
        fs_distribution = calculate_monthly_wind_distribution(kwh);
        fs_rose = calculate_wind_rose_data(label, kwh);
    }

    if (comp_type == QLatin1String("table")) {
        fs_widget = make_enlarged_table(fullscreen_overlay);
        grid->addWidget(fs_widget, 1, 0);
        _fill_fullscreen_table();
        return;
    }

    if (comp_type == QLatin1String("solar"))
        fs_solar = session.current_solar_data
                       ? *session.current_solar_data
                       : calculate_offline_solar_data(session.target_lat, session.target_lon,
                                                      place_label.toStdString());
    auto* canvas = new Canvas(fullscreen_overlay);
    canvas->setObjectName(QStringLiteral("fs_canvas"));
    // On the charts' background of the theme shown (the solar chart paints its own).
    canvas->set_background(session.dark_theme() ? QStringLiteral("#2b2b2b")
                                                : QStringLiteral("white"));
    canvas->set_highlight_border(CHART_BORDER_COLOR, 1);
    canvas->setAccessibleName(fullscreen_title(comp_type));
    canvas->setFocusPolicy(Qt::NoFocus);
    fs_widget = canvas;
    grid->addWidget(canvas, 1, 0);
    // Drawn when the canvas gets its size, and again at every resize.
    connect(canvas, &Canvas::resized, this, [this] { _draw_fullscreen_chart(); });

    if (comp_type == QLatin1String("chart") || comp_type == QLatin1String("rose")) {
        auto* holder = new QWidget(fullscreen_overlay);
        holder->setObjectName(QStringLiteral("fs_legend_holder"));
        auto* holder_layout = new QVBoxLayout(holder);
        holder_layout->setContentsMargins(0, 8, 0, 0);
        auto* legend = new QWidget(holder);
        legend->setObjectName(QStringLiteral("fs_legend"));
        holder_layout->addWidget(legend);
        grid->addWidget(holder, 2, 0);
        _build_chart_legend(legend);
    }
}

void EnlargedView::_redraw_fullscreen_component(const WindDistribution& distribution,
                                                const WindRoseData& rose_data) {
    if (!fullscreen_active || !fs_widget || !fullscreen_type)
        return;
    const QString& kind = *fullscreen_type;
    if (kind == QLatin1String("table")) {
        fs_distribution = distribution;
        _fill_fullscreen_table();
    } else if (kind == QLatin1String("chart")) {
        fs_distribution = distribution;
        _draw_fullscreen_chart();
    } else if (kind == QLatin1String("rose")) {
        fs_rose = rose_data;
        _draw_fullscreen_chart();
    } else if (kind == QLatin1String("solar") && session.current_solar_data) {
        fs_solar = *session.current_solar_data;
        _draw_fullscreen_chart();
    }
}

void EnlargedView::_close_fullscreen() {
    if (!fullscreen_active)
        return;
    fullscreen_active = false;
    fullscreen_type.reset();
    auto* grid_of_panel = panel ? qobject_cast<QGridLayout*>(panel->layout()) : nullptr;
    if (fullscreen_overlay) {
        if (grid_of_panel)
            grid_of_panel->removeWidget(fullscreen_overlay);
        fullscreen_overlay->hide(); // the enlarged component stays, hidden, until the next opening
    }
    if (notebook) {
        if (grid_of_panel && grid_of_panel->indexOf(notebook) < 0)
            grid_of_panel->addWidget(notebook, 1, 0);
        notebook->show();
    }
    Q_EMIT closed();
}

} // namespace soffiora
