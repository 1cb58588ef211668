// The window on a laptop screen, with the keyboard alone and through the accessibility
// interface a screen reader reads: sizes, focus chain, keys, accessible texts and events,
// changes made without a click, the place list, the standard dialogs' language.
#include "app/services.h"
#include "app/shell_rules.h"
#include "app_test_support.h"
#include "charts/chart_geometry.h"
#include "commands/installation.h"
#include "estimate/estimate_rules.h"
#include "estimate/estimator.h"
#include "panels/accessibility.h"
#include "panels/bind.h"
#include "panels/shortcuts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>

#include <set>

using namespace soffiora;
using soffiora::testing::AppWindowTest;
using soffiora::testing::wait_until;

namespace {

// Null when the object has no accessible interface. Qt keeps the interface and owns it, so callers
// do not delete it.
QAccessibleInterface* access(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// An object without an interface gives an empty name, so a comparison fails instead of crashing.
QString accessible_name(QObject* object) {
    QAccessibleInterface* iface = access(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Texts are compared without the mnemonic mark, so "Calcola" finds a button written "&Calcola".
// Buttons on hidden tabs are found too; with no match the result is null.
QPushButton* button_named(QWidget* root, const QString& text) {
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (without_mnemonic(b->text()) == text)
            return b;
    return nullptr;
}

// Sizes and focus are real here: the window is shown and active, and layout and calculations may
// settle later, which is why the tests wait on a condition before they read a result.
class AccessWindow : public AppWindowTest {
protected:
    // The observer goes before the base class takes the window down: one test's observer writes to
    // a local vector that is gone by now, and a closing window may still send events.
    void TearDown() override {
        set_accessibility_event_observer({});
        AppWindowTest::TearDown();
    }
    // The window shown and active at the given size, Torino calculated.
    void start_at(QSize size) {
        start_with_table();
        window->resize(size);
        window->show();
        window->activateWindow();
        // Without an active window QApplication has no focus widget, and the key tests would have
        // nothing to press on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The country first, since changing it chooses a place of its own and would replace
        // Torino.
        choose_country(Country::italy);
        window->session().location.set(QStringLiteral("Torino (TO)"));
        window->calculate();
        ASSERT_NE(window->exportable_result(), nullptr);
        // The window system may apply a resize later, so the size is waited for; the events then
        // let the layout follow.
        ASSERT_TRUE(wait_until([this, size] { return window->size() == size; }));
        QCoreApplication::processEvents();
    }
    // The window (started on the first call) at the given screen size, its layout settled.
    void resize_to(QSize screen) {
        // Later calls reuse the window, so a test can go through several sizes with the same
        // state.
        if (!window)
            start_at(screen);
        window->resize(screen);
        ASSERT_TRUE(wait_until([this, screen] { return window->size() == screen; }));
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // The widgets Tab visits from the quantity entry until it comes back to it (at most 200).
    std::vector<QWidget*> tab_round(Qt::Key key = Qt::Key_Tab) {
        // The quantity entry is the fixed starting point. It is not in the result, which lists
        // what was visited between leaving it and coming back.
        window->input_panel().quantity_entry()->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> visited;
        // A bound on the walk: a widget that keeps Tab for itself, or a chain that skips the
        // entry, ends as a failure and not as an endless loop.
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(focused(), key);
            if (focused() == window->input_panel().quantity_entry())
                return visited;
            visited.push_back(focused());
        }
        ADD_FAILURE() << "Tab never came back to the quantity entry";
        return visited;
    }
};

// ---------------------------------------------------------------- size

TEST_F(AccessWindow, EveryButtonLiesOnALaptopScreen) {
    for (const QSize screen : {QSize(1366, 768), QSize(1280, 720), MINIMUM_WINDOW_SIZE}) {
        SCOPED_TRACE(
            QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
        // An ASSERT inside a helper leaves just that helper; this wrapper stops the test as well.
        ASSERT_NO_FATAL_FAILURE(resize_to(screen));
        QCoreApplication::processEvents();
        // Accessible rectangles are in screen coordinates, for window and button alike, so they
        // compare without mapping.
        const QRect window_extent = access(window.get())->rect();
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(window.get()) || !b->isVisible())
                continue; // on a tab that is not shown
            SCOPED_TRACE(b->text().toStdString());
            const QRect extent = access(b)->rect();
            EXPECT_TRUE(window_extent.contains(extent)) << extent.x() << "," << extent.y();
            // Not squeezed: the whole text has room.
            EXPECT_GE(b->width(), b->minimumSizeHint().width());
            EXPECT_GE(b->height(), b->minimumSizeHint().height());
        }
        // No result text loses a line: the labels have the height their wrapped text needs.
        for (QLabel* label :
             {window->input_panel().result_label(), window->input_panel().details_label()}) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << label->text().toStdString();
        }
    }
}

TEST_F(AccessWindow, TheMonthlyTableShowsEveryMonthOnALaptopScreen) {
    // Every column inside the view, and each month's text with room on both sides.
    const auto all_months_shown = [](QTableWidget* table) {
        QHeaderView* header = table->horizontalHeader();
        const QFontMetrics metrics(header->font());
        for (int c = 0; c < table->columnCount(); ++c) {
            SCOPED_TRACE(table->horizontalHeaderItem(c)->text().toStdString());
            // Positions count from the view's left edge: below 0 the column is scrolled out on the
            // left, and past the viewport's width it is cut on the right.
            EXPECT_GE(header->sectionViewportPosition(c), 0);
            EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c),
                      table->viewport()->width());
            // The first column is not held to this. For the others, 6 px over the text's width is
            // 3 px a side when centred.
            if (c > 0) {
                EXPECT_GE(header->sectionSize(c),
                          metrics.horizontalAdvance(table->horizontalHeaderItem(c)->text()) + 6);
            }
        }
        // Once the layout has settled on the new size.
        EXPECT_TRUE(
            wait_until([table] { return !table->horizontalScrollBar()->isVisible(); }, 2000))
            << table->objectName().toStdString();
    };
    for (const QSize screen : {QSize(1366, 768), QSize(1280, 720)}) {
        SCOPED_TRACE(
            QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
        ASSERT_NO_FATAL_FAILURE(resize_to(screen));
        // Two passes, with a switch of theme at the end of each, cover both themes and leave the
        // starting one for the next size.
        for (int theme = 0; theme < 2; ++theme) {
            SCOPED_TRACE(window->session().dark_theme() ? "dark" : "light");
            QCoreApplication::processEvents();
            all_months_shown(window->analysis_panel().wind_table());
            window->analysis_panel()._open_fullscreen(ChartKind::table);
            auto* enlarged =
                qobject_cast<QTableWidget*>(window->analysis_panel().enlarged_view().component());
            ASSERT_NE(enlarged, nullptr);
            // A view that is not laid out yet may have a narrow viewport, and measuring it then
            // would fail for the wrong reason.
            ASSERT_TRUE(wait_until([enlarged] { return enlarged->viewport()->width() > 100; }));
            QCoreApplication::processEvents();
            all_months_shown(enlarged);
            window->analysis_panel()._close_fullscreen();
            window->toggle_theme();
        }
    }
}

TEST_F(AccessWindow, TheDetailsLineKeepsItsEndWhenItWraps) {
    start_at(MINIMUM_WINDOW_SIZE);
    // The offline fall-back of an online place: no region, the line wraps at 280 px.
    window->estimator().show_offline({QStringLiteral("Lione (France) [lat: 1, lon: 2]"), {}, true});
    QLabel* details = window->input_panel().details_label();
    // (the slash of the unit is shown with an invisible word joiner after it)
    ASSERT_TRUE(QString(details->text()).remove(QChar(WORD_JOINER)).endsWith("kWh/anno"));
    // The new text changes the height the label needs, but the layout may give it later, so events
    // are processed until it has.
    ASSERT_TRUE(wait_until([details] {
        QCoreApplication::processEvents();
        return details->height() >= details->heightForWidth(details->width());
    }));
    // Guards the check above, which a text on one line would pass without testing anything.
    EXPECT_GT(details->heightForWidth(details->width()), details->fontMetrics().height())
        << "the line was expected to wrap";
}

TEST_F(AccessWindow, AFigureAndItsUnitStayOnOneLine) {
    start_at(QSize(1280, 720));
    const QString plain = QStringLiteral(
        "Trentino-Alto Adige/Südtirol - produzione singola turbina 2 kW: 8.009 kWh/anno");
    window->input_panel().show_texts(window->input_panel().result_text(), plain);
    QLabel* details = window->input_panel().details_label();
    // Wherever the line wraps, the figures keep their units.
    for (int width = 120; width <= 280; width += 8) {
        SCOPED_TRACE(width);
        // Lays out the label's own text and font apart from the window, so 21 widths from 120 to
        // 280 px are tried without a resize.
        QTextLayout layout(details->text(), details->font());
        layout.beginLayout();
        // createLine starts a line and setLineWidth fills it, so the width must be set before the
        // line's text range is read; an invalid line means the text is used up.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const QString text = details->text()
                                     .mid(line.textStart(), line.textLength())
                                     .remove(QChar(WORD_JOINER)); // drawn as nothing
            if (text.contains(QStringLiteral("8.009"))) {
                EXPECT_TRUE(text.contains(QStringLiteral("kWh/anno"))) << text.toStdString();
            }
            // The only 2 in the text is the one of "2 kW", so a line that ends in it has broken
            // the figure from its unit.
            if (text.trimmed().endsWith(QStringLiteral("2"))) {
                ADD_FAILURE() << "2 | kW: " << text.toStdString();
            }
        }
        layout.endLayout();
    }
    // What is read and kept is the text itself, with ordinary spaces.
    EXPECT_EQ(window->input_panel().details_text(), plain);
    EXPECT_EQ(accessible_name(details), plain);
    EXPECT_EQ(accessible_name(window->input_panel().result_label()),
              window->input_panel().result_text());
    EXPECT_FALSE(window->input_panel().result_text().contains(QChar::Nbsp));
}

