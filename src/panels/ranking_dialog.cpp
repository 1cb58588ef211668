/*
 * Ranks the places of a location table for a turbine size, a quantity and a geographical filter,
 * and shows them in a window with a search, two filter boxes and a CSV export. A new scope goes
 * through rank, which fills RankingModel; RankingFilter narrows and sorts those rows for the view
 * without changing their positions. Rows seen in the view are proxy rows and must be mapped to the
 * source before the model is asked for them. The dialog's choices leave as signals, while the text
 * functions at the top need no widget and serve both the screen and the export.
 */
#include "panels/ranking_dialog.h"

#include "commands/report_export.h"
#include "estimate/estimate_rules.h"
#include "model/production.h"
#include "panels/accessibility.h"
#include "panels/bind.h"
#include "panels/dialogs.h"
#include "panels/shortcuts.h"
#include "session/folding.h"
#include "session/language.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

namespace soffiora {

// ---------------------------------------------------------------- the rows and their texts

std::vector<RankingRow> ranking_rows(const LocationTable& table, const RankingScope& scope) {
    // The order rank_places returns is the ranking: index 0 becomes position 1. The position is
    // stored in the row, so a place found by the search or moved by a sort still shows its rank in
    // the whole scope.
    const std::vector<RankedPlace> ranked = rank_places(table, scope, scope.filter);
    std::vector<RankingRow> rows;
    rows.reserve(ranked.size());
    for (size_t i = 0; i < ranked.size(); ++i) {
        const RankedPlace& p = ranked[i];
        rows.push_back({int(i + 1), QString::fromStdString(p.label),
                        QString::fromUtf8(p.record.province), QString::fromUtf8(p.record.region),
                        p.single_turbine, p.expected, p.solar});
    }
    return rows;
}

// Starts from the headings for one turbine and replaces two by index: 5 and 6 are `expected` and
// `solar` in Column, so a change in the order of the columns must be made here too.
QStringList ranking_headings(int kw, long long quantity) {
    QStringList headings = rank_headings(kw);
    if (quantity != 1) {
        headings[5] = RankingDialog::tr("Produzione attesa, %1 turbine (kWh/anno)")
                          .arg(kwh_text(double(quantity)));
        // The solar figure stays one plant's: said so beside a column of several turbines.
        headings[6] = RankingDialog::tr("Solare, un impianto %1 kWp (kWh/anno)").arg(kw);
    }
    return headings;
}

// The region is looked at first, then the province, and with neither the text speaks of the whole
// table. With region Sardegna, kw 2 and quantity 1 it gives "Località della regione Sardegna, per
// una turbina da 2 kW" in the source language.
QString ranking_scope_text(const RankingScope& scope) {
    QString places;
    if (!scope.filter.region.isEmpty())
        places = RankingDialog::tr("Località della regione %1").arg(scope.filter.region);
    else if (!scope.filter.province.isEmpty())
        places = RankingDialog::tr("Località della provincia %1").arg(scope.filter.province);
    else
        places = RankingDialog::tr("Tutte le località di Italia, San Marino e Città del Vaticano");
    const QString turbines = scope.quantity == 1
                                 ? RankingDialog::tr("una turbina da %1 kW").arg(scope.kw)
                                 : RankingDialog::tr("%1 turbine da %2 kW")
                                       .arg(kwh_text(double(scope.quantity)))
                                       .arg(scope.kw);
    // Both texts go into one arg call, which fills the two places in a single pass: a percent sign
    // and digit inside the first text is not taken for a place to fill.
    return RankingDialog::tr("%1, per %2").arg(places, turbines);
}

// The cells follow the order of ranking_headings, and `numeric` marks by position which of the
// seven are figures: the rank and the last three. Figures are written by plain_kwh here, not by
// the kwh_text used on the screen.
QString ranking_csv(const std::vector<RankingRow>& rows, int kw, long long quantity) {
    QString csv = csv_line(ranking_headings(kw, quantity));
    const std::vector<bool> numeric = {true, false, false, false, true, true, true};
    for (const RankingRow& row : rows)
        csv +=
            csv_line({QString::number(row.position), row.label, row.province, row.region,
                      plain_kwh(row.single_turbine), plain_kwh(row.expected), plain_kwh(row.solar)},
                     numeric);
    return csv;
}

// Pairs of a name and a value that say what the export holds, put above the table. The search line
// is left out when there was no search text, and the extra line end at the bottom leaves an empty
// line before the headings.
QString ranking_csv_preamble(const RankingScope& scope, const QString& shown, const QDate& date) {
    QString text = csv_line({RankingDialog::tr("Classifica"), ranking_scope_text(scope)});
    if (!shown.isEmpty())
        text += csv_line({RankingDialog::tr("Ricerca"), shown});
    text += csv_line({RankingDialog::tr("Turbina"), QStringLiteral("%1 kW").arg(scope.kw)});
    text +=
        csv_line({RankingDialog::tr("Quantità"), QString::number(scope.quantity)}, {false, true});
    text += csv_line({RankingDialog::tr("Data"), date_text(date)});
    return text + QStringLiteral("\r\n");
}

// A part with nothing left after file_name_safe is dropped, so that no doubled underscore appears.
// With no part left and kw 2 the name is "Classifica_tutte_2kW.csv".
QString ranking_file_name(const QStringList& shown_parts, int kw) {
    QStringList parts;
    for (const QString& part : shown_parts)
        if (!file_name_safe(part).isEmpty())
            parts.append(file_name_safe(part));
    if (parts.isEmpty())
        parts.append(QStringLiteral("tutte"));
    return QStringLiteral("Classifica_%1_%2kW.csv").arg(parts.join(QLatin1Char('_'))).arg(kw);
}

// Puts a row into two sentences, to be read out. `count` is the size of the whole ranking, to go
// with the row's position, not the number of rows the search shows. Numbers become text first so
// that each arg call takes strings alone and fills its places in one pass, whatever the names
// contain.
QString ranking_row_text(const RankingRow& row, int count, int kw, long long quantity) {
    const QString place = RankingDialog::tr("%1 di %2: %3, provincia %4, regione %5.")
                              .arg(QString::number(row.position), kwh_text(double(count)),
                                   row.label, row.province, row.region);
    const QString expected =
        quantity == 1
            ? RankingDialog::tr("produzione attesa")
            : RankingDialog::tr("produzione attesa di %1 turbine").arg(kwh_text(double(quantity)));
    const QString solar = quantity == 1 ? RankingDialog::tr("solare %1 kWp").arg(kw)
                                        : RankingDialog::tr("solare di un impianto %1 kWp").arg(kw);
    const QString figures =
        RankingDialog::tr("Turbina %1 kW %2 kWh/anno, %3 %4 kWh/anno, %5 %6 kWh/anno.")
            .arg(QString::number(kw), kwh_text(row.single_turbine), expected,
                 kwh_text(row.expected), solar, kwh_text(row.solar));
    return place + QLatin1Char(' ') + figures;
}

// ---------------------------------------------------------------- the model

namespace {

// The order is shared by position with ranking_headings, the cells of ranking_csv and the widths
// in fit_columns. column_count stays last, where its value, 7, is the number of columns.
enum Column { position, place, province, region, single_turbine, expected, solar, column_count };

// Sort keys: figures as numbers, names as text.
constexpr int SORT_ROLE = Qt::UserRole;

// A province's code as a person types it to mean the province: two or three capitals.
bool looks_like_code(const QString& text) {
    // The capitals tell a code from the start of a name: "NU" passes, "Nu" and "nu" do not.
    // Passing is not enough by itself: the callers also look for the text among the known codes.
    if (text.size() < 2 || text.size() > 3)
        return false;
    for (const QChar c : text)
        if (!c.isUpper())
            return false;
    return true;
}

} // namespace

RankingSearch::RankingSearch(const std::vector<std::pair<QString, QString>>& province_names)
    : names(province_names) {}

// The first name listed for the code, or the code itself when none is; fill_provinces recognises
// that case by comparing the two.
QString RankingSearch::province_name(const QString& code) const {
    for (const auto& [name, named_code] : names)
        if (named_code == code)
            return name;
    return code;
}

// The text a row is searched by: its label, its region and every name listed for its province,
// folded once here rather than at each keystroke. The loop goes on after a match because a
// province can have more than one name. The code is left out, since `matches` compares it
// separately.
QString RankingSearch::row_key(const QString& label, const QString& province,
                               const QString& region) const {
    QString key = label + QLatin1Char(' ') + region;
    for (const auto& [name, code] : names)
        if (code == province)
            key += QLatin1Char(' ') + name;
    return fold_name(key);
}

// A text that is a known code fills both members, another text the folded one alone. With NU among
// the known codes, "NU" asks for that province, while "nu" is looked for inside the names.
RankingSearch::Needle RankingSearch::needle(const QString& text,
                                            const QStringList& known_codes) const {
    const QString trimmed = text.trimmed();
    Needle found{fold_name(trimmed), QString()};
    if (looks_like_code(trimmed) && known_codes.contains(trimmed))
        found.province_code = trimmed;
    return found;
}

// A code settles the matter: for "NU" a row of another province is refused even if its label
// contains "nu". Without a code, an empty text accepts every row.
bool RankingSearch::matches(const Needle& needle, const QString& row_key, const QString& province) {
    if (!needle.province_code.isEmpty())
        return province == needle.province_code;
    return needle.folded.isEmpty() || row_key.contains(needle.folded);
}

// The region or province the search text names in full, or empty. Unlike `matches` it wants the
// whole name: part of a region's name finds nothing here. The code is tried first, then the
// regions, then the provinces, so a name that a region and a province share gives the region.
QString RankingSearch::named_area(const QString& text, const QStringList& regions,
                                  const QStringList& known_codes) const {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (looks_like_code(trimmed) && known_codes.contains(trimmed))
        return province_name(trimmed);
    const QString key = fold_name(trimmed);
    for (const QString& region : regions)
        if (fold_name(region) == key)
            return region;
    for (const auto& [name, code] : names)
        if (fold_name(name) == key)
            return province_name(code); // "Bozen": the province's whole name
    return {};
}

// Holds the whole ranking in rank order, before search or sort. `rows` and `search_keys` run in
// parallel by source row, and set_rows replaces both together. Cell texts and headings are made
// when asked for, not stored, so a change of language needs a repaint and not a new ranking.
class RankingModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_rows(std::vector<RankingRow> new_rows, int new_kw, long long new_quantity,
                  const RankingSearch& search) {
        // Both vectors are replaced inside the reset: once it ends the proxy may ask for a key and
        // a row at the same index. The reset also drops the view's current row, which is why
        // `rank` chooses one again afterwards.
        beginResetModel();
        rows = std::move(new_rows);
        kw = new_kw;
        quantity = new_quantity;
        search_keys.clear();
        search_keys.reserve(rows.size());
        for (const RankingRow& row : rows)
            search_keys.push_back(search.row_key(row.label, row.province, row.region));
        endResetModel();
    }
    // Takes a source row and does not check its range, like search_key below; an index from the
    // view goes through mapToSource first.
    const RankingRow& row_at(int row) const { return rows[size_t(row)]; }
    // The headings in the language in force.
    void show_headings_again() { Q_EMIT headerDataChanged(Qt::Horizontal, 0, column_count - 1); }
    const QString& search_key(int row) const { return search_keys[size_t(row)]; }
    int total() const { return int(rows.size()); }
    int turbine_kw() const { return kw; }
    long long turbines() const { return quantity; }

