// The input panel built alone, without the window: what the user does goes out as signals, and
// what the window sends in is shown.
#include "panels/input_panel.h"
#include "panels/offline_texts.h"
#include "panels/shortcuts.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace soffiora {
namespace {

// Checks the input panel in both directions: simulated clicks and keys must come out as signals,
// counted by spies, and values sent in through its methods must appear in its widgets. The fixture
// builds a visible panel with two places, the first of which is the session's. Some controls are
// found by their visible text, so a changed label has to be changed here as well. Spies are not
// reset within a test, so their counts add up and the order of the steps matters.
class InputPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.location.set(QStringLiteral("Alba (CN)"));
        // A small plain picture is enough for the flag; the other image handed to the panel is a
        // null one.
        QImage flag(16, 11, QImage::Format_ARGB32);
        flag.fill(Qt::red);
        panel = std::make_unique<InputPanel>(
            session, QImage(), flag,
            QStringList{QStringLiteral("Alba (CN)"), QStringLiteral("Bra (CN)")});
        panel->show();
    }
    // The text has to match exactly; null if no radio button has it.
    QRadioButton* radio(const QString& text) const {
        for (QRadioButton* r : panel->findChildren<QRadioButton*>())
            if (r->text() == text)
                return r;
        return nullptr;
    }
    // Compares without the mnemonic mark, so a button keeps being found when its keyboard letter
    // changes. Null if there is none.
    QPushButton* button(const QString& text) const {
        for (QPushButton* b : panel->findChildren<QPushButton*>())
            if (without_mnemonic(b->text()) == text)
                return b;
        return nullptr;
    }

    Session session;
    std::unique_ptr<InputPanel> panel;
};

TEST_F(InputPanelTest, TheUsersEditsAskForACalculationAndValuesSetFromCodeDoNot) {
    QSignalSpy asked(panel.get(), &InputPanel::calculate_asked);
    QSignalSpy kw_changed(panel.get(), &InputPanel::turbine_kw_changed);
    QSignalSpy quantity_changed(panel.get(), &InputPanel::quantity_changed);

    // From code: the value is shown and said changed, and nothing is calculated.
    panel->set_turbine_kw(3);
    // The quantity is set to "5" here so that the digit typed further down has a known text to
    // join.
    panel->set_quantity(QStringLiteral("5"));
    EXPECT_TRUE(radio(QStringLiteral("3 kW"))->isChecked());
    EXPECT_EQ(panel->quantity_entry()->text(), QStringLiteral("5"));
    EXPECT_EQ(kw_changed.count(), 1);
    EXPECT_EQ(quantity_changed.count(), 1);
    // The two changes above were announced, yet no calculation was asked for. Without this
    // difference, a window that fills in the panel would set off a calculation with each value.
    EXPECT_EQ(asked.count(), 0);

    // By the user: a click on a size, a digit typed, "Calcola".
    QTest::mouseClick(radio(QStringLiteral("1 kW")), Qt::LeftButton);
    EXPECT_EQ(panel->turbine_kw(), 1);
    // Two in all: one from the value set in code and one from this click.
    EXPECT_EQ(kw_changed.count(), 2);
    EXPECT_EQ(asked.count(), 1);
    panel->quantity_entry()->setFocus();
    // End puts the cursor behind the "5", so the typed 2 gives "52" and neither "25" nor a
    // replaced text.
    QTest::keyClick(panel->quantity_entry(), Qt::Key_End);
    QTest::keyClick(panel->quantity_entry(), Qt::Key_2);
    EXPECT_EQ(panel->quantity(), QStringLiteral("52"));
    // A lower limit, since the number of requests one typed digit makes is left open. The count is
    // therefore taken again before the button is pressed, which must add exactly one.
    EXPECT_GE(asked.count(), 2);
    const int before = asked.count();
    panel->calculate_button()->click();
    EXPECT_EQ(asked.count(), before + 1);
    // The inputs are read from the controls as they stand after the clicks and keys: size 1, the
    // text "52" as the number 52, and the offline source.
    EXPECT_EQ(std::get<EstimateInputs>(panel->estimate_inputs()),
              (EstimateInputs{1, 52, DataSource::offline_model}));
}

TEST_F(InputPanelTest, EachActionGoesOutAsItsOwnSignal) {
    QSignalSpy copy(panel.get(), &InputPanel::copy_result_asked);
    QSignalSpy ranking(panel.get(), &InputPanel::ranking_asked);
    QSignalSpy info(panel.get(), &InputPanel::info_asked);
    QSignalSpy search(panel.get(), &InputPanel::search_asked);
    QSignalSpy edited(panel.get(), &InputPanel::search_edited);
    QSignalSpy theme(panel.get(), &InputPanel::theme_asked);

    button(QStringLiteral("Copia risultato"))->click();
    panel->rank_button()->click();
    button(QStringLiteral("Info"))->click();
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(ranking.count(), 1);
    EXPECT_EQ(info.count(), 1);

    panel->search_entry()->setFocus();
    QTest::keyClicks(panel->search_entry(), QStringLiteral("ro"));
    // One signal for each of the two letters; the search itself is not asked for until Return is
    // pressed.
    EXPECT_EQ(edited.count(), 2);
    EXPECT_EQ(panel->search_text(), QStringLiteral("ro"));
    QTest::keyClick(panel->search_entry(), Qt::Key_Return);
    EXPECT_EQ(search.count(), 1);

    // The switch asks for the other theme; the theme itself is the window's to change.
    ASSERT_EQ(session.current_theme, Theme::dark);
    // The cast is needed because theme_switch() returns a more general type than the button that
    // can be clicked and checked.
    QTest::mouseClick(qobject_cast<QAbstractButton*>(panel->theme_switch()), Qt::LeftButton);
    ASSERT_EQ(theme.count(), 1);
    EXPECT_EQ(theme.at(0).at(0).value<Theme>(), Theme::light);
    // Shown from the window, the switch follows without asking again.
    panel->show_theme(Theme::light);
    // Goes to light and back to dark, so the switch really has to move. Unchecked stands for dark,
    // and the count stays at the one request made by the click.
    panel->show_theme(Theme::dark);
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(panel->theme_switch())->isChecked());
    EXPECT_EQ(theme.count(), 1);
}

