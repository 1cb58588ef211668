// The right half of the window: the map area, its hover row, the details w.notebook with the
// monthly table, the three small charts and the speed-range legend; its event bindings; the
// theme switch.
#include "app/bind.h"
#include "app/event_hooks.h"
#include "app/grid_weights.h"
#include "app/settings.h"
#include "app/theme.h"
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"
#include "canvas/double_click_hook.h"
#include "canvas/fonts.h"
#include "charts/chart_geometry.h"
#include "charts/enlarged_view.h"
#include "charts/wind_table.h"
#include "maparea/map_area.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace soffiora {
namespace {

constexpr int RANGE_COLUMN_W = 68;
constexpr int MONTH_COLUMN_W = 24;
constexpr int TABLE_ROWS = 7;
constexpr int ROW_H = 20;
// Room on either side of a column's widest text, so neighbouring months never touch.
constexpr int COLUMN_PADDING = 4;

// The width a column needs for the widest of its texts in the table's font, never less than
// its nominal width.
int column_width_for(const QFont& font, const QStringList& texts, int nominal) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return std::max(nominal, widest + 2 * COLUMN_PADDING);
}

// The monthly table asks for room for its 13 columns and 7 rows, like any sized table.
class WindTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        int width = frame;
        for (int c = 0; c < columnCount(); ++c)
            width += horizontalHeader()->sectionSize(c);
        return {width, horizontalHeader()->sizeHint().height() + TABLE_ROWS * ROW_H + frame};
    }
    QSize minimumSizeHint() const override { return {120, sizeHint().height()}; }
};

// A focused chart shows its border in the highlight colour instead of light grey (same width:
// the picture keeps its size).
class FocusBorder : public QObject {
public:
    explicit FocusBorder(Canvas* canvas) : QObject(canvas), canvas_(canvas) {
        canvas->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            canvas_->set_highlight_border(
                canvas_->palette().color(QPalette::Active, QPalette::Highlight).name(), 1);
        else if (event->type() == QEvent::FocusOut)
            canvas_->set_highlight_border(CHART_BORDER_COLOR, 1);
        return false;
    }

private:
    Canvas* canvas_;
};

Canvas* chart_canvas(QWidget* parent, const ChartRow& row) {
    auto* canvas = new Canvas(parent);
    canvas->set_background(chart_background(Theme::light));
    canvas->setFrameShape(QFrame::NoFrame);
    // The 1 px highlight border, in its own colour whatever the theme.
    canvas->set_highlight_border(CHART_BORDER_COLOR, 1);
    canvas->set_requested_size(row.small_size.width(), row.small_size.height());
    // Drawn at their nominal size; a narrower window shows the whole picture smaller rather
    // than cutting its right-hand side off.
    canvas->set_fit_size(row.small_size);
    canvas->viewport()->setCursor(Qt::PointingHandCursor);
    canvas->setAccessibleName(row.name);
    canvas->setAccessibleDescription(row.description);
    // Reached with Tab, and shown focused by a border in the highlight colour.
    canvas->setFocusPolicy(Qt::StrongFocus);
    new FocusBorder(canvas);
    canvas->setToolTip(row.tip);
    return canvas;
}

// The map notebook's cell: the map notebook, or the enlarged view in its place. It asks for the
// room of the page it shows only, as the cell did when it held one of them at a time.
class MapStack : public QStackedWidget {
public:
    explicit MapStack(QWidget* parent) : QStackedWidget(parent) {
        connect(this, &QStackedWidget::currentChanged, this, [this] {
            if (const QWidget* page = currentWidget())
                setSizePolicy(page->sizePolicy());
            updateGeometry();
        });
    }
    QSize sizeHint() const override {
        const QWidget* page = currentWidget();
        return page ? page->sizeHint() : QStackedWidget::sizeHint();
    }
    QSize minimumSizeHint() const override {
        const QWidget* page = currentWidget();
        if (!page)
            return QStackedWidget::minimumSizeHint();
        // What a layout gives a widget at least: its minimum size if set, else its hint as its
        // size policy allows.
        const QSizePolicy policy = page->sizePolicy();
        const QSize hint = page->sizeHint(), least = page->minimumSizeHint();
        const auto side = [](QSizePolicy::Policy p, int hint_side, int least_side, int set) {
            if (set > 0)
                return set;
            if (p == QSizePolicy::Ignored)
                return 0;
            return (p & QSizePolicy::ShrinkFlag) ? least_side : std::max(hint_side, least_side);
        };
        return QSize(side(policy.horizontalPolicy(), hint.width(), least.width(),
                          page->minimumWidth()),
                     side(policy.verticalPolicy(), hint.height(), least.height(),
                          page->minimumHeight()))
            .boundedTo(page->maximumSize());
    }
};