    // A table has no children: Qt asks with a valid parent too, and a count other than 0 there
    // would make it a tree.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : column_count;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || size_t(index.row()) >= rows.size())
            return {};
        const RankingRow& r = rows[size_t(index.row())];
        const int column = index.column();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(column == place || column == province || column == region
                                           ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                           : Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        // The raw values, so that the proxy compares figures as numbers: as text, 10 would come
        // before 9.
        if (role == SORT_ROLE) {
            switch (column) {
            case position:
                return r.position;
            case place:
                return r.label;
            case province:
                return r.province;
            case region:
                return r.region;
            case single_turbine:
                return r.single_turbine;
            case expected:
                return r.expected;
            case solar:
                return r.solar;
            default:
                return {};
            }
        }
        if (role != Qt::DisplayRole)
            return {};
        switch (column) {
        case position:
            return QString::number(r.position);
        case place:
            return r.label;
        case province:
            return r.province;
        case region:
            return r.region;
        case single_turbine:
            return kwh_text(r.single_turbine);
        case expected:
            return kwh_text(r.expected);
        case solar:
            return kwh_text(r.solar);
        default:
            return {};
        }
    }
    // Built from the size and quantity of the last set_rows, so those must be in place before the
    // headings are measured by fit_columns. Another orientation or a section out of range is left
    // to the base class.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= column_count)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return ranking_headings(kw, quantity).at(section);
        if (role == Qt::ToolTipRole)
            return RankingDialog::tr("Ordina per questa colonna; un secondo clic inverte l'ordine");
        // A first click on a figure puts the best first: the largest figures, the first place.
        if (role == Qt::InitialSortOrderRole)
            return int(section == single_turbine || section == expected || section == solar
                           ? Qt::DescendingOrder
                           : Qt::AscendingOrder);
        return {};
    }

