// The window in English and in Italian: every text says itself again when the language changes,
// the result shown is worded again from its own figures (no new estimate), and the choice made
// in the window is kept in the settings and comes back at the next start unless --lang says
// otherwise.
#include "app/settings.h"
#include "app_test_support.h"
#include "estimate/estimate_rules.h"
#include "panels/comparison_view.h"
#include "panels/ranking_dialog.h"
#include "session/language.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTableView>

#include <functional>
#include <map>

using namespace soffiora;
using soffiora::testing::AppWindowTest;
using soffiora::testing::wait_until;

namespace {

// This label is both the input to choose_table_place and the value the result's label is compared
// with, so it has to match the places table to the letter, province code included.
const QString TORINO = QStringLiteral("Torino (TO)");

// The current language and the command-line choice are set through free functions and outlive any
// one window, so a test can destroy the window, change them and start another as if the program
// had been run again.
class Language_ : public AppWindowTest {
protected:
    // Clears the command-line choice and returns to Italian after the base's teardown; without
    // this, a test that ends in English would hand that language to the next test in the same
    // process.
    void TearDown() override {
        AppWindowTest::TearDown();
        set_command_line_language(std::nullopt);
        apply_language(Language::italian);
    }
    // The user's choice in the drop-down, as a click on its entry makes it; waits until the
    // window has said its texts again.
    void choose(Language language) {
        // The entries are found by the language code kept as their data, not by their wording or
        // position. findData gives -1 for a missing code, and the assertion stops the helper
        // before such an index reaches the combo.
        QComboBox* combo = window->input_panel().language_combo();
        const int index = combo->findData(language_code(language));
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        // QComboBox emits activated only for a user's action, not for setCurrentIndex, so the
        // signal is sent by hand to make this count as a choice.
        Q_EMIT combo->activated(index);
        // The window's title serves as the sign that the change has arrived. The two wordings must
        // stay equal to those in the "title" row of window_texts, or each choice would wait in
        // vain.
        const QString title = language == Language::english
                                  ? QStringLiteral("Wind turbine production tool")
                                  : QStringLiteral("Tool produzione turbine eoliche");
        ASSERT_TRUE(wait_until([&] { return window->windowTitle() == title; }));
        QCoreApplication::processEvents(); // every widget's LanguageChange
    }
    // Only the window is rebuilt, not the process: whatever language and command-line choice are
    // set before the call are what the new window starts from.
    void restart() {
        window->close();
        // The old window is destroyed before the new one is built. Plain assignment from
        // make_unique would construct the second while the first still existed.
        window.reset();
        window = std::make_unique<WindProductionTool>(endpoints);
        ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 10000));
    }
};

// One text of the window, read where it is shown.
struct ShownText {
    // Printed when the text differs, to tell which row of the table failed.
    const char* what;
    // Takes the window as an argument instead of capturing one, so the same table can be used with
    // the window of any test.
    std::function<QString(WindProductionTool&)> read;
    // Both wordings are UTF-8 and are decoded with fromUtf8 when compared. A mnemonic's & is part
    // of the expected text, as the widgets return it from text().
    const char* italian;
    const char* english;
};

// Accepts the common base class, so push buttons and check boxes are read in the same way.
QString button_text(const QAbstractButton* button) {
    return button->text();
}

