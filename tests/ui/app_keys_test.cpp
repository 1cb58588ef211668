// The window's keyboard habits: its shortcuts, named in the tooltips and the information
// dialog; Ctrl+C in the monthly table; the mnemonics of its controls.
#include "app_test_support.h"
#include "panels/accessibility.h"
#include "panels/notice.h"
#include "panels/ranking_dialog.h"
#include "panels/shortcuts.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using namespace soffiora;
using soffiora::testing::AppWindowTest;
using soffiora::testing::wait_until;

namespace {

class WindowKeys : public AppWindowTest {
protected:
    void TearDown() override {
        set_save_dialog_hook({});
        AppWindowTest::TearDown();
    }
    // The window shown and active, Torino calculated; the save dialog records what it is asked
    // and cancels.
    void start_shown() {
        start_with_table();
        window->resize(1366, 768);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        choose_country(Country::italy);
        window->session().location.set(QStringLiteral("Torino (TO)"));
        window->calculate();
        ASSERT_NE(window->exportable_result(), nullptr);
        set_save_dialog_hook([this](const SaveRequest& request) {
            asked.push_back(request.title);
            return QString();
        });
    }
    void press(QKeySequence keys) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        const QKeyCombination combination = keys[0];
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }
    void press(WindowCommand command) { press(shortcut_keys(command)); }

    std::vector<QString> asked; // the save dialogs' titles
};

TEST_F(WindowKeys, EachShortcutRunsWhatItsButtonRuns) {
    ASSERT_NO_FATAL_FAILURE(start_shown());
    InputPanel& inputs = window->input_panel();

    // Ctrl+F: to the search field, its text chosen for typing over.
    inputs.set_search_text(QStringLiteral("tor"));
    window->analysis_panel().wind_table()->setFocus();
    press(WindowCommand::search);
    EXPECT_EQ(QApplication::focusWidget(), inputs.search_entry());
    EXPECT_EQ(inputs.search_entry()->selectedText(), QStringLiteral("tor"));
    inputs.set_search_text(QString());

    // Ctrl+E and Ctrl+Shift+E: the two exports' save dialogs.
    press(WindowCommand::export_pdf);
    press(WindowCommand::export_csv);
    EXPECT_EQ(asked, (std::vector<QString>{QStringLiteral("Salva report PDF"),
                                           QStringLiteral("Salva dati CSV")}));
    // Not while no result is shown, like their buttons.
    inputs.set_quantity(QStringLiteral("0"));
    window->calculate();
    ASSERT_FALSE(window->analysis_panel().export_pdf_button()->isEnabled());
    press(WindowCommand::export_pdf);
    press(WindowCommand::export_csv);
    EXPECT_EQ(asked.size(), 2u);
    inputs.set_quantity(QStringLiteral("1"));
    window->calculate();

    // Ctrl+R: the ranking.
    press(WindowCommand::ranking);
    ASSERT_NE(window->ranking_dialog(), nullptr);
    EXPECT_TRUE(window->ranking_dialog()->isVisible());
    window->ranking_dialog()->close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // F1: the information dialog, which lists every shortcut.
    press(WindowCommand::info);
    ASSERT_NE(window->info_dialog_window(), nullptr);
    const auto* list = window->info_dialog_window()->findChild<QLabel*>(QStringLiteral("info_shortcuts"));
    ASSERT_NE(list, nullptr);
    for (const ShortcutRow& row : window_shortcuts())
        EXPECT_TRUE(list->text().contains(row.keys.toString(QKeySequence::PortableText) + ": "))
            << row.keys.toString().toStdString();
    window->info_dialog_window()->close();
    ASSERT_TRUE(wait_until([this] { return window->info_dialog_window() == nullptr; }));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // Ctrl+Q: the window closes.
    press(WindowCommand::quit);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowKeys, ButtonsNameTheirShortcutsInTheirTooltips) {
    ASSERT_NO_FATAL_FAILURE(start_shown());
    const std::pair<QWidget*, WindowCommand> named[] = {
        {window->analysis_panel().export_pdf_button(), WindowCommand::export_pdf},
        {window->analysis_panel().export_csv_button(), WindowCommand::export_csv},
        {window->input_panel().rank_button(), WindowCommand::ranking},
        {window->input_panel().search_entry(), WindowCommand::search},
    };
    for (const auto& [widget, command] : named)
        EXPECT_TRUE(widget->toolTip().endsWith(QStringLiteral("(%1)").arg(shortcut_text(command))))
            << widget->toolTip().toStdString();
    EXPECT_EQ(shortcut_text(WindowCommand::export_csv), QStringLiteral("Ctrl+Shift+E"));
}

TEST_F(WindowKeys, CtrlCInTheMonthlyTableCopiesTheChosenCellsWithTheirHeadings) {
    ASSERT_NO_FATAL_FAILURE(start_shown());
    QTableWidget* table = window->analysis_panel().wind_table();
    const auto cell = [table](int r, int c) { return table->item(r, c)->text(); };
    const auto heading = [table](int c) { return table->horizontalHeaderItem(c)->text(); };
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    table->setFocus();
    table->clearSelection();

    // Nothing chosen: the whole table, headings first.
    press(QKeySequence(QKeySequence::Copy));
    QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Velocità\t") + heading(1) + QLatin1Char('\t')));
    EXPECT_EQ(lines[0].count(QLatin1Char('\t')), 12);
    EXPECT_EQ(lines[3].split(QLatin1Char('\t')).at(5), cell(2, 5));

    // Two cells of two rows and two months: the block they span, each row named, the cell
    // left out of it empty.
    table->selectionModel()->select(table->model()->index(1, 2), QItemSelectionModel::Select);
    table->selectionModel()->select(table->model()->index(3, 4), QItemSelectionModel::Select);
    press(QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringList({QStringList{heading(0), heading(2), heading(4)}.join('\t'),
                           QStringList{cell(1, 0), cell(1, 2), QString()}.join('\t'),
                           QStringList{cell(3, 0), QString(), cell(3, 4)}.join('\t')})
                  .join(QStringLiteral("\r\n")));
    // No box interrupts (the copy button's own message is for the button): a notice says it.
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window->notice().isVisible());
    EXPECT_EQ(window->notice().notice_text(),
              QStringLiteral("Celle copiate negli appunti, con le intestazioni"));
}