// ---------------------------------------------------------------- keyboard

TEST_F(AccessWindow, TabReachesEveryButtonAndLeavesTheTable) {
    start_at(QSize(1366, 768));
    const std::vector<QWidget*> round = tab_round();
    // A set, because what counts is which widgets were reached, not their order.
    const std::set<QWidget*> seen(round.begin(), round.end());
    // By default a table uses Tab to move between its cells and would hold the focus; here Tab has
    // to pass through it.
    EXPECT_TRUE(seen.count(window->analysis_panel().wind_table())) << "the table is on the way";
    for (const char* text :
         {"Copia risultato", "Calcola", "Info", "Copia Dati", "Esporta report PDF…", "Esporta CSV…",
          "Salva Grafico PNG", "Salva Rosa Venti PNG"}) {
        QPushButton* b = button_named(window.get(), QString::fromUtf8(text));
        ASSERT_NE(b, nullptr) << text;
        EXPECT_TRUE(seen.count(b)) << text;
    }
    EXPECT_TRUE(seen.count(window->analysis_panel().canvas(ChartKind::wind_chart)));
    EXPECT_TRUE(seen.count(window->analysis_panel().canvas(ChartKind::wind_rose)));
    // Backwards too, through the same widgets.
    const std::vector<QWidget*> back = tab_round(Qt::Key_Backtab);
    EXPECT_EQ(std::set<QWidget*>(back.begin(), back.end()), seen);

    // The solar tab's chart and save button, once that tab is shown.
    window->analysis_panel().details_notebook()->setCurrentWidget(
        window->analysis_panel().tab(AnalysisTab::solar));
    // Tab skips widgets that are not visible, so the solar tab's controls need a round of their
    // own after the switch.
    const std::vector<QWidget*> solar = tab_round();
    const std::set<QWidget*> solar_seen(solar.begin(), solar.end());
    EXPECT_TRUE(solar_seen.count(button_named(window.get(), "Salva Grafico Solare PNG")));
    EXPECT_TRUE(solar_seen.count(window->analysis_panel().canvas(ChartKind::solar_chart)));
}