private:
    std::vector<RankingRow> rows;
    std::vector<QString> search_keys;
    // These stand until the first set_rows: the view can ask for headings as soon as it has the
    // model, before anything is ranked.
    int kw = 2;
    long long quantity = 1;
};

namespace {

// Narrows the rows to those the search finds (RankingSearch).
class RankingFilter : public QSortFilterProxyModel {
public:
    // The source is kept under its own type as well, so that filterAcceptsRow can reach the search
    // keys and rows directly. Locale-aware sorting concerns the names; the figures from SORT_ROLE
    // are compared as numbers.
    RankingFilter(RankingModel* source, QObject* parent)
        : QSortFilterProxyModel(parent), model(source) {
        setSourceModel(source);
        setSortRole(SORT_ROLE);
        setSortLocaleAware(true);
    }
    // Texts that mean the same search do not filter again: "Nuoro" and "Nuoro " give equal
    // needles, as the blanks at the ends are trimmed.
    void set_search(const RankingSearch::Needle& wanted) {
        if (wanted.folded == needle.folded && wanted.province_code == needle.province_code)
            return;
        needle = wanted;
        invalidateRowsFilter();
    }

protected:
    // The row given here is already a source row, so it needs no mapping.
    bool filterAcceptsRow(int source_row, const QModelIndex&) const override {
        return RankingSearch::matches(needle, model->search_key(source_row),
                                      model->row_at(source_row).province);
    }

private:
    RankingModel* model;
    RankingSearch::Needle needle;
};

} // namespace