// Built once, at the first call. A mnemonic can fall on another letter in each language: the
// filter reset has Z in "A&zzera filtri geografici" and F in "Reset geographical &filters", so
// both wordings are spelled out with their marks.
const std::vector<ShownText>& window_texts() {
    static const std::vector<ShownText> texts{
        {"title", [](WindProductionTool& w) { return w.windowTitle(); },
         "Tool produzione turbine eoliche", "Wind turbine production tool"},
        {"calculate",
         [](WindProductionTool& w) { return button_text(w.input_panel().calculate_button()); },
         "C&alcola", "C&alculate"},
        {"ranking button's name",
         [](WindProductionTool& w) { return w.input_panel().rank_button()->accessibleName(); },
         "Classifica località", "Place ranking"},
        {"ranking button's tip",
         [](WindProductionTool& w) { return w.input_panel().rank_button()->toolTip(); },
         "Le località del filtro geografico in ordine di produzione eolica attesa, per la "
         "turbina e la quantità scelte (Ctrl+R)",
         "The places of the geographical filter in order of expected wind production, for the "
         "chosen turbine and quantity (Ctrl+R)"},
        {"search's name",
         [](WindProductionTool& w) { return w.input_panel().search_entry()->accessibleName(); },
         "Cerca località", "Search places"},
        {"quantity's description",
         [](WindProductionTool& w) {
             return w.input_panel().quantity_entry()->accessibleDescription();
         },
         "Numero di turbine eoliche e di impianti solari, un numero intero maggiore di zero",
         "Number of wind turbines and of solar plants, a whole number greater than zero"},
        {"result box's description",
         [](WindProductionTool& w) {
             return w.input_panel().result_label()->accessibleDescription();
         },
         "Risultato", "Result"},
        {"theme switch",
         [](WindProductionTool& w) {
             // The accessor's type does not offer text(), hence the cast to the button class.
             return qobject_cast<QAbstractButton*>(w.input_panel().theme_switch())->text();
         },
         "🌙 Ca&mbia Tema (Dark/Light)", "🌙 Switch the&me (Dark/Light)"},
        {"language's name",
         [](WindProductionTool& w) { return w.input_panel().language_combo()->accessibleName(); },
         "Lingua", "Language"},
        {"wind tab",
         [](WindProductionTool& w) { return w.analysis_panel().details_notebook()->tabText(0); },
         "Analisi Impianto Eolico", "Wind turbine analysis"},
        {"PDF export",
         [](WindProductionTool& w) { return button_text(w.analysis_panel().export_pdf_button()); },
         "Esporta report &PDF…", "Export &PDF report…"},
        {"CSV export's tip",
         [](WindProductionTool& w) { return w.analysis_panel().export_csv_button()->toolTip(); },
         "Salva cifre e tabella mensile come CSV (Ctrl+Shift+E)",
         "Saves the figures and the monthly table as CSV (Ctrl+Shift+E)"},
        {"solar box",
         [](WindProductionTool& w) { return w.analysis_panel().solar_summary_frame()->title(); },
         " Produzione Impianto Solare FV ", " PV solar plant production "},
        {"legend's name",
         [](WindProductionTool& w) { return w.analysis_panel().legend_frame()->accessibleName(); },
         "Legenda fasce di velocità", "Speed range legend"},
        {"map tab", [](WindProductionTool& w) { return w.map_area().notebook()->tabText(0); },
         "Mappa Regioni", "Regions map"},
        {"map tab's tip",
         [](WindProductionTool& w) { return w.map_area().notebook()->tabToolTip(1); },
         "Le province, con la località scelta", "The provinces, with the chosen place"},
        {"hover line", [](WindProductionTool& w) { return w.map_area().hover_label()->text(); },
         "Passa il mouse sulla mappa per i dettagli", "Move the mouse over the map for details"},
        {"animation",
         [](WindProductionTool& w) { return button_text(w.map_area().animate_check()); },
         "Attiva animazione vento", "Animate the wind"},
        {"animation style",
         [](WindProductionTool& w) { return w.map_area().anim_style_combo()->currentText(); },
         "Scie (Flusso)", "Trails (flow)"},
        {"filter reset",
         [](WindProductionTool& w) { return button_text(w.map_area().reset_map_button()); },
         "A&zzera filtri geografici", "Reset geographical &filters"},
    };
    return texts;
}

// Uses EXPECT, not ASSERT, so one wrong text does not hide the others: a single run reports each
// row that differs.
void expect_texts(WindProductionTool& window, Language language) {
    for (const ShownText& text : window_texts())
        EXPECT_EQ(text.read(window),
                  QString::fromUtf8(language == Language::english ? text.english : text.italian))
            << text.what;
}

