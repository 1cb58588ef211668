// The left half of the window: the input panel.
#include "panels/input_panel.h"
#include "panels/shortcuts.h"

#include "canvas/fonts.h"
#include "estimate/estimate_rules.h"
#include "online/climate_fetch.h"
#include "panels/bind.h"
#include "panels/event_hooks.h"
#include "panels/fading.h"
#include "panels/grid_weights.h"
#include "panels/offline_texts.h"
#include "panels/place_combo.h"
#include "panels/theme.h"
#include "panels/wrapping_label.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace soffiora {
namespace {

// A drop-down's plain entries, some of which may be disabled, each with the reason as its
// tooltip (the keyboard and the list pass over a disabled entry).
class ChoiceEntries : public QStringListModel {
public:
    using QStringListModel::QStringListModel;
    void disable(int row, const QString& reason) {
        disabled[row] = reason;
        const QModelIndex at = index(row);
        Q_EMIT dataChanged(at, at);
    }
    Qt::ItemFlags flags(const QModelIndex& at) const override {
        const Qt::ItemFlags all = QStringListModel::flags(at);
        return disabled.contains(at.row()) ? all & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable)
                                           : all;
    }
    QVariant data(const QModelIndex& at, int role) const override {
        if (role == Qt::ToolTipRole && disabled.contains(at.row()))
            return disabled.value(at.row());
        return QStringListModel::data(at, role);
    }

private:
    QHash<int, QString> disabled;
};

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

ConnectionLook connection_look(bool is_online) {
    if (is_online)
        return {InputPanel::tr("● Online"), QStringLiteral("#2ebd5e")};
    return {InputPanel::tr("● Offline"), QStringLiteral("#ff3b30")};
}

InputPanel::InputPanel(Session& session, const QImage& logo, const QImage& flag,
                       const QStringList& location_names, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("left_panel"));
    build(logo, flag, location_names);
    retranslate();
    turbine_kw_.on_change(this, [this](int kw) { Q_EMIT turbine_kw_changed(kw); });
    quantity_.on_change(this, [this](const QString& q) { Q_EMIT quantity_changed(q); });
    online_mode_.on_change(this, [this](bool online) { Q_EMIT online_mode_changed(online); });
}

