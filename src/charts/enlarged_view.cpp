// The enlarged view: one component of the analysis (table, bar chart, rose or solar chart) at the
// full size of the map area, in place of the map notebook, until it is closed.
#include "charts/enlarged_view.h"

#include "canvas/canvas.h"
#include "canvas/fonts.h"
#include "charts/chart_geometry.h"
#include "charts/wind_table.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace soffiora {

QString fullscreen_title(ChartKind kind) {
    return chart_row(kind).enlarged_title;
}

namespace {

QTableWidget* make_enlarged_table(QWidget* parent) {
    auto* table = new QTableWidget(0, 13, parent);
    table->setObjectName(QStringLiteral("fs_table"));
    table->setHorizontalHeaderLabels(wind_table_headings());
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
    table->setAccessibleName(fullscreen_title(ChartKind::table));
    return table;
}

} // namespace

EnlargedView::EnlargedView(const Session& session, QWidget* parent)
    : QWidget(parent), session(session) {
    setObjectName(QStringLiteral("fullscreen_overlay"));
    new QGridLayout(this);
}

void EnlargedView::apply_theme(Theme theme) {
    auto* canvas = qobject_cast<Canvas*>(fs_widget);
    if (!canvas)
        return;
    if (fullscreen_type && chart_row(*fullscreen_type).paints_background)
        _draw_fullscreen_chart();
    else
        canvas->set_background(chart_background(theme));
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
    draw_chart(canvas, *fullscreen_type, canvas->canvas_width(), canvas->canvas_height(),
               {fs_distribution, fs_rose, fs_solar}, session.current_theme);
}

void EnlargedView::_open_fullscreen(ChartKind kind, const ReportData& shown) {
    fullscreen_active = true;
    fullscreen_type = kind;
    const ChartRow& row = chart_row(kind);

    // What an earlier opening built goes, the kept component included.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    const QList<QWidget*> old_children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    fs_widget = nullptr;
    qDeleteAll(old_children);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);

    auto* top_bar = new QWidget(this);
    top_bar->setObjectName(QStringLiteral("fs_top_bar"));
    auto* bar = new QGridLayout(top_bar);
    bar->setContentsMargins(0, 0, 0, 6);
    bar->setColumnStretch(0, 1);
    auto* title = new QLabel(row.enlarged_title, top_bar);
    title->setObjectName(QStringLiteral("fs_title"));
    title->setFont(segoe_ui(11, true));
    bar->addWidget(title, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* close = new QPushButton(top_bar);
    close->setObjectName(QStringLiteral("fs_close"));
    close->setAutoDefault(false);
    set_close_texts(close);
    connect(close, &QPushButton::clicked, this, [this] { _close_fullscreen(); });
    bar->addWidget(close, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(top_bar, 0, 0);

    fs_distribution = shown.distribution;
    fs_rose = shown.rose;
    fs_solar = shown.solar;

    if (!row.picture) {
        fs_widget = make_enlarged_table(this);
        grid->addWidget(fs_widget, 1, 0);
        _fill_fullscreen_table();
        Q_EMIT opened();
        return;
    }

    auto* canvas = new Canvas(this);
    canvas->setObjectName(QStringLiteral("fs_canvas"));
    // On the charts' background of the theme shown (the solar chart paints its own).
    canvas->set_background(chart_background(session.current_theme));
    canvas->set_highlight_border(CHART_BORDER_COLOR, 1);
    canvas->setAccessibleName(row.enlarged_title);
    canvas->setFocusPolicy(Qt::NoFocus);
    fs_widget = canvas;
    grid->addWidget(canvas, 1, 0);
    // Drawn when the canvas gets its size, and again at every resize.
    connect(canvas, &Canvas::resized, this, [this] { _draw_fullscreen_chart(); });

    if (row.enlarged_legend) {
        auto* holder = new QWidget(this);
        holder->setObjectName(QStringLiteral("fs_legend_holder"));
        auto* holder_layout = new QVBoxLayout(holder);
        holder_layout->setContentsMargins(0, 8, 0, 0);
        auto* legend = new QWidget(holder);
        legend->setObjectName(QStringLiteral("fs_legend"));
        holder_layout->addWidget(legend);
        grid->addWidget(holder, 2, 0);
        _build_chart_legend(legend);
    }
    Q_EMIT opened();
}

void EnlargedView::set_close_texts(QPushButton* close) {
    close->setText(tr("Chiudi [X]"));
    close->setAccessibleName(tr("Chiudi vista ingrandita"));
    close->setToolTip(tr("Chiude la vista ingrandita e torna alle mappe (Esc)"));
}

void EnlargedView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && fullscreen_type) {
        // The open component's title, button and headings, and its picture drawn again.
        const QString title = chart_row(*fullscreen_type).enlarged_title;
        if (auto* label = findChild<QLabel*>(QStringLiteral("fs_title")))
            label->setText(title);
        if (auto* close = findChild<QPushButton*>(QStringLiteral("fs_close")))
            set_close_texts(close);
        if (auto* table = qobject_cast<QTableWidget*>(fs_widget)) {
            table->setHorizontalHeaderLabels(wind_table_headings());
            table->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (fs_widget)
            fs_widget->setAccessibleName(title);
        _draw_fullscreen_chart();
    }
    QWidget::changeEvent(event);
}

void EnlargedView::_redraw_fullscreen_component(const ReportData& shown) {
    if (!fullscreen_active || !fs_widget || !fullscreen_type)
        return;
    // A new result replaces everything the view draws from; the row says whether that is a
    // picture or the table.
    fs_distribution = shown.distribution;
    fs_rose = shown.rose;
    fs_solar = shown.solar;
    if (chart_row(*fullscreen_type).picture)
        _draw_fullscreen_chart();
    else
        _fill_fullscreen_table();
}

void EnlargedView::_close_fullscreen() {
    if (!fullscreen_active)
        return;
    fullscreen_active = false;
    fullscreen_type.reset();
    // The enlarged component stays, out of sight with the page, until the next opening.
    Q_EMIT closed();
}

} // namespace soffiora
