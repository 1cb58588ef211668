#pragma once
// The interface's font: the program asks for Segoe UI, which only Windows has; the shipped fonts
// stand in for it (install_fonts, in commands/installation.h, registers them at start-up).

#include <QFont>

namespace soffiora {

// The interface's font at a size in points.
inline QFont segoe_ui(int points, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Segoe UI"), points, bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return font;
}

} // namespace soffiora