TEST_F(AccessWindow, TabEntersARadioGroupAtItsCheckedButton) {
    start_at(QSize(1366, 768));
    QAbstractButton* offline = nullptr;
    QAbstractButton* two_kw = nullptr;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->text() == QStringLiteral("Offline (Stime)"))
            offline = b;
        if (b->text() == QStringLiteral("2 kW"))
            two_kw = b;
    }
    ASSERT_NE(offline, nullptr);
    ASSERT_NE(two_kw, nullptr);
    // The starting condition: the steps below rely on 2 kW being the checked size until 3 kW is
    // set from code.
    ASSERT_TRUE(two_kw->isChecked());
    offline->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Tab);
    // Offline comes just before the group in the chain, so one Tab enters it and must land on the
    // checked size.
    EXPECT_EQ(focused(), two_kw);
    // The next Tab leaves the group; Shift+Tab comes back to the checked size.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), window->input_panel().quantity_entry());
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), two_kw);
    // Another size chosen from code: Tab now lands on it.
    window->input_panel().set_turbine_kw(3);
    // Starts again from outside the group; focus already inside would hide whether the entry point
    // has moved.
    offline->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(focused())->text(), QStringLiteral("3 kW"));
}

TEST_F(AccessWindow, HiddenMapTabsAreNotReported) {
    // Not start_at, which chooses Italy: the test needs the online places the window starts with.
    start_with_table();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Asks for the bar afresh on each call. The role filter leaves out the bar's other children,
    // such as scroll arrows, and a hidden tab counts as absent when its state says invisible.
    const auto reported_tabs = [this] {
        QStringList names;
        QAccessibleInterface* bar = access(window->map_area().notebook()->tabBar());
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface* tab = bar->child(i);
            if (tab->role() == QAccessible::PageTab && !tab->state().invisible)
                names << tab->text(QAccessible::Name);
        }
        return names;
    };
    // The online-places mode at start-up, and chosen again later.
    EXPECT_EQ(reported_tabs(), QStringList{QStringLiteral("Mappa Regioni")});
    choose_country(Country::italy);
    EXPECT_EQ(reported_tabs(),
              QStringList({QStringLiteral("Mappa Regioni"), QStringLiteral("Mappa Province"),
                           QStringLiteral("Mappa del Vento")}));
    choose_country(Country::online);
    EXPECT_EQ(reported_tabs(), QStringList{QStringLiteral("Mappa Regioni")});
    EXPECT_TRUE(access(window->map_area().province_tab())->state().invisible);
}

