#pragma once
// The left half of the window: the header, the inputs (country, data source, turbine size,
// quantity, search, place), the details and the result box, the actions and the theme switch.
// It owns its widgets and the values they show and edit; the chosen place and country are the
// Session's. It runs no command itself: what the user asks for goes out as a signal, and what
// the window has to show comes in through the slots.

#include "estimate/estimator.h"
#include "session/language.h"
#include "session/session.h"
#include "session/theme_kind.h"
#include "session/translated_text.h"
#include "session/var.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace soffiora {

// The dynamic property that marks an input field whose text the calculation cannot use.
inline constexpr char INVALID_INPUT_PROPERTY[] = "invalid_input";
// What the quantity field's accessible description says while its text is valid.
inline constexpr TranslatedText QUANTITY_DESCRIPTION{
    "soffiora::InputPanel",
    QT_TRANSLATE_NOOP("soffiora::InputPanel",
                      "Numero di turbine eoliche e di impianti solari, un numero "
                      "intero maggiore di zero")};
// Beside the quantity: what it counts.
inline constexpr TranslatedText QUANTITY_HINT{
    "soffiora::InputPanel", QT_TRANSLATE_NOOP("soffiora::InputPanel", "turbine e impianti solari")};

// The ranking button's tooltip, with the table's places and with the online ones.
inline constexpr TranslatedText RANK_TIP{
    "soffiora::InputPanel",
    QT_TRANSLATE_NOOP("soffiora::InputPanel",
                      "Le località del filtro geografico in ordine di produzione "
                      "eolica attesa, per la turbina e la quantità scelte")};
inline constexpr TranslatedText RANK_ONLINE_TIP{
    "soffiora::InputPanel",
    QT_TRANSLATE_NOOP("soffiora::InputPanel",
                      "Non disponibile con \"Altre località online\": la classifica "
                      "ordina le località della tabella offline. Scegli Italia, San "
                      "Marino o Città del Vaticano.")};

// The connectivity indicator's text and colour.
struct ConnectionLook {
    QString text;
    QString color;
};
ConnectionLook connection_look(bool is_online);

class InputPanel : public QWidget {
    Q_OBJECT
public:
    // logo: shown in the header (none while null); flag: the country's flag at first;
    // location_names: the place list at first.
    InputPanel(Session& session, const QImage& logo, const QImage& flag,
               const QStringList& location_names, QWidget* parent = nullptr);
    ~InputPanel() override;

    // --- What the inputs hold. Setting a value shows it and runs no command. ---
    int turbine_kw() const { return turbine_kw_.get(); }
    void set_turbine_kw(int kw) { turbine_kw_.set(kw); }
    const QString& quantity() const { return quantity_.get(); }
    void set_quantity(const QString& text) { quantity_.set(text); }
    bool online_mode() const { return online_mode_.get(); }
    void set_online_mode(bool online) { online_mode_.set(online); }
    void set_data_source(DataSource source) {
        online_mode_.set(source == DataSource::online_climate);
    }
    const QString& search_text() const { return search_text_.get(); }
    void set_search_text(const QString& text) { search_text_.set(text); }
    // The texts of the result box and of the details above it.
    const QString& result_text() const { return result_text_.get(); }
    const QString& details_text() const { return details_text_.get(); }
    // What the Estimator calculates from.
    CheckedInputs estimate_inputs() const;

