// While the result box shows a message instead of figures, nothing else in the window offers
// figures for other inputs; and the quantity field says what is wrong with its text.
#include "app/services.h"
#include "app/theme.h"
#include "app_test_support.h"
#include "estimate/estimate_rules.h"

#include <QAccessible>
#include <QImage>

#include <functional>

namespace soffiora::testing {
namespace {

class StaleFigures : public AppWindowTest {
protected:
    void SetUp() override {
        start_with_table();
        choose_country(QStringLiteral("Italia"));
        window->values().location.set(QStringLiteral("Torino (TO)"));
        window->calculate();
        ASSERT_NE(window->exportable_result(), nullptr);
    }

    // The buttons that hand the shown figures on.
    std::vector<QPushButton*> figure_buttons() const {
        const auto& w = window->ui();
        return {w.copy_data_button,  w.save_chart_button, w.save_rose_button,
                w.save_solar_button, w.export_pdf_button, w.export_csv_button};
    }
    std::vector<QWidget*> pictures() const {
        const auto& w = window->ui();
        return {w.details_label, w.wind_table, w.wind_chart_canvas, w.rose_canvas,
                w.solar_chart_canvas};
    }

    // Everything a result shows: buttons on, pictures plain, the solar texts with figures.
    void expect_result_shown(const std::string& when) {
        SCOPED_TRACE(when);
        for (QPushButton* button : figure_buttons()) {
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
        }
        for (QWidget* part : pictures())
            EXPECT_FALSE(is_faded(part)) << part->accessibleName().toStdString();
        EXPECT_TRUE(window->values().pv_result_text.get().contains(QStringLiteral("kWh/anno")));
        EXPECT_TRUE(window->values().pv_details_text.get().contains(QStringLiteral("kWh/anno")));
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
        static const QRegularExpression digit(QStringLiteral("\\d"));
        EXPECT_FALSE(window->values().pv_result_text.get().contains(digit));
        EXPECT_FALSE(window->values().pv_details_text.get().contains(digit));
        EXPECT_EQ(window->values().pv_result_text.get(), SOLAR_WAITING_TEXT);
    }
};

TEST_F(StaleFigures, AMessageLeavesNoFigureForOtherInputsAndAResultBringsThemBack) {
    expect_result_shown("first result");
    struct Case {
        const char* name;
        std::function<void()> make_message; // as the window's controls do
        QString message;
        std::function<void()> mend;
    };
    // What the window's controls do: a new quantity or place, then the calculation.
    const auto quantity = [this](const char* text) {
        return [this, text] {
            window->values().quantity.set(QString::fromUtf8(text));
            window->calculate();
        };
    };
    const auto place = [this](const char* label) {
        return [this, label] {
            window->values().location.set(QString::fromUtf8(label));
            window->calculate();
        };
    };
    const auto search = [this](const char* text) {
        return [this, text] {
            window->values().search_text.set(QString::fromUtf8(text));
            window->_filter_locations();
        };
    };
    const auto country = [this](const char* name) {
        return [this, name] { choose_country(QString::fromUtf8(name)); };
    };
    const std::vector<Case> cases = {
        {"a bad quantity", quantity("2.5"), BAD_QUANTITY_MESSAGE, quantity("2")},
        {"a quantity past the limit", quantity("341803250408"), QUANTITY_TOO_LARGE_MESSAGE,
         quantity("3")},
        {"no place", place(""), INVALID_PLACE_MESSAGE, place("Bologna (BO)")},
        {"no place found", search("xyz"), QStringLiteral("Nessuna località trovata."), search("")},
        {"the online places waiting for a search", country("Altre località online"),
         NO_ONLINE_PLACE_MESSAGE, country("Italia")},
    };
    for (const Case& c : cases) {
        c.make_message();
        ASSERT_EQ(window->values().result_text.get(), c.message)
            << c.name << ": " << window->values().result_text.get().toStdString();
        expect_no_figures(c.name);
        c.mend();
        ASSERT_TRUE(
            window->values().result_text.get().startsWith(QStringLiteral("Produzione da tabella")))
            << c.name;
        expect_result_shown(std::string("after ") + c.name);
    }
}

TEST_F(StaleFigures, AnEnlargedPictureOpenedWithoutAResultIsFadedToo) {
    window->_open_fullscreen(ChartKind::wind_chart);
    ASSERT_TRUE(window->enlarged_view().active());
    EXPECT_FALSE(is_faded(window->enlarged_view().component()));
    window->values().quantity.set(QStringLiteral("abc"));
    window->calculate();
    EXPECT_TRUE(is_faded(window->enlarged_view().component()));
    window->_close_fullscreen();
    window->_open_fullscreen(ChartKind::wind_rose);
    EXPECT_TRUE(is_faded(window->enlarged_view().component()));
    window->values().quantity.set(QStringLiteral("1"));
    window->calculate();
    EXPECT_FALSE(is_faded(window->enlarged_view().component()));
}

// The colour of the quantity field's frame, halfway down its left edge.
QColor frame_colour(QLineEdit* entry) {
    const QImage image = entry->grab().toImage();
    return image.pixelColor(0, image.height() / 2);
}

TEST_F(StaleFigures, TheQuantityFieldSaysWhatIsWrong) {
    QLineEdit* entry = window->ui().quantity_entry;
    const QColor plain = frame_colour(entry);
    struct Case {
        const char* text;
        QString message; // "" for a valid quantity
    };
    const Case cases[] = {
        {"2.5", BAD_QUANTITY_MESSAGE},
        {"", BAD_QUANTITY_MESSAGE},
        {"0", BAD_QUANTITY_MESSAGE},
        {"341803250408", QStringLiteral("Quantità troppo grande: massimo 341.803.250.407.")},
        {"341803250407", QString()},
        {" 4 ", QString()},
    };
    for (bool light : {false, true}) {
        if (light) {
            window->toggle_theme();
            QCoreApplication::processEvents(); // the new palette reaches the widgets
        }
        const QColor error = error_color(QApplication::palette());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + (light ? " light" : " dark"));
            // Typed, as the user would: the field changes, then the key's release calculates.
            entry->setText(QString::fromUtf8(c.text));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier);
            QCoreApplication::sendEvent(entry, &release);
            const bool invalid = !c.message.isEmpty();
            EXPECT_EQ(entry->property(INVALID_INPUT_PROPERTY).toBool(), invalid);
            EXPECT_EQ(entry->accessibleDescription(), invalid ? c.message : QUANTITY_DESCRIPTION);
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(entry);
            ASSERT_NE(access, nullptr);
            EXPECT_EQ(access->text(QAccessible::Description),
                      invalid ? c.message : QUANTITY_DESCRIPTION);
            if (invalid) {
                EXPECT_EQ(window->values().result_text.get(), c.message);
                EXPECT_EQ(frame_colour(entry), error);
            } else {
                EXPECT_TRUE(window->values().result_text.get().startsWith(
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
