// While the result box shows a message instead of figures, nothing else in the window offers
// figures for other inputs; and the quantity field says what is wrong with its text.
#include "app/services.h"
#include "app_test_support.h"
#include "estimate/estimate_rules.h"
#include "panels/fading.h"
#include "panels/theme.h"

#include <QAccessible>
#include <QImage>

#include <functional>

namespace soffiora::testing {
namespace {

// Drives a real application window between a calculated result and a message, and checks after
// each step that the buttons, pictures and texts outside the result box agree with it. SetUp
// leaves a shown result for Torino, and each test starts from there. The two expect helpers
// describe the opposite states and read the same button and picture lists, so a widget added to a
// list is checked in both directions. The tests change the session or the input panel, let the
// window calculate, and then compare.
class StaleFigures : public AppWindowTest {
protected:
    void SetUp() override {
        start_with_table();
        choose_country(Country::italy);
        window->session().location.set(QStringLiteral("Torino (TO)"));
        window->calculate();
        // A fatal failure in SetUp keeps the test body from running, so the tests may rely on a
        // result being there.
        ASSERT_NE(window->exportable_result(), nullptr);
    }

    // The buttons that hand the shown figures on.
    std::vector<QPushButton*> figure_buttons() const {
        const AnalysisPanel& analysis = window->analysis_panel();
        return {analysis.copy_data_button(),
                analysis.save_button(ChartKind::wind_chart),
                analysis.save_button(ChartKind::wind_rose),
                analysis.save_button(ChartKind::solar_chart),
                analysis.export_pdf_button(),
                analysis.export_csv_button()};
    }
    // These parts stay in place under a message and are faded instead of disabled, so they are
    // listed apart from the buttons.
    std::vector<QWidget*> pictures() const {
        const AnalysisPanel& analysis = window->analysis_panel();
        return {window->input_panel().details_label(), analysis.wind_table(),
                analysis.canvas(ChartKind::wind_chart), analysis.canvas(ChartKind::wind_rose),
                analysis.canvas(ChartKind::solar_chart)};
    }

