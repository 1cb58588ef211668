// The right half of the window: the map cell, its hover row, the details notebook with the
// monthly table, the small charts and the speed-range legend.
#include "panels/analysis_panel.h"
#include "panels/comparison_view.h"

#include "canvas/canvas.h"
#include "canvas/double_click_hook.h"
#include "canvas/fonts.h"
#include "charts/chart_geometry.h"
#include "charts/enlarged_view.h"
#include "charts/wind_table.h"
#include "estimate/estimate.h"
#include "estimate/estimate_rules.h"
#include "online/climate_fetch.h"
#include "panels/bind.h"
#include "panels/event_hooks.h"
#include "panels/fading.h"
#include "panels/grid_weights.h"
#include "panels/shortcuts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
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
    // Reached with Tab, and shown focused by a border in the highlight colour.
    canvas->setFocusPolicy(Qt::StrongFocus);
    new FocusBorder(canvas);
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

QPushButton* button(QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setAutoDefault(false);
    return b;
}

// A button's text and tooltip, and its name for assistive tools.
void set_button_texts(QPushButton* b, const QString& text, const QString& tip) {
    b->setText(text);
    b->setToolTip(tip);
    b->setAccessibleName(without_mnemonic(text));
}

// The placeholder row of the monthly table and the placeholder text of a chart, while an online
// fetch runs.
void show_loading_row(QTableWidget* table) {
    QStringList row{fetch_loading_row()};
    for (int m = 0; m < 12; ++m)
        row << QString();
    fill_table(table, {row});
}

void show_loading_chart(Canvas* canvas) {
    canvas->delete_all();
    canvas->create_text(QPointF(125, 90), fetch_loading_chart(), Anchor::center, segoe_ui(9, true),
                        QStringLiteral("#888888"), {QStringLiteral("loading")});
}

// The monthly table's headings in the language in force, each column wide enough for its texts.
void show_wind_table_headings(QTableWidget* table) {
    const QStringList headings = wind_table_headings();
    table->setHorizontalHeaderLabels(headings);
    QHeaderView* header = table->horizontalHeader();
    QStringList range_texts{headings.constFirst()};
    for (const char* range : RANGE_LABELS)
        range_texts.append(QString::fromUtf8(range));
    header->resizeSection(0, column_width_for(table->font(), range_texts, RANGE_COLUMN_W));
    table->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int month_width =
        column_width_for(table->font(), headings.mid(1) << QStringLiteral("31"), MONTH_COLUMN_W);
    for (int c = 1; c <= 12; ++c)
        header->resizeSection(c, month_width);
    table->updateGeometry();
}

// The monthly table: thirteen columns wide enough for their texts, seven rows, read-only.
QTableWidget* make_wind_table(QWidget* parent) {
    auto* table = new WindTable(0, 13, parent);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(ROW_H);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    auto* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(MONTH_COLUMN_W);
    // "10-20 km/h" and the month headings fit their narrow columns in a small font.
    table->setFont(segoe_ui(8));
    header->setFont(segoe_ui(8));
    show_wind_table_headings(table);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab leave the table for the next control; the arrows move in it.
    table->setTabKeyNavigation(false);
    // Cells are chosen as in a spreadsheet (Shift or Ctrl with the arrows or a click), for Ctrl+C.
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setWordWrap(false);
    // Its size hint (above) asks for the width of all 13 columns, so a window with room shows
    // them all. The columns keep their widths, so a new result's texts change nothing the
    // layout needs to know: the table does not ask for a new layout on each refill (which
    // would lay out and repaint the whole notebook on every keystroke).
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    return table;
}

// The small charts of a tab, in the table's order.
std::vector<const ChartRow*> charts_on(AnalysisTab tab) {
    std::vector<const ChartRow*> rows;
    for (const ChartRow& row : chart_rows())
        if (row.picture && row.tab == tab)
            rows.push_back(&row);
    return rows;
}

} // namespace

AnalysisPanel::AnalysisPanel(Session& session, QWidget* map_area, QWidget* hover_row,
                             QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("right_frame"));
    build(map_area, hover_row);
    retranslate();
}