// Starts in Italian with a calculated result, opens the views that hold texts of their own, then
// switches back and forth. After each switch the wording must be the new language's while the
// figures stay those of the first estimate.
TEST_F(Language_, EveryTextOfTheWindowChangesAndTheResultStays) {
    start_with_table();
    choose_country(Country::italy);
    window->places().choose_table_place(TORINO);
    ASSERT_NE(window->exportable_result(), nullptr);
    // A copy, since the report behind the pointer has its result text worded again at each switch;
    // the figures compared later must come from before the first one.
    const ReportData before = *window->exportable_result();
    expect_texts(*window, Language::italian);
    const QString italian_result = window->input_panel().result_text();
    ASSERT_TRUE(italian_result.contains(kwh_text(before.wind_expected))); // "8.009"

    // The enlarged view open over the maps says its texts again too.
    window->analysis_panel()._open_fullscreen(ChartKind::wind_chart);
    // Looked up once, before the loop: the same button must change its text in place while the
    // enlarged view stays open.
    auto* close = window->analysis_panel().enlarged_view().findChild<QPushButton*>(
        QStringLiteral("fs_close"));
    ASSERT_NE(close, nullptr);
    // The place in the comparison: its table is written again from its kept place.
    window->input_panel().compare_button()->click();
    QTableWidget* compared = window->analysis_panel().comparison_view().table();
    ASSERT_EQ(compared->columnCount(), 1);
    // The spies are created after the calculation and the comparison are set up, so they count
    // only what the language switches set off.
    QSignalSpy results(&window->estimator(), &Estimator::result_ready);
    QSignalSpy loading(&window->estimator(), &Estimator::loading);
    // Each entry differs from the language before it, so each pass is a real change, and English
    // is also reached a second time. The loop ends in English, which makes the later return to
    // Italian a change as well.
    for (const Language language : {Language::english, Language::italian, Language::english}) {
        choose(language);
        SCOPED_TRACE(language_code(language).toStdString());
        expect_texts(*window, language);
        EXPECT_EQ(compared->verticalHeaderItem(0)->text(),
                  language == Language::english ? QStringLiteral("Province and region (or country)")
                                                : QStringLiteral("Provincia e regione (o paese)"));
        // Writing the table again must replace the place's column, not add a second one.
        EXPECT_EQ(compared->columnCount(), 1);
        // The same estimate, its figures now written in the language's style.
        ASSERT_NE(window->exportable_result(), nullptr);
        // Compared exactly, without a tolerance: the figure has to be the one already calculated.
        EXPECT_EQ(window->exportable_result()->wind_expected, before.wind_expected);
        EXPECT_EQ(window->exportable_result()->label, TORINO);
        // Worded afresh in each pass because kwh_text follows the current language. The figure
        // noted above as "8.009" in Italian becomes "8,009" in English, so a comma appears only in
        // English; this relies on a figure of at least a thousand.
        const QString figure = kwh_text(before.wind_expected);
        EXPECT_EQ(figure.contains(QLatin1Char(',')), language == Language::english)
            << figure.toStdString();
        EXPECT_TRUE(window->input_panel().result_text().contains(figure));
        EXPECT_TRUE(window->exportable_result()->result.contains(figure));
        EXPECT_TRUE(window->analysis_panel().pv_result_text().contains(
            kwh_text(window->exportable_result()->pv_expected)));
        EXPECT_TRUE(window->analysis_panel().has_result());
        EXPECT_EQ(close->text(), language == Language::english ? QStringLiteral("Close [X]")
                                                               : QStringLiteral("Chiudi [X]"));
        EXPECT_TRUE(window->analysis_panel().enlarged_view().active());
    }
    // Counted over all the switches together: neither a result nor the start of a load may have
    // been signalled.
    EXPECT_EQ(results.count(), 0); // no new estimate
    EXPECT_EQ(loading.count(), 0);
    choose(Language::italian);
    // After the round trip the whole text must be equal, not just the figure in it.
    EXPECT_EQ(window->input_panel().result_text(), italian_result);
}

// The letters that Alt presses in a window, each with the texts that underline it.
std::map<QChar, QStringList> mnemonics(QWidget* root) {
    QStringList texts;
    // findChildren also descends into dialogs owned by the window. Alt acts within one window, so
    // controls whose window() is another are left out.
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->window() == root)
            texts.append(b->text());
    // Qt gives a label's mnemonic an effect only when the label has a buddy to pass the focus to;
    // other labels claim no letter.
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->window() == root && label->buddy())
            texts.append(label->text());
    std::map<QChar, QStringList> letters;
    for (const QString& text : texts) {
        // Finds an & followed by some other character. In "C&alcola" it stands at 1, so the letter
        // is the one at 2, 'a'. Lower case makes "&P" and "&p" count as the same key.
        const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        if (at >= 0)
            letters[text[at + 1].toLower()].append(text);
    }
    return letters;
}