InputPanel::~InputPanel() {
    // The widgets go while the values they are bound to still exist.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

CheckedInputs InputPanel::estimate_inputs() const {
    return check_inputs(turbine_kw_.get(), quantity_.get(),
                        online_mode_.get() ? DataSource::online_climate
                                           : DataSource::offline_model);
}

void InputPanel::build(const QImage& logo, const QImage& flag, const QStringList& location_names) {
    QWidget* left = this;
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
    if (!logo.isNull()) {
        logo_label_ = new QLabel(header);
        logo_label_->setPixmap(QPixmap::fromImage(logo));

        header_row->addWidget(logo_label_, 0, Qt::AlignLeft | Qt::AlignVCenter);
        header_row->addSpacing(14);
    }
    title_label_ = new QLabel(header);
    QLabel* title = title_label_;
    title->setFont(segoe_ui(18, true));
    header_row->addWidget(title, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(header, 0, 0, 1, 2);

    QHBoxLayout* row = nullptr;

    // Row 1: country and flag. A layout rather than a frame: the drop-down stays a sibling of
    // its label, which is how assistive tools find the label that names it.
    row = row_layout();
    country_combo_ = new QComboBox(left);
    {
        QStringList names;
        for (const CountryRow& c : countries())
            names.append(c.name);
        country_combo_->setModel(new ChoiceEntries(names, country_combo_));
    }
    country_combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    country_combo_->setMinimumContentsLength(20);
    // The drop-down's entries are the rows of the countries' table, in its order: an entry's
    // index is its row's.
    country_combo_->setCurrentIndex(country_index(session_.selected_country.get()));
    connect(country_combo_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && size_t(index) < countries().size())
            session_.selected_country.set(countries()[size_t(index)].id);
    });
    session_.selected_country.on_change(country_combo_, [combo = country_combo_](Country id) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(country_index(id));
    });
    connect(country_combo_, &QComboBox::activated, this, &InputPanel::country_chosen);
    row->addWidget(country_combo_);
    row->addSpacing(8);
    flag_label_ = new QLabel(left);
    flag_label_->setPixmap(QPixmap::fromImage(flag));
    row->addWidget(flag_label_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    country_label_ = input_label(QString(), country_combo_, left);
    grid->addWidget(country_label_, 1, 0);
    grid->addLayout(row, 1, 1);

    // Row 2: data source and connectivity.
    QWidget* source_frame = row_frame(left, row);
    auto* offline_radio = new QRadioButton(source_frame);
    auto* online_radio = new QRadioButton(source_frame);
    offline_radio_ = offline_radio;
    online_radio_ = online_radio;
    auto* source_group = new QButtonGroup(source_frame);
    source_group->addButton(offline_radio);
    source_group->addButton(online_radio);
    bind_choice(offline_radio, online_mode_, false);
    bind_choice(online_radio, online_mode_, true);
    for (auto* radio : {offline_radio, online_radio})
        on_user_toggle(radio, [this] { Q_EMIT calculate_asked(); });
    tab_to_checked({offline_radio, online_radio}, online_mode_, source_frame);
    conn_status_label_ = new QLabel(connection_look(false).text, source_frame);
    conn_status_label_->setFont(segoe_ui(9, true));
    conn_status_label_->setStyleSheet(QStringLiteral("color: #ff3b30;"));
    // Read by its text ("● Online", "● Offline"); see the result label.
    row->addWidget(offline_radio);
    row->addSpacing(10);
    row->addWidget(online_radio);
    row->addSpacing(15);
    row->addWidget(conn_status_label_);
    row->addStretch(1);
    source_label_ = input_label(QString(), offline_radio, left);
    grid->addWidget(source_label_, 2, 0);
    grid->addWidget(source_frame, 2, 1);

    // Row 3: turbine size.
    QWidget* turbine_frame = row_frame(left, row);
    auto* turbine_group = new QButtonGroup(turbine_frame);
    QRadioButton* first_turbine = nullptr;
    std::vector<QRadioButton*> turbine_radios;
    for (const int kw : TURBINE_SIZES) {
        auto* radio = new QRadioButton(QStringLiteral("%1 kW").arg(kw), turbine_frame);
        turbine_group->addButton(radio);
        bind_choice(radio, turbine_kw_, kw);
        name_for_access(radio, radio->text());
        on_user_toggle(radio, [this] { Q_EMIT calculate_asked(); });
        row->addWidget(radio);
        row->addSpacing(18);
        if (!first_turbine)
            first_turbine = radio;
        turbine_radios.push_back(radio);
    }
    turbine_radios_ = turbine_radios;
    tab_to_checked(turbine_radios, turbine_kw_, turbine_frame);
    row->addStretch(1);
    turbine_label_ = input_label(QString(), first_turbine, left);
    grid->addWidget(turbine_label_, 3, 0);
    grid->addWidget(turbine_frame, 3, 1);

    // Row 4: the quantity.
    QWidget* quantity_frame = row_frame(left, row);
    quantity_entry_ = new CheckedLineEdit(quantity_frame);
    bind_line_edit(quantity_entry_, quantity_);
    // A key released that changed no text (an arrow, Shift, Ctrl, Tab) asks for nothing.
    auto asked_for = std::make_shared<QString>(quantity_.get());
    new KeyReleaseHook(quantity_entry_, [this, asked_for](int) {
        if (quantity_.get() == *asked_for)
            return;
        *asked_for = quantity_.get();
        Q_EMIT calculate_asked();
    });
    on_text_set_from_outside(quantity_entry_, [this, asked_for] {
        *asked_for = quantity_.get();
        Q_EMIT calculate_asked();
    });
    quantity_.on_change(quantity_entry_, [this](const QString&) { show_quantity_check(); });
    row->addWidget(quantity_entry_);
    // What the quantity multiplies, beside it: the wind and the solar figures alike.
    quantity_hint_ = new QLabel(quantity_frame);
    QLabel* quantity_hint = quantity_hint_;
    quantity_hint->setBuddy(quantity_entry_);
    row->addSpacing(6);
    row->addWidget(quantity_hint);
    quantity_label_ = input_label(QString(), quantity_entry_, left);
    grid->addWidget(quantity_label_, 4, 0);
    grid->addWidget(quantity_frame, 4, 1);

    // Row 5: search.
    QWidget* search_frame = row_frame(left, row);
    search_entry_ = new QLineEdit(search_frame);
    bind_line_edit(search_entry_, search_text_);
    connect(search_entry_, &QLineEdit::returnPressed, this, &InputPanel::search_asked);
    // Filters on every change of the text however it is made (typing, pasting, deleting, an
    // assistive tool); a key that changes nothing (Tab, Shift, the arrows) leaves the list be.
    // A value set from code changes the text with the signals blocked and filters nothing.
    connect(search_entry_, &QLineEdit::textChanged, this, &InputPanel::search_edited);
    row->addWidget(search_entry_);
    search_label_ = input_label(QString(), search_entry_, left);
    grid->addWidget(search_label_, 5, 0);
    grid->addWidget(search_frame, 5, 1);

    // Row 6: place, a layout like the country's row, for the same reason.
    row = row_layout();
    location_combo_ = new PlaceCombo(left);
    location_combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    location_combo_->setMinimumContentsLength(20);
    // A scrolling list of about fifteen places around the current one, not a screen-tall menu.
    location_combo_->setMaxVisibleItems(15);
    bind_combo(location_combo_, session_.location);
    set_combo_values(location_combo_, location_names, session_.location.get());
    connect(location_combo_, &QComboBox::activated, this, &InputPanel::calculate_asked);
    row->addWidget(location_combo_);
    // The place row takes the spare height; its content keeps to the top of it, next to the
    // inputs above, rather than floating in the middle of the empty space.
    place_label_ = input_label(QString(), location_combo_, left);
    QLabel* place_label = place_label_;
    place_label->setMinimumHeight(row->sizeHint().height());
    grid->addWidget(place_label, 6, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addLayout(row, 6, 1, Qt::AlignTop);

    // Row 7: details.
    details_label_ = new WrappingLabel(left);
    details_label_->setProperty(FIGURE_TEXT_PROPERTY, true); // before it is first read
    details_label_->setMaximumWidth(280);
    details_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details_label_->setContentsMargins(0, 0, 0, 10);
    // A Tab stop, so the keyboard reaches it and a screen reader reads it where it stands.
    details_label_->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                            Qt::TextSelectableByKeyboard);
    details_label_->setFocusPolicy(Qt::StrongFocus); // Qt gives a selectable label ClickFocus
    bind_figures_label(details_label_, details_text_);
    // Full cell width up to 280 px, so the wrapped text gets the height it needs.
    grid->addWidget(details_label_, 7, 1);

    // Row 8: result box.
    auto* box = new QFrame(left);
    box->setObjectName(QStringLiteral("result_box"));
    result_box_ = box;
    auto* box_column = new QVBoxLayout(box);
    box_column->setContentsMargins(14, 14, 14, 14);
    box_column->setSpacing(0);
    result_title_ = new QLabel(box);
    QLabel* result_title = result_title_;
    result_title->setFont(segoe_ui(12, true));
    box_column->addWidget(result_title);
    box_column->addSpacing(8);
    result_label_ = new WrappingLabel(box);
    result_label_->setProperty(FIGURE_TEXT_PROPERTY, true);
    result_label_->setFont(segoe_ui(12));
    // Long messages (a download in progress, an error) wrap instead of widening the panel.
    result_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    result_label_->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
    result_label_->setFocusPolicy(Qt::StrongFocus);
    // No fixed accessible name: a label without one is read by its own text, so a screen reader
    // reads the figures, and each new text is announced as a change of name.
    bind_figures_label(result_label_, result_text_);
    result_text_.on_change(this, [this](const QString& text) { Q_EMIT result_changed(text); });
    box_column->addWidget(result_label_, 1);
    auto* box_cell = new QWidget(left);
    auto* box_cell_layout = new QVBoxLayout(box_cell);
    box_cell_layout->setContentsMargins(0, 8, 0, 0);
    box_cell_layout->addWidget(box);
    grid->addWidget(box_cell, 8, 0, 1, 2);

    // Row 9: actions.
    QWidget* actions = row_frame(left, row, 14, 0);
    // Alt and the underlined letter press each; no two controls of the window share a letter.
    copy_button_ = new QPushButton(actions);
    QPushButton* copy_button = copy_button_;
    calculate_button_ = new QPushButton(actions);
    rank_button_ = new QPushButton(actions);
    info_button_ = new QPushButton(actions);
    QPushButton* info_button = info_button_;
    compare_button_ = new QPushButton(left);
    connect(compare_button_, &QPushButton::clicked, this, &InputPanel::compare_asked);
    compare_button_->setEnabled(false);
    connect(copy_button, &QPushButton::clicked, this, &InputPanel::copy_result_asked);
    connect(calculate_button_, &QPushButton::clicked, this, &InputPanel::calculate_asked);
    connect(rank_button_, &QPushButton::clicked, this, &InputPanel::ranking_asked);
    connect(info_button, &QPushButton::clicked, this, &InputPanel::info_asked);
    row->addStretch(1);
    row->addWidget(copy_button);
    row->addSpacing(8);
    row->addWidget(calculate_button_);
    row->addSpacing(8);
    row->addWidget(rank_button_);
    row->addSpacing(8);
    row->addWidget(info_button);
    for (auto* button :
         {copy_button, calculate_button_, rank_button_, compare_button_, info_button})
        button->setAutoDefault(false);
    // Across both columns, so four buttons do not widen the panel.
    grid->addWidget(actions, 9, 0, 1, 2);

    // Row 10: theme switch.
    QWidget* theme_frame = row_frame(left, row, 10, 0);
    auto* switch_button = new ThemeSwitch(QString(), theme_frame);
    theme_switch_ = switch_button;
    // On means light. Clicked, keyed or toggled by an assistive tool, the theme follows the
    // switch; show_theme() sets the switch from code with its signals blocked.
    on_user_toggle(
        switch_button,
        [this, switch_button] {
            const Theme asked = switch_button->isChecked() ? Theme::light : Theme::dark;
            if (asked != session_.current_theme)
                Q_EMIT theme_asked(asked);
        },
        false);
    row->addWidget(switch_button);
    row->addStretch(1);
    // The language, beside the theme: each named in its own language, applied at once.
    language_combo_ = new QComboBox(theme_frame);
    language_combo_->addItem(QStringLiteral("Italiano"), language_code(Language::italian));
    language_combo_->addItem(QStringLiteral("English"), language_code(Language::english));
    show_language(current_language());
    connect(language_combo_, &QComboBox::activated, this, [this](int index) {
        if (const auto asked = language_of_code(language_combo_->itemData(index).toString()))
            Q_EMIT language_asked(*asked);
    });
    language_label_ = input_label(QString(), language_combo_, theme_frame);
    row->addWidget(language_label_);
    row->addSpacing(6);
    row->addWidget(language_combo_);
    // "Confronta" under the actions' row, at its right end: a fifth button there would widen
    // the panel on a laptop's screen.
    compare_button_->setParent(theme_frame);
    row->addSpacing(8);
    row->addWidget(compare_button_);
    grid->addWidget(theme_frame, 10, 0, 1, 2);

    // Row 11: footer.
    auto* footer = new QLabel(QStringLiteral("© Orlume - Wind & Solar"), left);
    footer->setFont(segoe_ui(9, true));
    footer->setContentsMargins(0, 14, 0, 0);
    grid->addWidget(footer, 11, 0, 1, 2, Qt::AlignRight);

    // Focus follows the rows.
    QWidget* order[] = {country_combo_,    offline_radio,     online_radio,    turbine_radios[0],
                        turbine_radios[1], turbine_radios[2], quantity_entry_, search_entry_,
                        location_combo_,   details_label_,    result_label_,   copy_button,
                        calculate_button_, rank_button_,      info_button,     compare_button_,
                        switch_button,     language_combo_};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void InputPanel::retranslate() {
    if (logo_label_)
        logo_label_->setAccessibleName(tr("Logo Orlume"));
    title_label_->setText(tr("Calcolo produzione annua"));

    country_label_->setText(tr("&Nazione"));
    name_for_access(country_combo_, tr("Nazione"));
    if (auto* entries = dynamic_cast<QStringListModel*>(country_combo_->model())) {
        QStringList names;
        for (const CountryRow& c : countries())
            names.append(c.name);
        if (entries->stringList() != names) {
            const QSignalBlocker block(country_combo_);
            const int current = country_combo_->currentIndex();
            entries->setStringList(names);
            country_combo_->setCurrentIndex(current);
        }
    }
    flag_label_->setAccessibleName(tr("Bandiera"));

    source_label_->setText(input_row(InputKind::data_source).label);
    offline_radio_->setText(tr("Offline (Stime)"));
    online_radio_->setText(tr("Online (Meteoblue)"));
    for (QRadioButton* radio : {offline_radio_, online_radio_})
        name_for_access(radio, radio->text());
    offline_radio_->setToolTip(tr("Calcola con le stime della tabella, senza rete"));
    conn_status_label_->setAccessibleDescription(tr("Stato connessione"));
    show_connection(is_online_);

    turbine_label_->setText(input_row(InputKind::turbine_kw).label);
    for (QRadioButton* radio : turbine_radios_)
        radio->setToolTip(
            tr("Calcola per turbine da %1; le frecce scelgono un'altra taglia").arg(radio->text()));

    quantity_label_->setText(input_row(InputKind::quantity).label);
    name_for_access(quantity_entry_, tr("Quantità"));
    quantity_entry_->setToolTip(tr("Numero di turbine eoliche e di impianti solari (ognuno della "
                                   "taglia scelta): il calcolo segue ogni cifra"));
    quantity_hint_->setText(QUANTITY_HINT);
    show_quantity_check();

    search_label_->setText(tr("&Cerca località"));
    name_for_access(search_entry_, tr("Cerca località"));
    place_label_->setText(tr("&Località"));
    name_for_access(location_combo_, tr("Località"));
    location_combo_->setToolTip(tr("Sceglie la località da calcolare"));
    details_label_->setAccessibleDescription(tr("Dettagli"));
    result_title_->setText(tr("Risultato"));
    result_label_->setAccessibleDescription(tr("Risultato"));

    // Alt and the underlined letter press each; no two controls of the window share a letter.
    copy_button_->setText(tr("Copia ris&ultato"));
    calculate_button_->setText(tr("C&alcola"));
    rank_button_->setText(tr("Classi&fica località"));
    info_button_->setText(tr("&Info"));
    copy_button_->setToolTip(tr("Copia il risultato negli appunti"));
    calculate_button_->setToolTip(tr("Calcola di nuovo la produzione annua"));
    info_button_->setToolTip(with_shortcut(
        tr("Informazioni sul programma, sui dati e sui file che scrive"), WindowCommand::info));
    compare_button_->setText(tr("Confronta"));
    compare_button_->setToolTip(
        with_shortcut(tr("Aggiungi la località mostrata al confronto"), WindowCommand::compare));
    show_compare_available();
    for (QPushButton* button :
         {copy_button_, calculate_button_, rank_button_, compare_button_, info_button_})
        name_for_access(button, without_mnemonic(button->text()));
    // The ranking's tooltip follows the country.
    set_ranking_available(ranking_available_);

    auto* switch_button = qobject_cast<QAbstractButton*>(theme_switch_);
    switch_button->setText(tr("🌙 Ca&mbia Tema (Dark/Light)"));
    name_for_access(switch_button, without_mnemonic(switch_button->text()));
    switch_button->setToolTip(tr("Passa dal tema scuro al chiaro e viceversa"));
    language_label_->setText(tr("Lingua:"));
    name_for_access(language_combo_, tr("Lingua"));
    language_combo_->setToolTip(tr("La lingua del programma; cambia subito, senza riavviare"));

    // The choices the network decides, said again in the language now in force.
    if (offline_)
        set_offline();
    else {
        online_radio_->setToolTip(
            tr("Calcola con il clima scaricato da Meteoblue, dove la località ha coordinate"));
        country_combo_->setToolTip(
            tr("Sceglie la nazione: le sue località e le sue mappe, o le località online"));
        search_entry_->setToolTip(with_shortcut(tr("Filtra l'elenco delle località mentre "
                                                   "scrivi; con le località online, Invio cerca "
                                                   "in rete"),
                                                WindowCommand::search));
    }
}

void InputPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void InputPanel::show_quantity_check() {
    const std::optional<Problem> problem = quantity_problem(quantity_.get());
    const QString message = problem ? problem_text(*problem) : QString();
    quantity_entry_->setProperty(INVALID_INPUT_PROPERTY, !message.isEmpty());
    quantity_entry_->setAccessibleDescription(message.isEmpty() ? QUANTITY_DESCRIPTION : message);
    quantity_entry_->update();
}

void InputPanel::show_texts(const QString& result, const QString& details) {
    details_text_.set(details);
    result_text_.set(result);
}

void InputPanel::show_message(const QString& result) {
    result_text_.set(result);
}

void InputPanel::show_loading() {
    result_text_.set(fetch_loading_result());
    details_text_.set(fetch_loading_details());
}

void InputPanel::add_details_note(const QString& note) {
    if (note.isEmpty())
        return;
    const QString& details = details_text_.get();
    details_text_.set(details.isEmpty() ? note : details + QLatin1Char('\n') + note);
}

void InputPanel::set_figures_current(bool current) {
    set_faded(details_label_, !current);
    compare_button_->setEnabled(current);
    show_compare_available();
}

void InputPanel::show_compare_available() {
    // Only a result shown can be compared; a screen reader says why not.
    compare_button_->setAccessibleDescription(
        compare_button_->isEnabled()
            ? tr("Aggiunge la località mostrata, con la sua turbina, quantità e fonte dati, al "
                 "confronto.")
            : tr("Non disponibile: nessun risultato mostrato da aggiungere al confronto."));
}

void InputPanel::show_places(const QStringList& names) {
    set_combo_values(location_combo_, names, session_.location.get());
}

void InputPanel::show_places_while(const QStringList& names, const QString& shown) {
    set_combo_values(location_combo_, names,
                     session_.location.get().isEmpty() ? shown : session_.location.get());
}

void InputPanel::show_flag(const QImage& flag) {
    flag_label_->setPixmap(QPixmap::fromImage(flag));
}

void InputPanel::show_connection(bool is_online) {
    is_online_ = is_online;
    const ConnectionLook look = connection_look(is_online);
    set_label_text(conn_status_label_, look.text);
    conn_status_label_->setStyleSheet(QStringLiteral("color: %1;").arg(look.color));
}

void InputPanel::set_ranking_available(bool available) {
    ranking_available_ = available;
    rank_button_->setEnabled(available);
    rank_button_->setToolTip(available ? with_shortcut(RANK_TIP, WindowCommand::ranking)
                                       : RANK_ONLINE_TIP);
    // A disabled button is passed over by Tab; a screen reader that finds it hears why.
    rank_button_->setAccessibleDescription(available ? QString() : RANK_ONLINE_TIP);
}

void InputPanel::show_theme(Theme theme) {
    result_box_->setStyleSheet(
        QStringLiteral("QFrame#result_box { border: 1px solid %1; }")
            .arg(theme == Theme::dark ? QStringLiteral("#4a5057") : QStringLiteral("#b4bcc4")));
    // The switch shows the theme however it was changed; set from here, it runs nothing.
    if (auto* theme_switch = qobject_cast<QAbstractButton*>(theme_switch_)) {
        const QSignalBlocker block(theme_switch);
        theme_switch->setChecked(theme == Theme::light);
    }
}

void InputPanel::show_language(Language language) {
    const QSignalBlocker block(language_combo_);
    language_combo_->setCurrentIndex(language_combo_->findData(language_code(language)));
}

void InputPanel::set_offline() {
    offline_ = true;
    show_connection(false);
    conn_status_label_->setToolTip(OFFLINE_REASON);
    online_radio_->setEnabled(false);
    online_radio_->setToolTip(OFFLINE_REASON);
    country_combo_->setToolTip(OFFLINE_COUNTRY_TIP);
    // The online places cannot be searched without the network: their entry stays in its
    // place, disabled, with the reason as its own tooltip.
    if (auto* entries = dynamic_cast<ChoiceEntries*>(country_combo_->model()))
        entries->disable(country_index(Country::online), OFFLINE_REASON);
    search_entry_->setPlaceholderText(OFFLINE_SEARCH_PLACEHOLDER);
    search_entry_->setToolTip(OFFLINE_SEARCH_TEXT);
}

} // namespace soffiora