AnalysisPanel::~AnalysisPanel() {
    // The widgets go while the values they are bound to still exist.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void AnalysisPanel::build(QWidget* map_area, QWidget* hover_row) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);

    // Row 0: title.
    title_ = new QLabel(this);
    QLabel* title = title_;
    title->setFont(segoe_ui(14, true));
    title->setContentsMargins(0, 0, 0, 8);
    grid->addWidget(title, 0, 0, Qt::AlignLeft);

    // Row 1: the map area, and the enlarged view that stands in its place while open; row 2:
    // the map area's hover text and the reset of the geographical filter.
    map_stack_ = new MapStack(this);
    map_area_ = map_area;
    map_stack_->addWidget(map_area);
    enlarged_ = new EnlargedView(session_, map_stack_);
    map_stack_->addWidget(enlarged_);
    map_stack_->setCurrentWidget(map_area);
    connect(enlarged_, &EnlargedView::opened, map_stack_,
            [this] { map_stack_->setCurrentWidget(enlarged_); });
    connect(enlarged_, &EnlargedView::closed, map_stack_, [this] {
        map_stack_->setCurrentWidget(map_area_);
        Q_EMIT enlarged_closed();
    });
    grid->addWidget(map_stack_, 1, 0);
    grid->addWidget(hover_row, 2, 0);

    // Row 3: the details notebook.
    details_notebook_ = new QTabWidget(this);
    details_notebook_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    details_notebook_->addTab(build_wind_tab(), QString());
    details_notebook_->addTab(build_solar_tab(), QString());
    comparison_view_ = new ComparisonView(details_notebook_);
    details_notebook_->addTab(comparison_view_, QString());
    connect(details_notebook_, &QTabWidget::currentChanged, this,
            [this] { Q_EMIT tab_changed(current_tab()); });
    // The comparison takes the column's height: the map cell and its hover row give way while
    // its tab is shown.
    connect(details_notebook_, &QTabWidget::currentChanged, this, [this, grid, hover_row] {
        const bool comparing = details_notebook_->currentWidget() == comparison_view_;
        map_stack_->setVisible(!comparing);
        hover_row->setVisible(!comparing);
        details_notebook_->setSizePolicy(QSizePolicy::Preferred,
                                         comparing ? QSizePolicy::Expanding : QSizePolicy::Maximum);
        grid->setRowStretch(1, comparing ? 0 : 1);
        grid->setRowStretch(3, comparing ? 1 : 0);
    });
    auto* details_cell = new QWidget(this);
    auto* details_cell_layout = new QVBoxLayout(details_cell);
    details_cell_layout->setContentsMargins(0, 0, 0, 0);
    details_cell_layout->addWidget(details_notebook_);
    grid->addWidget(details_cell, 3, 0);

    // A press on a small chart, or Return on it, opens it enlarged (the table opens by its own
    // hooks).
    for (const ChartRow& row : chart_rows()) {
        Canvas* canvas = this->canvas(row.kind);
        if (!canvas)
            continue;
        const ChartKind kind = row.kind;
        connect(canvas, &Canvas::pressed, this, [this, kind](QPointF, Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                _open_fullscreen(kind);
        });
        new ActivateKeyHook(canvas, [this, kind] { _open_fullscreen(kind); });
    }
    // Nothing to hand on until a result is shown.
    enable_hand_on(false);
}

void AnalysisPanel::retranslate() {
    title_->setText(tr("Filtro Geografico & Posizione Comune"));
    details_notebook_->setAccessibleName(tr("Analisi"));
    const int wind_at = details_notebook_->indexOf(wind_details_tab_);
    const int solar_at = details_notebook_->indexOf(solar_details_tab_);
    details_notebook_->setTabText(wind_at, tr("Analisi Impianto Eolico"));
    details_notebook_->setTabToolTip(
        wind_at, tr("Giorni di vento per mese, rosa dei venti, copia ed esportazioni"));
    details_notebook_->setTabText(solar_at, tr("Analisi Impianto Fotovoltaico"));
    details_notebook_->setTabToolTip(
        solar_at, tr("Produzione dell'impianto solare e giorni sereni e nuvolosi per mese"));
    const int comparison_at = details_notebook_->indexOf(comparison_view_);
    details_notebook_->setTabText(comparison_at, tr("Confronto"));
    details_notebook_->setTabToolTip(comparison_at,
                                     tr("Le località aggiunte con «Confronta», fianco a fianco"));
    wind_details_tab_->setAccessibleName(tr("Analisi Impianto Eolico"));
    solar_details_tab_->setAccessibleName(tr("Analisi Impianto Fotovoltaico"));

    show_wind_table_headings(wind_table_);
    for (const ChartRow& row : chart_rows()) {
        // The table is the row without a picture; each chart is its canvas.
        if (QWidget* part = row.picture ? static_cast<QWidget*>(canvas(row.kind)) : wind_table_) {
            part->setAccessibleName(row.name);
            part->setAccessibleDescription(row.description);
            part->setToolTip(row.tip);
        }
        if (QPushButton* save = save_button(row.kind))
            set_button_texts(save, row.save_text, row.save_tip);
    }
    set_button_texts(copy_data_button_, tr("Copia &Dati"),
                     tr("Copia la tabella mensile negli appunti, per un foglio di calcolo"));
    set_button_texts(export_pdf_button_, tr("Esporta report &PDF…"),
                     with_shortcut(tr("Salva il risultato come report PDF di una pagina"),
                                   WindowCommand::export_pdf));
    set_button_texts(
        export_csv_button_, tr("Esporta CS&V…"),
        with_shortcut(tr("Salva cifre e tabella mensile come CSV"), WindowCommand::export_csv));
    export_pdf_button_->setAccessibleDescription(
        tr("Salva il risultato come report PDF di una pagina."));
    export_csv_button_->setAccessibleDescription(
        tr("Salva cifre e tabella mensile come CSV per i fogli di calcolo."));
    legend_frame_->setAccessibleName(tr("Legenda fasce di velocità"));

    solar_summary_frame_->setTitle(tr(" Produzione Impianto Solare FV "));
    solar_summary_frame_->setAccessibleName(tr("Produzione Impianto Solare FV"));
    pv_details_->setAccessibleDescription(tr("Stima produzione solare"));
    pv_result_->setAccessibleDescription(tr("Produzione solare"));
}