    // --- Its widgets, for the tests and the accessibility checks ---
    QComboBox* country_combo() const { return country_combo_; }
    QLabel* flag_label() const { return flag_label_; }
    QLabel* conn_status_label() const { return conn_status_label_; }
    QRadioButton* online_radio() const { return online_radio_; }
    QComboBox* location_combo() const { return location_combo_; }
    QLineEdit* quantity_entry() const { return quantity_entry_; }
    QLineEdit* search_entry() const { return search_entry_; }
    QLabel* details_label() const { return details_label_; }
    QLabel* result_label() const { return result_label_; }
    QWidget* result_box() const { return result_box_; }
    QLabel* logo_label() const { return logo_label_; } // null without a logo
    QPushButton* calculate_button() const { return calculate_button_; }
    QPushButton* rank_button() const { return rank_button_; }
    // "Confronta": adds the shown result to the comparison; off while none is shown.
    QPushButton* compare_button() const { return compare_button_; }
    QWidget* theme_switch() const { return theme_switch_; }
    QComboBox* language_combo() const { return language_combo_; }

public Q_SLOTS:
    // A result's texts: the result box and the details.
    void show_texts(const QString& result, const QString& details);
    // A message in the result box (an error, no place); the details stay.
    void show_message(const QString& result);
    // The texts shown while an online fetch runs.
    void show_loading();
    // A line added under the details shown, until the next result replaces them.
    void add_details_note(const QString& note);
    // Whether the details belong to the inputs shown: drawn plainly, or faded when not.
    void set_figures_current(bool current);
    // Replaces the place list, keeping the chosen place shown.
    void show_places(const QStringList& names);
    // Replaces the place list while no place is chosen (a search runs): the drop-down shows
    // `shown` instead.
    void show_places_while(const QStringList& names, const QString& shown);
    void show_flag(const QImage& flag);
    void show_connection(bool is_online);
    // The ranking can be opened (the table's places) or not (the online places, and it says
    // why).
    void set_ranking_available(bool available);
    // The theme's look of the result box, and the switch's state (set without running anything).
    void show_theme(Theme theme);
    // The language the drop-down shows (set without running anything).
    void show_language(Language language);
    // The program runs without the network: the online choice is disabled, and the indicator,
    // that choice, the country drop-down and the search field say why.
    void set_offline();

Q_SIGNALS:
    // The user chose a country in the drop-down.
    void country_chosen();
    // The user asked for a calculation: a source or a turbine size chosen, the quantity edited,
    // a place chosen, "Calcola".
    void calculate_asked();
    // Return in the search field (an online search, with the online places).
    void search_asked();
    // The search text changed, however (typing, pasting, an assistive tool).
    void search_edited();
    void copy_result_asked();
    void ranking_asked();
    void compare_asked();
    void info_asked();
    // The user flipped the theme switch.
    void theme_asked(Theme theme);
    // The user chose a language in its drop-down.
    void language_asked(Language language);
    // The values changed, by the user or from code.
    void turbine_kw_changed(int kw);
    void quantity_changed(const QString& text);
    void online_mode_changed(bool online);
    // The result box's text changed (a result, a message, the loading text).
    void result_changed(const QString& text);

private:
    void build(const QImage& logo, const QImage& flag, const QStringList& location_names);
    // Every text of the panel in the language in force: at its making and at each change of
    // language. The texts it is sent (the result, the details, a message) are the window's.
    void retranslate();
    void changeEvent(QEvent* event) override;
    // Shows the quantity field as valid or not: the theme's error colour on its frame, and its
    // accessible description says what is wrong.
    void show_quantity_check();
    // The comparison button's description: what it adds, or why it cannot.
    void show_compare_available();

    Session& session_;
    Var<int> turbine_kw_{2};
    Var<QString> quantity_{QStringLiteral("1")};
    Var<bool> online_mode_{false};
    Var<QString> search_text_;
    Var<QString> result_text_, details_text_;

    bool is_online_ = false;
    bool ranking_available_ = true;
    bool offline_ = false; // --offline: the online choices say why they do nothing

    QLabel* title_label_ = nullptr;
    QLabel* country_label_ = nullptr;
    QLabel* source_label_ = nullptr;
    QLabel* turbine_label_ = nullptr;
    QLabel* quantity_label_ = nullptr;
    QLabel* quantity_hint_ = nullptr;
    QLabel* search_label_ = nullptr;
    QLabel* place_label_ = nullptr;
    QLabel* result_title_ = nullptr;
    QLabel* language_label_ = nullptr;
    QComboBox* language_combo_ = nullptr;
    QRadioButton* offline_radio_ = nullptr;
    std::vector<QRadioButton*> turbine_radios_;
    QPushButton* copy_button_ = nullptr;
    QPushButton* info_button_ = nullptr;
    QComboBox* country_combo_ = nullptr;
    QLabel* flag_label_ = nullptr;
    QLabel* conn_status_label_ = nullptr;
    QRadioButton* online_radio_ = nullptr;
    QComboBox* location_combo_ = nullptr;
    QLineEdit* quantity_entry_ = nullptr;
    QLineEdit* search_entry_ = nullptr;
    QLabel* details_label_ = nullptr;
    QLabel* result_label_ = nullptr;
    QWidget* result_box_ = nullptr;
    QLabel* logo_label_ = nullptr;
    QPushButton* calculate_button_ = nullptr;
    QPushButton* rank_button_ = nullptr;
    QPushButton* compare_button_ = nullptr;
    QWidget* theme_switch_ = nullptr;
};

} // namespace soffiora