// Alt and a letter: every letter of one window belongs to one control.
TEST_F(WindowKeys, NoTwoControlsOfAWindowShareAMnemonic) {
    ASSERT_NO_FATAL_FAILURE(start_shown());
    window->open_ranking();
    for (QWidget* root : {static_cast<QWidget*>(window.get()),
                          static_cast<QWidget*>(window->ranking_dialog())}) {
        std::map<QChar, QString> letters;
        QStringList texts;
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
            if (b->window() == root)
                texts.append(b->text());
        for (QLabel* label : root->findChildren<QLabel*>())
            if (label->window() == root && label->buddy())
                texts.append(label->text());
        for (const QString& text : texts) {
            const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            if (at < 0)
                continue;
            const QChar letter = text[at + 1].toLower();
            EXPECT_FALSE(letters.count(letter))
                << QString(letter).toStdString() << ": " << text.toStdString() << " and "
                << letters[letter].toStdString();
            letters[letter] = text;
        }
        if (root == window.get()) {
            for (const char* main : {"C&alcola", "Copia ris&ultato", "Classi&fica località",
                                     "&Info", "Copia &Dati", "Esporta report &PDF…",
                                     "Esporta CS&V…", "🌙 Ca&mbia Tema (Dark/Light)"})
                EXPECT_TRUE(texts.contains(QString::fromUtf8(main))) << main;
        }
    }
    // Alt+U presses "Copia risultato".
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(window.get(), Qt::Key_U, Qt::AltModifier);
    // The button shows itself pressed for a moment first, as a click does.
    EXPECT_TRUE(wait_until([] {
        return QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Risultato"));
    }));
}

// The maps answer the pointer only: Tab passes them by (the map notebook's tabs stay on the
// way), so no Tab stop leads to a control that ignores the keys.
TEST_F(WindowKeys, TabPassesTheMapsBy) {
    ASSERT_NO_FATAL_FAILURE(start_shown());
    std::set<QWidget*> seen;
    window->input_panel().quantity_entry()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (!seen.insert(QApplication::focusWidget()).second)
            break;
    }
    for (const MapTab tab : MAP_TABS) {
        EXPECT_FALSE(seen.count(window->map_area().canvas(tab))) << int(tab);
        EXPECT_EQ(window->map_area().canvas(tab)->focusPolicy(), Qt::ClickFocus);
    }
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [this](QWidget* w) {
        return window->map_area().isAncestorOf(w);
    })) << "the map notebook's tabs are on the way";
}

// Typing a place's name calculates at each letter; a screen reader hears the result the typing
// ends on, once, whole, when it has stood still for half a second.
TEST_F(WindowKeys, AResultIsAnnouncedOnceWhenItStandsStill) {
    ASSERT_NO_FATAL_FAILURE(start_shown());
    Announcer& announcer = window->announcer();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&announcer);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Notification);
    ASSERT_TRUE(wait_until([&announcer] { return !announcer.waiting(); }, 3000));
    QSignalSpy announced(&announcer, &Announcer::announced);

    InputPanel& inputs = window->input_panel();
    inputs.search_entry()->setFocus();
    QStringList shown;
    for (const QChar letter : QStringLiteral("bol")) {
        QTest::keyClick(inputs.search_entry(), letter.toLatin1());
        shown.append(inputs.result_text());
        EXPECT_TRUE(announcer.waiting());
    }
    ASSERT_EQ(window->session().location.get(), QStringLiteral("Bologna (BO)"));
    EXPECT_EQ(announced.count(), 0) << "nothing while the letters come";
    ASSERT_TRUE(wait_until([&announced] { return announced.count() > 0; }, 3000));
    QString expected = inputs.result_text();
    expected.replace(QLatin1Char('\n'), QStringLiteral(". "));
    expected.replace(QChar::Nbsp, u' ');
    expected.remove(QChar(WORD_JOINER));
    EXPECT_EQ(announced.takeFirst().at(0).toString(), expected);
    EXPECT_EQ(iface->text(QAccessible::Name), expected);
    EXPECT_TRUE(announcer.isVisible());
    // The result, then the expected production.
    EXPECT_TRUE(expected.contains(QStringLiteral("Produzione attesa")));
    EXPECT_LT(expected.indexOf(QStringLiteral("Coefficiente")),
              expected.indexOf(QStringLiteral("Produzione attesa")));
    // Not twice: the same result again says nothing.
    window->calculate();
    QTest::qWait(Announcer::STEADY_MS + 200);
    EXPECT_EQ(announced.count(), 0);
}

// The result and the details are Tab stops, read where they stand.
TEST_F(WindowKeys, TheResultAndTheDetailsAreReachedWithTab) {
    ASSERT_NO_FATAL_FAILURE(start_shown());
    InputPanel& inputs = window->input_panel();
    inputs.location_combo()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(inputs.location_combo(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), inputs.details_label());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), inputs.result_label());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(inputs.result_label())->text(QAccessible::Name),
              inputs.result_text());
}

} // namespace