void AnalysisPanel::show_figures_again() {
    // The kept estimate, worded again: its figures and climate stay, no new estimate is made.
    // Each part shows what it showed (the loading texts or the figures), faded as it was.
    if (last_shown_)
        last_shown_ = reworded(*last_shown_);
    if (loading_) {
        show_loading_row(wind_table_);
        for (const ChartRow* row : charts_on(AnalysisTab::wind))
            show_loading_chart(canvas(row->kind));
    }
    if (last_shown_) {
        const ChartData data{last_shown_->distribution, last_shown_->rose, last_shown_->solar};
        if (!loading_)
            fill_table(wind_table_, wind_table_rows(last_shown_->distribution));
        for (const ChartRow& row : chart_rows())
            if (row.picture && !(loading_ && row.tab == AnalysisTab::wind))
                draw_small_chart(row, data);
    }
    if (has_result_ && last_shown_) {
        pv_details_text_.set(last_shown_->pv_details);
        pv_result_text_.set(last_shown_->pv_result);
    } else
        pv_result_text_.set(SOLAR_WAITING_TEXT);
}

void AnalysisPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        show_figures_again();
    }
    QWidget::changeEvent(event);
}

ReportData reworded(const ReportData& shown) {
    ReportData again = shown;
    word_result(again, worded_figures(again));
    return again;
}

void AnalysisPanel::enable_hand_on(bool enabled) {
    for (QPushButton* b : {copy_data_button_, export_pdf_button_, export_csv_button_})
        b->setEnabled(enabled);
    for (QPushButton* b : save_buttons_)
        if (b)
            b->setEnabled(enabled);
}

Canvas* AnalysisPanel::make_chart(const ChartRow& row, QWidget* tab) {
    Canvas* canvas = chart_canvas(tab, row);
    canvases_[static_cast<size_t>(row.kind)] = canvas;
    return canvas;
}

QPushButton* AnalysisPanel::make_save_button(const ChartRow& row, QWidget* tab) {
    auto* b = button(tab);
    connect(b, &QPushButton::clicked, this,
            [this, kind = row.kind] { Q_EMIT save_chart_asked(kind); });
    save_buttons_[static_cast<size_t>(row.kind)] = b;
    return b;
}

std::vector<const ChartRow*> AnalysisPanel::place_charts(AnalysisTab tab, QWidget* page,
                                                         QGridLayout* grid, int first_weight) {
    std::vector<int> weights{first_weight};
    const std::vector<const ChartRow*> charts = charts_on(tab);
    for (size_t i = 0; i < charts.size(); ++i) {
        grid->addWidget(make_chart(*charts[i], page), 0, static_cast<int>(i) + 1);
        weights.push_back(charts[i]->panel_weight);
    }
    new GridWeights(page, grid, weights);
    return charts;
}

std::vector<QPushButton*>
AnalysisPanel::place_save_buttons(const std::vector<const ChartRow*>& charts, QWidget* page,
                                  QGridLayout* grid) {
    std::vector<QPushButton*> saves;
    for (size_t i = 0; i < charts.size(); ++i) {
        saves.push_back(make_save_button(*charts[i], page));
        grid->addWidget(saves.back(), 1, static_cast<int>(i) + 1, charts[i]->save_alignment);
    }
    return saves;
}