TEST_F(InputPanelTest, ShowsWhatTheWindowSends) {
    panel->show_texts(QStringLiteral("Produzione attesa: 4676 kWh/anno"),
                      QStringLiteral("Piemonte"));
    // result_text() gives the text as it was sent, with an ordinary space; the no-break space and
    // the word joiner are added for the label alone.
    EXPECT_EQ(panel->result_text(), QStringLiteral("Produzione attesa: 4676 kWh/anno"));
    // The figure and its unit are joined on screen, never split across lines.
    EXPECT_EQ(panel->result_label()->text(),
              QStringLiteral("Produzione attesa: 4676\u00A0kWh/\u2060anno"));
    // A note goes on a new line below the details already shown and does not replace them.
    panel->add_details_note(QStringLiteral("3 righe non lette"));
    EXPECT_EQ(panel->details_text(), QStringLiteral("Piemonte\n3 righe non lette"));
    // A message takes the place of the result but leaves the details and their note alone.
    panel->show_message(QStringLiteral("Nessuna località trovata."));
    EXPECT_EQ(panel->result_label()->text(), QStringLiteral("Nessuna località trovata."));
    EXPECT_EQ(panel->details_text(), QStringLiteral("Piemonte\n3 righe non lette"));

    // A new place list keeps the session's place shown.
    session.location.set(QStringLiteral("Bra (CN)"));
    // Alba is missing from the new list and Bra is in it, so the current text shows that the combo
    // follows the session's place. The session is set first for that reason.
    panel->show_places({QStringLiteral("Bra (CN)"), QStringLiteral("Cuneo (CN)")});
    EXPECT_EQ(panel->location_combo()->count(), 2);
    EXPECT_EQ(panel->location_combo()->currentText(), QStringLiteral("Bra (CN)"));

    panel->show_connection(true);
    EXPECT_EQ(panel->conn_status_label()->text(), QStringLiteral("● Online"));
    // While the ranking is not available the button is disabled and its description gives the
    // reason; making it available again brings back the usual tip with its shortcut.
    panel->set_ranking_available(false);
    EXPECT_FALSE(panel->rank_button()->isEnabled());
    EXPECT_EQ(panel->rank_button()->accessibleDescription(), RANK_ONLINE_TIP);
    panel->set_ranking_available(true);
    EXPECT_TRUE(panel->rank_button()->isEnabled());
    EXPECT_EQ(panel->rank_button()->toolTip(), with_shortcut(RANK_TIP, WindowCommand::ranking));
}

TEST_F(InputPanelTest, AQuantityTheCalculationCannotUseIsMarked) {
    panel->set_quantity(QStringLiteral("0"));
    // The mark is a property on the entry, and the accessible description changes with it, so the
    // problem is also told to those who do not see the mark.
    EXPECT_TRUE(panel->quantity_entry()->property(INVALID_INPUT_PROPERTY).toBool());
    EXPECT_NE(panel->quantity_entry()->accessibleDescription(), QUANTITY_DESCRIPTION);
    // A usable value must clear both again; a mark left behind would contradict the quantity
    // shown.
    panel->set_quantity(QStringLiteral("3"));
    EXPECT_FALSE(panel->quantity_entry()->property(INVALID_INPUT_PROPERTY).toBool());
    EXPECT_EQ(panel->quantity_entry()->accessibleDescription(), QUANTITY_DESCRIPTION);
}

TEST_F(InputPanelTest, OfflineTheOnlineChoiceIsOffAndEveryOnlineControlSaysWhy) {
    // Starts from a connection shown as online, so that set_offline has to replace that state and
    // not just keep an initial one.
    panel->show_connection(true);
    panel->set_offline();
    EXPECT_FALSE(panel->online_radio()->isEnabled());
    EXPECT_EQ(panel->online_radio()->toolTip(), OFFLINE_REASON);
    EXPECT_EQ(panel->conn_status_label()->text(), QStringLiteral("● Offline"));
    EXPECT_EQ(panel->conn_status_label()->toolTip(), OFFLINE_REASON);
    EXPECT_EQ(panel->country_combo()->toolTip(), OFFLINE_COUNTRY_TIP);
    EXPECT_EQ(panel->search_entry()->placeholderText(), OFFLINE_SEARCH_PLACEHOLDER);
    EXPECT_EQ(panel->search_entry()->toolTip(), OFFLINE_SEARCH_TEXT);
    // The offline choice stays.
    EXPECT_TRUE(radio(QStringLiteral("Offline (Stime)"))->isEnabled());
}

} // namespace
} // namespace soffiora