// ---------------------------------------------------------------- the dialog

RankingDialog::RankingDialog(const LocationTable& places, QWidget* parent)
    : QDialog(parent), table(places), searching(province_names()) {
    setObjectName(QStringLiteral("ranking_dialog"));
    // Beside the window, not over its inputs: it stays open while the window calculates.
    setModal(false);
    setSizeGripEnabled(true);

    // Both belong to the dialog as their parent. The proxy is created as a RankingFilter, which
    // the cast in the search's handler relies on.
    model = new RankingModel(this);
    proxy = new RankingFilter(model, this);

    auto* column = new QVBoxLayout(this);
    heading = new QLabel(this);
    heading->setWordWrap(true);
    QFont heading_font = heading->font();
    heading_font.setBold(true);
    heading->setFont(heading_font);
    column->addWidget(heading);

    auto* search_row = new QHBoxLayout;
    search_label_ = new QLabel(this);
    QLabel* search_label = search_label_;
    search = new QLineEdit(this);
    search->setClearButtonEnabled(true);
    search_label->setBuddy(search);
    count_text = new QLabel(this);
    search_row->addWidget(search_label);
    search_row->addWidget(search, 1);
    search_row->addSpacing(12);
    search_row->addWidget(count_text);
    column->addLayout(search_row);

    // The dialog's own geographical filter: a region, a province of it, or every place.
    auto* filter_row = new QHBoxLayout;
    region_label_ = new QLabel(this);
    QLabel* region_label = region_label_;
    region_combo = new QComboBox(this);
    region_label->setBuddy(region_combo);
    province_label_ = new QLabel(this);
    QLabel* province_label = province_label_;
    province_combo = new QComboBox(this);
    province_label->setBuddy(province_combo);
    for (QComboBox* box : {region_combo, province_combo}) {
        // The boxes take their width from the 22 characters set below and not from their entries,
        // so the row does not shift when fill_provinces changes the list.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(22);
        box->setMaxVisibleItems(15);
    }
    filter_row->addWidget(region_label);
    filter_row->addWidget(region_combo);
    filter_row->addSpacing(12);
    filter_row->addWidget(province_label);
    filter_row->addWidget(province_combo);
    filter_row->addStretch(1);
    column->addLayout(filter_row);
    {
        // Gathers the regions and the provinces from the table itself, so the boxes offer what it
        // contains. The set removes repeated regions; for a province code met again, emplace keeps
        // the region seen first.
        std::set<QString> region_set;
        std::map<QString, QString> province_region;
        for (const auto& [label, record] : table) {
            if (!record.region.empty())
                region_set.insert(QString::fromUtf8(record.region));
            if (!record.province.empty())
                province_region.emplace(QString::fromUtf8(record.province),
                                        QString::fromUtf8(record.region));
        }
        // The set is in code-point order, which puts accented capitals after Z; the user's locale
        // decides the order shown.
        regions = QStringList(region_set.begin(), region_set.end());
        std::sort(regions.begin(), regions.end(), [](const QString& a, const QString& b) {
            return QString::localeAwareCompare(a, b) < 0;
        });
        provinces.assign(province_region.begin(), province_region.end());
        // Entry 0 means no filter and carries empty data. retranslate renames it by its index and
        // show_filter starts its search after it, so it must stay first.
        region_combo->addItem(tr("Tutte le regioni"), QString());
        for (const QString& region : regions)
            region_combo->addItem(region, region);
        fill_provinces(QString());
    }

    view = new QTableView(this);
    view->setModel(proxy);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false); // Tab leaves the table, the arrows move in it
    view->setSortingEnabled(true);
    // After setSortingEnabled, which sorts at once by the header's current indicator; this call
    // then puts the list in rank order.
    view->sortByColumn(position, Qt::AscendingOrder);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    // One height for all rows, taken from the font, so that the rows need not be measured one by
    // one.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(false);
    // The dialog sees the keys of the table and the search before they do, which eventFilter needs
    // in order to take Return and Down.
    view->installEventFilter(this);
    search->installEventFilter(this);
    column->addWidget(view, 1);

    // The focused row in words: read out by its text whenever it changes.
    row_text = new QLabel(this);
    row_text->setWordWrap(true);
    row_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(row_text);

    // A plain row of buttons rather than a button box: a box orders its buttons' focus chain
    // itself when it is shown, which sent Tab from the list round the two buttons for ever.
    auto* buttons = new QHBoxLayout;
    export_csv_button = new QPushButton(this);
    dismiss_button = new QPushButton(this);
    for (QPushButton* button : {export_csv_button, dismiss_button}) {
        // Return on the search or the list is theirs (the list chooses a row); a button is
        // pressed by Return only while it has the focus.
        button->setAutoDefault(false);
    }
    // Ctrl+K, as in the window, adds the focused row from the keyboard; the button itself stays
    // out of the Tab round, which goes from the list to the export.
    compare_row_button = new QPushButton(tr("Aggiungi al confronto"), this);
    compare_row_button->setToolTip(
        tr("Aggiunge la località della riga scelta al confronto, con la turbina e la quantità "
           "della classifica (%1)")
            .arg(shortcut_text(WindowCommand::compare)));
    compare_row_button->setAccessibleName(compare_row_button->text());
    compare_row_button->setAccessibleDescription(compare_row_button->toolTip());
    compare_row_button->setAutoDefault(false);
    compare_row_button->setFocusPolicy(Qt::NoFocus);
    auto* compare_keys = new QShortcut(shortcut_keys(WindowCommand::compare), this);
    // Through click(), so that the keys and the mouse share the handler connected below.
    connect(compare_keys, &QShortcut::activated, compare_row_button, [this] {
        if (compare_row_button->isEnabled())
            compare_row_button->click();
    });
    buttons->addStretch(1);
    buttons->addWidget(compare_row_button);
    buttons->addWidget(export_csv_button);
    buttons->addWidget(dismiss_button);
    column->addLayout(buttons);

    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The needle is rebuilt from the whole text at each change. When the current row does not
        // change, currentChanged is silent, so the handler reads the row out itself; that also
        // covers a search that finds nothing.
        static_cast<RankingFilter*>(proxy)->set_search(searching.needle(text, province_codes()));
        show_counts();
        // The first row found becomes the focused one, and is read out.
        if (!view->currentIndex().isValid() && proxy->rowCount() > 0)
            view->setCurrentIndex(proxy->index(0, place));
        else
            read_out_current_row();
        // The current row may be at another height now that rows have come or gone, so the view
        // follows it.
        if (view->currentIndex().isValid())
            view->scrollTo(view->currentIndex());
    });
    // `activated` comes from the user's choice and not from setCurrentIndex, so show_filter does
    // not set this off. The provinces are refilled first: one outside the new region falls back to
    // "all", where otherwise it would still win over the region in on_filter_chosen.
    connect(region_combo, &QComboBox::activated, this, [this] {
        fill_provinces(region_combo->currentData().toString());
        on_filter_chosen();
    });
    connect(province_combo, &QComboBox::activated, this, [this] { on_filter_chosen(); });
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { choose(index.row()); });
    // Connected after setModel, which gives the view a new selection model; a connection made
    // before it would listen to the old one.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { read_out_current_row(); });
    connect(export_csv_button, &QPushButton::clicked, this, [this] { export_csv(); });
    connect(dismiss_button, &QPushButton::clicked, this, &QDialog::reject);
    connect(compare_row_button, &QPushButton::clicked, this, [this] {
        const QModelIndex at = view->currentIndex();
        if (!at.isValid())
            return;
        Q_EMIT compare_chosen(model->row_at(proxy->mapToSource(at).row()).label);
    });

    // Tab goes round every control and back to the search.
    QWidget* order[] = {search, region_combo,      province_combo,
                        view,   export_csv_button, dismiss_button};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // The labels and buttons created without a text get theirs here, by the same path as a change
    // of language.
    retranslate();
    resize(1000, 560);
}