QPushButton* button(const QString& text, QWidget* parent, const QString& tip) {
    auto* b = new QPushButton(text, parent);
    b->setToolTip(tip);
    b->setAccessibleName(text);
    b->setAutoDefault(false);
    return b;
}

} // namespace

QPushButton* WindProductionTool::save_button(QWidget* parent, ChartKind kind) {
    const ChartRow& row = chart_row(kind);
    auto* b = button(row.save_text, parent, row.save_tip);
    connect(b, &QPushButton::clicked, this,
            [this, kind] { save_canvas(canvas_of(kind), chart_row(kind).png_name); });
    return b;
}

Canvas* WindProductionTool::canvas_of(ChartKind kind) const {
    switch (kind) {
    case ChartKind::table:
        break;
    case ChartKind::wind_chart:
        return w.wind_chart_canvas;
    case ChartKind::wind_rose:
        return w.rose_canvas;
    case ChartKind::solar_chart:
        return w.solar_chart_canvas;
    }
    return nullptr;
}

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

    // Row 1: the map area, and the enlarged view that stands in its place while open; row 2:
    // the map area's hover text and the reset of the geographical filter.
    w.map_stack = new MapStack(frame);
    map_part = new MapArea(shared, *globe_part, w.map_stack);
    w.map_stack->addWidget(map_part);
    enlarged_part = new EnlargedView(shared, w.map_stack);
    w.map_stack->addWidget(enlarged_part);
    w.map_stack->setCurrentWidget(map_part);
    connect(enlarged_part, &EnlargedView::opened, w.map_stack,
            [stack = w.map_stack, view = enlarged_part] { stack->setCurrentWidget(view); });
    connect(enlarged_part, &EnlargedView::closed, w.map_stack,
            [stack = w.map_stack, maps = map_part] { stack->setCurrentWidget(maps); });
    grid->addWidget(w.map_stack, 1, 0);
    grid->addWidget(map_part->hover_row(), 2, 0);

    // Row 3: the details w.notebook.
    w.details_notebook = new QTabWidget(frame);
    w.details_notebook->setAccessibleName(QStringLiteral("Analisi"));
    w.details_notebook->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    w.wind_details_tab = new QWidget(w.details_notebook);
    w.wind_details_tab->setAccessibleName(QStringLiteral("Analisi Impianto Eolico"));
    {
        auto* g = new QGridLayout(w.wind_details_tab);
        g->setContentsMargins(10, 10, 10, 10);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(5);
        // The table keeps the width of its thirteen columns; the two charts, drawn to fit
        // their cells, share what is left.
        new GridWeights(w.wind_details_tab, g, {0, 1, 1});

        w.wind_table = new WindTable(0, 13, w.wind_details_tab);
        QStringList headings{QStringLiteral("Velocità")};
        for (const char* month : MONTH_KEYS)
            headings.append(QString::fromUtf8(month));
        w.wind_table->setHorizontalHeaderLabels(headings);
        w.wind_table->verticalHeader()->hide();
        w.wind_table->verticalHeader()->setDefaultSectionSize(ROW_H);
        w.wind_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        auto* header = w.wind_table->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setStretchLastSection(false);
        header->setMinimumSectionSize(MONTH_COLUMN_W);
        // "10-20 km/h" and the month headings fit their narrow columns in a small font.
        w.wind_table->setFont(segoe_ui(8));
        header->setFont(segoe_ui(8));
        QStringList range_texts{headings.constFirst()};
        for (const char* range : RANGE_LABELS)
            range_texts.append(QString::fromUtf8(range));
        header->resizeSection(0,
                              column_width_for(w.wind_table->font(), range_texts, RANGE_COLUMN_W));
        w.wind_table->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const int month_width = column_width_for(
            w.wind_table->font(), headings.mid(1) << QStringLiteral("31"), MONTH_COLUMN_W);
        for (int c = 1; c <= 12; ++c)
            header->resizeSection(c, month_width);
        w.wind_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Tab and Shift+Tab leave the table for the next control; the arrows move in it.
        w.wind_table->setTabKeyNavigation(false);
        w.wind_table->setSelectionMode(QAbstractItemView::SingleSelection);
        w.wind_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        w.wind_table->setWordWrap(false);
        // Its size hint (above) asks for the width of all 13 columns, so a window with room shows
        // them all. The columns keep their widths, so a new result's texts change nothing the
        // layout needs to know: the table does not ask for a new layout on each refill (which
        // would lay out and repaint the whole notebook on every keystroke).
        w.wind_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
        const ChartRow& table_row = chart_row(ChartKind::table);
        w.wind_table->setAccessibleName(table_row.name);
        w.wind_table->setAccessibleDescription(table_row.description);
        w.wind_table->setToolTip(table_row.tip);
        new DoubleClickHook(w.wind_table->viewport(),
                            [this] { _open_fullscreen(ChartKind::table); });
        new ActivateKeyHook(w.wind_table, [this] { _open_fullscreen(ChartKind::table); });
        g->addWidget(w.wind_table, 0, 0);

        w.wind_chart_canvas = chart_canvas(w.wind_details_tab, chart_row(ChartKind::wind_chart));
        g->addWidget(w.wind_chart_canvas, 0, 1);
        w.rose_canvas = chart_canvas(w.wind_details_tab, chart_row(ChartKind::wind_rose));
        g->addWidget(w.rose_canvas, 0, 2);

        auto* copy_data =
            button(QStringLiteral("Copia Dati"), w.wind_details_tab,
                   QStringLiteral("Copia la tabella mensile negli appunti, per un foglio di "
                                  "calcolo"));
        auto* save_chart = save_button(w.wind_details_tab, ChartKind::wind_chart);
        auto* save_rose = save_button(w.wind_details_tab, ChartKind::wind_rose);
        connect(copy_data, &QPushButton::clicked, this, [this] { copy_table_data(); });
        // The exports beside the copy: all three hand the shown result on.
        w.export_pdf_button =
            button(QStringLiteral("Esporta report PDF…"), w.wind_details_tab,
                   QStringLiteral("Salva il risultato come report PDF di una pagina"));
        w.export_csv_button = button(QStringLiteral("Esporta CSV…"), w.wind_details_tab,
                                     QStringLiteral("Salva cifre e tabella mensile come CSV"));
        w.export_pdf_button->setAccessibleDescription(
            QStringLiteral("Salva il risultato come report PDF di una pagina."));
        w.export_csv_button->setAccessibleDescription(
            QStringLiteral("Salva cifre e tabella mensile come CSV per i fogli di calcolo."));
        // Until a result is shown, like the copy and the saves.
        for (QPushButton* b :
             {copy_data, save_chart, save_rose, w.export_pdf_button, w.export_csv_button})
            b->setEnabled(false);
        connect(w.export_pdf_button, &QPushButton::clicked, this, [this] { export_report_pdf(); });
        connect(w.export_csv_button, &QPushButton::clicked, this, [this] { export_csv(); });
        auto* copy_row = new QWidget(w.wind_details_tab);
        auto* copy_row_layout = new QHBoxLayout(copy_row);
        copy_row_layout->setContentsMargins(0, 0, 0, 0);
        copy_row_layout->setSpacing(4);
        copy_row_layout->addStretch(1);
        for (QPushButton* b : {copy_data, w.export_pdf_button, w.export_csv_button})
            copy_row_layout->addWidget(b);
        copy_row_layout->addStretch(1);
        g->addWidget(copy_row, 1, 0);
        // Tab goes along the row, then on to the save buttons.
        QWidget::setTabOrder(copy_data, w.export_pdf_button);
        QWidget::setTabOrder(w.export_pdf_button, w.export_csv_button);
        QWidget::setTabOrder(w.export_csv_button, save_chart);
        QWidget::setTabOrder(save_chart, save_rose);
        g->addWidget(save_chart, 1, 1, Qt::AlignHCenter);
        g->addWidget(save_rose, 1, 2, Qt::AlignHCenter);
        w.copy_data_button = copy_data;
        w.save_chart_button = save_chart;
        w.save_rose_button = save_rose;

        w.legend_frame = new QWidget(w.wind_details_tab);
        w.legend_frame->setObjectName(QStringLiteral("legend_frame"));
        w.legend_frame->setAccessibleName(QStringLiteral("Legenda fasce di velocità"));
        auto* legend_cell = new QWidget(w.wind_details_tab);
        auto* legend_cell_layout = new QVBoxLayout(legend_cell);
        legend_cell_layout->setContentsMargins(0, 3, 0, 0);
        legend_cell_layout->addWidget(w.legend_frame);
        g->addWidget(legend_cell, 2, 0, 1, 3);
        _build_chart_legend(w.legend_frame);
    }
    w.details_notebook->addTab(w.wind_details_tab, QStringLiteral("Analisi Impianto Eolico"));
    w.details_notebook->setTabToolTip(
        0, QStringLiteral("Giorni di vento per mese, rosa dei venti, copia ed esportazioni"));

    w.solar_details_tab = new QWidget(w.details_notebook);
    w.solar_details_tab->setAccessibleName(QStringLiteral("Analisi Impianto Fotovoltaico"));
    {
        auto* g = new QGridLayout(w.solar_details_tab);
        g->setContentsMargins(10, 10, 10, 10);
        g->setHorizontalSpacing(10);
        g->setVerticalSpacing(5);
        new GridWeights(w.solar_details_tab, g, {4, 6});

        w.solar_summary_frame =
            new QGroupBox(QStringLiteral(" Produzione Impianto Solare FV "), w.solar_details_tab);
        w.solar_summary_frame->setAccessibleName(QStringLiteral("Produzione Impianto Solare FV"));
        auto* column = new QVBoxLayout(w.solar_summary_frame);
        column->setContentsMargins(10, 10, 10, 10);
        column->setSpacing(0);
        auto* pv_details = new QLabel(w.solar_summary_frame);
        pv_details->setProperty(FIGURE_TEXT_PROPERTY, true); // before it is first read
        pv_details->setFont(segoe_ui(9));
        pv_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        pv_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // No fixed accessible name: a label without one is read by its text, which changes with
        // every result (and the change is announced); the description says what it is.
        pv_details->setAccessibleDescription(QStringLiteral("Stima produzione solare"));
        bind_figures_label(pv_details, vals.pv_details_text);
        auto* pv_result = new QLabel(w.solar_summary_frame);
        pv_result->setProperty(FIGURE_TEXT_PROPERTY, true);
        pv_result->setFont(segoe_ui(10, true));
        pv_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        pv_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
        pv_result->setAccessibleDescription(QStringLiteral("Produzione solare"));
        bind_figures_label(pv_result, vals.pv_result_text);
        column->addWidget(pv_details, 0, Qt::AlignLeft);
        column->addSpacing(8);
        column->addWidget(pv_result, 0, Qt::AlignLeft);
        column->addStretch(1);
        g->addWidget(w.solar_summary_frame, 0, 0);

        w.solar_chart_canvas = chart_canvas(w.solar_details_tab, chart_row(ChartKind::solar_chart));
        g->addWidget(w.solar_chart_canvas, 0, 1);
        auto* save_solar = save_button(w.solar_details_tab, ChartKind::solar_chart);
        save_solar->setEnabled(false); // until a result is shown
        w.save_solar_button = save_solar;
        g->addWidget(save_solar, 1, 1, Qt::AlignRight);
    }
    w.details_notebook->addTab(w.solar_details_tab,
                               QStringLiteral("Analisi Impianto Fotovoltaico"));
    w.details_notebook->setTabToolTip(
        1, QStringLiteral("Produzione dell'impianto solare e giorni sereni e nuvolosi per mese"));
    auto* details_cell = new QWidget(frame);
    auto* details_cell_layout = new QVBoxLayout(details_cell);
    details_cell_layout->setContentsMargins(0, 0, 0, 0);
    details_cell_layout->addWidget(w.details_notebook);
    grid->addWidget(details_cell, 3, 0);
}

