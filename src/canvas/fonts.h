#pragma once
// The fonts shipped beside the program: the interface asks for Segoe UI, which only Windows has.

#include <QFont>
#include <QString>
#include <QStringList>

namespace soffiora {

// The families that stand in for "Segoe UI", in the order their glyphs are tried: Open Sans for
// text, Noto Color Emoji for pictographs ("🌙"), Symbola for the symbols Open Sans lacks ("●"),
// DejaVu Sans for anything else.
inline const QStringList SEGOE_UI_STAND_INS = {
    QStringLiteral("Open Sans"), QStringLiteral("Noto Color Emoji"), QStringLiteral("Symbola"),
    QStringLiteral("DejaVu Sans")};

// Registers every font file of <program_folder>/fonts with the application and makes the
// stand-ins replace "Segoe UI". Needs the QGuiApplication; call it on the GUI thread before
// the first widget is made. Returns the families it registered (a missing folder gives none,
// and the program then uses whatever the system offers).
QStringList install_fonts(const QString& program_folder);

// The interface's font at a size in points.
inline QFont segoe_ui(int points, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Segoe UI"), points, bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return font;
}

} // namespace soffiora
