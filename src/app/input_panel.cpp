// The window's root layout and its left half, the input panel.
#include "app/bind.h"
#include "app/event_hooks.h"
#include "app/grid_weights.h"
#include "app/place_combo.h"
#include "app/theme.h"
#include "app/wind_production_tool.h"
#include "app/wrapping_label.h"
#include "canvas/fonts.h"
#include "estimate/estimate_rules.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace soffiora {
namespace {

// A row's cell in column 1: a frame with the row's vertical padding.
QWidget* row_frame(QWidget* parent, QHBoxLayout*& row, int top = 5, int bottom = 5) {
    auto* frame = new QWidget(parent);
    row = new QHBoxLayout(frame);
    row->setContentsMargins(0, top, 0, bottom);
    row->setSpacing(0);
    return frame;
}

// A row's cell in column 1 as a bare layout, with the row's vertical padding.
QHBoxLayout* row_layout(int top = 5, int bottom = 5) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, top, 0, bottom);
    row->setSpacing(0);
    return row;
}

// The label of an input: left-aligned, with the input as its buddy; the "&" gives the Alt
// shortcut without changing what the label reads.
QLabel* input_label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A line entry that can be marked as holding input the calculation cannot use: its frame is
// drawn again in the theme's error colour, over the style's, so nothing moves.
class CheckedLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        if (!property(INVALID_INPUT_PROPERTY).toBool())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(error_color(palette()), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 2, 2);
    }
};

void name_for_access(QWidget* widget, const QString& name) {
    widget->setAccessibleName(name);
}

// Tab reaches an exclusive group of radio buttons at its checked one, and the next Tab leaves
// the group (the arrow keys move and choose within it): only the checked button, or the first
// while none is, takes focus from Tab. Follows the choice however it changes, from code too.
template <typename T>
void tab_to_checked(const std::vector<QRadioButton*>& radios, Var<T>& var, QObject* context) {
    const auto update = [radios] {
        const bool any = std::any_of(radios.begin(), radios.end(),
                                     [](const QRadioButton* r) { return r->isChecked(); });
        for (QRadioButton* r : radios)
            r->setFocusPolicy(r->isChecked() || (!any && r == radios.front()) ? Qt::StrongFocus
                                                                              : Qt::ClickFocus);
    };
    update();
    for (QRadioButton* r : radios)
        QObject::connect(r, &QAbstractButton::toggled, r, update);
    var.on_change(context, [update](const T&) { update(); });
}

} // namespace

void WindProductionTool::_build_ui(const QStringList& location_names) {
    auto* root = new QWidget(this);
    root->setObjectName(QStringLiteral("root"));
    auto* root_grid = new QGridLayout(root);
    root_grid->setContentsMargins(18, 18, 18, 18);
    root_grid->setSpacing(0);
    root_grid->setRowStretch(0, 1);
    new GridWeights(root, root_grid, {6, 5});
    setCentralWidget(root);

    auto* left_panel = new QWidget(root);
    left_panel->setObjectName(QStringLiteral("left_panel"));
    root_grid->addWidget(left_panel, 0, 0);
    _build_input_panel(left_panel, location_names);

    w.right_frame = new QWidget(root);
    w.right_frame->setObjectName(QStringLiteral("right_frame"));
    root_grid->addWidget(w.right_frame, 0, 1);
    _build_analysis_panel(w.right_frame);
    make_parts();
    connect_parts();
    new ReturnClicksButtons(this);

    // Opens in the theme in force (dark): the canvases take its backgrounds.
    apply_theme(shared.current_theme);
}

