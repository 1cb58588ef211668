// The right half of the window: the map notebook, the hover row, the details notebook with the
// monthly table, the three small charts and the speed-range legend; its event bindings; the
// theme switch.
#include "app/bind.h"
#include "app/event_hooks.h"
#include "app/fonts.h"
#include "app/grid_weights.h"
#include "app/theme.h"
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace soffiora {
namespace {

constexpr int RANGE_COLUMN_W = 68;
constexpr int MONTH_COLUMN_W = 24;
constexpr int TABLE_ROWS = 7;
constexpr int ROW_H = 20;

// The monthly table asks for room for its 13 columns and 7 rows, like any sized table.
class WindTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return {RANGE_COLUMN_W + 12 * MONTH_COLUMN_W + frame,
                horizontalHeader()->sizeHint().height() + TABLE_ROWS * ROW_H + frame};
    }
    QSize minimumSizeHint() const override { return {120, sizeHint().height()}; }
};

Canvas* map_canvas(QWidget* parent, const QString& name, const QString& description) {
    auto* canvas = new Canvas(parent);
    canvas->set_background(QStringLiteral("#f4f9fc"));
    canvas->setFrameShape(QFrame::NoFrame);
    canvas->setAccessibleName(name);
    canvas->setAccessibleDescription(description);
    return canvas;
}

Canvas* chart_canvas(QWidget* parent, QSize requested, const QString& name,
                     const QString& description) {
    auto* canvas = new Canvas(parent);
    canvas->set_background(QStringLiteral("white"));
    canvas->setFrameShape(QFrame::NoFrame);
    // The 1 px highlight border, in its own colour whatever the theme.
    canvas->set_highlight_border(QStringLiteral("#e1e8ed"), 1);
    canvas->set_requested_size(requested.width(), requested.height());
    // Drawn at their nominal size; a narrower window shows the whole picture smaller rather
    // than cutting its right-hand side off.
    canvas->set_fit_size(requested);
    canvas->viewport()->setCursor(Qt::PointingHandCursor);
    canvas->setAccessibleName(name);
    canvas->setAccessibleDescription(description);
    return canvas;
}

QWidget* map_tab(QWidget* parent, Canvas*& canvas, const QString& name,
                 const QString& description) {
    auto* tab = new QWidget(parent);
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(0, 0, 0, 0);
    canvas = map_canvas(tab, name, description);
    grid->addWidget(canvas, 0, 0);
    tab->setAccessibleName(name);
    return tab;
}

QPushButton* button(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setAccessibleName(text);
    b->setAutoDefault(false);
    return b;
}

} // namespace