TEST_F(Language_, InEnglishNoTwoControlsOfAWindowShareAMnemonic) {
    start_with_table();
    choose_country(Country::italy);
    // Opened before the switch, so the dialog is checked with texts changed while it exists, not
    // with texts it was first built with in English.
    window->open_ranking();
    choose(Language::english);
    for (QWidget* root :
         {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(window->ranking_dialog())}) {
        const auto letters = mnemonics(root);
        // A lower bound on the letters found. Without it, a window whose texts had lost their
        // marks would give an empty map and pass the loop below unchecked.
        EXPECT_GE(letters.size(), root == window.get() ? 12u : 5u);
        for (const auto& [letter, texts] : letters)
            EXPECT_EQ(texts.size(), 1) << texts.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(Language_, AMessageInTheResultBoxIsSaidAgain) {
    start_with_table();
    choose_country(Country::italy);
    // A filter that matches nothing leaves a message in the box and no result, so there are no
    // figures from which the text could be worded again.
    window->places().filter_places(QStringLiteral("nessun posto con questo nome"));
    ASSERT_EQ(window->exportable_result(), nullptr);
    ASSERT_EQ(window->input_panel().result_text(), QStringLiteral("Nessuna località trovata."));
    choose(Language::english);
    EXPECT_EQ(window->input_panel().result_text(), QStringLiteral("No place found."));
    EXPECT_EQ(window->exportable_result(), nullptr); // still no result
    EXPECT_EQ(window->analysis_panel().pv_result_text(),
              QStringLiteral("Waiting for the solar data..."));
    choose(Language::italian);
    EXPECT_EQ(window->input_panel().result_text(), QStringLiteral("Nessuna località trovata."));
}

TEST_F(Language_, TheOnlinePlacesHintIsListedAgain) {
    start_with_table();
    choose_country(Country::online);
    // In the online list, typing alone offers a single entry, the hint to press Enter, which is a
    // text to translate and not a place.
    window->places().filter_places(QStringLiteral("rom"));
    QComboBox* places = window->input_panel().location_combo();
    ASSERT_EQ(places->count(), 1);
    ASSERT_EQ(places->itemText(0), QStringLiteral("Premi INVIO per cercare online..."));
    // Noted before the switch because listing the combo's entries again could otherwise change the
    // chosen place unnoticed.
    const QString place = window->session().location.get();
    choose(Language::english);
    // Still one entry: the hint is replaced, not added again in the other language.
    ASSERT_EQ(places->count(), 1);
    EXPECT_EQ(places->itemText(0), QStringLiteral("Press ENTER to search online..."));
    EXPECT_EQ(window->session().location.get(), place); // the place stays as it was
}

TEST_F(Language_, TheRankingSaysItsTextsAgainAndKeepsItsRows) {
    start_with_table();
    choose_country(Country::italy);
    window->open_ranking();
    RankingDialog* ranking = window->ranking_dialog();
    ASSERT_NE(ranking, nullptr);
    const std::vector<RankingRow> rows = ranking->shown_rows();
    // Needed before front() is called on these rows further down.
    ASSERT_FALSE(rows.empty());
    // English comes first because the window starts in Italian; the second case then checks the
    // way back. row_start holds only the beginning of the line, so the test does not depend on how
    // many places are ranked.
    const struct {
        Language language;
        const char *title, *heading, *all_regions, *close, *row_start;
    } cases[] = {
        {Language::english, "Place ranking",
         "All places in Italy, San Marino and Vatican City, for one 2 kW turbine", "All regions",
         "&Close", "1 of "},
        {Language::italian, "Classifica località",
         "Tutte le località di Italia, San Marino e Città del Vaticano, per una turbina da 2 kW",
         "Tutte le regioni", "C&hiudi", "1 di "},
    };
    for (const auto& c : cases) {
        choose(c.language);
        // choose() waits for the main window's title only, so the dialog's own title is awaited
        // before its other texts are read.
        ASSERT_TRUE(
            wait_until([&] { return ranking->windowTitle() == QString::fromUtf8(c.title); }));
        EXPECT_EQ(ranking->heading_label()->text(), QString::fromUtf8(c.heading));
        EXPECT_EQ(ranking->region_box()->itemText(0), QString::fromUtf8(c.all_regions));
        EXPECT_EQ(ranking->close_button()->text(), QString::fromUtf8(c.close));
        EXPECT_TRUE(ranking->row_label()->text().startsWith(QString::fromUtf8(c.row_start)))
            << ranking->row_label()->text().toStdString();
        const std::vector<RankingRow> now = ranking->shown_rows();
        // Fatal, so that front() is not reached with a list of another length. The order is then
        // sampled through the first row's label and figure.
        ASSERT_EQ(now.size(), rows.size());
        EXPECT_EQ(now.front().label, rows.front().label);
        EXPECT_EQ(now.front().expected, rows.front().expected);
    }
}

// Tells the saved language and the current one apart: the first is read from the settings, the
// second from the running program, and the last part makes them differ on purpose.
TEST_F(Language_, TheChoiceIsKeptAndComesBackUnlessTheCommandLineSaysOtherwise) {
    start_with_table();
    // Nothing saved: the language the program started in.
    EXPECT_FALSE(read_remembered_state().language.has_value());
    choose(Language::english);
    // Read while the window is still open, so the choice must be saved when it is made, not only
    // on closing. An empty optional would not compare equal.
    EXPECT_EQ(read_remembered_state().language, Language::english);

    apply_language(Language::italian); // the next run's system language
    restart();
    EXPECT_EQ(current_language(), Language::english);
    EXPECT_TRUE(wait_until([this] {
        return window->windowTitle() == QStringLiteral("Wind turbine production tool");
    }));
    EXPECT_EQ(window->input_panel().language_combo()->currentText(), QStringLiteral("English"));

    // --lang it for this run: the saved choice stays saved, and is not applied.
    apply_language(Language::italian);
    // Set before the restart, since the choice between the saved language and this one is made as
    // the window starts.
    set_command_line_language(Language::italian);
    restart();
    EXPECT_EQ(current_language(), Language::italian);
    EXPECT_EQ(window->input_panel().language_combo()->currentText(), QStringLiteral("Italiano"));
    // Running in Italian, closing and starting again must not write Italian over the saved
    // English.
    EXPECT_EQ(read_remembered_state().language, Language::english);
}

} // namespace
