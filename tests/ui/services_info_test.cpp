/*
 * Checks the information dialog: where it is placed, what its text says, and its life from opening
 * to closing. The position and the text come from free functions tested without a window. The
 * window test then opens the real dialog through the main window and uses the same two functions
 * to work out the geometry and text it expects, so their own tests are what pin the actual values.
 */
#include "app/services.h"
#include "app_test_support.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace soffiora::testing {
namespace {

// The default dialog is 450 by 300, and each offset is half the difference in size. For the first
// case x = 100 + (1220 - 450) / 2 = 485 and y = 50 + (860 - 300) / 2 = 330. With a width of 447
// the half is -1.5, which must become -2 and give 10 - 2 = 8; plain integer division would cut it
// to -1 and give 9.
TEST(ServicesInfoDialog, CentredOnTheMainWindowRoundingDown) {
    const struct {
        int x, y, w, h, expected_x, expected_y;
    } cases[] = {
        {100, 50, 1220, 860, 485, 330},
        {0, 0, 1101, 780, 325, 240},
        {-40, 10, 1101, 301, 285, 10},
        // A window smaller than the dialog: halves rounded towards minus infinity.
        {0, 0, 449, 299, -1, -1},
        {10, 20, 447, 297, 8, 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(centred_dialog_position(c.x, c.y, c.w, c.h), QPoint(c.expected_x, c.expected_y))
            << c.x << "," << c.y << " " << c.w << "x" << c.h;
}

TEST(ServicesInfoDialog, TextNamesWhatGoesWhere) {
    const QStringList paragraphs = info_paragraphs();
    ASSERT_EQ(paragraphs.size(), 3);
    EXPECT_EQ(paragraphs[0],
              QStringLiteral("Questo programma analizza e stima il potenziale di produzione eolica "
                             "annuo per i comuni italiani, utilizzando dati geografici e "
                             "statistiche provinciali."));
    // Looks for single words, so the sentences around them can be reworded, but the match is
    // case-sensitive.
    for (const char* word : {"Orlume", "Meteoblue", "Nominatim", "coordinate", "bandiere",
                             "due lettere", "connessione", "confini", "PNG", "stime", "non misure"})
        EXPECT_TRUE(paragraphs[1].contains(QString::fromUtf8(word))) << word;
    // Every file the program writes.
    for (const char* file : {"world_countries.json", "Flags", "Climate", "debug_log.txt",
                             "soffiora.conf", "report PDF", "dati CSV", "immagini PNG"})
        EXPECT_TRUE(paragraphs[1].contains(QString::fromUtf8(file))) << file;
    // The downloaded climates: what is kept, and for how long.
    EXPECT_TRUE(paragraphs[1].contains(QStringLiteral("data del download")));
    EXPECT_TRUE(paragraphs[1].contains(QStringLiteral("sostituito dopo 30 giorni")));
    EXPECT_TRUE(paragraphs[2].contains(QStringLiteral("Orlume")));
    EXPECT_EQ(info_text(), paragraphs.join(QStringLiteral("\n\n")));
}

class ServicesInfoWindow : public AppWindowTest {};

TEST_F(ServicesInfoWindow, OpensModalCentredAndCloses) {
    start_with_table();
    window->setGeometry(100, 50, 1220, 860);
    // The window system may apply a new geometry late, and the dialog's position is worked out
    // from it, so the test waits until it holds.
    ASSERT_TRUE(wait_until([this] { return window->geometry() == QRect(100, 50, 1220, 860); }));

    window->show_info(); // returns without waiting for the dialog
    auto* dialog = qobject_cast<QDialog*>(window->info_dialog_window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->parentWidget(), window.get());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Informazioni"));
    // 450 wide, as tall as its text needs (at least 300), fixed, centred on the window.
    const int height = dialog->height();
    EXPECT_GE(height, 300);
    // The height depends on the font, so it is read from the dialog and fed into the expected
    // position: at 400 high, y would be 50 + (860 - 400) / 2 = 280.
    EXPECT_EQ(dialog->geometry(),
              QRect(centred_dialog_position(100, 50, 1220, 860, 450, height), QSize(450, height)));
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(dialog->minimumSize(), QSize(450, height));
    EXPECT_EQ(dialog->maximumSize(), QSize(450, height));
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);

    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Orlume Soffiora")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Versione Beta 0.7")));
    EXPECT_TRUE(texts.contains(info_text()));

    // A second call shows the same dialog rather than stacking another.
    window->show_info();
    EXPECT_EQ(window->info_dialog_window(), dialog);
    EXPECT_EQ(window->findChildren<QDialog*>().size(), 1);

    QPushButton* close = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Chiudi"))
            close = button;
    ASSERT_NE(close, nullptr);
    close->click();
    // The dialog may go only once events have been handled, so its disappearance is waited for.
    EXPECT_TRUE(wait_until([this] { return window->info_dialog_window() == nullptr; }));
    EXPECT_TRUE(window->findChildren<QDialog*>().isEmpty());
    // A modal dialog left behind would keep the main window from taking input.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace soffiora::testing