void WindProductionTool::_build_analysis_panel(QWidget* frame) {
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(18, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);

    // Row 0: title.
    auto* title = new QLabel(QStringLiteral("Filtro Geografico & Posizione Comune"), frame);
    title->setFont(segoe_ui(14, true));
    title->setContentsMargins(0, 0, 0, 8);
    grid->addWidget(title, 0, 0, Qt::AlignLeft);

    // Row 1: the map notebook (the enlarged view stands in its place while open).
    notebook = new QTabWidget(frame);
    notebook->setAccessibleName(QStringLiteral("Mappe"));
    region_tab = map_tab(notebook, region_canvas, QStringLiteral("Mappa Regioni"),
                         QStringLiteral("Mappa delle regioni: un clic sceglie la località più "
                                        "vicina; in modalità online mostra il globo."));
    province_tab = map_tab(notebook, province_canvas, QStringLiteral("Mappa Province"),
                           QStringLiteral("Mappa delle province: un clic sceglie la località "
                                          "più vicina, la rotella ingrandisce."));
    wind_tab = new QWidget(notebook);
    wind_tab->setAccessibleName(QStringLiteral("Mappa del Vento"));
    {
        auto* wind_grid = new QGridLayout(wind_tab);
        wind_grid->setContentsMargins(0, 0, 0, 0);
        wind_grid->setSpacing(0);
        wind_grid->setColumnStretch(0, 1);
        wind_grid->setRowStretch(1, 1);
        auto* controls = new QWidget(wind_tab);
        auto* row = new QHBoxLayout(controls);
        row->setContentsMargins(10, 4, 10, 4);
        row->setSpacing(0);
        auto* animate = new QCheckBox(QStringLiteral("Attiva animazione vento"), controls);
        animate->setAccessibleName(animate->text());
        bind_check(animate, animate_wind_var);
        connect(animate, &QCheckBox::clicked, this, [this] { _toggle_wind_animation(); });
        row->addWidget(animate);
        row->addSpacing(15);
        auto* style_label = new QLabel(QStringLiteral("Sti&le:"), controls);
        row->addWidget(style_label);
        row->addSpacing(6);
        anim_style_combo = new QComboBox(controls);
        anim_style_combo->addItems(
            {QStringLiteral("Scie (Flusso)"), QStringLiteral("Punti"), QStringLiteral("Frecce")});
        anim_style_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        anim_style_combo->setMinimumContentsLength(12);
        anim_style_combo->setAccessibleName(QStringLiteral("Stile animazione"));
        style_label->setBuddy(anim_style_combo);
        bind_combo(anim_style_combo, animation_type_var);
        connect(anim_style_combo, &QComboBox::activated, this,
                [this] { _toggle_wind_animation(); });
        row->addWidget(anim_style_combo);
        row->addStretch(1);
        wind_grid->addWidget(controls, 0, 0);
        wind_canvas = map_canvas(wind_tab, QStringLiteral("Mappa del Vento"),
                                 QStringLiteral("Mappa del vento: province colorate per la "
                                                "produzione massima, con particelle animate."));
        // The particles move all over the map 28 times a second: one repaint of the whole
        // viewport costs about a third of a repaint clipped to their hundreds of small rectangles.
        wind_canvas->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
        wind_grid->addWidget(wind_canvas, 1, 0);
    }
    notebook->addTab(region_tab, QStringLiteral("Mappa Regioni"));
    notebook->addTab(province_tab, QStringLiteral("Mappa Province"));
    notebook->addTab(wind_tab, QStringLiteral("Mappa del Vento"));
    grid->addWidget(notebook, 1, 0);
    // The enlarged view's host: created empty, placed only while the view is open.
    fullscreen_overlay = new QWidget(frame);
    fullscreen_overlay->setObjectName(QStringLiteral("fullscreen_overlay"));
    new QGridLayout(fullscreen_overlay);
    fullscreen_overlay->hide();

    // Row 2: hover text and the reset of the geographical filter.
    auto* hover_row = new QWidget(frame);
    {
        auto* hover_grid = new QGridLayout(hover_row);
        hover_grid->setContentsMargins(0, 8, 0, 10);
        hover_grid->setColumnStretch(0, 1);
        hover_label = new QLabel(hover_row);
        hover_label->setFont(segoe_ui(10, false, true));
        hover_label->setAccessibleName(QStringLiteral("Dettagli mappa"));
        bind_label(hover_label, hover_region_text);
        hover_grid->addWidget(hover_label, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        reset_map_button = button(QStringLiteral("Azzera filtri geografici"), hover_row);
        reset_map_button->setEnabled(false);
        connect(reset_map_button, &QPushButton::clicked, this,
                [this] { reset_geographical_filters(); });
        hover_grid->addWidget(reset_map_button, 0, 1, Qt::AlignRight);
    }
    grid->addWidget(hover_row, 2, 0);

    // Row 3: the details notebook.
    details_notebook = new QTabWidget(frame);
    details_notebook->setAccessibleName(QStringLiteral("Analisi"));
    details_notebook->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    wind_details_tab = new QWidget(details_notebook);
    wind_details_tab->setAccessibleName(QStringLiteral("Analisi Impianto Eolico"));
    {
        auto* g = new QGridLayout(wind_details_tab);
        g->setContentsMargins(10, 10, 10, 10);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(5);
        new GridWeights(wind_details_tab, g, {5, 4, 4});

        wind_table = new WindTable(0, 13, wind_details_tab);
        QStringList headings{QStringLiteral("Velocità")};
        for (const char* month : MONTH_KEYS)
            headings.append(QString::fromUtf8(month));
        wind_table->setHorizontalHeaderLabels(headings);
        wind_table->verticalHeader()->hide();
        wind_table->verticalHeader()->setDefaultSectionSize(ROW_H);
        wind_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        auto* header = wind_table->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setStretchLastSection(false);
        header->setMinimumSectionSize(MONTH_COLUMN_W);
        // "10-20 km/h" and the month headings fit their narrow columns in a small font.
        wind_table->setFont(segoe_ui(8));
        header->setFont(segoe_ui(8));
        header->resizeSection(0, RANGE_COLUMN_W);
        wind_table->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (int c = 1; c <= 12; ++c)
            header->resizeSection(c, MONTH_COLUMN_W);
        wind_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        wind_table->setSelectionMode(QAbstractItemView::SingleSelection);
        wind_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        wind_table->setWordWrap(false);
        // Asks its grid for the width of all 13 columns, so a window with room shows them all.
        wind_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        wind_table->setAccessibleName(QStringLiteral("Giorni al mese per velocità del vento"));
        wind_table->setAccessibleDescription(
            QStringLiteral("Sette fasce di velocità, dodici mesi; doppio clic per ingrandire."));
        new DoubleClickHook(wind_table->viewport(),
                            [this] { _open_fullscreen(QStringLiteral("table")); });
        g->addWidget(wind_table, 0, 0);

        wind_chart_canvas =
            chart_canvas(wind_details_tab, {250, 180}, QStringLiteral("Grafico velocità del vento"),
                         QStringLiteral("Giorni al mese in ciascuna fascia di velocità, barre "
                                        "impilate; un clic lo ingrandisce."));
        g->addWidget(wind_chart_canvas, 0, 1);
        rose_canvas = chart_canvas(wind_details_tab, {250, 180}, QStringLiteral("Rosa dei venti"),
                                   QStringLiteral("Ore per direzione e fascia di velocità; un "
                                                  "clic la ingrandisce."));
        g->addWidget(rose_canvas, 0, 2);

        auto* copy_data = button(QStringLiteral("Copia Dati"), wind_details_tab);
        auto* save_chart = button(QStringLiteral("Salva Grafico PNG"), wind_details_tab);
        auto* save_rose = button(QStringLiteral("Salva Rosa Venti PNG"), wind_details_tab);
        connect(copy_data, &QPushButton::clicked, this, [this] { copy_table_data(); });
        connect(save_chart, &QPushButton::clicked, this,
                [this] { save_canvas(wind_chart_canvas, QStringLiteral("grafico_mensile.png")); });
        connect(save_rose, &QPushButton::clicked, this,
                [this] { save_canvas(rose_canvas, QStringLiteral("rosa_venti.png")); });
        g->addWidget(copy_data, 1, 0, Qt::AlignHCenter);
        g->addWidget(save_chart, 1, 1, Qt::AlignHCenter);
        g->addWidget(save_rose, 1, 2, Qt::AlignHCenter);

        legend_frame = new QWidget(wind_details_tab);
        legend_frame->setObjectName(QStringLiteral("legend_frame"));
        legend_frame->setAccessibleName(QStringLiteral("Legenda fasce di velocità"));
        auto* legend_cell = new QWidget(wind_details_tab);
        auto* legend_cell_layout = new QVBoxLayout(legend_cell);
        legend_cell_layout->setContentsMargins(0, 3, 0, 0);
        legend_cell_layout->addWidget(legend_frame);
        g->addWidget(legend_cell, 2, 0, 1, 3);
        _build_chart_legend(legend_frame);
    }
    details_notebook->addTab(wind_details_tab, QStringLiteral("Analisi Impianto Eolico"));

    solar_details_tab = new QWidget(details_notebook);
    solar_details_tab->setAccessibleName(QStringLiteral("Analisi Impianto Fotovoltaico"));
    {
        auto* g = new QGridLayout(solar_details_tab);
        g->setContentsMargins(10, 10, 10, 10);
        g->setHorizontalSpacing(10);
        g->setVerticalSpacing(5);
        new GridWeights(solar_details_tab, g, {4, 6});

        solar_summary_frame =
            new QGroupBox(QStringLiteral(" Produzione Impianto Solare FV "), solar_details_tab);
        solar_summary_frame->setAccessibleName(QStringLiteral("Produzione Impianto Solare FV"));
        auto* column = new QVBoxLayout(solar_summary_frame);
        column->setContentsMargins(10, 10, 10, 10);
        column->setSpacing(0);
        auto* pv_details = new QLabel(solar_summary_frame);
        pv_details->setFont(segoe_ui(9));
        pv_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        pv_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
        pv_details->setAccessibleName(QStringLiteral("Stima produzione solare"));
        bind_label(pv_details, pv_details_text);
        auto* pv_result = new QLabel(solar_summary_frame);
        pv_result->setFont(segoe_ui(10, true));
        pv_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        pv_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
        pv_result->setAccessibleName(QStringLiteral("Produzione solare"));
        bind_label(pv_result, pv_result_text);
        column->addWidget(pv_details, 0, Qt::AlignLeft);
        column->addSpacing(8);
        column->addWidget(pv_result, 0, Qt::AlignLeft);
        column->addStretch(1);
        g->addWidget(solar_summary_frame, 0, 0);

        solar_chart_canvas =
            chart_canvas(solar_details_tab, {420, 180}, QStringLiteral("Grafico solare"),
                         QStringLiteral("Giorni sereni, parzialmente nuvolosi e coperti per "
                                        "mese, con la pioggia; un clic lo ingrandisce."));
        g->addWidget(solar_chart_canvas, 0, 1);
        auto* save_solar = button(QStringLiteral("Salva Grafico Solare PNG"), solar_details_tab);
        connect(save_solar, &QPushButton::clicked, this,
                [this] { save_canvas(solar_chart_canvas, QStringLiteral("grafico_solare.png")); });
        g->addWidget(save_solar, 1, 1, Qt::AlignRight);
    }
    details_notebook->addTab(solar_details_tab, QStringLiteral("Analisi Impianto Fotovoltaico"));
    auto* details_cell = new QWidget(frame);
    auto* details_cell_layout = new QVBoxLayout(details_cell);
    details_cell_layout->setContentsMargins(0, 0, 0, 0);
    details_cell_layout->addWidget(details_notebook);
    grid->addWidget(details_cell, 3, 0);
}

void WindProductionTool::_bind_analysis_events() {
    const std::pair<Canvas*, QString> maps[] = {{region_canvas, QStringLiteral("regions")},
                                                {province_canvas, QStringLiteral("provinces")},
                                                {wind_canvas, QStringLiteral("wind")}};
    connect(region_canvas, &Canvas::resized, this, [this] { _draw_region_map(); });
    connect(province_canvas, &Canvas::resized, this, [this] { _draw_province_map(); });
    connect(wind_canvas, &Canvas::resized, this, [this] { _draw_wind_map(); });
    connect(notebook, &QTabWidget::currentChanged, this, [this] { _on_tab_changed(); });
    for (const auto& [canvas, kind] : maps) {
        const QString map_type = kind;
        connect(canvas, &Canvas::released, this, [this, map_type](QPointF pos, Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                _on_canvas_click(map_type, pos);
        });
    }
    for (const auto& entry : maps) {
        Canvas* canvas = entry.first;
        connect(canvas, &Canvas::pressed, this, [this](QPointF pos, Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                _on_globe_drag_start(pos);
        });
        connect(canvas, &Canvas::dragged, this, [this](QPointF pos) { _on_globe_drag(pos); });
    }
    new WindowArrowKeys(this, [this](int key) { _on_globe_key(key); });
    connect(province_canvas, &Canvas::wheeled, this,
            [this](QPointF pos, int delta) { _on_province_zoom(pos, delta); });
    connect(wind_canvas, &Canvas::wheeled, this,
            [this](QPointF pos, int delta) { _on_wind_zoom(pos, delta); });
    const std::pair<Canvas*, QString> charts[] = {{wind_chart_canvas, QStringLiteral("chart")},
                                                  {solar_chart_canvas, QStringLiteral("solar")},
                                                  {rose_canvas, QStringLiteral("rose")}};
    for (const auto& [canvas, kind] : charts) {
        const QString comp_type = kind;
        connect(canvas, &Canvas::pressed, this, [this, comp_type](QPointF, Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                _open_fullscreen(comp_type);
        });
    }
}

void WindProductionTool::_build_chart_legend(QWidget* parent_frame) {
    QWidget* frame = parent_frame ? parent_frame : legend_frame;
    if (!frame)
        return;
    auto* row = qobject_cast<QBoxLayout*>(frame->layout());
    if (!row) {
        if (frame->layout())
            return; // a frame laid out otherwise is not ours to fill
        row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
    }
    for (size_t i = 0; i < RANGE_LABELS.size(); ++i) {
        auto* entry = new QWidget(frame);
        auto* entry_row = new QHBoxLayout(entry);
        entry_row->setContentsMargins(2, 0, 2, 0);
        entry_row->setSpacing(0);
        auto* swatch = new QWidget(entry);
        swatch->setObjectName(QStringLiteral("legend_swatch"));
        swatch->setFixedSize(10, 10);
        // Its own colour in both themes.
        swatch->setStyleSheet(QStringLiteral("background: %1; border: none;")
                                  .arg(QString::fromLatin1(RANGE_COLORS[i])));
        swatch->setAttribute(Qt::WA_StyledBackground, true);
        auto* label = new QLabel(QString::fromUtf8(RANGE_LABELS[i]), entry);
        label->setFont(segoe_ui(7));
        entry_row->addWidget(swatch, 0, Qt::AlignVCenter);
        entry_row->addSpacing(4);
        entry_row->addWidget(label, 0, Qt::AlignVCenter);
        entry_row->addStretch(1);
        entry->setAccessibleName(label->text());
        row->addWidget(entry, 1);
    }
}

void WindProductionTool::_apply_theme_to_widgets() {
    const bool dark = current_theme == QStringLiteral("dark");
    apply_application_theme(dark);
    if (result_box)
        result_box->setStyleSheet(
            QStringLiteral("QFrame#result_box { border: 1px solid %1; }")
                .arg(dark ? QStringLiteral("#4a5057") : QStringLiteral("#b4bcc4")));
}

void WindProductionTool::toggle_theme() {
    QString map_bg;
    QString chart_bg;
    if (current_theme == QStringLiteral("dark")) {
        current_theme = QStringLiteral("light");
        map_bg = QStringLiteral("#f4f9fc");
        chart_bg = QStringLiteral("white");
    } else {
        current_theme = QStringLiteral("dark");
        map_bg = QStringLiteral("#1e1e1e");
        chart_bg = QStringLiteral("#2b2b2b");
    }
    _apply_theme_to_widgets();
    for (Canvas* canvas : {region_canvas, province_canvas, wind_canvas})
        if (canvas)
            canvas->set_background(map_bg);
    for (Canvas* canvas : {wind_chart_canvas, rose_canvas})
        if (canvas)
            canvas->set_background(chart_bg);
    if (auto* enlarged = qobject_cast<Canvas*>(fs_widget))
        enlarged->set_background(chart_bg);
}

} // namespace soffiora