void RankingDialog::retranslate() {
    setWindowTitle(tr("Classifica località"));
    search_label_->setText(tr("&Cerca"));
    search->setAccessibleName(tr("Cerca nella classifica"));
    search->setPlaceholderText(tr("Località, provincia o regione"));
    search->setToolTip(tr("Mostra solo le località il cui nome, la cui provincia o la cui regione "
                          "contiene il testo; la sigla di una provincia in maiuscolo (NU) mostra "
                          "quella provincia; Invio o Giù passano all'elenco"));
    region_label_->setText(tr("&Regione"));
    region_combo->setAccessibleName(tr("Regione"));
    region_combo->setToolTip(tr("Classifica le località di una regione; anche il filtro "
                                "geografico della finestra la segue"));
    // Just the first entry is a text to translate; the regions after it are names from the table.
    // The entry's data stays empty, and the choice is not touched.
    region_combo->setItemText(0, tr("Tutte le regioni"));
    province_label_->setText(tr("&Provincia"));
    province_combo->setAccessibleName(tr("Provincia"));
    province_combo->setToolTip(tr("Classifica le località di una provincia della regione "
                                  "scelta"));
    province_combo->setItemText(0, tr("Tutte le province"));
    view->setAccessibleName(tr("Classifica località"));
    view->setToolTip(tr("Invio o doppio clic: calcola la località nella finestra"));
    row_text->setAccessibleDescription(tr("Riga scelta"));
    export_csv_button->setText(tr("&Esporta CSV…"));
    export_csv_button->setToolTip(tr("Salva le righe mostrate come CSV per i fogli di calcolo"));
    dismiss_button->setText(tr("C&hiudi"));
    for (QPushButton* button : {export_csv_button, dismiss_button})
        button->setAccessibleName(without_mnemonic(button->text()));
    compare_row_button->setText(tr("Aggiungi al confronto"));
    compare_row_button->setToolTip(
        tr("Aggiunge la località della riga scelta al confronto, con la turbina e la quantità "
           "della classifica (%1)")
            .arg(shortcut_text(WindowCommand::compare)));
    compare_row_button->setAccessibleName(compare_row_button->text());
    compare_row_button->setAccessibleDescription(compare_row_button->toolTip());
    // What comes from the ranking: the heading, the columns' headings, the counts and the
    // focused row in words; the rows themselves (names and figures) stay as they are.
    if (ranked) {
        heading->setText(ranking_scope_text(current));
        model->show_headings_again();
        view->viewport()->update(); // the figures, written in the language's style
        fit_columns();
        show_counts();
        read_out_current_row();
    }
}

void RankingDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// The codes found in the table, in code order. The search takes a text in capitals for a province
// when it is one of these, so other short texts in capitals are searched as names.
QStringList RankingDialog::province_codes() const {
    QStringList codes;
    for (const auto& [code, region] : provinces)
        codes.append(code);
    return codes;
}

// Lists the provinces of a region, or all for an empty one, and keeps the province chosen if it is
// still there, else goes to entry 0. The choice must be read before clear(), which loses it. The
// signals are blocked since the refill is not a choice of the user's.
void RankingDialog::fill_provinces(const QString& region) {
    const QString kept = province_combo->currentData().toString();
    const QSignalBlocker quiet(province_combo);
    province_combo->clear();
    province_combo->addItem(tr("Tutte le province"), QString());
    std::vector<std::pair<QString, QString>> shown; // (text, code)
    for (const auto& [code, province_region] : provinces) {
        if (!region.isEmpty() && province_region != region)
            continue;
        const QString name = searching.province_name(code);
        // "Nuoro" with code NU is shown as "Nuoro (NU)"; a code without a name is shown once, by
        // itself.
        shown.emplace_back(name == code ? code : QStringLiteral("%1 (%2)").arg(name, code), code);
    }
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    for (const auto& [text, code] : shown)
        province_combo->addItem(text, code);
    const int at = province_combo->findData(kept);
    province_combo->setCurrentIndex(at < 0 ? 0 : at);
}

// Makes the boxes follow current.filter without sending a choice back. A filter by province alone
// has no region, so the region is looked up from the code, and both boxes then agree. The region
// comes first because it decides which provinces are listed. Codes and names are compared without
// regard to case, and a value not found shows "all".
void RankingDialog::show_filter() {
    QString region = current.filter.region;
    const QString province = current.filter.province;
    if (region.isEmpty() && !province.isEmpty())
        for (const auto& [code, province_region] : provinces)
            if (code.compare(province, Qt::CaseInsensitive) == 0)
                region = province_region;
    const QSignalBlocker quiet(region_combo);
    int at = -1;
    for (int i = 1; i < region_combo->count() && at < 0; ++i)
        if (region_combo->itemData(i).toString().compare(region, Qt::CaseInsensitive) == 0)
            at = i;
    region_combo->setCurrentIndex(at < 0 ? 0 : at);
    fill_provinces(region_combo->currentData().toString());
    const QSignalBlocker quiet_too(province_combo);
    at = -1;
    for (int i = 1; i < province_combo->count() && at < 0; ++i)
        if (province_combo->itemData(i).toString().compare(province, Qt::CaseInsensitive) == 0)
            at = i;
    province_combo->setCurrentIndex(at < 0 ? 0 : at);
}

