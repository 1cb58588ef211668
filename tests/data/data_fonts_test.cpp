// The shipped fonts stand in for Segoe UI, and every symbol of the interface gets a real glyph.

#include "common/test_support.h"

#include "commands/installation.h"

#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// The glyphs a text gets in a font, with the families that drew them; index 0 is the box.
struct Shaped {
    int missing = 0;
    QStringList families;
};

Shaped shape(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Shaped shaped;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        shaped.families.append(run.rawFont().familyName());
        for (const quint32 glyph : run.glyphIndexes())
            shaped.missing += glyph == 0;
    }
    return shaped;
}

} // namespace

TEST(ShippedFonts, StandInForSegoeUiAndDrawEverySymbol) {
    const QStringList families = soffiora::install_fonts(QStringLiteral(SOFFIORA_DATA_DIR));
    for (const char* family : {"Open Sans", "Symbola", "Noto Color Emoji"})
        EXPECT_TRUE(families.contains(QString::fromUtf8(family))) << family;

    const QFont segoe(QStringLiteral("Segoe UI"), 12);
    EXPECT_EQ(QFontInfo(segoe).family().toLower(), QStringLiteral("open sans"));
    for (const char* text : {"● Offline", "• 1 kWp: 1.289 kWh/anno", "🌙 Cambia Tema (Dark/Light)",
                             "Città del Vaticano — 3 × 1.234 kWh", "Analizzatore Climatico"}) {
        const Shaped shaped = shape(QString::fromUtf8(text), segoe);
        EXPECT_EQ(shaped.missing, 0)
            << text << " drawn by " << shaped.families.join(", ").toStdString();
    }
    QFont bold = segoe;
    bold.setBold(true);
    EXPECT_EQ(shape(QStringLiteral("● Online"), bold).missing, 0);
}