QWidget* AnalysisPanel::build_wind_tab() {
    wind_details_tab_ = new QWidget(details_notebook_);
    QWidget* tab = wind_details_tab_;
    auto* g = new QGridLayout(tab);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);

    wind_table_ = make_wind_table(tab);
    new DoubleClickHook(wind_table_->viewport(), [this] { _open_fullscreen(ChartKind::table); });
    new ActivateKeyHook(wind_table_, [this] { _open_fullscreen(ChartKind::table); });
    new StandardKeyHook(wind_table_, QKeySequence::Copy, [this] { Q_EMIT copy_cells_asked(); });
    g->addWidget(wind_table_, 0, 0);

    // The table keeps the width of its thirteen columns; the charts, drawn to fit their cells,
    // share what is left.
    const std::vector<const ChartRow*> charts = place_charts(AnalysisTab::wind, tab, g, 0);
    const int columns = static_cast<int>(charts.size()) + 1;

    copy_data_button_ = button(tab);
    connect(copy_data_button_, &QPushButton::clicked, this, &AnalysisPanel::copy_table_asked);
    // The exports beside the copy: all three hand the shown result on.
    export_pdf_button_ = button(tab);
    export_csv_button_ = button(tab);
    connect(export_pdf_button_, &QPushButton::clicked, this, &AnalysisPanel::export_pdf_asked);
    connect(export_csv_button_, &QPushButton::clicked, this, &AnalysisPanel::export_csv_asked);
    auto* copy_row = new QWidget(tab);
    auto* copy_row_layout = new QHBoxLayout(copy_row);
    copy_row_layout->setContentsMargins(0, 0, 0, 0);
    copy_row_layout->setSpacing(4);
    copy_row_layout->addStretch(1);
    for (QPushButton* b : {copy_data_button_, export_pdf_button_, export_csv_button_})
        copy_row_layout->addWidget(b);
    copy_row_layout->addStretch(1);
    g->addWidget(copy_row, 1, 0);
    // Tab goes along the row, then on to the save buttons.
    std::vector<QWidget*> order{copy_data_button_, export_pdf_button_, export_csv_button_};
    for (QPushButton* save : place_save_buttons(charts, tab, g))
        order.push_back(save);
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    legend_frame_ = new QWidget(tab);
    legend_frame_->setObjectName(QStringLiteral("legend_frame"));
    auto* legend_cell = new QWidget(tab);
    auto* legend_cell_layout = new QVBoxLayout(legend_cell);
    legend_cell_layout->setContentsMargins(0, 3, 0, 0);
    legend_cell_layout->addWidget(legend_frame_);
    g->addWidget(legend_cell, 2, 0, 1, columns);
    _build_chart_legend(legend_frame_);
    return tab;
}

QWidget* AnalysisPanel::build_solar_tab() {
    solar_details_tab_ = new QWidget(details_notebook_);
    QWidget* tab = solar_details_tab_;
    auto* g = new QGridLayout(tab);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(5);

    solar_summary_frame_ = new QGroupBox(tab);
    auto* column = new QVBoxLayout(solar_summary_frame_);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);
    pv_details_ = new QLabel(solar_summary_frame_);
    QLabel* pv_details = pv_details_;
    pv_details->setProperty(FIGURE_TEXT_PROPERTY, true); // before it is first read
    pv_details->setFont(segoe_ui(9));
    pv_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pv_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // No fixed accessible name: a label without one is read by its text, which changes with
    // every result (and the change is announced); the description says what it is.
    bind_figures_label(pv_details, pv_details_text_);
    pv_result_ = new QLabel(solar_summary_frame_);
    QLabel* pv_result = pv_result_;
    pv_result->setProperty(FIGURE_TEXT_PROPERTY, true);
    pv_result->setFont(segoe_ui(10, true));
    pv_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pv_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bind_figures_label(pv_result, pv_result_text_);
    column->addWidget(pv_details, 0, Qt::AlignLeft);
    column->addSpacing(8);
    column->addWidget(pv_result, 0, Qt::AlignLeft);
    column->addStretch(1);
    g->addWidget(solar_summary_frame_, 0, 0);

    place_save_buttons(place_charts(AnalysisTab::solar, tab, g, 4), tab, g);
    return tab;
}

std::vector<QStringList> AnalysisPanel::table_rows() const {
    return soffiora::table_rows(wind_table_);
}