void RankingDialog::on_filter_chosen() {
    const QString province = province_combo->currentData().toString();
    // A province is the narrower choice: the window filters by it alone.
    const QString region = province.isEmpty() ? region_combo->currentData().toString() : QString();
    // Sent before `current` is copied: if a listener answers at once with set_scope, the copy
    // already has its size and quantity. The set_scope below then finds an equal scope and does
    // not rank a second time.
    Q_EMIT filter_chosen(region, province);
    // The window answers by setting the scope; a dialog on its own ranks here.
    RankingScope scope = current;
    scope.filter = {region, province};
    set_scope(scope);
}

void RankingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each opening starts at the search, whatever had the focus when it was closed.
    search->setFocus(Qt::ActiveWindowFocusReason);
}

void RankingDialog::fit_columns() {
    // Each column as wide as its heading, and room for a long place name and region.
    const int chars[column_count] = {6, 30, 6, 22, 10, 10, 10};
    const int char_width = view->fontMetrics().averageCharWidth();
    QHeaderView* header = view->horizontalHeader();
    int total = 0;
    for (int c = 0; c < column_count; ++c) {
        // The wider of the two wins. With characters of 7 pixels the place column asks for 30 × 7
        // = 210; a figure's column asks for 70, but a heading of 120 makes it 127, one character
        // more than the heading.
        const int width = std::max(char_width * chars[c], header->sectionSizeHint(c) + char_width);
        view->setColumnWidth(c, width);
        total += width;
    }
    // The dialog opens wide enough for all of them, within the screen.
    if (!isVisible()) {
        // The scroll bar, the frame and the margins are added, as the columns alone would leave a
        // horizontal scroll. A dialog already open keeps the size the user gave it.
        int wanted = total + view->verticalScrollBar()->sizeHint().width() +
                     2 * view->frameWidth() + layout()->contentsMargins().left() +
                     layout()->contentsMargins().right();
        // On a screen with 1280 pixels available the limit is 1240. The limit concerns the width
        // wanted here; the line below does not make the dialog narrower than it is.
        if (const QScreen* where = screen())
            wanted = std::min(wanted, where->availableGeometry().width() - 40);
        resize(std::max(width(), wanted), height());
    }
}

RankingDialog::~RankingDialog() = default;

// An equal scope costs nothing, so callers may repeat it freely. `ranked` lets the first scope
// through even when it equals the one `current` starts with.
void RankingDialog::set_scope(const RankingScope& scope) {
    if (ranked && scope == current)
        return;
    current = scope;
    rank();
}

// Ranks again for the same scope, which set_scope would skip.
void RankingDialog::refresh() {
    rank();
}

// The rows come before the widths, the counts and the current row, which all depend on them. The
// search text stays in force, as the proxy keeps its needle. Choosing the first row reads it out
// through currentChanged; with no row shown, the message has to be asked for directly.
void RankingDialog::rank() {
    ranked = true;
    heading->setText(ranking_scope_text(current));
    show_filter();
    model->set_rows(ranking_rows(table, current), current.kw, current.quantity, searching);
    fit_columns();
    show_counts();
    if (proxy->rowCount() > 0)
        view->setCurrentIndex(proxy->index(0, place));
    else
        read_out_current_row();
}

// The empty ranking is tested first, since 0 shown of 0 would also pass as "all shown". Export and
// comparison need a shown row, so both buttons follow the same count.
void RankingDialog::show_counts() {
    const int shown = proxy->rowCount(), total = model->total();
    if (total == 0)
        set_label_text(count_text, tr("Nessuna località con dati"));
    else if (shown == total)
        set_label_text(count_text, tr("%1 località").arg(kwh_text(double(total))));
    else
        set_label_text(
            count_text,
            tr("%1 di %2 località").arg(kwh_text(double(shown)), kwh_text(double(total))));
    export_csv_button->setEnabled(shown > 0);
    compare_row_button->setEnabled(shown > 0);
}