void WindProductionTool::_build_input_panel(QWidget* left, const QStringList& location_names) {
    auto* grid = new QGridLayout(left);
    grid->setContentsMargins(0, 0, 18, 0);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);

    // Row 0: header.
    auto* header = new QWidget(left);
    auto* header_row = new QHBoxLayout(header);
    header_row->setContentsMargins(0, 0, 0, 14);
    header_row->setSpacing(0);
    if (!logo_image.isNull()) {
        w.logo_label = new QLabel(header);
        w.logo_label->setPixmap(QPixmap::fromImage(logo_image));
        w.logo_label->setAccessibleName(QStringLiteral("Logo Orlume"));
        header_row->addWidget(w.logo_label, 0, Qt::AlignLeft | Qt::AlignVCenter);
        header_row->addSpacing(14);
    }
    auto* title = new QLabel(QStringLiteral("Calcolo produzione annua"), header);
    title->setFont(segoe_ui(18, true));
    header_row->addWidget(title, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(header, 0, 0, 1, 2);

    QHBoxLayout* row = nullptr;

    // Row 1: country and flag. A layout rather than a frame: the drop-down stays a sibling of
    // its label, which is how assistive tools find the label that names it.
    row = row_layout();
    w.country_combo = new QComboBox(left);
    for (const auto& c : COUNTRIES_DATA)
        w.country_combo->addItem(c.name);
    w.country_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    w.country_combo->setMinimumContentsLength(20);
    bind_combo(w.country_combo, vals.country_var);
    name_for_access(w.country_combo, QStringLiteral("Nazione"));
    connect(w.country_combo, &QComboBox::activated, this, [this] { on_country_changed(); });
    w.country_combo->setToolTip(
        QStringLiteral("Sceglie la nazione: le sue località e le sue mappe, o le località "
                       "online"));
    row->addWidget(w.country_combo);
    row->addSpacing(8);
    w.flag_label = new QLabel(left);
    w.flag_label->setPixmap(QPixmap::fromImage(flags[ONLINE_COUNTRY]));
    w.flag_label->setAccessibleName(QStringLiteral("Bandiera"));
    row->addWidget(w.flag_label, 0, Qt::AlignVCenter);
    row->addStretch(1);
    grid->addWidget(input_label(QStringLiteral("&Nazione"), w.country_combo, left), 1, 0);
    grid->addLayout(row, 1, 1);

    // Row 2: data source and connectivity.
    QWidget* source_frame = row_frame(left, row);
    auto* offline_radio = new QRadioButton(QStringLiteral("Offline (Stime)"), source_frame);
    auto* online_radio = new QRadioButton(QStringLiteral("Online (Meteoblue)"), source_frame);
    auto* source_group = new QButtonGroup(source_frame);
    source_group->addButton(offline_radio);
    source_group->addButton(online_radio);
    bind_choice(offline_radio, vals.online_mode_var, false);
    bind_choice(online_radio, vals.online_mode_var, true);
    for (auto* radio : {offline_radio, online_radio}) {
        name_for_access(radio, radio->text());
        on_user_toggle(radio, [this] { calculate(); });
    }
    offline_radio->setToolTip(QStringLiteral("Calcola con le stime della tabella, senza rete"));
    online_radio->setToolTip(
        QStringLiteral("Calcola con il clima scaricato da Meteoblue, dove la località ha "
                       "coordinate"));
    tab_to_checked({offline_radio, online_radio}, vals.online_mode_var, source_frame);
    w.conn_status_label = new QLabel(QStringLiteral("● Offline"), source_frame);
    w.conn_status_label->setFont(segoe_ui(9, true));
    w.conn_status_label->setStyleSheet(QStringLiteral("color: #ff3b30;"));
    // Read by its text ("● Online", "● Offline"); see the result label.
    w.conn_status_label->setAccessibleDescription(QStringLiteral("Stato connessione"));
    row->addWidget(offline_radio);
    row->addSpacing(10);
    row->addWidget(online_radio);
    row->addSpacing(15);
    row->addWidget(w.conn_status_label);
    row->addStretch(1);
    grid->addWidget(input_label(QStringLiteral("&Sorgente dati"), offline_radio, left), 2, 0);
    grid->addWidget(source_frame, 2, 1);

    // Row 3: turbine size.
    QWidget* turbine_frame = row_frame(left, row);
    auto* turbine_group = new QButtonGroup(turbine_frame);
    QRadioButton* first_turbine = nullptr;
    std::vector<QRadioButton*> turbine_radios;
    for (int kw = 1; kw <= 3; ++kw) {
        auto* radio = new QRadioButton(QStringLiteral("%1 kW").arg(kw), turbine_frame);
        turbine_group->addButton(radio);
        bind_choice(radio, vals.turbine_kw, kw);
        name_for_access(radio, radio->text());
        on_user_toggle(radio, [this] { calculate(); });
        row->addWidget(radio);
        row->addSpacing(18);
        if (!first_turbine)
            first_turbine = radio;
        turbine_radios.push_back(radio);
    }
    for (QRadioButton* radio : turbine_radios)
        radio->setToolTip(
            QStringLiteral("Calcola per turbine da %1; le frecce scelgono un'altra taglia")
                .arg(radio->text()));
    tab_to_checked(turbine_radios, vals.turbine_kw, turbine_frame);
    row->addStretch(1);
    grid->addWidget(input_label(QStringLiteral("&Tipo turbina"), first_turbine, left), 3, 0);
    grid->addWidget(turbine_frame, 3, 1);

    // Row 4: vals.quantity.
    QWidget* quantity_frame = row_frame(left, row);
    w.quantity_entry = new CheckedLineEdit(quantity_frame);
    bind_line_edit(w.quantity_entry, vals.quantity);
    name_for_access(w.quantity_entry, QStringLiteral("Quantità"));
    new KeyReleaseHook(w.quantity_entry, [this](int) { calculate(); });
    on_text_set_from_outside(w.quantity_entry, [this] { calculate(); });
    w.quantity_entry->setToolTip(
        QStringLiteral("Numero di turbine e di impianti: il calcolo segue ogni cifra"));
    w.quantity_entry->setAccessibleDescription(QUANTITY_DESCRIPTION);
    vals.quantity.on_change(w.quantity_entry, [this](const QString&) { show_quantity_check(); });
    row->addWidget(w.quantity_entry);
    grid->addWidget(input_label(QStringLiteral("&Quantità"), w.quantity_entry, left), 4, 0);
    grid->addWidget(quantity_frame, 4, 1);

    // Row 5: search.
    QWidget* search_frame = row_frame(left, row);
    w.search_entry = new QLineEdit(search_frame);
    bind_line_edit(w.search_entry, vals.search_text);
    name_for_access(w.search_entry, QStringLiteral("Cerca località"));
    connect(w.search_entry, &QLineEdit::returnPressed, this,
            [this] { _perform_online_location_search(); });
    // Filters on every change of the text however it is made (typing, pasting, deleting, an
    // assistive tool); a key that changes nothing (Tab, Shift, the arrows) leaves the list be.
    // A value set from code changes the text with the signals blocked and filters nothing.
    connect(w.search_entry, &QLineEdit::textChanged, this, [this] { _filter_locations(); });
    w.search_entry->setToolTip(
        QStringLiteral("Filtra l'elenco delle località mentre scrivi; con le località online, "
                       "Invio cerca in rete"));
    row->addWidget(w.search_entry);
    grid->addWidget(input_label(QStringLiteral("&Cerca località"), w.search_entry, left), 5, 0);
    grid->addWidget(search_frame, 5, 1);

    // Row 6: place, a layout like the country's row, for the same reason.
    row = row_layout();
    w.location_combo = new PlaceCombo(left);
    w.location_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    w.location_combo->setMinimumContentsLength(20);
    // A scrolling list of about fifteen places around the current one, not a screen-tall menu.
    w.location_combo->setMaxVisibleItems(15);
    bind_combo(w.location_combo, vals.location);
    set_combo_values(w.location_combo, location_names, vals.location.get());
    name_for_access(w.location_combo, QStringLiteral("Località"));
    connect(w.location_combo, &QComboBox::activated, this, [this] { calculate(); });
    w.location_combo->setToolTip(QStringLiteral("Sceglie la località da calcolare"));
    row->addWidget(w.location_combo);
    // The place row takes the spare height; its content keeps to the top of it, next to the
    // inputs above, rather than floating in the middle of the empty space.
    QLabel* place_label = input_label(QStringLiteral("&Località"), w.location_combo, left);
    place_label->setMinimumHeight(row->sizeHint().height());
    grid->addWidget(place_label, 6, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addLayout(row, 6, 1, Qt::AlignTop);

    // Row 7: details.
    w.details_label = new WrappingLabel(left);
    w.details_label->setProperty(FIGURE_TEXT_PROPERTY, true); // before it is first read
    w.details_label->setMaximumWidth(280);
    w.details_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w.details_label->setContentsMargins(0, 0, 0, 10);
    w.details_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    w.details_label->setAccessibleDescription(QStringLiteral("Dettagli"));
    bind_figures_label(w.details_label, vals.details_text);
    // Full cell width up to 280 px, so the wrapped text gets the height it needs.
    grid->addWidget(w.details_label, 7, 1);

    // Row 8: result box.
    auto* box = new QFrame(left);
    box->setObjectName(QStringLiteral("result_box"));
    w.result_box = box;
    auto* box_column = new QVBoxLayout(box);
    box_column->setContentsMargins(14, 14, 14, 14);
    box_column->setSpacing(0);
    auto* result_title = new QLabel(QStringLiteral("Risultato"), box);
    result_title->setFont(segoe_ui(12, true));
    box_column->addWidget(result_title);
    box_column->addSpacing(8);
    w.result_label = new WrappingLabel(box);
    w.result_label->setProperty(FIGURE_TEXT_PROPERTY, true);
    w.result_label->setFont(segoe_ui(12));
    // Long messages (a download in progress, an error) wrap instead of widening the panel.
    w.result_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w.result_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // No fixed accessible name: a label without one is read by its own text, so a screen reader
    // reads the figures, and each new text is announced as a change of name.
    w.result_label->setAccessibleDescription(QStringLiteral("Risultato"));
    bind_figures_label(w.result_label, vals.result_text);
    box_column->addWidget(w.result_label, 1);
    auto* box_cell = new QWidget(left);
    auto* box_cell_layout = new QVBoxLayout(box_cell);
    box_cell_layout->setContentsMargins(0, 8, 0, 0);
    box_cell_layout->addWidget(box);
    grid->addWidget(box_cell, 8, 0, 1, 2);

    // Row 9: actions.
    QWidget* actions = row_frame(left, row, 14, 0);
    auto* copy_button = new QPushButton(QStringLiteral("Copia risultato"), actions);
    w.calculate_button = new QPushButton(QStringLiteral("Calcola"), actions);
    w.rank_button = new QPushButton(QStringLiteral("Classifica località"), actions);
    auto* info_button = new QPushButton(QStringLiteral("Info"), actions);
    connect(copy_button, &QPushButton::clicked, this, [this] { copy_result(); });
    connect(w.calculate_button, &QPushButton::clicked, this, [this] { calculate(); });
    connect(w.rank_button, &QPushButton::clicked, this, [this] { open_ranking(); });
    connect(info_button, &QPushButton::clicked, this, [this] { show_info(); });
    row->addStretch(1);
    row->addWidget(copy_button);
    row->addSpacing(8);
    row->addWidget(w.calculate_button);
    row->addSpacing(8);
    row->addWidget(w.rank_button);
    row->addSpacing(8);
    row->addWidget(info_button);
    copy_button->setToolTip(QStringLiteral("Copia il risultato negli appunti"));
    w.calculate_button->setToolTip(QStringLiteral("Calcola di nuovo la produzione annua"));
    info_button->setToolTip(
        QStringLiteral("Informazioni sul programma, sui dati e sui file che scrive"));
    // The ranking's tooltip follows the country (follow_ranking_scope).
    for (auto* button : {copy_button, w.calculate_button, w.rank_button, info_button}) {
        name_for_access(button, button->text());
        button->setAutoDefault(false);
    }
    // Across both columns, so four buttons do not widen the panel.
    grid->addWidget(actions, 9, 0, 1, 2);

    // Row 10: theme switch.
    QWidget* theme_frame = row_frame(left, row, 10, 0);
    auto* switch_button =
        new ThemeSwitch(QStringLiteral("🌙 Cambia Tema (Dark/Light)"), theme_frame);
    w.theme_switch = switch_button;
    name_for_access(switch_button, switch_button->text());
    switch_button->setToolTip(QStringLiteral("Passa dal tema scuro al chiaro e viceversa"));
    // On means light. Clicked, keyed or toggled by an assistive tool, the theme follows the
    // switch; toggle_theme() sets the switch from code with its signals blocked.
    on_user_toggle(
        switch_button,
        [this, switch_button] {
            if (switch_button->isChecked() == shared.dark_theme())
                toggle_theme();
        },
        false);
    row->addWidget(switch_button);
    row->addStretch(1);
    grid->addWidget(theme_frame, 10, 0, 1, 2);

    // Row 11: footer.
    auto* footer = new QLabel(QStringLiteral("© Orlume - Wind & Solar"), left);
    footer->setFont(segoe_ui(9, true));
    footer->setContentsMargins(0, 14, 0, 0);
    grid->addWidget(footer, 11, 0, 1, 2, Qt::AlignRight);

    // Focus follows the rows.
    QWidget* order[] = {w.country_combo,   offline_radio,     online_radio,       turbine_radios[0],
                        turbine_radios[1], turbine_radios[2], w.quantity_entry,   w.search_entry,
                        w.location_combo,  copy_button,       w.calculate_button, w.rank_button,
                        info_button,       switch_button};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void WindProductionTool::show_quantity_check() {
    if (!w.quantity_entry)
        return;
    const QString message = quantity_message(vals.quantity.get());
    w.quantity_entry->setProperty(INVALID_INPUT_PROPERTY, !message.isEmpty());
    w.quantity_entry->setAccessibleDescription(message.isEmpty() ? QUANTITY_DESCRIPTION : message);
    w.quantity_entry->update();
}

} // namespace soffiora