TEST_F(AccessWindow, EveryControlSaysWhatItDoes) {
    start_at(QSize(1366, 768));
    window->analysis_panel()._open_fullscreen(ChartKind::wind_chart); // its close button too
    std::vector<QWidget*> controls;
    // Takes the controls that are of an interactive type, can take focus and lie in this window,
    // which leaves out pop-ups and dialogs that are windows of their own.
    for (QWidget* widget : window->findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
             qobject_cast<QLineEdit*>(widget) || qobject_cast<Canvas*>(widget) ||
             qobject_cast<QTableWidget*>(widget) || qobject_cast<QCheckBox*>(widget)) &&
            widget->focusPolicy() != Qt::NoFocus && widget->window() == window.get())
            controls.push_back(widget);
    // Keeps the loop from passing because the filter found next to nothing.
    ASSERT_GT(controls.size(), 20u);
    for (QWidget* widget : controls) {
        if (widget->parentWidget() && (qobject_cast<QComboBox*>(widget->parentWidget()) ||
                                       qobject_cast<QTabBar*>(widget->parentWidget())))
            continue; // a drop-down's own line edit, a tab bar's scroll arrows
        EXPECT_FALSE(widget->toolTip().isEmpty())
            << widget->metaObject()->className() << " " << accessible_name(widget).toStdString();
    }
    // A tab is no widget, so its tooltip belongs to the notebook and is read by index.
    for (QTabWidget* notebook :
         {window->map_area().notebook(), window->analysis_panel().details_notebook()})
        for (int i = 0; i < notebook->count(); ++i)
            EXPECT_FALSE(notebook->tabToolTip(i).isEmpty()) << notebook->tabText(i).toStdString();
    for (Canvas* chart : {window->analysis_panel().canvas(ChartKind::wind_chart),
                          window->analysis_panel().canvas(ChartKind::wind_rose),
                          window->analysis_panel().canvas(ChartKind::solar_chart)})
        EXPECT_EQ(chart->toolTip(), QStringLiteral("Clic o Invio per ingrandire"));
    EXPECT_EQ(window->analysis_panel().wind_table()->toolTip(),
              QStringLiteral("Doppio clic o Invio per ingrandire"));
}

