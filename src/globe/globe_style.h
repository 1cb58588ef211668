/*
 * Supplies the fixed look of what _draw_3d_globe puts on the canvas: it passes a colour, a pair of
 * tags and, for text, a font with each item. The strings are inline constants, so all files that
 * include this share one object for each. Only the hint's colour depends on the theme; the others
 * are the same in both.
 */
#pragma once
// Colours, fonts, texts and tags of the globe drawing.

#include "session/theme_kind.h"
#include "session/translated_text.h"

#include <QFont>
#include <QString>

namespace soffiora::globe_style {

inline const QString DISC_FILL = QStringLiteral("#0c1d2d");
inline const QString DISC_OUTLINE = QStringLiteral("#1f5f7a");
inline const QString GRATICULE = QStringLiteral("#12354c");
inline const QString OUTLINE = QStringLiteral("#2ebd5e"); // outlines and fallback continents
inline const QString HIGHLIGHT = QStringLiteral("#00ffff");
inline const QString TARGET = QStringLiteral("#ff3b30");
inline const QString LABEL = QStringLiteral("white");
inline constexpr TranslatedText HINT_TEXT{
    "Globe", QT_TRANSLATE_NOOP("Globe", "Usa il MOUSE (Trascina) o TASTIERA (Frecce) per ruotare")};

// Every globe item carries TAG and one of the others; the target's name carries "label".
inline const QString TAG = QStringLiteral("globe");
inline const QString TAG_DISC = QStringLiteral("globe_disc");
inline const QString TAG_GRATICULE = QStringLiteral("globe_graticule");
inline const QString TAG_OUTLINE = QStringLiteral("globe_outline");
inline const QString TAG_HIGHLIGHT = QStringLiteral("globe_highlight");
inline const QString TAG_FALLBACK = QStringLiteral("globe_fallback");
inline const QString TAG_TARGET = QStringLiteral("globe_target");
inline const QString TAG_LABEL = QStringLiteral("label");
inline const QString TAG_HINT = QStringLiteral("globe_hint");

// A function rather than a constant, because a QFont at namespace scope would be built before the
// QGuiApplication that fonts rely on.
inline QFont label_font() {
    return QFont(QStringLiteral("Segoe UI"), 10, QFont::Bold);
}
inline QFont hint_font() {
    return QFont(QStringLiteral("Segoe UI"), 9, QFont::Bold);
}
inline QString hint_color(Theme theme) {
    // Any theme other than dark gets gray.
    return theme == Theme::dark ? QStringLiteral("white") : QStringLiteral("gray");
}

} // namespace soffiora::globe_style