void WindProductionTool::_apply_theme_to_widgets() {
    const bool dark = shared.dark_theme();
    apply_application_theme(dark);
    if (w.result_box)
        w.result_box->setStyleSheet(
            QStringLiteral("QFrame#result_box { border: 1px solid %1; }")
                .arg(dark ? QStringLiteral("#4a5057") : QStringLiteral("#b4bcc4")));
}

void WindProductionTool::toggle_theme() {
    apply_theme(other_theme(shared.current_theme));
}

void WindProductionTool::apply_theme(Theme theme) {
    shared.current_theme = theme;
    _apply_theme_to_widgets();
    if (map_part)
        map_part->set_map_background(theme == Theme::dark ? QStringLiteral("#1e1e1e")
                                                          : QStringLiteral("#f4f9fc"));
    // The charts that lie on the canvas's background take the theme's; the solar chart, whose
    // texts and grid take the theme's colours, is drawn again in the new ones.
    for (const ChartRow& row : chart_rows()) {
        Canvas* canvas = canvas_of(row.kind);
        if (!canvas)
            continue;
        if (!row.paints_background)
            canvas->set_background(chart_background(theme));
        else if (shared.current_distribution && shared.current_rose_data &&
                 shared.current_solar_data)
            draw_chart(canvas, row.kind, row.small_size.width(), row.small_size.height(),
                       {*shared.current_distribution, *shared.current_rose_data,
                        *shared.current_solar_data},
                       theme);
        else
            canvas->set_background(chart_background(theme));
    }
    if (enlarged_part)
        enlarged_part->apply_theme(theme);
    // The switch shows the theme however it was changed; set from here, it runs nothing.
    if (auto* theme_switch = qobject_cast<QAbstractButton*>(w.theme_switch)) {
        const QSignalBlocker block(theme_switch);
        theme_switch->setChecked(theme == Theme::light);
    }
    if (startup_done)
        remember_value(setting::THEME, theme_setting(theme));
}

} // namespace soffiora