QString AnalysisPanel::table_selection_text() const {
    return soffiora::table_selection_text(wind_table_);
}

QImage AnalysisPanel::chart_image(ChartKind kind) const {
    // The canvas widget renders itself, border included: the image holds the chart even where
    // another window lies over it on the screen.
    const Canvas* chart = canvas(kind);
    return chart ? const_cast<Canvas*>(chart)->grab().toImage() : QImage();
}

QWidget* AnalysisPanel::tab(AnalysisTab tab) const {
    return tab == AnalysisTab::solar ? solar_details_tab_ : wind_details_tab_;
}

AnalysisTab AnalysisPanel::current_tab() const {
    return details_notebook_->currentWidget() == solar_details_tab_ ? AnalysisTab::solar
                                                                    : AnalysisTab::wind;
}

void AnalysisPanel::show_comparison_tab() {
    details_notebook_->setCurrentWidget(comparison_view_);
}

void AnalysisPanel::show_tab(AnalysisTab tab) {
    details_notebook_->setCurrentWidget(this->tab(tab));
}

void AnalysisPanel::draw_small_chart(const ChartRow& row, const ChartData& data) {
    draw_chart(canvas(row.kind), row.kind, row.small_size.width(), row.small_size.height(), data,
               session_.current_theme);
}

void AnalysisPanel::show_result(const ReportData& shown) {
    last_shown_ = shown;
    loading_ = false;
    fill_table(wind_table_, wind_table_rows(shown.distribution));
    for (const ChartRow& row : chart_rows())
        if (row.picture)
            draw_small_chart(row, {shown.distribution, shown.rose, shown.solar});
    pv_details_text_.set(shown.pv_details);
    pv_result_text_.set(shown.pv_result);
    has_result_ = true;
    enable_hand_on(true);
    set_faded(wind_table_, false);
    for (Canvas* canvas : canvases_)
        if (canvas)
            set_faded(canvas, false);
    if (enlarged_->active()) {
        set_faded(enlarged_->component(), false);
        enlarged_->_redraw_fullscreen_component(shown);
    }
}

void AnalysisPanel::show_no_result() {
    has_result_ = false;
    enable_hand_on(false);
    // What still shows belongs to other inputs: kept as a picture, faded so that it cannot be
    // taken for a result.
    set_faded(wind_table_, true);
    for (Canvas* canvas : canvases_)
        if (canvas)
            set_faded(canvas, true);
    if (enlarged_->active())
        set_faded(enlarged_->component(), true);
    pv_details_text_.set(QString());
    pv_result_text_.set(SOLAR_WAITING_TEXT);
}

void AnalysisPanel::show_loading() {
    loading_ = true;
    show_loading_row(wind_table_);
    // The wind charts wait for the download; the solar side keeps its picture, faded. The
    // loading texts are no figures: drawn plainly.
    set_faded(wind_table_, false);
    for (const ChartRow* row : charts_on(AnalysisTab::wind)) {
        show_loading_chart(canvas(row->kind));
        set_faded(canvas(row->kind), false);
    }
}

void AnalysisPanel::apply_theme(Theme theme) {
    // The charts that lie on the canvas's background take the theme's; the ones that paint
    // their own (their texts and grid take the theme's colours) are drawn again in the new ones.
    for (const ChartRow& row : chart_rows()) {
        Canvas* chart = canvas(row.kind);
        if (!chart)
            continue;
        if (row.paints_background && last_shown_)
            draw_chart(chart, row.kind, row.small_size.width(), row.small_size.height(),
                       {last_shown_->distribution, last_shown_->rose, last_shown_->solar}, theme);
        else
            chart->set_background(chart_background(theme));
    }
    enlarged_->apply_theme(theme);
    comparison_view_->apply_theme(theme);
}

void AnalysisPanel::_open_fullscreen(ChartKind kind) {
    // The last estimate shown (faded while it stands for other inputs), or before any, the
    // model's picture of the chosen place.
    if (last_shown_) {
        enlarged_->_open_fullscreen(kind, *last_shown_);
    } else {
        const QString label = session_.location.get();
        const auto found = session_.locations.find(label.toStdString());
        enlarged_->_open_fullscreen(
            kind,
            model_preview(label, found != session_.locations.end() ? &found->second : nullptr));
    }
    // Without a result, the enlarged picture belongs to other inputs, as the small one does.
    if (enlarged_->active())
        set_faded(enlarged_->component(), !has_result_);
}

void AnalysisPanel::_close_fullscreen() {
    enlarged_->_close_fullscreen();
}

} // namespace soffiora