    // Everything a result shows: buttons on, pictures plain, the solar texts with figures.
    void expect_result_shown(const std::string& when) {
        SCOPED_TRACE(when);
        for (QPushButton* button : figure_buttons()) {
            // expect_no_figures uses the same pointers without this check, so call this helper
            // first. A failed ASSERT here leaves the helper, not the calling test.
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
        }
        for (QWidget* part : pictures())
            EXPECT_FALSE(is_faded(part)) << part->accessibleName().toStdString();
        EXPECT_TRUE(window->analysis_panel().pv_result_text().contains(QStringLiteral("kWh/anno")));
        EXPECT_TRUE(
            window->analysis_panel().pv_details_text().contains(QStringLiteral("kWh/anno")));
    }
    // A message instead: no button hands anything on, the pictures are faded and no solar
    // text holds a figure.
    void expect_no_figures(const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(window->exportable_result(), nullptr);
        for (QPushButton* button : figure_buttons())
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        for (QWidget* part : pictures())
            EXPECT_TRUE(is_faded(part)) << part->accessibleName().toStdString();
        // One digit anywhere counts as a figure, so the waiting text compared below must itself
        // stay free of digits.
        static const QRegularExpression digit(QStringLiteral("\\d"));
        EXPECT_FALSE(window->analysis_panel().pv_result_text().contains(digit));
        EXPECT_FALSE(window->analysis_panel().pv_details_text().contains(digit));
        EXPECT_EQ(window->analysis_panel().pv_result_text(), SOLAR_WAITING_TEXT);
    }
};

TEST_F(StaleFigures, AMessageLeavesNoFigureForOtherInputsAndAResultBringsThemBack) {
    expect_result_shown("first result");
    // Each case starts from the result that the previous mend left. A new case therefore needs a
    // mend that ends in a valid result, or the cases after it fail too.
    struct Case {
        const char* name;
        std::function<void()> make_message; // as the window's controls do
        QString message;
        std::function<void()> mend;
    };
    // What the window's controls do: a new quantity or place, then the calculation.
    const auto quantity = [this](const char* text) {
        // The inner lambda keeps the bare pointer and runs later from the case table. This holds
        // for string literals, which outlive it; a temporary string's characters would be gone by
        // then.
        return [this, text] {
            window->input_panel().set_quantity(QString::fromUtf8(text));
            window->calculate();
        };
    };
    const auto place = [this](const char* label) {
        return [this, label] {
            window->session().location.set(QString::fromUtf8(label));
            window->calculate();
        };
    };
    // No calculate() here, unlike the two above: filtering the places must by itself bring up the
    // message, and clearing the search must bring the result back.
    const auto search = [this](const char* text) {
        return [this, text] {
            window->input_panel().set_search_text(QString::fromUtf8(text));
            window->places().filter_places(window->input_panel().search_text());
        };
    };
    const auto country = [this](Country id) { return [this, id] { choose_country(id); }; };
    // 341803250408 is one more than the largest quantity accepted, 341803250407, so the second
    // case sits right at the limit.
    const std::vector<Case> cases = {
        {"a bad quantity", quantity("2.5"), problem_text(Problem::bad_quantity), quantity("2")},
        {"a quantity past the limit", quantity("341803250408"),
         problem_text(Problem::quantity_too_large), quantity("3")},
        {"no place", place(""), problem_text(Problem::invalid_place), place("Bologna (BO)")},
        {"no place found", search("xyz"), QStringLiteral("Nessuna località trovata."), search("")},
        {"the online places waiting for a search", country(Country::online),
         problem_text(Problem::no_online_place), country(Country::italy)},
    };
    for (const Case& c : cases) {
        c.make_message();
        ASSERT_EQ(window->input_panel().result_text(), c.message)
            << c.name << ": " << window->input_panel().result_text().toStdString();
        expect_no_figures(c.name);
        c.mend();
        // Only the start is compared, because the figures that follow change with the quantity and
        // place of each mend.
        ASSERT_TRUE(
            window->input_panel().result_text().startsWith(QStringLiteral("Produzione da tabella")))
            << c.name;
        expect_result_shown(std::string("after ") + c.name);
    }
}

TEST_F(StaleFigures, AnEnlargedPictureOpenedWithoutAResultIsFadedToo) {
    // Opened while a result is shown, so the view begins plain and has to fade while it is already
    // open.
    window->analysis_panel()._open_fullscreen(ChartKind::wind_chart);
    ASSERT_TRUE(window->analysis_panel().enlarged_view().active());
    EXPECT_FALSE(is_faded(window->analysis_panel().enlarged_view().component()));
    window->input_panel().set_quantity(QStringLiteral("abc"));
    window->calculate();
    EXPECT_TRUE(is_faded(window->analysis_panel().enlarged_view().component()));
    window->analysis_panel()._close_fullscreen();
    // No calculation follows this opening before the check, so the fade has to come from opening
    // the view under a standing message.
    window->analysis_panel()._open_fullscreen(ChartKind::wind_rose);
    EXPECT_TRUE(is_faded(window->analysis_panel().enlarged_view().component()));
    window->input_panel().set_quantity(QStringLiteral("1"));
    window->calculate();
    EXPECT_FALSE(is_faded(window->analysis_panel().enlarged_view().component()));
}

// The colour of the quantity field's frame, halfway down its left edge.
QColor frame_colour(QLineEdit* entry) {
    const QImage image = entry->grab().toImage();
    // Half the image's own height is used, not the widget's, since a grab on a scaled screen has
    // more pixels than the widget has units. The middle of the edge also keeps clear of the
    // corners.
    return image.pixelColor(0, image.height() / 2);
}

TEST_F(StaleFigures, TheQuantityFieldSaysWhatIsWrong) {
    QLineEdit* entry = window->input_panel().quantity_entry();
    // Taken before any text is typed and before the theme is switched, so it can serve as
    // reference for the dark round only.
    const QColor plain = frame_colour(entry);
    struct Case {
        const char* text;
        QString message; // "" for a valid quantity
    };
    // Keep a valid text last: the comparison with the plain frame after the dark round looks at
    // the field as the last case left it. The two long numbers lie on either side of the limit,
    // and " 4 " shows that surrounding blanks are accepted.
    const Case cases[] = {
        {"2.5", problem_text(Problem::bad_quantity)},
        {"", problem_text(Problem::bad_quantity)},
        {"0", problem_text(Problem::bad_quantity)},
        {"341803250408", QStringLiteral("Quantità troppo grande: massimo 341.803.250.407.")},
        {"341803250407", QString()},
        {" 4 ", QString()},
    };
    for (bool light : {false, true}) {
        if (light) {
            window->toggle_theme();
            QCoreApplication::processEvents(); // the new palette reaches the widgets
        }
        // Read anew in each round, after the switch, because the error colour depends on the
        // current palette.
        const QColor error = error_color(QApplication::palette());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + (light ? " light" : " dark"));
            // Typed, as the user would: the field changes, then the key's release calculates.
            entry->setText(QString::fromUtf8(c.text));
            // setText() sends no key events, so the release is delivered by hand. Which key it
            // names does not alter the text, and sendEvent() returns after handling, so the checks
            // can follow directly.
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier);
            QCoreApplication::sendEvent(entry, &release);
            const bool invalid = !c.message.isEmpty();
            // A property that was never set reads as false, which counts as valid here.
            EXPECT_EQ(entry->property(INVALID_INPUT_PROPERTY).toBool(), invalid);
            EXPECT_EQ(entry->accessibleDescription(), invalid ? c.message : QUANTITY_DESCRIPTION);
            // Asks for the description the way a screen reader would, beyond the widget's own
            // property checked above.
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(entry);
            ASSERT_NE(access, nullptr);
            EXPECT_EQ(access->text(QAccessible::Description),
                      invalid ? c.message : QUANTITY_DESCRIPTION);
            if (invalid) {
                EXPECT_EQ(window->input_panel().result_text(), c.message);
                EXPECT_EQ(frame_colour(entry), error);
            } else {
                EXPECT_TRUE(window->input_panel().result_text().startsWith(
                    QStringLiteral("Produzione da tabella")));
                EXPECT_NE(frame_colour(entry), error);
            }
        }
        if (!light) {
            EXPECT_EQ(plain, frame_colour(entry)); // back to the style's own frame
        }
    }
    // The two themes' error colours differ, each readable on its own fields.
    EXPECT_NE(error_color(dark_palette()), error_color(light_palette()));
}

} // namespace
} // namespace soffiora::testing