TEST_F(AccessWindow, KeysOpenAndCloseTheEnlargedViewAndPressButtons) {
    start_at(QSize(1366, 768));
    struct Case {
        QWidget* widget;
        Qt::Key key;
        ChartKind kind;
    };
    const Case cases[] = {{window->analysis_panel().wind_table(), Qt::Key_Return, ChartKind::table},
                          {window->analysis_panel().canvas(ChartKind::wind_chart), Qt::Key_Space,
                           ChartKind::wind_chart},
                          {window->analysis_panel().canvas(ChartKind::wind_rose), Qt::Key_Enter,
                           ChartKind::wind_rose}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        c.widget->setFocus(Qt::TabFocusReason);
        // keyClick sends the key to the widget even without focus, so focus is checked first to
        // keep the case a real one.
        ASSERT_EQ(focused(), c.widget);
        QTest::keyClick(c.widget, c.key);
        ASSERT_TRUE(window->analysis_panel().enlarged_view().active());
        EXPECT_EQ(window->analysis_panel().enlarged_view().type(), c.kind);
        // Escape goes to the focused widget, or to the window if opening the view left none. The
        // view must be closed before the next case opens another.
        QTest::keyClick(focused() ? focused() : window.get(), Qt::Key_Escape);
        EXPECT_FALSE(window->analysis_panel().enlarged_view().active());
    }
    // Return on a focused button presses it.
    QPushButton* calculate = window->input_panel().calculate_button();
    calculate->setFocus(Qt::TabFocusReason);
    // Replaces the result of start_at, so the text checked below can come only from the key press.
    window->input_panel().show_message(QStringLiteral("-"));
    QTest::keyClick(calculate, Qt::Key_Return);
    EXPECT_TRUE(window->input_panel().result_text().startsWith(QStringLiteral("Produzione")));
}

// ---------------------------------------------------------------- screen reader

TEST_F(AccessWindow, ResultTextsAreReadAndEveryNewResultIsAnnounced) {
    start_at(QSize(1366, 768));
    EXPECT_TRUE(
        accessible_name(window->input_panel().result_label()).contains(QStringLiteral("kWh/anno")));
    EXPECT_EQ(accessible_name(window->input_panel().result_label()),
              window->input_panel().result_text());
    EXPECT_EQ(accessible_name(window->input_panel().details_label()),
              window->input_panel().details_text());
    // The name carries the text itself, so what the label is for goes in the description.
    EXPECT_EQ(access(window->input_panel().result_label())->text(QAccessible::Description),
              QStringLiteral("Risultato"));
    QStringList solar;
    for (QLabel* label : window->analysis_panel().solar_summary_frame()->findChildren<QLabel*>())
        solar << accessible_name(label);
    EXPECT_TRUE(solar.contains(window->analysis_panel().pv_result_text()));
    EXPECT_TRUE(solar.contains(window->analysis_panel().pv_details_text()));
    EXPECT_EQ(accessible_name(window->input_panel().conn_status_label()),
              window->input_panel().conn_status_label()->text());
    EXPECT_EQ(accessible_name(window->map_area().hover_label()),
              window->map_area().hover_label()->text());

    // A change of place: the result label tells the reader its name (its text) changed.
    std::vector<std::pair<QObject*, QAccessible::Event>> events;
    // Installed after the first calculation, so it records just the change of place. It holds the
    // local vector by reference; TearDown removes it.
    set_accessibility_event_observer(
        [&events](QObject* object, QAccessible::Event type) { events.emplace_back(object, type); });
    const QString before = window->input_panel().result_text();
    window->session().location.set(QStringLiteral("Bologna (BO)"));
    window->calculate();
    // Without a different text there would be no change to announce and the counts below would
    // prove nothing.
    ASSERT_NE(window->input_panel().result_text(), before);
    EXPECT_EQ(accessible_name(window->input_panel().result_label()),
              window->input_panel().result_text());
    const auto announced = [&events](QObject* object) {
        return std::count(
            events.begin(), events.end(),
            std::pair<QObject*, QAccessible::Event>(object, QAccessible::NameChanged));
    };
    // At least one: the text may pass through more than one value on the way to the result.
    EXPECT_GE(announced(window->input_panel().result_label()), 1);
    EXPECT_GE(announced(window->input_panel().details_label()), 1);
}

