#pragma once
// "Classifica località": the places of the geographical filter ranked by expected yearly wind
// production, from the same ranking as `soffiora --rank`. The columns sort by a click, a search
// field narrows the list, Return or a double-click on a row asks the window to calculate that
// place (place_chosen), and the dialog stays open: it is a list to go through. The focused row
// is read out in words, for a screen reader, and "Esporta CSV…" writes the rows shown.

#include "commands/estimate_command.h"
#include "model/locations.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace soffiora {

// What a ranking lists: the places of a filter, for the estimate's inputs (the turbine's size,
// and the solar plant's in kWp, and the quantity; the source is always the offline model).
struct RankingScope : EstimateInputs {
    RankFilter filter; // a region, or a province, or neither: every place of the table

    bool operator==(const RankingScope& other) const {
        return filter.region == other.filter.region && filter.province == other.filter.province &&
               static_cast<const EstimateInputs&>(*this) == other;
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
// The lines a saved ranking starts with, before its table: what it lists (the scope text and
// the search, when one narrows it), the turbine, the quantity and the day it was saved, each
// "Voce;Valore", then an empty line.
QString ranking_csv_preamble(const RankingScope& scope, const QString& shown, const QDate& date);

// What the search of the ranking finds: the text, without case and accents, within a place's
// label, its region or its province's name; a province's code typed in capitals ("SU") finds
// that province's places alone.
class RankingSearch {
public:
    // province_names: (name, code) pairs, as province_names() gives them.
    explicit RankingSearch(const std::vector<std::pair<QString, QString>>& province_names = {});
    // The key a row is searched by (its label, region and province's names, folded).
    QString row_key(const QString& label, const QString& province, const QString& region) const;
    // The text typed, ready to be compared; a code when the text is one in capitals.
    struct Needle {
        QString folded;
        QString province_code; // set: the province's places alone
    };
    Needle needle(const QString& text, const QStringList& known_codes) const;
    static bool matches(const Needle& needle, const QString& row_key, const QString& province);
    // The province's name for its code ("NU" -> "Nuoro"); the code when none is known.
    QString province_name(const QString& code) const;
    // The region or province a search text names ("sud sardegna" -> "Sud Sardegna", "SU" ->
    // "Sud Sardegna", "piemonte" -> "Piemonte"), given the regions; "" when it names none.
    QString named_area(const QString& text, const QStringList& regions,
                       const QStringList& known_codes) const;

private:
    std::vector<std::pair<QString, QString>> names; // (name, code)
};

// The file name a saved ranking proposes: "Classifica_{what is shown}_{kw}kW.csv", what is
// shown being the filter's region or province and what the search names ("Sardegna",
// "Sud Sardegna", or the text searched), "tutte" when all the places are shown.
QString ranking_file_name(const QStringList& shown_parts, int kw);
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
    QPushButton* close_button() const { return dismiss_button; }
    QPushButton* compare_button() const { return compare_row_button; }
    QComboBox* region_box() const { return region_combo; }
    QComboBox* province_box() const { return province_combo; }
    // The default file name of the export for what is shown now.
    QString export_file_name() const;

Q_SIGNALS:
    // A row was chosen (Return or a double-click): the place's label.
    void place_chosen(const QString& label);
    // "Aggiungi al confronto": the focused row's place, for the scope's inputs.
    void compare_chosen(const QString& label);
    // The user chose a region or a province in the dialog's own drop-downs (both empty: every
    // place); the window's geographical filter follows.
    void filter_chosen(const QString& region, const QString& province);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rank();
    // Every text of the dialog in the language in force: at its making and at each change.
    void retranslate();
    void fit_columns();
    void choose(int shown_row);
    void show_counts();
    void read_out_current_row();
    // The drop-downs show the scope's region and province (signals blocked).
    void show_filter();
    void fill_provinces(const QString& region);
    void on_filter_chosen();
    QStringList province_codes() const;

    const LocationTable& table;
    RankingScope current;
    bool ranked = false;

    RankingModel* model = nullptr;
    QSortFilterProxyModel* proxy = nullptr;
    QLabel* heading = nullptr;
    QLabel* search_label_ = nullptr;
    QLabel* region_label_ = nullptr;
    QLabel* province_label_ = nullptr;
    QLabel* count_text = nullptr;
    QLineEdit* search = nullptr;
    QTableView* view = nullptr;
    QLabel* row_text = nullptr;
    QPushButton* export_csv_button = nullptr;
    QPushButton* dismiss_button = nullptr;
    QPushButton* compare_row_button = nullptr;
    QComboBox* region_combo = nullptr;
    QComboBox* province_combo = nullptr;
    RankingSearch searching;
    QStringList regions;                                // of the table, in order
    std::vector<std::pair<QString, QString>> provinces; // (code, region), in code order
};

} // namespace soffiora
