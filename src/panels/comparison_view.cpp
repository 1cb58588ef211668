/*
 * Lays out the comparison tab once, in the constructor, and afterwards only refills those widgets
 * from the Comparison given to show_comparison, which keeps a copy. That slot fills the table,
 * then the cards under its columns, then the charts. The column index ties everything together:
 * the same number picks a place in comparison_, its card, its four buttons and its rose. Clicks
 * leave comparison_ untouched and go out as signals with that index; a new state enters only
 * through show_comparison. A change of language or theme redraws from the kept copy.
 */
#include "panels/comparison_view.h"

#include "estimate/comparison_chart.h"
#include "panels/shortcuts.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace soffiora {

namespace {

// The narrowest column a place gets: room for its rose and its four buttons.
constexpr int PLACE_COLUMN_WIDTH = 190;
// Side of the square a rose takes on screen, while ROSE_SIZE is the side it is drawn at. Both are
// 150 now, so the scale is 1; changing this one alone makes the rose bigger or smaller without
// redrawing it differently.
constexpr int ROSE_SHOWN = 150;

QPushButton* small_button(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    // Inside a QDialog a push button would otherwise become the one Enter presses.
    b->setAutoDefault(false);
    return b;
}

} // namespace

PictureView::PictureView(QSize drawn_at, QWidget* parent) : QWidget(parent), drawn_at_(drawn_at) {
    setFixedSize(drawn_at);
}

// The picture is taken by value and moved into place. update() only schedules a paint, so several
// calls in a row end in a single repaint with the last picture.
void PictureView::show_picture(ChartPicture picture, const QString& background) {
    picture_ = std::move(picture);
    background_ = background;
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An empty background name, as before the first show_picture, paints white.
    painter.fillRect(rect(), QColor(background_.isEmpty() ? QStringLiteral("white") : background_));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // drawn_at_ is the coordinate space the picture was made in and rect() the area it is fitted
    // to. They differ when a caller gives the widget another fixed size after construction, so the
    // drawing size is kept apart from the widget's.
    paint_picture(painter, picture_, QSizeF(drawn_at_), QRectF(rect()));
}