TEST_F(AccessWindow, TheDropDownsCarryTheirLabels) {
    start_at(QSize(1366, 768));
    const struct {
        QWidget* combo;
        const char* label;
    } cases[] = {{window->input_panel().country_combo(), "&Nazione"},
                 {window->input_panel().location_combo(), "&Località"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A label set as a control's buddy appears here as a relation of type Label; each entry
        // pairs the related interface with the relation.
        const auto relations = access(c.combo)->relations(QAccessible::Label);
        ASSERT_EQ(relations.size(), 1);
        auto* label = qobject_cast<QLabel*>(relations[0].first->object());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.label));
    }
}

TEST_F(AccessWindow, TheInformationDialogIsModalWhollyShownAndStartsOnClose) {
    start_at(QSize(1366, 768));
    window->show_info();
    // show_info returns while the dialog is open, so modality is read from the accessible state
    // rather than seen by the call blocking.
    auto* dialog = qobject_cast<QDialog*>(window->info_dialog_window());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_TRUE(access(dialog)->state().modal);
    EXPECT_EQ(access(dialog)->role(), QAccessible::Dialog);
    QPushButton* close = button_named(dialog, QStringLiteral("Chiudi"));
    ASSERT_NE(close, nullptr);
    // The dialog's own focus widget, which is set whether or not the dialog is the active window.
    EXPECT_EQ(dialog->focusWidget(), close);
    // The whole text shows: nothing to scroll, the credit line included.
    auto* scroll = dialog->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // A range of 0 says the content fits the area; the check further down adds that the area is as
    // tall as the wrapped text needs.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    auto* text = dialog->findChild<QLabel*>(QStringLiteral("info_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_GE(scroll->viewport()->height(), text->heightForWidth(text->width()));
    EXPECT_LE(dialog->height(), 768);
    close->click();
    // Closing may finish in the event loop, so the pointer is waited for. The dialog and its
    // children are not used after the click.
    EXPECT_TRUE(wait_until([this] { return window->info_dialog_window() == nullptr; }));
}

// The text's height is raised to at least 300, then held to the screen's unless that is 0: 250
// gives 300, and 420 on a screen of 400 gives 400.
TEST(AccessDialogHeight, GrowsToItsTextWithinTheScreen) {
    EXPECT_EQ(info_dialog_height(250, 768), 300); // never below the usual height
    EXPECT_EQ(info_dialog_height(420, 768), 420);
    EXPECT_EQ(info_dialog_height(420, 400), 400); // a short screen: the text scrolls
    EXPECT_EQ(info_dialog_height(420, 0), 420);   // screen unknown
}

// ---------------------------------------------------------------- changes without a click

