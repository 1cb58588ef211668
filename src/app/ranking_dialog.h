#pragma once
// "Classifica località": the places of the geographical filter ranked by expected yearly wind
// production, from the same ranking as `soffiora --rank`. The columns sort by a click, a search
// field narrows the list, Return or a double-click on a row asks the window to calculate that
// place (place_chosen), and the dialog stays open: it is a list to go through. The focused row
// is read out in words, for a screen reader, and "Esporta CSV…" writes the rows shown.

#include "commands/estimate_command.h"
#include "model/locations.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace soffiora {

// What a ranking lists: the places of a filter, for a turbine size and a quantity.
struct RankingScope {
    RankFilter filter;   // a region, or a province, or neither: every place of the table
    int kw = 2;          // the turbine's size, and the solar plant's in kWp
    long long quantity = 1;

    bool operator==(const RankingScope& other) const {
        return filter.region == other.filter.region &&
               filter.province == other.filter.province && kw == other.kw &&
               quantity == other.quantity;
    }
};

// One row of the ranking: --rank's figures, and the expected figure of `quantity` turbines (for
// one turbine, --rank's own).
struct RankingRow {
    int position = 0; // 1 for the best place
    QString label, province, region;
    int single_turbine = 0; // kWh a year of one turbine
    double expected = 0;    // kWh a year of the turbines, after the correction
    int solar = 0;          // kWh a year of one plant of kw kWp
};

// The ranking of a scope, best first, from rank_places.
std::vector<RankingRow> ranking_rows(const LocationTable& table, const RankingScope& scope);
// The column headings: --rank's, the expected figure's naming the quantity when it is not one.
QStringList ranking_headings(int kw, long long quantity);
// What the heading over the table says of the scope ("Tutte le località di Italia, San Marino
// e Città del Vaticano", "Località della regione Lazio", ...), with the turbines.
QString ranking_scope_text(const RankingScope& scope);
// The rows as CSV for Italian spreadsheets, as --rank --format csv writes them (no byte-order
// mark: the file writer adds it).
QString ranking_csv(const std::vector<RankingRow>& rows, int kw, long long quantity);
// A row in words, as a screen reader reads the focused one: its position among `count`, the
// place, its province and region, and every figure with its unit.
QString ranking_row_text(const RankingRow& row, int count, int kw, long long quantity);

class RankingModel;

class RankingDialog : public QDialog {
    Q_OBJECT
public:
    // The table must outlive the dialog (the window's Session holds it).
    explicit RankingDialog(const LocationTable& table, QWidget* parent = nullptr);
    ~RankingDialog() override;

    // Ranks the places of a scope. The same scope again changes nothing (the rows, the sort,
    // the search and the focused row stay).
    void set_scope(const RankingScope& scope);
    const RankingScope& scope() const { return current; }
    // Ranks again from the table, when it has been replaced.
    void refresh();

    // The rows shown, in the order shown (after the search and the sort).
    std::vector<RankingRow> shown_rows() const;
    // Asks where to save the rows shown and writes them, saying how that went.
    void export_csv();

    QLabel* heading_label() const { return heading; }
    QTableView* table_view() const { return view; }
    QLineEdit* search_field() const { return search; }
    QLabel* row_label() const { return row_text; }
    QPushButton* export_button() const { return export_csv_button; }

Q_SIGNALS:
    // A row was chosen (Return or a double-click): the place's label.
    void place_chosen(const QString& label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rank();
    void fit_columns();
    void choose(int shown_row);
    void show_counts();
    void read_out_current_row();

    const LocationTable& table;
    RankingScope current;
    bool ranked = false;

    RankingModel* model = nullptr;
    QSortFilterProxyModel* proxy = nullptr;
    QLabel* heading = nullptr;
    QLabel* count_text = nullptr;
    QLineEdit* search = nullptr;
    QTableView* view = nullptr;
    QLabel* row_text = nullptr;
    QPushButton* export_csv_button = nullptr;
};

} // namespace soffiora