// Tells an empty ranking from a search that finds nothing: both leave no current row, and the
// model's total decides between them.
void RankingDialog::read_out_current_row() {
    const QModelIndex current_index = view->currentIndex();
    QString text;
    if (current_index.isValid()) {
        const int source_row = proxy->mapToSource(current_index).row();
        text = ranking_row_text(model->row_at(source_row), model->total(), model->turbine_kw(),
                                model->turbines());
    } else if (model->total() > 0)
        text = tr("Nessuna località corrisponde alla ricerca.");
    else
        text = tr("Nessuna località da mostrare.");
    set_label_text(row_text, text);
    // The table describes itself by the same words, for a reader that stays on the table.
    if (view->accessibleDescription() != text) {
        // Sent when the words have changed, so that a screen reader is not made to repeat the same
        // row.
        view->setAccessibleDescription(text);
        send_accessibility_event(view, QAccessible::DescriptionChanged);
    }
}

// Takes a row as shown. Return with no current row arrives as -1 and stops at the check; a valid
// row is mapped to the source, as the sort and the search move rows about.
void RankingDialog::choose(int shown_row) {
    if (shown_row < 0 || shown_row >= proxy->rowCount())
        return;
    const int source_row = proxy->mapToSource(proxy->index(shown_row, 0)).row();
    Q_EMIT place_chosen(model->row_at(source_row).label);
}

// The rows as the view shows them, in its sort order and without those the search hides. Their
// positions are still those of the whole ranking, so an export sorted by name can start at any
// number.
std::vector<RankingRow> RankingDialog::shown_rows() const {
    std::vector<RankingRow> rows;
    rows.reserve(size_t(proxy->rowCount()));
    for (int r = 0; r < proxy->rowCount(); ++r)
        rows.push_back(model->row_at(proxy->mapToSource(proxy->index(r, 0)).row()));
    return rows;
}

// Names the file by the filter and then by the search. A search naming an area in full gives the
// area's proper name, once: "sardegna" typed under the region Sardegna adds nothing. Another
// search text is added as typed, without the blanks at its ends.
QString RankingDialog::export_file_name() const {
    QStringList shown;
    if (!current.filter.region.isEmpty())
        shown.append(current.filter.region);
    else if (!current.filter.province.isEmpty())
        shown.append(searching.province_name(current.filter.province));
    const QString named = searching.named_area(search->text(), regions, province_codes());
    if (!named.isEmpty()) {
        if (!shown.contains(named))
            shown.append(named);
    } else if (!search->text().trimmed().isEmpty())
        shown.append(search->text().trimmed());
    return ranking_file_name(shown, current.kw);
}

void RankingDialog::export_csv() {
    // Taken before the file name is asked for; with nothing shown, no question is put to the user.
    const std::vector<RankingRow> rows = shown_rows();
    if (rows.empty())
        return;
    const QString path = ask_save_file_name(this, tr("Salva classifica CSV"), export_file_name(),
                                            QStringLiteral(".csv"), tr("File CSV (*.csv)"));
    if (path.isEmpty())
        return;
    const QString text =
        ranking_csv_preamble(current, search->text().trimmed(), QDate::currentDate()) +
        ranking_csv(rows, current.kw, current.quantity);
    // The byte order mark goes first so that spreadsheets read the accents as UTF-8. An empty
    // result means the file was written, and just then is its path remembered.
    const QString error = write_file_atomically(path, CSV_BYTE_ORDER_MARK + text.toUtf8());
    if (error.isEmpty()) {
        remember_saved_file(path);
        show_saved_message(
            this, tr("Salvato"),
            tr("File CSV salvato con successo: %1").arg(QDir::toNativeSeparators(path)), path);
    } else
        show_message(this, MessageKind::error, tr("Errore"),
                     tr("Impossibile salvare il file CSV: %1").arg(error));
}

// Return moves in two steps: from the search it goes to the list, and on the list it chooses the
// current row. A true result keeps the key from the widget; everything else goes on to QDialog.
bool RankingDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key_event = static_cast<QKeyEvent*>(event);
    const int key = key_event->key();
    // Enter on the number pad carries KeypadModifier, so that one is allowed; with Ctrl, Shift or
    // Alt the key is not taken as a plain Return.
    const bool is_return = (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                           !(key_event->modifiers() & ~Qt::KeypadModifier);
    if (watched == view && is_return) {
        // Taken here: left to the dialog, Return would press its default button.
        choose(view->currentIndex().row());
        return true;
    }
    // With no row to go to, the focus stays in the search, so the text can be corrected.
    if (watched == search && (is_return || key == Qt::Key_Down) && proxy->rowCount() > 0) {
        view->setFocus(Qt::TabFocusReason);
        if (!view->currentIndex().isValid())
            view->setCurrentIndex(proxy->index(0, place));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace soffiora