TEST_F(AccessWindow, ToggledAndTypedThroughTheAccessibilityInterfaceRecalculate) {
    start_at(QSize(1366, 768));
    QAbstractButton* three_kw = nullptr;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("3 kW"))
            three_kw = b;
    ASSERT_NE(three_kw, nullptr);
    QAccessibleActionInterface* actions = access(three_kw)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // Toggling this way emits toggled but not clicked, so a recalculation tied to clicks alone
    // would be missed.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(window->input_panel().turbine_kw(), 3);
    EXPECT_TRUE(wait_until([this] {
        return window->input_panel().details_text().contains(QStringLiteral("turbina 3 kW"));
    }));

    // The quantity set as text by an assistive tool.
    const QString single_line = window->input_panel().result_text().section('\n', 0, 0);
    access(window->input_panel().quantity_entry())
        ->setText(QAccessible::Value, QStringLiteral("2"));
    EXPECT_EQ(window->input_panel().quantity(), QStringLiteral("2"));
    EXPECT_TRUE(wait_until([this, single_line] {
        return window->input_panel().result_text().section('\n', 0, 0) != single_line;
    }));
    EXPECT_EQ(window->exportable_result()->quantity, 2);

    // The search text set likewise filters the place list.
    access(window->input_panel().search_entry())
        ->setText(QAccessible::Value, QStringLiteral("zola"));
    // "zola" matches one place, so the filter both leaves a single entry and chooses it.
    EXPECT_TRUE(wait_until([this] {
        return window->session().location.get() == QStringLiteral("Zola Predosa (BO)");
    }));
    EXPECT_EQ(window->input_panel().location_combo()->count(), 1);
}

// Four changes in turn, by click, tool, key and code, take the theme from dark to light and back
// twice.
TEST_F(AccessWindow, TheThemeSwitchStaysInStepHoweverItIsUsed) {
    start_at(QSize(1366, 768));
    auto* theme_switch = qobject_cast<QAbstractButton*>(window->input_panel().theme_switch());
    ASSERT_NE(theme_switch, nullptr);
    // Checked means light. The condition reads both states afresh at each call.
    const auto in_step = [&] {
        return theme_switch->isChecked() == !window->session().dark_theme();
    };
    ASSERT_TRUE(window->session().dark_theme());
    ASSERT_TRUE(in_step());
    // A click: one switch, not two.
    theme_switch->click();
    QCoreApplication::processEvents();
    // Handling one click twice would end in the dark theme again and fail here.
    EXPECT_FALSE(window->session().dark_theme());
    EXPECT_TRUE(in_step());
    // The assistive tool's toggle.
    access(theme_switch)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(wait_until([&] { return window->session().dark_theme(); }));
    EXPECT_TRUE(in_step());
    // The keyboard.
    theme_switch->setFocus(Qt::TabFocusReason);
    QTest::keyClick(theme_switch, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->session().dark_theme());
    EXPECT_TRUE(in_step());
    // From code: the switch follows, and runs nothing back.
    window->toggle_theme();
    QCoreApplication::processEvents();
    // toggle_theme moves the switch as well. If that movement ran the handler again, the theme
    // would turn back to light.
    EXPECT_TRUE(window->session().dark_theme());
    EXPECT_TRUE(in_step());
}

TEST_F(AccessWindow, TheParticlesFollowTheirBoxHoweverItIsChanged) {
    start_at(QSize(1366, 768));
    window->map_area().notebook()->setCurrentWidget(window->map_area().wind_tab());
    ASSERT_TRUE(wait_until(
        [this] { return window->map_area().wind_animation().wind_animation_pending(); }));
    QCheckBox* box = window->map_area().animate_check();
    QAccessibleActionInterface* actions = access(box)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::toggleAction()); // off, with no click
    EXPECT_FALSE(window->map_area().wind_animation().animate_wind_var().get());
    // A toggle with no click changes the setting at once, while the pending frame may take a
    // moment to go; the click at the end is checked without a wait.
    EXPECT_TRUE(wait_until(
        [this] { return !window->map_area().wind_animation().wind_animation_pending(); }));
    actions->doAction(QAccessibleActionInterface::toggleAction()); // on again
    EXPECT_TRUE(wait_until(
        [this] { return window->map_area().wind_animation().wind_animation_pending(); }));
    box->click(); // and a click still stops them at once
    EXPECT_FALSE(window->map_area().wind_animation().wind_animation_pending());
}

// ---------------------------------------------------------------- theme and charts