ComparisonView::ComparisonView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Confronto"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    // The content follows the viewport's width, which lets the hint wrap again and gives the grid
    // its spare room; scroll bars appear once the content cannot shrink further.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // Keeps the scroll area itself from being a stop in the Tab order set up at the end.
    scroll_->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll_);

    auto* content = new QWidget(scroll_);
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(10, 8, 10, 8);
    v->setSpacing(6);

    // The hint (or how many places), and the exports.
    auto* top = new QHBoxLayout();
    hint_ = new QLabel(content);
    hint_->setWordWrap(true);
    hint_->setTextFormat(Qt::PlainText);
    export_pdf_button_ = small_button(tr("Esporta confronto PDF…"), content);
    export_csv_button_ = small_button(tr("Esporta confronto CSV…"), content);
    export_pdf_button_->setToolTip(tr("Salva il confronto come pagina PDF (A4 orizzontale)"));
    export_csv_button_->setToolTip(tr("Salva la tabella del confronto come CSV"));
    for (QPushButton* b : {export_pdf_button_, export_csv_button_}) {
        b->setAccessibleName(b->text());
        top->addWidget(b);
    }
    top->addSpacing(8);
    top->addWidget(hint_, 1);
    // Signal to signal: the click is passed on as it is, and the export is left to whoever
    // listens.
    connect(export_pdf_button_, &QPushButton::clicked, this, &ComparisonView::export_pdf_asked);
    connect(export_csv_button_, &QPushButton::clicked, this, &ComparisonView::export_csv_asked);
    v->addLayout(top);

    // The offer to apply the inputs shown to every place: a bar, not a box.
    apply_bar_ = new QFrame(content);
    apply_bar_->setObjectName(QStringLiteral("comparison_apply_bar"));
    apply_bar_->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(apply_bar_);
    bar->setContentsMargins(8, 4, 8, 4);
    apply_text_ = new QLabel(apply_bar_);
    apply_text_->setWordWrap(true);
    apply_button_ = small_button(tr("Applica a tutte"), apply_bar_);
    apply_button_->setAccessibleName(apply_button_->text());
    apply_button_->setToolTip(
        tr("Ricalcola ogni località del confronto con la turbina e la quantità scelte"));
    bar->addWidget(apply_button_);
    bar->addWidget(apply_text_, 1);
    connect(apply_button_, &QPushButton::clicked, this, &ComparisonView::apply_asked);
    // Hidden until offer_apply shows it.
    apply_bar_->hide();
    v->addWidget(apply_bar_);

    // The table: a column a place, a row a figure.
    table_ = new QTableWidget(content);
    table_->setObjectName(QStringLiteral("comparison_table"));
    table_->setAccessibleName(tr("Tabella del confronto"));
    table_->setToolTip(tr("Una colonna per località, una riga per valore; ★ segna il migliore. "
                          "Le frecce passano di cella in cella"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the table; the arrows go from cell to cell.
    table_->setTabKeyNavigation(false);
    // fit_table makes the table exactly as large as its contents, so it has nothing to scroll
    // itself; scroll_ moves the whole tab instead.
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setWordWrap(false);
    // Fixed sections cannot be dragged by the user, but code can still resize them. A dragged
    // column would no longer stand over its card, whose width is set only in fit_table.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Under each column: the place's swatch and rose, and its buttons.
    actions_ = new QWidget(content);
    // The first item of this layout must stay the spacer: fit_table fetches it with itemAt(0) and
    // changes its size. The cards follow it in column order.
    actions_layout_ = new QHBoxLayout(actions_);
    actions_layout_->setContentsMargins(0, 0, 0, 0);
    actions_layout_->setSpacing(0);
    actions_layout_->addSpacing(0); // the row headings' width, set with the table's
    // Cards for the largest comparison are made once and hidden; fill_place_actions shows the
    // first n. Buttons therefore survive a refill, and with them the keyboard focus and the Tab
    // order.
    for (std::size_t i = 0; i < MAX_COMPARED_PLACES; ++i) {
        auto* card = new QFrame(actions_);
        auto* c = new QVBoxLayout(card);
        c->setContentsMargins(2, 2, 2, 2);
        c->setSpacing(2);
        auto* title = new QLabel(card);
        title->setAlignment(Qt::AlignHCenter);
        auto* rose = new PictureView(QSize(ROSE_SIZE, ROSE_SIZE), card);
        // Replaces the fixed size the PictureView constructor set from its drawing size.
        rose->setFixedSize(ROSE_SHOWN, ROSE_SHOWN);
        c->addWidget(title);
        c->addWidget(rose, 0, Qt::AlignHCenter);
        auto* row = new QHBoxLayout();
        row->setSpacing(2);
        // A column index, captured by value in the lambdas below. It does not follow a place:
        // after a move, the same button acts on whichever place then stands in this column.
        const int place = static_cast<int>(i);
        // The order must match PlaceAction, since place_button turns the enumerator into an index
        // here: show is 0, left 1, right 2, remove 3. The tips below and the texts in
        // fill_place_actions follow the same order.
        std::vector<QPushButton*> buttons{
            small_button(tr("Mostra"), card), small_button(QStringLiteral("◀"), card),
            small_button(QStringLiteral("▶"), card), small_button(QStringLiteral("✕"), card)};
        const QString tips[] = {tr("Mostra di nuovo la località con i suoi dati"),
                                tr("Sposta la colonna a sinistra"),
                                tr("Sposta la colonna a destra"),
                                tr("Rimuovi la località dal confronto")};
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            QPushButton* b = buttons[k];
            b->setMinimumWidth(26);
            b->setAccessibleName(b->text());
            b->setToolTip(tips[k]);
            row->addWidget(b);
        }
        // The text button needs more than the 26 pixels that do for the symbols. Its Expanding
        // policy also gives it first claim on the card's spare width.
        buttons[0]->setMinimumWidth(buttons[0]->sizeHint().width());
        buttons[0]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        c->addLayout(row);
        // After a move or a removal the keys stay on the same place's button, or the next one.
        connect(buttons[0], &QPushButton::clicked, this, [this, place] { Q_EMIT show_asked(place); });
        // The focus step runs after the signal returns, and so counts on the listener having
        // handed over the new comparison by then. A place moved from column 2 is then in column 1,
        // and the focus goes to that column's left button, ready for another press.
        connect(buttons[1], &QPushButton::clicked, this, [this, place] {
            Q_EMIT move_asked(place, -1);
            if (place > 0)
                place_button(place - 1, PlaceAction::left)->setFocus();
        });
        // Mirror of the left move, bounded by place_count(): in the last column the focus is left
        // where it is.
        connect(buttons[2], &QPushButton::clicked, this, [this, place] {
            Q_EMIT move_asked(place, 1);
            if (place + 1 < place_count())
                place_button(place + 1, PlaceAction::right)->setFocus();
        });
        // Here place_count() is read as the count after the removal. With three places, removing
        // column 0 leaves two, 0 < 2 holds, and the focus stays on column 0, now the next place.
        // Removing column 2 gives 2 < 2, false, so it goes to column 1, the new last one.
        connect(buttons[3], &QPushButton::clicked, this, [this, place] {
            Q_EMIT remove_asked(place);
            if (place < place_count())
                place_button(place, PlaceAction::remove)->setFocus();
            else if (place_count() > 0)
                place_button(place_count() - 1, PlaceAction::remove)->setFocus();
            else
                table_->setFocus();
        });
        actions_layout_->addWidget(card);
        // The three vectors grow together, so one index serves them all. The card is not stored:
        // it is reached as the rose's parentWidget(), which means the rose must remain a direct
        // child of it.
        place_buttons_.push_back(buttons);
        roses_.push_back(rose);
        rose_titles_.push_back(title);
        card->hide();
    }
    actions_layout_->addStretch(1);

    // The expected wind production month by month, a colour a place.
    bars_ = new PictureView(QSize(BARS_WIDTH, BARS_HEIGHT), content);
    bars_->setObjectName(QStringLiteral("comparison_bars"));

    // The table with its places' cards under its columns, and the bars beside them when the
    // tab is wide enough, else below (place_bars).
    figures_ = new QGridLayout();
    figures_->setSpacing(6);
    figures_->addWidget(table_, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    figures_->addWidget(actions_, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    // Column 2 stays empty and takes the spare width, so the table in column 0 and the bars in
    // column 1 keep to the left.
    figures_->setColumnStretch(2, 1);
    v->addLayout(figures_);
    v->addStretch(1);
    // Comes after the content has its layout, as QScrollArea requires; from here the scroll area
    // owns the content.
    scroll_->setWidget(content);

    // Tab: the exports, the offer, the table, then each place's buttons in turn.
    QWidget* previous = export_csv_button_;
    // setTabOrder places its second widget right after its first, so the chain has to be built
    // pair by pair, each widget becoming the previous of the next.
    QWidget::setTabOrder(export_pdf_button_, export_csv_button_);
    for (QWidget* next : std::initializer_list<QWidget*>{apply_button_, table_}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    for (const auto& buttons : place_buttons_)
        for (QPushButton* b : buttons) {
            QWidget::setTabOrder(previous, b);
            previous = b;
        }
    // Starts in the empty state, with the hint shown, the exports disabled and the figures hidden.
    // It must be the last step because it touches nearly every widget made above.
    show_comparison({});
}

// Gives nullptr for a column without a card. The limit is the number of cards, not of places
// shown, so a column beyond place_count() can still yield a button on a hidden card.
QPushButton* ComparisonView::place_button(int place, PlaceAction action) const {
    if (place < 0 || place >= static_cast<int>(place_buttons_.size()))
        return nullptr;
    return place_buttons_[static_cast<std::size_t>(place)][static_cast<std::size_t>(action)];
}

// Expects at most MAX_COMPARED_PLACES places, because each needs one of the cards made in the
// constructor.
void ComparisonView::show_comparison(const Comparison& comparison) {
    // Stored first: place_count() and the fill functions read the member, not the argument.
    comparison_ = comparison;
    const int n = place_count();
    if (n == 0)
        hint_->setText(tr("Nessuna località nel confronto. Calcola una località e premi "
                          "«Confronta» (Ctrl+K), oppure scegli una riga della classifica e "
                          "premi «Aggiungi al confronto». Si confrontano fino a %1 località.")
                           .arg(MAX_COMPARED_PLACES));
    else
        hint_->setText(tr("%1 di %2 località a confronto. ★ segna il valore migliore di ogni riga.")
                           .arg(n)
                           .arg(MAX_COMPARED_PLACES));
    hint_->setAccessibleName(hint_->text());
    export_pdf_button_->setEnabled(n > 0);
    export_csv_button_->setEnabled(n > 0);
    table_->setVisible(n > 0);
    actions_->setVisible(n > 0);
    bars_->setVisible(n > 0);
    // With no places there is nothing to apply to, so the offer is withdrawn and its text emptied.
    // With places, the bar stays as the last offer_apply left it.
    if (n == 0)
        offer_apply(false);
    fill_table();
    fill_place_actions();
    fill_charts();
}

void ComparisonView::fill_table() {
    const int n = place_count();
    const auto& rows = comparison_.rows;
    // clear() deletes the old items and headings but keeps the dimensions, which are set anew
    // next. An empty comparison stops after that without fitting, as the table is hidden.
    table_->clear();
    table_->setColumnCount(n);
    table_->setRowCount(n > 0 ? static_cast<int>(rows.size()) : 0);
    if (n == 0)
        return;
    QStringList places;
    for (const ReportData& p : comparison_.places)
        places << p.label;
    table_->setHorizontalHeaderLabels(places);
    QStringList headings;
    for (const ComparisonRow& row : rows)
        headings << row.heading;
    table_->setVerticalHeaderLabels(headings);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ComparisonRow& row = rows[static_cast<std::size_t>(r)];
        // A row with fewer cells than there are places leaves its last columns without an item,
        // and a best list that is too short counts as not best.
        for (int c = 0; c < n && c < row.cells.size(); ++c) {
            const bool best = static_cast<std::size_t>(c) < row.best.size() &&
                              row.best[static_cast<std::size_t>(c)];
            const QString cell = row.cells[c];
            // The star goes only into the shown text, while cell stays bare for the spoken one. A
            // best cell of 840 shows "★ 840" and is read "840, migliore"; an empty cell is read as
            // "nessun valore".
            auto* item = new QTableWidgetItem(best ? QStringLiteral("★ ") + cell : cell);
            // A row without values is treated as text and set left; one with values is set right
            // so that its figures line up.
            item->setTextAlignment(row.values.empty() ? (Qt::AlignLeft | Qt::AlignVCenter)
                                                      : (Qt::AlignRight | Qt::AlignVCenter));
            // What a screen reader says of the cell: its figure, and that it is the best.
            const QString spoken = cell.isEmpty() ? tr("nessun valore") : cell;
            item->setData(Qt::AccessibleTextRole,
                          best ? tr("%1, migliore").arg(spoken) : spoken);
            if (best) {
                QFont bold = table_->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setToolTip(tr("Valore migliore della riga"));
            }
            // The table takes ownership of the item; the next clear() deletes it.
            table_->setItem(r, c, item);
        }
    }
    fit_table();
}

// Sizes the table to its contents and then lines up what depends on its width: the spacer, the
// cards and the position of the bars.
void ComparisonView::fit_table() {
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    const int n = place_count();
    for (int c = 0; c < n; ++c)
        table_->setColumnWidth(c, std::max(table_->columnWidth(c) + 8, PLACE_COLUMN_WIDTH));
    const int frame = 2 * table_->frameWidth();
    const int heading_width = table_->verticalHeader()->sizeHint().width();
    // With headings 160 wide, a frame of 1 on each side and three columns of 190, w is 160 + 2 +
    // 570 = 732.
    int w = heading_width + frame, h = table_->horizontalHeader()->sizeHint().height() + frame;
    for (int c = 0; c < n; ++c)
        w += table_->columnWidth(c);
    for (int r = 0; r < table_->rowCount(); ++r)
        h += table_->rowHeight(r);
    table_->setFixedSize(w, h);
    // The cards under the columns line up with them.
    actions_layout_->itemAt(0)->spacerItem()->changeSize(heading_width + frame / 2, 1);
    for (int c = 0; c < n; ++c)
        roses_[static_cast<std::size_t>(c)]->parentWidget()->setFixedWidth(table_->columnWidth(c));
    actions_layout_->invalidate();
    place_bars();
}

void ComparisonView::place_bars() {
    // The 20 are the content's left and right margins of 10 each.
    const int room = scroll_->viewport()->width() - 20;
    // A table 732 wide needs 732 + 10 + 560 = 1302, so the bars go beside it from a viewport of
    // 1322 on.
    const bool beside = table_->width() + 10 + BARS_WIDTH <= room;
    // Taken out first so the grid never holds the bars twice. removeWidget neither deletes nor
    // hides them. They then go to column 1 across both rows, or to row 2 under the cards.
    figures_->removeWidget(bars_);
    if (beside)
        figures_->addWidget(bars_, 0, 1, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    else
        figures_->addWidget(bars_, 2, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
}

void ComparisonView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The table keeps its size when the tab changes width; only the room beside it has to be
    // judged again.
    place_bars();
}

void ComparisonView::fill_place_actions() {
    const int n = place_count();
    for (int i = 0; i < static_cast<int>(place_buttons_.size()); ++i) {
        QWidget* card = roses_[static_cast<std::size_t>(i)]->parentWidget();
        // Cards past the last place are hidden and keep their old texts until a place uses them
        // again.
        card->setVisible(i < n);
        if (i >= n)
            continue;
        const QString label = comparison_.places[static_cast<std::size_t>(i)].label;
        // The remainder keeps the index inside the palette; with more places than colours, the
        // colours would start over.
        const QString colour =
            QString::fromLatin1(COMPARISON_COLORS[static_cast<std::size_t>(i) % COMPARISON_COLORS.size()]);
        QLabel* title = rose_titles_[static_cast<std::size_t>(i)];
        title->setTextFormat(Qt::RichText);
        // The title is rich text for the coloured square, so the label is escaped: "A & B" would
        // otherwise be read as markup. Both arguments go into one arg() call, so a "%1" within a
        // label is not itself replaced. The accessible names are plain and take the label
        // unescaped.
        title->setText(QStringLiteral("<span style=\"color:%1\">■</span> %2")
                           .arg(colour, label.toHtmlEscaped()));
        title->setAccessibleName(tr("Rosa dei venti di %1").arg(label));
        roses_[static_cast<std::size_t>(i)]->setAccessibleName(
            tr("Rosa dei venti di %1").arg(label));
        const auto& b = place_buttons_[static_cast<std::size_t>(i)];
        const struct {
            QString name, tip;
        } texts[] = {
            {tr("Mostra di nuovo %1").arg(label),
             tr("Mostra di nuovo %1 con i suoi dati, senza scaricarli di nuovo").arg(label)},
            {tr("Sposta %1 a sinistra").arg(label), tr("Sposta la colonna a sinistra")},
            {tr("Sposta %1 a destra").arg(label), tr("Sposta la colonna a destra")},
            {tr("Rimuovi %1 dal confronto").arg(label), tr("Rimuovi la località dal confronto")},
        };
        // The name is the text shown; what it does, to which place, is the description.
        for (std::size_t k = 0; k < b.size(); ++k) {
            b[k]->setAccessibleDescription(texts[k].name);
            b[k]->setToolTip(texts[k].tip);
        }
        // The end columns cannot move outwards. Of three places the first can only go right, the
        // last only left; a single place has both arrows disabled.
        b[1]->setEnabled(i > 0);
        b[2]->setEnabled(i + 1 < n);
    }
}

// Everything here that depends on the theme is made again from comparison_ and theme_, which is
// why apply_theme needs to call nothing else.
void ComparisonView::fill_charts() {
    const QString background = chart_background(theme_);
    std::vector<BarSeries> series;
    for (std::size_t i = 0; i < comparison_.places.size(); ++i) {
        BarSeries one;
        one.name = comparison_.places[i].label;
        // A place without monthly figures still adds a series, an empty one, so that series i
        // remains place i.
        if (i < comparison_.monthly_expected.size())
            one.values = comparison_.monthly_expected[i];
        series.push_back(one);
        roses_[i]->show_picture(wind_rose_picture(ROSE_SIZE, ROSE_SIZE, comparison_.places[i].rose),
                                background);
    }
    bars_->show_picture(grouped_bars_picture(BARS_WIDTH, BARS_HEIGHT, series, theme_), background);
    bars_->setAccessibleName(tr("Produzione eolica attesa mese per mese, barre raggruppate"));
}

void ComparisonView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The fixed texts, then what is made from the comparison shown (the hint, the places'
        // buttons, the charts).
        setAccessibleName(tr("Confronto"));
        export_pdf_button_->setText(tr("Esporta confronto PDF…"));
        export_csv_button_->setText(tr("Esporta confronto CSV…"));
        export_pdf_button_->setToolTip(tr("Salva il confronto come pagina PDF (A4 orizzontale)"));
        export_csv_button_->setToolTip(tr("Salva la tabella del confronto come CSV"));
        apply_button_->setText(tr("Applica a tutte"));
        apply_button_->setToolTip(
            tr("Ricalcola ogni località del confronto con la turbina e la quantità scelte"));
        for (QPushButton* b : {export_pdf_button_, export_csv_button_, apply_button_})
            b->setAccessibleName(b->text());
        table_->setAccessibleName(tr("Tabella del confronto"));
        table_->setToolTip(tr("Una colonna per località, una riga per valore; ★ segna il "
                              "migliore. Le frecce passano di cella in cella"));
        // Only the first button carries a word; the symbols on the other three need no
        // translation, and their descriptions and tips are set again by fill_place_actions.
        for (const auto& buttons : place_buttons_) {
            buttons[0]->setText(tr("Mostra"));
            buttons[0]->setAccessibleName(buttons[0]->text());
        }
        // Hands the kept comparison back to itself, purely for the refill in the new language.
        show_comparison(comparison_);
    }
    QWidget::changeEvent(event);
}

void ComparisonView::apply_theme(Theme theme) {
    // Kept as well as used, so that comparisons shown later are drawn in this theme too.
    theme_ = theme;
    fill_charts();
}

// The text also becomes the button's description, so a screen reader on the button tells which
// inputs are meant. The offer itself is not stored: one made while there are no places stays
// hidden and has to be made again once there are some.
void ComparisonView::offer_apply(bool offered, const QString& text) {
    apply_text_->setText(text);
    apply_button_->setAccessibleDescription(text);
    apply_bar_->setVisible(offered && place_count() > 0);
}

} // namespace soffiora