TEST_F(AccessWindow, EverySolarChartIsRedrawnInTheNewTheme) {
    start_at(QSize(1366, 768));
    window->analysis_panel()._open_fullscreen(ChartKind::solar_chart);
    auto* enlarged = qobject_cast<Canvas*>(window->analysis_panel().enlarged_view().component());
    ASSERT_NE(enlarged, nullptr);
    ASSERT_TRUE(wait_until([enlarged] { return !enlarged->all_items().isEmpty(); }));
    // Gives the fill of the first item tagged "scale", or an empty text when none has the tag.
    const auto scale_colour = [](Canvas* canvas) {
        for (QGraphicsItem* item : canvas->all_items())
            if (Canvas::tags_of(item).contains(QStringLiteral("scale")))
                return Canvas::fill_of(item);
        return QString();
    };
    // Light first, because the window starts dark: one switch of theme per pass gives light, then
    // dark again.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        window->toggle_theme();
        ASSERT_EQ(window->session().dark_theme(), dark);
        const SolarTheme theme = solar_theme(dark ? Theme::dark : Theme::light);
        // The enlarged chart and the one in the panel are separate canvases, and both must follow
        // the theme.
        for (Canvas* canvas : {enlarged, window->analysis_panel().canvas(ChartKind::solar_chart)}) {
            EXPECT_EQ(canvas->background(), theme.background);
            EXPECT_EQ(scale_colour(canvas), theme.text);
        }
    }
}

// ---------------------------------------------------------------- place list

TEST_F(AccessWindow, APlaceOutsideTheListShowsAsAChosenValue) {
    start_at(QSize(1366, 768));
    QComboBox* combo = window->input_panel().location_combo();
    // Shown as an entry ...
    set_combo_values(combo, {QStringLiteral("Torino (TO)")}, QStringLiteral("Torino (TO)"));
    ASSERT_EQ(combo->currentIndex(), 0);
    const QImage as_entry = combo->grab().toImage();
    // ... and the place while the list holds other places (a search running, say): drawn the
    // same way.
    set_combo_values(combo, {QStringLiteral("Bologna (BO)")}, QStringLiteral("Torino (TO)"));
    // -1 says no entry is current, so the place shown comes from the chosen value and not from the
    // list.
    ASSERT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->grab().toImage(), as_entry);
    // With no current entry to read out, the place has to reach the reader another way.
    EXPECT_EQ(access(combo)->text(QAccessible::Description), QStringLiteral("Torino (TO)"));
}

TEST_F(AccessWindow, ThePlaceListScrollsFifteenRowsAroundTheCurrentPlace) {
    start_at(QSize(1366, 768));
    QStringList labels;
    // Numbers are padded to three digits, so entry 250 is "Luogo 250 (XX)" and the labels have the
    // same length. 400 rows are far more than the list shows at once.
    for (int i = 0; i < 400; ++i)
        labels << QStringLiteral("Luogo %1 (XX)").arg(i, 3, 10, QLatin1Char('0'));
    QComboBox* combo = window->input_panel().location_combo();
    set_combo_values(combo, labels, labels[250]);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(wait_until([view] { return view->isVisible(); }));
    const int row_height = view->sizeHintForRow(0);
    ASSERT_GT(row_height, 0);
    // Whole rows by integer division; one row either way is allowed for frames and rounding.
    const int rows = view->viewport()->height() / row_height;
    EXPECT_GE(rows, 14);
    EXPECT_LE(rows, 16);
    // The row must lie wholly inside the view, so the list opened already scrolled to the current
    // place instead of at the top.
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(combo->model()->index(250, 0))));
    combo->hidePopup();
}

// ---------------------------------------------------------------- the standard dialogs

TEST(AccessTranslations, TheSaveDialogSpeaksItalian) {
    // This test has no window fixture behind it, so it installs the translations itself, before
    // the dialog and its buttons are made.
    ASSERT_TRUE(install_qt_translations(*QCoreApplication::instance()))
        << "Qt's Italian translations are missing (qt6-translations-l10n, scripts/setup.sh)";
    QFileDialog dialog;
    // The platform's own dialog has no Qt buttons to read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    QStringList texts;
    for (QAbstractButton* b : dialog.findChildren<QDialogButtonBox*>().value(0)->buttons())
        texts << b->text().remove('&');
    dialog.close();
    EXPECT_TRUE(texts.contains(QStringLiteral("Salva"))) << texts.join(',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Annulla"))) << texts.join(',').toStdString();
}

} // namespace
